// Dictionary-entry readers and the attribute setters of both reading orders.
#include "kernel/entry.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "kernel/chars.h"
#include "kernel/gram.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

inline unsigned char uc(char c) { return static_cast<unsigned char>(c); }

bool is_upper_letter(char c) { return _isupper(c) || isruoemupper(c); }

// Position of the character closing a bracket opened at p, or the NUL.
const char* skip_bracket(const char* p) {
    const char close = *p == '{' ? '}' : ']';
    while (*p && *p != close) ++p;
    return p;
}

bool is_bracket(char c) { return c == '{' || c == '['; }

// Whole-text comparison ignoring the case of ASCII letters.
bool same_ascii_nocase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (ascii_tolower(*a) != ascii_tolower(*b)) return false;
    return *a == *b;
}

short src_length(const in_word* w) { return static_cast<short>(strnlen(w->src, sizeof w->src - 1)); }

bool src_ends(const in_word* w, const char* ending) { return isflex(w->src, src_length(w), ending) != 0; }

bool has_capital_after_first(const in_word* w) {
    for (const char* p = w->src[0] ? w->src + 1 : w->src; *p; ++p)
        if (isoemcapital(*p)) return true;
    return false;
}

std::uint8_t gender_of(const in_gram& g) { return static_cast<std::uint8_t>(gram_gender(g)); }
std::uint8_t person_of(const in_gram& g) { return static_cast<std::uint8_t>(gram_person(g)); }
std::int16_t number_of(const in_gram& g) { return static_cast<std::int16_t>(gram_number(g)); }

// Number of a noun from block B (both reading orders).
void noun_number_b(in_word* w) {
    const in_gram& b = w->gb;
    const bool p = gram_has(b, gl::kPlural), s = gram_has(b, gl::kSingular);
    if (p && s)
        w->number = 2;
    else if (p || gram_has(b, gl::kNumberPlural))
        w->number = 1;
    else if (s || gram_has(b, gl::kNumberSingular))
        w->number = 0;
}

// Singular when S, then plural when P: P wins when both are present.
void number_s_then_p(in_word* w, const in_gram& g) {
    if (gram_has(g, gl::kSingular)) w->number = 0;
    if (gram_has(g, gl::kPlural)) w->number = 1;
}

void acc_when_empty(in_word* w) {
    if (w->cases == 0) w->cases = kCaseAcc;
}

// Plural when P, else singular when S.
void number_p_else_s(in_word* w, const in_gram& g) {
    if (gram_has(g, gl::kPlural))
        w->number = 1;
    else if (gram_has(g, gl::kSingular))
        w->number = 0;
}

// The verb's marks that both verb setters and the source reader of block B
// copy alike: the grammar bytes, the verb flag, flags bits 0x1 and 0x4, and
// verb form 2 (over a verb form 1 set before).
void verb_marks(in_word* w, const in_gram& g) {
    if (gram_has(g, gl::kGrammarByte2)) w->gbyte2 = 1;
    if (gram_has(g, gl::kVerbFlag)) w->verb_flag = 1;
    if (gram_has(g, gl::kGrammarByte1)) w->gbyte1 = 1;
    if (gram_has(g, gl::kPronounR)) w->flags |= 0x1;
    if (gram_has(g, gl::kFlagsBit4)) w->flags |= 0x4;
    if (gram_has(g, gl::kVerbForm2)) w->verb_form = 2;
}

// The verb flag that W2 gives when it says one thing only.
void verb_flag_on_or_off(in_word* w, const in_gram& g) {
    if (gram_has(g, gl::kVerbFlagOn) && !gram_has(g, gl::kVerbFlagOff)) w->verb_flag = 1;
    if (gram_has(g, gl::kVerbFlagOff) && !gram_has(g, gl::kVerbFlagOn)) w->verb_flag = 0;
}

using VerbSetter = void (*)(in_word*, const in_gram*);

// "J": the verb setter, and verb flag 1 for an object-pronoun block.
void clause_opener(in_word* w, const in_gram& g, VerbSetter set_vgram) {
    set_vgram(w, &g);
    if (gram_has(g, gl::kObjectPronoun)) w->verb_flag = 1;
}

// "X", "Y", "x": the verb setter; "Y" is read with the accusative.
void auxiliary(in_word* w, const in_gram& g, std::uint8_t cls, VerbSetter set_vgram) {
    set_vgram(w, &g);
    if (cls == wc::kAuxiliaryAcc) w->cases = kCaseAcc;
}

// A personal, reflexive or "wie"-type pronoun: number, gender, person and
// cases as the block gives them.
void personal_pronoun(in_word* w, const in_gram& g) {
    number_s_then_p(w, g);
    w->gender = gender_of(g);
    w->person = person_of(g);
    w->cases = gram_cases(g);
}

// A possessive or other pronoun after its number: gender, cases, the verb
// flag of an object pronoun, and the person, 3 when the block gives none.
void pronoun_after_number(in_word* w, const in_gram& g) {
    w->gender = gender_of(g);
    w->cases = gram_cases(g);
    if (gram_has(g, gl::kObjectPronoun)) w->verb_flag = 1;
    w->person = person_of(g) ? person_of(g) : 3;
}

// A verb of block B on the target side, third person unless the block
// gives a person, with the accusative unless it gives a case.
void third_person_verb_b(in_word* w) {
    re_set_vgram(w, &w->gb);
    if (person_of(w->gb) == 0) w->person = 3;
    acc_when_empty(w);
}

// Block A for the classes that both reading orders read alike; false for a
// class that each order reads in its own way.
bool set_egram_alike(in_word* w, std::uint8_t cls) {
    const in_gram& a = w->ga;
    switch (cls) {
        case wc::kVerbParticle:
        case wc::kPreposition:
        case wc::kParticle:
        case 'f':
        case 'p':
            if (gram_has(a, gl::kVerbForm2)) w->verb_form = 2;
            w->cases = gram_cases(a);
            return true;
        case wc::kAdjective:
            w->gram_no = number_of(a);
            return true;
        case wc::kNumeral:
            if (gram_has(a, gl::kPlural)) w->number = 1;
            return true;
        case wc::kClauseOpener:
            clause_opener(w, a, er_set_vgram);
            return true;
        case wc::kThirdPersonVerb:
        case wc::kVerbThird:
            er_set_vgram(w, &a);
            w->person = 3;
            acc_when_empty(w);
            return true;
        case wc::kAuxiliary:
        case wc::kAuxiliaryAcc:
        case 'x':
            auxiliary(w, a, cls, er_set_vgram);
            return true;
        case wc::kAdjectiveForm:
            w->link = link_mark::kAdjectiveForm;
            return true;
        default:
            return false;
    }
}

// An entry of class "h" is a verb; one of class "F" a further verb form
// ("E") marked "n".
void settle_verb_form_class(in_word* w, std::uint8_t cls) {
    if (cls == wc::kPastVerb) {
        w->tran_cls = wc::kVerb;
        w->cls = wc::kVerb;
    } else if (cls == wc::kMarkedParticiple) {
        w->mark = mark_letter::kFromMarkedParticiple;
        w->tran_cls = wc::kParticiple;
        w->cls = wc::kParticiple;
    }
}

// Reads one block of a bracketed list into block A or B of the word.
const char* read_block(const char* text, in_word* w, bool into_a, std::uint8_t cls) {
    in_gram* g = into_a ? &w->ga : &w->gb;
    *g = in_gram{};
    return get_rgramc(text, into_a ? &w->gcls_a : &w->gcls_b, g, w->sem, cls, w->amp);
}

// Reads the first block into one block and, after "|", the next into the other.
const char* read_two_blocks(const char* text, in_word* w, bool first_into_a, std::uint8_t cls) {
    const char* p = read_block(text, w, first_into_a, cls);
    if (*p == '|') p = read_block(p + 1, w, !first_into_a, cls);
    return p;
}

// Appends a text to the word's current translation, never past the end of
// its 255-byte translation text. A current translation held elsewhere is
// first brought into the translation text, whose size is known. The text
// may lie inside the translation itself, so it is copied out first.
void append_to_translation(in_word* w, const char* lead, const char* rest) {
    char add[sizeof w->tran];
    std::size_t k = 0;
    for (const char* s : {lead, rest})
        for (; *s && k < sizeof add - 1; ++s) add[k++] = *s;
    add[k] = 0;

    char* const end = w->tran + sizeof w->tran;
    if (!w->cur || w->cur < w->tran || w->cur >= end) {
        const char* old = w->cur ? w->cur : "";
        const std::size_t n = strnlen(old, sizeof w->tran - 1);
        std::memmove(w->tran, old, n);
        w->tran[n] = 0;
        w->cur = w->tran;
    }
    char* p = w->cur + strnlen(w->cur, static_cast<std::size_t>(end - w->cur - 1));
    for (const char* s = add; *s && p < end - 1; ++s) *p++ = *s;
    *p = 0;
}

}  // namespace

ExtensionCode extension_code(std::string_view data) {
    ExtensionCode x;
    if (data.size() >= 3 && data[1] != entry_mark::kMembersWithFirst &&
        data[2] == entry_mark::kMembersWithFirst)
        return x;
    x.read = true;
    std::size_t n = 0;
    for (; n < 7 && n < data.size(); ++n) {
        const char c = data[n];
        if (c == '[' || c == '{' || c == ']' || c == '=' || c == '%' || c == ' ' ||
            c == entry_mark::kSource || isruoemlower(c))
            break;
    }
    // A run of 7 or more characters is no extension code.
    if (n > 6) return x;
    x.length = n;
    x.next = n < data.size() && data[n] == ' ' ? n + 1 : n;
    return x;
}

const char* GetExtSyn(const char* data, in_word* w) {
    const ExtensionCode x = extension_code(data);
    if (!x.read) return data;
    std::memcpy(w->ext, data, x.length);
    w->ext[x.length] = 0;
    return data + x.next;
}

const char* GetNextPart(const char* text) {
    const char* p = text;
    while (*p && *p != ' ' && static_cast<std::uint8_t>(*p) != wc::kKept && !is_upper_letter(*p)) {
        if (is_bracket(*p)) {
            p = skip_bracket(p);
            if (!*p) break;
        }
        ++p;
    }
    return p;
}

const char* GetInf(const char* text, in_word* w) {
    const char* p = text;
    if (*p) {
        for (++p; *p; ++p) {
            if (*p == ']' || *p == entry_mark::kSource || *p == '%') break;
            if (*p == 'C' && p[1] == ':') break;
        }
    }
    const std::size_t n = static_cast<std::size_t>(p - text);
    char* info = static_cast<char*>(std::malloc(n + 1));
    if (info) {
        std::memcpy(info, text, n);
        info[n] = 0;
        std::free(w->info);
        w->info = info;
    }
    return *p ? p : nullptr;
}

const char* get_equ(const char* text, const char* marker) {
    if (const char* hit = std::strstr(text, marker)) return *marker ? hit + 1 : hit;
    for (const char* p = text; *p; ++p) {
        if (is_bracket(*p)) {
            p = skip_bracket(p);
            if (!*p) break;
            continue;
        }
        if (*p == marker[0] || is_upper_letter(*p)) return p;
    }
    return nullptr;
}

std::uint8_t xv_syn(std::uint8_t cls) {
    switch (cls) {
        case wc::kParticiple:
        case wc::kUndecided:
        case wc::kVerb:
        case wc::kNounOrVerb:
        case wc::kVerbFormE:
        case wc::kPresentParticiple:
        case wc::kVerbThird:
            return 'V';
        default:
            return cls;
    }
}

const char* er_get_wgram(int kind, const char* text, in_word* w, std::uint8_t cls) {
    const char* p = *text == '[' ? text + 1 : text;
    switch (kind) {
        case 0:
            p = read_block(p, w, false, cls);
            er_set_rgram(w, cls);
            return p;
        case 1:
            p = read_block(p, w, true, cls);
            er_set_egram(w, cls);
            return p;
        case 3:
            p = read_two_blocks(p, w, true, cls);
            er_set_egram(w, cls);
            return p;
        default:
            return text;
    }
}

const char* re_get_wgram(int kind, const char* text, in_word* w, std::uint8_t cls) {
    const char* p = *text == '[' ? text + 1 : text;
    switch (kind) {
        case 0:
        case 2:
            p = read_two_blocks(p, w, false, cls);
            re_set_rgram(w, cls);
            return p;
        case 1:
            p = read_block(p, w, true, cls);
            re_set_egram(w, cls, p);
            return p;
        default:
            return text;
    }
}

const char* er_get_rgram_gt(const char* text, in_word* w) {
    if (*text == '[') return er_get_wgram(0, text, w, w->cls);
    switch (w->cls) {
        case wc::kPreposition: {
            const char* p = text;
            for (;; ++p) {
                const unsigned char c = uc(*p);
                if (c == kLetterNom)
                    w->cases = 0;
                else if (c == kLetterAcc || c == kLetterDat || c == kLetterPrep || c == kLetterGen ||
                         c == kLetterIns)
                    w->cases = case_of_letter(c);
                else
                    break;
            }
            return p;
        }
        case wc::kPluralPronoun:
            w->person = 3;
            break;
        case wc::kNounPlural:
            w->number = 1;
            w->cls = wc::kNoun;
            break;
        default:
            break;
    }
    return text;
}

const char* re_get_egram_gt(const char* text, in_word* w) {
    if (*text == '[') return re_get_wgram(1, text, w, w->cls);
    if (w->cls == wc::kPluralPronoun) w->person = 3;
    return text;
}

void er_set_vgram(in_word* w, const in_gram* g) {
    number_p_else_s(w, *g);
    w->gender = gender_of(*g);
    if (w->person == 0 && person_of(*g)) w->person = person_of(*g);
    w->cases = gram_cases(*g);
    if (gram_has(*g, gl::kVerbForm1) && w->verb_form == 0) w->verb_form = 1;
    verb_marks(w, *g);
}

// The target side fills only what is still unset, and takes verb form 1
// whatever the form was.
void re_set_vgram(in_word* w, const in_gram* g) {
    if (w->number == 0 && gram_has(*g, gl::kPlural)) w->number = gram_has(*g, gl::kSingular) ? 2 : 1;
    if (w->gender == 0) w->gender = gender_of(*g);
    if (w->person == 0 && person_of(*g)) w->person = person_of(*g);
    if (w->cases == 0) w->cases = gram_cases(*g);
    if (gram_has(*g, gl::kNumeralSingular)) w->flags |= 0x2;
    if (gram_has(*g, gl::kVerbForm1)) w->verb_form = 1;
    verb_marks(w, *g);
}

void er_set_egram(in_word* w, std::uint8_t cls) {
    in_gram& a = w->ga;
    const bool p = gram_has(a, gl::kPlural), s = gram_has(a, gl::kSingular);
    switch (cls) {
        case wc::kKept:
        case wc::kNoun:
        case wc::kNounPlural:
            if (p && s)
                w->number = 2;
            else if (p)
                w->number = 1;
            else if (s)
                w->number = 0;
            // A number given as both singular and plural is not second-guessed
            // from the ending.
            if (gram_has(a, gl::kMayBeName)) {
                w->src[0] = ascii_toupper(w->src[0]);
            } else if (p && s) {
            } else if (gram_has(a, gl::kFeminine) && src_ends(w, "en")) {
                w->number = 1;
            } else if (gram_has(a, gl::kFeminine) && (src_ends(w, "on") || src_ends(w, "in"))) {
                w->number = 0;
            } else if ((gram_has(a, gl::kFeminine) && src_ends(w, "n")) ||
                       (cls == wc::kNounPlural && gram_has(a, gl::kMasculine | gl::kNeuter) &&
                        src_ends(w, "e"))) {
                w->number = 1;
            } else if (gram_has(a, gl::kNeuter | gl::kWeakNoun) && src_ends(w, "en") &&
                       !(p && !gram_has(a, gl::kWeakNoun))) {
                // A neuter form whose entry says plural ("Augen") stays
                // plural; one without a number may be either ("Zeichen"),
                // and so may a weak noun's ("Menschen").
                w->number = 2;
            } else if (cls == wc::kNounPlural || p || gram_has(a, gl::kNumberPlural)) {
                w->cls = wc::kNounPlural;
                w->number = 1;
                gram_set(a, gl::kPlural);
            } else if (s || gram_has(a, gl::kNumberSingular)) {
                w->number = 0;
            }
            w->gender = gender_of(a);
            w->cases = gram_cases(a);
            w->person = 3;
            w->gram_no = number_of(a);
            break;
        case wc::kParticiple:
        case wc::kMarkedParticiple:
        case wc::kUndecided:
        case wc::kVerb:
        case wc::kNounOrVerb:
        case wc::kPastVerb:
            if (src_ends(w, "en")) w->number = 1;
            w->cls = wc::kVerb;
            // A word typed with a capital after its first letter ("SANE")
            // is no verb form typed at a sentence's start: its letters stay.
            if (!has_capital_after_first(w)) w->src[0] = ascii_tolower(w->src[0]);
            if (p) w->number = 1;
            acc_when_empty(w);
            if (gram_has(a, gl::kVerbForm1) || cls == wc::kParticiple || cls == wc::kMarkedParticiple ||
                cls == wc::kPastVerb || w->tran_cls == wc::kParticiple)
                w->verb_form = 1;
            // A noun-or-verb form takes the person its entry gives as well:
            // the verb reading needs it ("macht*Z[3S]"), the noun reading
            // has person 3 whatever its entry says.
            if (cls == wc::kNounOrVerb && w->person == 0 && person_of(a)) w->person = person_of(a);
            if (cls == wc::kVerb) {
                if (w->person == 0 && person_of(a)) w->person = person_of(a);
                if (p) w->number = 1;
                if (w->tran_cls == wc::kVerbPlural) w->number = 0;
            }
            settle_verb_form_class(w, cls);
            w->gram_no = number_of(a);
            break;
        case wc::kReflexive:
        case wc::kManner:
        case wc::kPersonalPronoun:
        case 'q':
        case 'r':
        case 't':
        case 0xAC:  // м
            personal_pronoun(w, a);
            if (same_ascii_nocase(w->src, "er")) w->person = 3;
            break;
        case wc::kPossessive:
        case wc::kPluralPronoun:
            if (s) w->number = 0;
            if (p) w->number = 1;
            if (p && s) w->number = 2;
            pronoun_after_number(w, a);
            break;
        case wc::kPreposition:
            if (!gram_has(a, gl::kPrepositionKeepsTranslation) &&
                (same_ascii_nocase(w->src, "of") || gram_has(a, gl::kPrepositionVerbFlag)))
                w->verb_flag = 1;
            set_egram_alike(w, cls);
            break;
        case wc::kVerbPlural:
            er_set_vgram(w, &a);
            w->number = 1;
            w->person = 3;
            acc_when_empty(w);
            break;
        case 0x81:
        case 0x83:
        case 0xA2:  // Б Г в
            if (p) w->number = 1;
            w->verb_form = gram_has(a, gl::kVerbForm1) ? 1 : 0;
            w->person = person_of(a);
            break;
        case wc::kName:  // Й
            w->person = 3;
            w->gender = 1;
            break;
        default:
            set_egram_alike(w, cls);
            break;
    }
}

void er_set_rgram(in_word* w, std::uint8_t cls) {
    in_gram& b = w->gb;
    switch (cls) {
        case wc::kKept:
        case wc::kNoun:
        case wc::kNounPlural:
            noun_number_b(w);
            w->gender = gender_of(b);
            w->person = 3;
            w->gram_no = number_of(b);
            break;
        case wc::kAdjective:
        case wc::kAdjectiveForm:
        case wc::kParticiple:
        case wc::kMarkedParticiple:
        case wc::kVerb:
            if (gram_has(b, gl::kGrammarByte2)) w->gbyte2 = 1;
            number_p_else_s(w, b);
            if (cls == wc::kAdjective || cls == wc::kAdjectiveForm) {
                w->gram_no = number_of(b);
                break;
            }
            if (gram_cases(b))
                w->cases = gram_cases(b);
            else if (gram_gov(b))
                w->cases = gram_gov(b);
            if (w->cases2 == 0) w->cases2 = gram_gov(b);
            if (gram_has(b, gl::kVerbForm1)) w->verb_form = 1;
            verb_marks(w, b);
            if (gram_has(b, gl::kClearsVerbFlag)) {
                w->verb_flag = 0;
                w->gbyte1 = 0;
            }
            verb_flag_on_or_off(w, b);
            if (gram_has(b, gl::kClearsGrammarByte1)) w->gbyte1 = 0;
            if (gram_has(b, gl::kFlagsBit1On) && gram_has(b, gl::kFlagsBit1Off) && gram_has(b, gl::kVerbFlag))
                gram_clear(b, gl::kFlagsBit1On);
            if (gram_has(b, gl::kFlagsBit1Off) &&
                (gram_has(b, gl::kVerbFlagOff) || gram_has(w->ga, gl::kNoVerbFlag)))
                w->flags &= ~0x1;
            if (gram_has(b, gl::kFlagsBit1On)) w->flags |= 0x1;
            w->gram_no = number_of(b);
            break;
        case wc::kPreposition:
        case 'f':
            if (!(w->tran_cls == wc::kVerbParticle && w->cases != 0) && gram_cases(b))
                w->cases = gram_cases(b);
            break;
        default:
            break;
    }
}

void re_set_egram(in_word* w, std::uint8_t cls, const char* rest) {
    in_gram& a = w->ga;
    const bool p = gram_has(a, gl::kPlural), s = gram_has(a, gl::kSingular);
    switch (cls) {
        case wc::kParticiple:
        case wc::kMarkedParticiple:
        case wc::kUndecided:
        case wc::kVerb:
        case wc::kPastVerb:
            acc_when_empty(w);
            if (w->cls == wc::kUndecided) break;
            if (gram_has(a, gl::kVerbForm1) || cls == wc::kParticiple || cls == wc::kMarkedParticiple ||
                cls == wc::kPastVerb)
                w->verb_form = 1;
            er_set_vgram(w, &a);
            settle_verb_form_class(w, cls);
            w->gram_no = number_of(a);
            break;
        case wc::kReflexive:
        case wc::kManner:
        case wc::kPersonalPronoun:
        case 'q':
        case 'r':
        case 't':
            personal_pronoun(w, a);
            break;
        case wc::kNoun:
            if (p && s) {
                w->number = 2;
            } else if (p || gram_has(a, gl::kNumberPlural)) {
                w->cls = wc::kNounPlural;
                w->number = 1;
            } else if (s || gram_has(a, gl::kNumberSingular)) {
                w->number = 0;
            }
            w->gender = gender_of(a) == 3 ? 0 : gender_of(a);
            w->cases = gram_cases(a);
            w->person = 3;
            w->gram_no = number_of(a);
            break;
        case wc::kPossessive:
        case wc::kPluralPronoun:
            number_s_then_p(w, a);
            pronoun_after_number(w, a);
            break;
        default:
            set_egram_alike(w, cls);
            break;
    }
    if (w->state >= word_state::kTargetGrammar && rest) {
        const char* lead = (*rest && !_isdigit(*rest)) ? "1" : "";
        append_to_translation(w, lead, rest);
    }
}

void re_set_rgram(in_word* w, std::uint8_t cls) {
    in_gram& b = w->gb;
    switch (cls) {
        case wc::kKept:
        case wc::kNoun:
        case 'i':
        case wc::kNounPlural:
        case wc::kVerbPlural:
            noun_number_b(w);
            w->gender = gender_of(b);
            if (gram_cases(b)) w->cases = gram_cases(b);
            w->person = person_of(b) ? person_of(b) : 3;
            break;
        case wc::kAdjective:
        case wc::kAdverb:
        case wc::kAdjectiveForm:
        case wc::kAdjectiveD:
        case 0xAD:  // н
            if (gram_has(b, gl::kGrammarByte2)) w->gbyte2 = 1;
            if (gram_has(b, gl::kClearsGrammarByte2)) w->gbyte2 = 0;
            number_p_else_s(w, b);
            w->gender = gender_of(b);
            w->cases = gram_cases(b);
            if (gram_has(b, gl::kObjectPronoun)) w->verb_flag = 1;
            if (gram_number(b) != 0) w->gram_no = number_of(b);
            break;
        case wc::kParticiple:
        case wc::kUndecided:
        case wc::kNounOrVerb:
        case wc::kVerbFormE:
        case wc::kPresentParticiple:
        case wc::kVerbThird:
        case 0x9D:
        case 0x9E:  // Э Ю
        case wc::kVerb:
            if (cls != wc::kVerb) third_person_verb_b(w);
            verb_flag_on_or_off(w, b);
            if (gram_has(b, gl::kVerbFlag)) w->verb_flag = 1;
            if (gram_has(b, gl::kNoVerbFlag)) w->verb_flag = 0;
            if (gram_has(b, gl::kFlagsBit1Off)) w->flags &= ~0x1;
            if (gram_has(b, gl::kFlagsBit1On)) w->flags |= 0x1;
            if (w->cases == 0 || w->cases == kCaseAcc) w->cases = gram_gov(b);
            if (gram_gov2(b)) w->cases2 = gram_gov2(b);
            break;
        case wc::kNumeral:
            if (gram_has(b, gl::kPlural)) w->number = 1;
            break;
        case wc::kClauseOpener:
            clause_opener(w, b, re_set_vgram);
            break;
        case wc::kRelative:
        case wc::kReflexive:
        case wc::kPossessive:
        case wc::kManner:
        case wc::kPersonalPronoun:
        case wc::kPluralPronoun:
        case 'l':
        case 'm':
        case 'o':
        case 'q':
        case 'r':
        case 's':
            number_p_else_s(w, b);
            pronoun_after_number(w, b);
            break;
        case wc::kPreposition:
        case 'p':
        case 0x97:
        case 0xA4:
        case 0xAF:  // Ч д п
            re_set_vgram(w, &b);
            if (w->cases == 0) w->cases = gram_cases(b);
            break;
        case wc::kThirdPersonVerb:
            third_person_verb_b(w);
            break;
        case wc::kAuxiliary:
        case wc::kAuxiliaryAcc:
        case 'x':
            auxiliary(w, b, cls, re_set_vgram);
            break;
        case wc::kGenitiveGoverning:
            re_set_vgram(w, &b);
            if (w->cases == 0) w->cases = kCaseGen;
            break;
        default:
            break;
    }
}

}  // namespace gorvan
