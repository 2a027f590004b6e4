// The parser object: binding to the engine, loading the sentence queue into
// word arrays with their class pictures, the pass driver and the editing
// wrappers.

#include "parser/parser.h"

#include <cstdlib>
#include <cstring>

#include "kernel/edit.h"
#include "kernel/gram.h"

namespace gorvan {

CParser::CParser(const char* n) {
    if (n) {
        std::strncpy(name, n, sizeof name - 1);
        name[sizeof name - 1] = '\0';
    }
}

// A parser deleted while open gives back its pictures too.
CParser::~CParser() { CloseParser(); }

short CParser::OpenParser(EngineContext* e) {
    if (opened) CloseParser();
    // Without an engine there is nothing to bind: the parser stays closed
    // (opened is 0), and that is no failure of the open.
    if (!e) return 1;
    engine = e;
    settings = e->sp;
    dictionaries = e->dics;
    picture_store1_ = static_cast<char*>(std::calloc(kParserPictureSize, 1));
    picture1 = picture_store1_;
    if (!picture1) return 0;
    picture_store2_ = static_cast<char*>(std::calloc(kParserPictureSize, 1));
    picture2 = picture_store2_;
    if (!picture2) return 0;
    queue = &e->sentence;
    opened = 1;
    return 1;
}

void CParser::CloseParser() {
    if (picture1 == picture_store1_) picture1 = nullptr;
    if (picture2 == picture_store2_) picture2 = nullptr;
    std::free(picture_store1_);
    std::free(picture_store2_);
    picture_store1_ = nullptr;
    picture_store2_ = nullptr;
    opened = 0;
}

void CParser::Parse(short end_char, short m) {
    end_character = end_char;
    mode = m;
    if (WordClassAnalys() != 1) return;
    PhraseAnalys();
    WordRuleAnalys();
    FinalAnalys();
}

// The base parser implements no language: its passes do nothing.
short CParser::WordClassAnalys() { return 0; }
short CParser::QuestionAnalys() { return 0; }
short CParser::PhraseAnalys() { return 0; }
short CParser::FinalAnalys() { return 0; }
short CParser::WordRuleAnalys() { return 0; }
short CParser::ExtraAnalys1() { return 0; }
short CParser::ExtraAnalys2() { return 0; }
short CParser::ExtraCheck(short, short) { return 1; }
void CParser::ExtraStep() {}
void CParser::AfterGenCorr() {}

namespace {

void mask_entry(in_word* w, char* picture, short k, std::uint8_t cls) {
    w->cls = cls;
    picture[k] = static_cast<char>(cls);
}

}  // namespace

void CParser::MaskBrackets() {
    if (!picture1) return;
    for (short k = 1; k <= count1 - 2; ++k) {
        in_word* w = array1[k];
        if (!w) break;
        const std::uint8_t c = w->cls;
        if (c == '[' || c == ']' || c == '<' || c == '>') mask_entry(w, picture1, k, wc::kMaskedBracket);
    }
}

void CDeGroupParser::MaskBrackets() {
    if (!picture1) return;
    for (short k = 1; k <= count1 - 2; ++k) {
        in_word* w = array1[k];
        if (!w) break;
        if (w->cls == '[' || w->cls == ']') {
            mask_entry(w, picture1, k, wc::kMaskedBracket);
        } else if (w->cls == wc::kUnknown && w->src[0] == '_') {
            mask_entry(w, picture1, k, wc::kUnderscored);
        }
    }
}

namespace {

// What the record's class and translation class say about the changes
// normalize_german makes, as bits: which change the class allows, which
// the translation class allows (the saved class is a test of its own).
constexpr std::uint8_t kNormNoun = 1;       // clear the noun's verb bits
constexpr std::uint8_t kNormUndecided = 2;  // take the class as translation class
constexpr std::uint8_t kNormRuleVerb = 4;   // likewise for a rule verb
constexpr std::uint8_t kNormSaved = 8;      // keep the class as saved class

struct NormTables {
    std::uint8_t by_cls[256] = {};
    std::uint8_t by_tran[256] = {};
};

constexpr NormTables make_norm_tables() {
    NormTables t;
    t.by_cls[wc::kNoun] = kNormNoun;
    t.by_cls[wc::kUndecided] = kNormUndecided;
    t.by_cls[wc::kParticiple] = kNormUndecided;
    t.by_cls[wc::kVerb] = kNormRuleVerb | kNormSaved;
    t.by_cls[wc::kPluralPronoun] = kNormSaved;
    t.by_tran[wc::kNounOrVerb] = kNormNoun | kNormUndecided;
    t.by_tran[wc::kVerbPlural] = kNormNoun;
    t.by_tran[wc::kVerb] = kNormNoun | kNormUndecided;
    t.by_tran[wc::kAdjective] = kNormNoun;
    t.by_tran[wc::kAdverb] = kNormNoun;
    t.by_tran[wc::kRuleVerb] = kNormRuleVerb;
    return t;
}
constexpr NormTables kNorm = make_norm_tables();

// The marks of a verb reading that a noun made of a noun-or-verb word
// drops when the loaders take it as the noun.
inline constexpr GramBit kVerbMarksOfNoun[] = {gl::kTakenAsVerb, gl::kFlagsBit1Off, gl::kW3Bit29,
                                               gl::kW3Bit22, gl::kDassClause};

// Whether normalize_german would change the record. The loaders ask it of
// every record each time they load the sentence, and the answer is nearly
// always no: it is read from two tables rather than from a branch on each
// class, which the mix of classes in a sentence would mispredict.
inline bool normalization_due(const in_word* w) {
    const std::uint8_t c = w->cls;
    const unsigned saved = c != w->saved_cls ? kNormSaved : 0u;
    const unsigned due = kNorm.by_cls[c] & (kNorm.by_tran[w->tran_cls] | saved);
    if (due == 0) return false;
    if (due != kNormNoun) return true;
    if (w->number == 1 && gram_has(w->ga, gl::kGenders)) return true;
    if (gram_has(w->ga, gl::kNounOfWordGenders) && !gram_has(w->ga, gl::kGenders)) return true;
    for (const GramBit b : kVerbMarksOfNoun)
        if (gram_has(w->ga, b)) return true;
    return false;
}

// The German loaders' per-record normalisation.
inline void normalize_german(in_word* w) {
    if (!w || !normalization_due(w)) return;
    if (w->cls == wc::kNoun && (w->tran_cls == wc::kNounOrVerb || w->tran_cls == wc::kVerbPlural)) {
        for (const GramBit b : kVerbMarksOfNoun) gram_clear(w->ga, b);
        // Only an entry whose noun reading is a singular carries the noun's
        // gender: typed as that noun, its plural (and that of a verb in
        // "-en") was the verb's ("in hohem Bogen").
        if (w->number == 1 && w->tran_cls == wc::kNounOrVerb && gram_has(w->ga, gl::kGenders) &&
            typed_as_noun_variant(w))
            w->number = 0;
    }
    if (w->cls == wc::kNoun) {
        // A verb, adjective or adverb taken as the noun it is too takes its
        // gender; an infinitive made a noun ("das Schreiben") is a
        // singular, as a noun-or-verb word typed as its noun is: its "-en"
        // was the verb's plural (agreement still lets a determiner of the
        // plural stand before a form that may be one: "die Schreiben").
        take_noun_gender(w->ga);
        if (w->tran_cls == wc::kVerb && w->number == 1 && gram_has(w->ga, gl::kNeuter)) w->number = 0;
    }
    if ((w->cls == wc::kUndecided || w->cls == wc::kParticiple) &&
        (w->tran_cls == wc::kNounOrVerb || w->tran_cls == wc::kVerb))
        w->tran_cls = w->cls;
    if (w->cls == wc::kVerb && w->tran_cls == wc::kRuleVerb) w->tran_cls = w->cls;
    if ((w->cls == wc::kVerb || w->cls == wc::kPluralPronoun) && w->cls != w->saved_cls)
        w->saved_cls = w->cls;
}

}  // namespace

void CDeGroupParser::NormalizeWord(in_word* w) { normalize_german(w); }

// One record as the loaders take it: normalised, its class in the picture.
void CParser::LoadEntry(in_word* w, char* picture_byte) {
    if (!german_words_)
        NormalizeWord(w);
    else
        normalize_german(w);
    *picture_byte = static_cast<char>(w->cls);
}

short CParser::BuildWords(QUE_PAIR* q, in_word** array, char* picture) {
    short n = 0;
    if (!q || !array || !picture) return 0;
    QUE* prev = nullptr;
    QUE* r = q->first;
    while (r && n < kMaxArrayWords) {
        QUE* next = r->next;
        in_word* w = as_word(r);
        if (w->cls != wc::kDeleted) {
            array[n] = w;
            LoadEntry(w, &picture[n]);
            ++n;
            prev = r;
            r = next;
            continue;
        }
        // A record a rule deleted.
        drop_blank_word(q, prev, w);
        r = next;
    }
    array[n] = nullptr;
    picture[n] = '\0';
    changed = 0;
    count1 = n;
    return n;
}

short CParser::RebuildWords() {
    const short n = BuildWords(queue, array1, picture1);
    words_clean = true;
    return n;
}

void CParser::RebuildWordsAfterOtherFields(RuleStep& step) {
    if (!step.words_were_clean) RebuildWords();
    step.words_left_clean = true;
}

void CParser::RebuildWordsAfterEntries(RuleStep& step, short first, short last) {
    step.words_left_clean = true;
    if (!step.words_were_clean) {
        RebuildWords();
        return;
    }
    if (first < 0) first = 0;
    for (short k = first; k <= last && k < count1; ++k) {
        in_word* w = array1[k];
        if (w->cls == wc::kDeleted) {
            // A blank leaves the sentence: the whole array moves.
            RebuildWords();
            return;
        }
        LoadEntry(w, &picture1[k]);
    }
}

short CParser::BuildGroupsA(QUE_PAIR* q, in_word** array, char* picture) {
    count2 = BuildWords(q, array, picture);
    return count2;
}
short CParser::BuildGroupsB(QUE_PAIR* q, in_word** array, char* picture) {
    count2 = BuildWords(q, array, picture);
    return count2;
}
short CParser::BuildGroupsC(QUE_PAIR* q, in_word** array, char* picture) {
    count2 = BuildWords(q, array, picture);
    return count2;
}
short CParser::RebuildGroupsA() { return BuildGroupsA(queue, array2, picture2); }
short CParser::RebuildGroupsB() { return BuildGroupsB(queue, array2, picture2); }
short CParser::RebuildGroupsC() { return BuildGroupsC(queue, array2, picture2); }

namespace {

short change_words(QUE_PAIR* q, in_word** array, char* picture, short first, short last, short n) {
    if (!array || !picture) return 0;
    if (n == 1) return static_cast<short>(change_wrd(array, picture, first, last));
    if (!q) return 0;
    return change_seg(q, array, picture, first, last, n);
}

short insert_word(QUE_PAIR* q, in_word** array, char* picture, in_word* w, short index) {
    if (!q || !array || !picture || !w) return 0;
    return insert_wrd(q, array, picture, w, index);
}

short move_segment(QUE_PAIR* q, in_word** array, char* picture, short a, short b, short c) {
    if (!q || !array || !picture) return 0;
    return move_seg(q, array, picture, a, b, c);
}

}  // namespace

short CParser::ChangeWords2(short first, short last, short n) {
    return change_words(queue, array2, picture2, first, last, n);
}
short CParser::ChangeWords(short first, short last, short n) {
    return change_words(queue, array1, picture1, first, last, n);
}
short CParser::InsertWord(in_word* w, short index) { return insert_word(queue, array1, picture1, w, index); }
short CParser::InsertWord2(in_word* w, short index) { return insert_word(queue, array2, picture2, w, index); }
short CParser::MoveSegment2(short a, short b, short c) {
    return move_segment(queue, array2, picture2, a, b, c);
}
short CParser::MoveSegment(short a, short b, short c) {
    return move_segment(queue, array1, picture1, a, b, c);
}
short CParser::MoveSegment2B(short a, short b, short c) { return MoveSegment2(a, b, c); }
short CParser::MoveSegmentB(short a, short b, short c) { return MoveSegment(a, b, c); }

}  // namespace gorvan
