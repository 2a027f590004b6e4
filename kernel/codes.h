// The one-byte codes of a word record and of dictionary data, by name: word
// classes, states, record kinds, link marks, delimiter spacing, mark
// letters, the marks of an entry's data, the finder's ending codes and the
// kinds of a candidate entry. Code tests a byte against these names, never
// against a bare letter or number.
//
// Word classes. A class is one byte. ASCII letters and signs read the same
// in every code page; a class above 0x7F is a single byte that dictionary
// entries write as a code page 866 letter and the parser's rules as a code
// page 850 character (the comment shows the entry letter). A byte may serve
// in more than one role (in entries, in the finder's ending table, in the
// parser's class pictures); each role that code tests has its own name here.
// Sets of classes (a rule's class run, the rows of a table) stay strings of
// these bytes, written in data files where they are tables. Letters that
// only the entry readers' class tables know (kernel/entry.cpp) stand there
// as they are written in the entries.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace gorvan {

namespace wc {

// Classes every stage shares.
inline constexpr std::uint8_t kUnknown = '?';      // a word no dictionary knows
inline constexpr std::uint8_t kKept = '#';         // a word left as typed
inline constexpr std::uint8_t kNumber = 'H';       // a number
inline constexpr std::uint8_t kFrame = '*';        // the sentence's opening and closing record
inline constexpr std::uint8_t kDeleted = ' ';      // a record the parser deleted
inline constexpr std::uint8_t kUnderscored = '_';  // an unknown word beginning with "_"
inline constexpr std::uint8_t kNoun = 'N';
inline constexpr std::uint8_t kVerb = 'V';
inline constexpr std::uint8_t kAdjective = 'A';
inline constexpr std::uint8_t kPersonalPronoun = 'R';
inline constexpr std::uint8_t kParticle = 'b';  // "zu" or "ge" split off a verb by the finder

// Classes of the entries and of the parser's class pictures.
inline constexpr std::uint8_t kDeterminer = 'T';
inline constexpr std::uint8_t kPreposition = 'P';
inline constexpr std::uint8_t kVerbParticle = 'B';   // separable particle, or preposition before a verb
inline constexpr std::uint8_t kPluralPronoun = 'S';  // plural or polite "sie"; "der", "die", "das" alone
inline constexpr std::uint8_t kPossessive = 'O';     // possessive or object pronoun
inline constexpr std::uint8_t kReflexive = 'M';      // reflexive or dative pronoun
inline constexpr std::uint8_t kClauseOpener = 'J';
inline constexpr std::uint8_t kRelative = 'L';     // interrogative or relative pronoun
inline constexpr std::uint8_t kManner = 'Q';       // "wie", "so", "aber" before a verb
inline constexpr std::uint8_t kCoordinator = 'C';  // coordinating word
inline constexpr std::uint8_t kNegation = 'K';
inline constexpr std::uint8_t kAuxiliary = 'X';
inline constexpr std::uint8_t kAuxiliaryAcc = 'Y';  // an auxiliary read with the accusative
inline constexpr std::uint8_t kAdverb = 'D';        // also a word that is itself an engine prefix
inline constexpr std::uint8_t kParticiple = 'E';    // past participle (read with verb form 1)
inline constexpr std::uint8_t kVerbFormE = 'e';     // a further verb form the parser gives a participle
inline constexpr std::uint8_t kPresentParticiple = 'g';
inline constexpr std::uint8_t kNounOrVerb = 'Z';       // still undecided between noun and verb
inline constexpr std::uint8_t kUndecided = 'G';        // likewise; in the ending table the "de" endings
inline constexpr std::uint8_t kThirdPersonVerb = 'U';  // a verb read in the third person with the accusative
inline constexpr std::uint8_t kNumeral = 'I';          // a number used as a numeral adjective
inline constexpr std::uint8_t kYearNumber = 'h';       // a number like a year, or holding ":", "-" or "/"
inline constexpr std::uint8_t kName = 0x89;            // Й: a capitalised unknown word taken as a name
inline constexpr std::uint8_t kListJoiner = '&';       // a comma or word that joins list items
inline constexpr std::uint8_t kList = 'W';             // a phrase holding such a list
inline constexpr std::uint8_t kMaskedBracket = 0xA9;   // a square bracket the parser masked
inline constexpr std::uint8_t kPart = 'w';             // a translation part introduced by a blank
inline constexpr std::uint8_t kRuleVerb = 'u';         // a verb class that the parser's rules give

// Classes that only the parser's phrase and final passes give; their rules
// test them, the generator inflects none of them by its own rules.
inline constexpr std::uint8_t kVerbFormF = 'F';        // a participle form beside "E"
inline constexpr std::uint8_t kSubordinator = 's';     // opens a subordinate clause (", dass")
inline constexpr std::uint8_t kClauseComma = 'j';      // a comma the final pass puts before a clause
inline constexpr std::uint8_t kClauseBreak = ';';      // a comma or semicolon between clauses
inline constexpr std::uint8_t kComma = ',';            // a comma
inline constexpr std::uint8_t kClauseWord = 'l';       // a word the passes move with the clause after it
inline constexpr std::uint8_t kVerbPreposition = 'p';  // a preposition that belongs to its verb
inline constexpr std::uint8_t kTiedPronoun = 'r';      // a personal pronoun tied to the auxiliary after it
inline constexpr std::uint8_t kTiedAuxiliary = 'x';  // that auxiliary (or a verb) in a verb form other than 0
inline constexpr std::uint8_t kTiedAuxiliary0 = 'y';  // that auxiliary in verb form 0
inline constexpr std::uint8_t kNegatedVerb = 'f';     // a verb or auxiliary after a negation
inline constexpr std::uint8_t kNumeralWord = 'i';     // a word taken as a numeral before a plural
inline constexpr std::uint8_t kClauseEndVerb = 0x87;  // \x87: a verb that ends its clause
inline constexpr std::uint8_t kDeterminerObject =
    0x99;  // \x99: an object pronoun of a group that a determiner opened

// Classes that entries carry and the finder reads into others.
inline constexpr std::uint8_t kNounPlural = 'n';        // read as "N", plural; also an ending-table class
inline constexpr std::uint8_t kVerbThird = 'v';         // read as "V", third person
inline constexpr std::uint8_t kVerbPlural = 'z';        // read as "V", third person plural
inline constexpr std::uint8_t kPastVerb = 'h';          // read as "V" with verb form 1
inline constexpr std::uint8_t kMarkedParticiple = 'F';  // read as "E" with the mark letter "n"
inline constexpr std::uint8_t kAdjectiveForm = 'a';     // gives the link mark "a"; also an ending-table class
inline constexpr std::uint8_t kAdjectiveD = 'd';        // an adjective class of entries and completion lists
inline constexpr std::uint8_t kGenitiveGoverning = 'y';  // read with the genitive
inline constexpr std::uint8_t kHardSign = 0xEA;          // ъ: read with the accusative and verb form 1
inline constexpr std::uint8_t kPronounM = 0xAC;          // м: a pronoun class beside "M"

// Classes of the finder's ending table (the provisional class of a cut
// word) that code tests beyond the rows.
inline constexpr std::uint8_t kEndingMixed = 'z';  // endings that verbs, nouns and adjectives share

// The parser's high-byte classes of adjectives and determiners by their
// context, which the generator inflects (named by their byte; code page 850
// shows them as the characters in the comments).
inline constexpr std::uint8_t kContextA2 = 0xA2;  // ó
inline constexpr std::uint8_t kContextA3 = 0xA3;  // ú
inline constexpr std::uint8_t kContextDC = 0xDC;  // the lower half block
inline constexpr std::uint8_t kContextE0 = 0xE0;  // Ó
inline constexpr std::uint8_t kContextE4 = 0xE4;  // õ
inline constexpr std::uint8_t kContextE7 = 0xE7;  // þ
inline constexpr std::uint8_t kContextE8 = 0xE8;  // Þ; a combination member keeps it as its translation class
inline constexpr std::uint8_t kContextE9 = 0xE9;  // Ú
inline constexpr std::uint8_t kContextFC = 0xFC;  // ³

// A verb class of entries (д) whose translation the generator's stem form
// leaves as it stands.
inline constexpr std::uint8_t kVerbA4 = 0xA4;

// A pronoun tied to the auxiliary after it (as "r") whose grammar word
// A.W2 has bit 0x80.
inline constexpr std::uint8_t kTiedPronounM = 'm';

// Whether class c is one of the classes of set, a string of class bytes
// (never for 0).
inline bool in_set(std::uint8_t c, const char* set) {
    if (c == 0 || set == nullptr) return false;
    for (; *set; ++set)
        if (static_cast<std::uint8_t>(*set) == c) return true;
    return false;
}

// A set of class bytes fixed at compile time: the test is one shift
// instead of a scan of the string, where a loader or generator asks it for
// every word.
class ClassBytes {
public:
    consteval ClassBytes(const char* set) {  // NOLINT: built from a literal where it is used
        for (; *set; ++set) {
            const auto c = static_cast<std::uint8_t>(*set);
            bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
    }
    consteval ClassBytes(std::initializer_list<std::uint8_t> set) {  // the class constants by name
        for (const std::uint8_t c : set) bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    // Never for 0, as in_set.
    constexpr bool has(std::uint8_t c) const { return c != 0 && (bits_[c >> 6] >> (c & 63) & 1u); }

private:
    std::uint64_t bits_[4] = {};
};

// in_set on a set written out where it is asked ("NAO"), read at compile
// time.
constexpr bool one_of(std::uint8_t c, ClassBytes set) { return set.has(c); }

}  // namespace wc

// How far the stages have brought a word (in_word::state).
namespace word_state {
inline constexpr std::uint8_t kUntranslated = 0;
inline constexpr std::uint8_t kPrefixSplit = 1;  // a prefix or an ending was cut off
inline constexpr std::uint8_t kWholePrefix = 2;  // the whole word is a prefix; also a combination part
inline constexpr std::uint8_t kTranslated = 3;   // the translation is set
inline constexpr std::uint8_t kMeaningHandled = 4;
inline constexpr std::uint8_t kTargetGrammar = 5;  // and above
inline constexpr std::uint8_t kSplitFailed = 255;
// A word counts as found from this state on.
inline constexpr std::uint8_t kFound = kWholePrefix;
}  // namespace word_state

// What a record is (in_word::kind).
namespace word_kind {
inline constexpr std::uint8_t kWord = 'W';
inline constexpr std::uint8_t kDelimiter = 'D';
}  // namespace word_kind

// How a record belongs to its neighbours (in_word::link).
namespace link_mark {
inline constexpr std::uint8_t kPart = 'w';           // a translation part
inline constexpr std::uint8_t kMember = 'W';         // a member of a word combination
inline constexpr std::uint8_t kTranslit = '=';       // transliterated
inline constexpr std::uint8_t kPercent = '%';        // rendered like "="
inline constexpr std::uint8_t kBeforeWord = ' ';     // a delimiter written right before the next word
inline constexpr std::uint8_t kSlash = '/';          // a word split at a slash, and its delimiter
inline constexpr std::uint8_t kDoubleHyphen = '!';   // the delimiter of a split at "--"
inline constexpr std::uint8_t kAdjectiveForm = 'a';  // an adjective read from a verb form
inline constexpr std::uint8_t kApostrophe = '\'';
inline constexpr std::uint8_t kPreposition =
    'P';  // linked to a preposition by an ampersand code (the parser's)
inline constexpr std::uint8_t kClauseOpener = 'J';  // read as the word that opens a clause (the parser's)
inline constexpr std::uint8_t kLabelA8 = 0xA8;      // the meaning labelled "\xA8)" is chosen (the parser's)
}  // namespace link_mark

// How the output writes a record (in_word::spacing): a delimiter by the
// value, a word with a blank before it unless the value is non-zero.
namespace out_spacing {
inline constexpr std::uint8_t kTight = 0;      // a delimiter alone; a word after a blank
inline constexpr std::uint8_t kBlank = ' ';    // a blank and the delimiter
inline constexpr std::uint8_t kJoined = ' ';   // a word without a blank before it
inline constexpr std::uint8_t kFrame = '*';    // nothing: the sentence frame
inline constexpr std::uint8_t kHidden = '^';   // nothing
inline constexpr std::uint8_t kHidden2 = '|';  // nothing
}  // namespace out_spacing

// The parser's mark of a group head (in_word::group_mark): one of these,
// or the head's own class.
namespace group_mark {
inline constexpr std::uint8_t kFrame = '*';          // the frame group
inline constexpr std::uint8_t kWords = 'W';          // a word group: takes members
inline constexpr std::uint8_t kPrepositional = 'w';  // a group with a preposition: takes members
inline constexpr std::uint8_t kNumber = 'K';         // a group with a number: takes members
inline constexpr std::uint8_t kObject = 'k';         // a group with an object pronoun: takes members
inline constexpr std::uint8_t kAdverb = 'D';         // a quote or adverb before other than a noun phrase
inline constexpr std::uint8_t kJoiner = '&';         // a group a list joiner opens
inline constexpr std::uint8_t kPronoun = 'R';        // a group with a personal pronoun
inline constexpr std::uint8_t kReflexive = 'M';      // a reflexive pronoun joined after a list joiner
inline constexpr std::uint8_t kAfterPronoun = 'O';   // the group after a plural or possessive pronoun
inline constexpr std::uint8_t kPlural = 'S';         // a group a plural pronoun opens
}  // namespace group_mark

// The finder's mark letter (in_word::mark).
namespace mark_letter {
inline constexpr std::uint8_t kNoAccentData = '^';  // the entry has no data for the accented spelling
inline constexpr std::uint8_t kFromMarkedParticiple = 'n';
inline constexpr std::uint8_t kBeforeVerbPreposition =
    'p';                                           // a noun before its verb's preposition (the parser's)
inline constexpr std::uint8_t kJoinPrefix = 0xA1;  // the prefix translation joins the word's form
inline constexpr std::uint8_t kLabelA8 = 0xA8;     // the meaning labelled "\xA8)" is chosen
}  // namespace mark_letter

// Marks inside an entry's data (the text after the headword's "*").
namespace entry_mark {
inline constexpr char kHeadEnd = '*';           // ends the headword
inline constexpr char kRedirect = '=';          // data: look this word up instead
inline constexpr char kRule = '$';              // data: a context rule for the parser
inline constexpr char kMembers = 'w';           // data: one translation per member
inline constexpr char kMembersWithFirst = 'W';  // the same, the first word a member too
inline constexpr char kCombinationOnly = ':';   // after the class: only begins combinations
inline constexpr char kAccentData[] = "|^";     // the data for a spelling with accents follows
inline constexpr char kSource = '\\';           // encloses the entry's source word
inline constexpr char kTranslit = '=';          // translation: a transliteration
inline constexpr char kGap = '~';               // combination headword: one word may stand here
}  // namespace entry_mark

// The ending codes of the finder's ending table (a row's code). The names
// follow the rows of the verb class "z"; with the other provisional
// classes, 2 marks rows of noun and determiner endings and 3 the "ss" rows
// of nouns.
namespace ending_code {
inline constexpr short kPlain = 1;
inline constexpr short kSt = 2;
inline constexpr short kEst = 3;
inline constexpr short kTest = 4;
inline constexpr short kE = 10;
inline constexpr short kN = 11;
inline constexpr short kEn = 12;
inline constexpr short kEs = 13;
inline constexpr short kS = 14;
inline constexpr short kParticiple = 20;        // "etet tet et t": a participle or a verb form
inline constexpr short kParticipleAdj = 21;     // a participle with an adjective ending
inline constexpr short kParticipleAdjDat = 24;  // the same in the dative ("etem tem")
}  // namespace ending_code

// What a stem visit finds in a candidate headword (the finder's
// WordMorphFlexFound), which is also the entry block its line is kept in.
namespace entry_kind {
inline constexpr short kNone = -1;       // the candidate does not fit
inline constexpr short kStem = 0;        // the headword is the stem; the class has no completions
inline constexpr short kExact = 1;       // an exact entry (the block of the exact look-up)
inline constexpr short kCompletion = 2;  // a completion of the class fitted
inline constexpr short kInfinitive = 3;  // the infinitive of a participle: kept as kCompletion
}  // namespace entry_kind

}  // namespace gorvan
