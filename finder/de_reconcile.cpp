// German class reconciliation: whether a candidate headword may stand for
// an analysed word, the class, number, person, case and verb form the word
// finally gets, the classes of accented hits, combination members and
// unknown words, and the German reading of an entry's data into the word.
#include <cstring>

#include "finder/de_morph.h"
#include "finder/de_morph.h"
#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/entry.h"
#include "kernel/gram.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

inline unsigned char uc(char c) { return static_cast<unsigned char>(c); }

constexpr std::size_t kTranSize = sizeof(in_word::tran);

bool translation_empty(const in_word* w) { return !w->cur || !*w->cur; }

// The text becomes the translation text and the current translation.
void set_translation(in_word* w, const char* text) {
    char buf[kTranSize];
    const std::size_t n = text ? strnlen(text, kTranSize - 1) : 0;
    std::memcpy(buf, text ? text : "", n);
    buf[n] = '\0';
    std::memcpy(w->tran, buf, n + 1);
    w->cur = w->tran;
}

}  // namespace

short CDeFinder::IsSynMorphOk(unsigned char dic_cls, unsigned char morph_cls) {
    return de_class_matches(dic_cls, morph_cls, ending_code_) ? 1 : 0;
}

char CDeFinder::IsEInsertStem(const char* stem) {
    if (!stem) return 0;
    const short n = static_cast<short>(std::strlen(stem));
    for (const char* e : {"t", "d", "dn", "tm", "fn", "gn", "dm", "chn"})
        if (isflex(stem, n, e)) return stem[n - 1];
    return 0;
}

unsigned char CDeFinder::MorphCorr(unsigned char D, unsigned char M, in_word* word, char*) {
    if (!word) return M;
    unsigned char cls = M;
    const short code = ending_code_;
    const bool no_completion = !completion_ || !*completion_;
    const bool completion_t = completion_ && completion_[0] == 't';

    // The tail digits: verb form (degree), number, case set.
    auto apply_tail = [&] {
        const char* t = class_tail_ ? class_tail_ : "";
        std::uint8_t* fields[] = {&word->verb_form, &word->number, &word->cases};
        for (int i = 0; i < 3 && t[i]; ++i)
            if (_isdigit(t[i])) *fields[i] = static_cast<std::uint8_t>(t[i] - '0');
    };

    switch (M) {
        case wc::kAdjectiveForm:
        case wc::kAdjectiveD:
            apply_tail();
            if (code == ending_code::kSt && wc::in_set(D, "NZ")) {
                cls = wc::kNoun;
                word->number = 1;
            } else if (wc::in_set(D, "AdEeG")) {
                cls = wc::kAdjective;
                if (D != wc::kAdjectiveD && word->verb_form != 0) word->link = link_mark::kAdjectiveForm;
            }
            break;
        case wc::kAdjective:
            if (wc::in_set(D, "VZEeI")) {
                cls = wc::kAdjective;
                word->verb_form = 1;
                if (code == ending_code::kParticipleAdjDat) word->cases = kCaseDat;
            }
            break;
        case wc::kUndecided:
            cls = code == ending_code::kSt && !wc::in_set(D, "VzZdAev") ? D : wc::kAdjective;
            break;
        case wc::kPresentParticiple:
            if (!wc::in_set(D, "VZe")) cls = D;
            break;
        case wc::kEndingMixed:
            if (code == ending_code::kSt || code == ending_code::kEst || code == ending_code::kTest) {
                if (code == ending_code::kSt && D == wc::kNumeral) {
                    cls = wc::kAdjective;
                    break;
                }
                if (code == ending_code::kEst && wc::in_set(D, "Ad")) {
                    word->verb_form = 2;
                    cls = wc::kAdjective;
                    word->link = link_mark::kAdjectiveForm;
                    break;
                }
                cls = wc::kVerb;
                word->person = 2;
                if (!wc::in_set(D, "VZeh")) break;
                if (code == ending_code::kTest) {
                    if (completion_ && completion_[0] != 't') {
                        word->verb_form = 1;
                        if (accent_) word->flags |= 0x2;
                    }
                } else if (code == ending_code::kEst) {
                    if (D == wc::kPastVerb && accent_) {
                        word->flags |= 0x2;
                    } else {
                        // Tested on a copy: the source text is what the output shows.
                        char lower[sizeof word->src];
                        std::memcpy(lower, word->src, sizeof lower);
                        lower[sizeof lower - 1] = '\0';
                        stroemlwr(lower);
                        const short n = static_cast<short>(std::strlen(lower));
                        if (isflex(lower, n, "en")) {
                            lower[n - 2] = '\0';
                            if (IsEInsertStem(lower) == 0) word->flags |= 0x2;
                        }
                    }
                }
                if (D == wc::kPastVerb) word->verb_form = 1;
                break;
            }
            if (wc::in_set(D, "AdGEeI")) {
                cls = wc::kAdjective;
            } else if ((code == ending_code::kEs || code == ending_code::kN || code == ending_code::kS) &&
                       wc::in_set(D, "NZ")) {
                cls = wc::kNoun;
                word->cases = kCaseGen;
            } else if (D == wc::kPastVerb) {
                cls = wc::kVerb;
                if (accent_) word->flags |= 0x2;
                if (code == ending_code::kEn) word->number = 1;
                word->person = 3;
                word->verb_form = 1;
            } else if (D == wc::kNoun || (D == wc::kNounOrVerb && no_completion)) {
                cls = wc::kNoun;
            } else if (wc::in_set(D, "VZ")) {
                cls = wc::kVerb;
                if (code == ending_code::kE) word->person = 1;
                if (code == ending_code::kEn) word->flags |= 0x4;
            }
            break;
        case wc::kParticiple:
            if (wc::in_set(D, "VZeh")) {
                if (inf_mark_ == kInfinitiveMark) {
                    cls = wc::kParticiple;
                } else {
                    cls = wc::kVerb;
                    if (D == wc::kPastVerb || std::strcmp(ending_, "etet") == 0) {
                        word->verb_form = 1;
                        word->person = 2;
                        word->number = 1;
                    } else {
                        word->person = 3;
                    }
                }
            }
            break;
        case wc::kNounOrVerb:
            if (D == wc::kNoun) {
                cls = wc::kNoun;
            } else if (wc::in_set(D, "VZh")) {
                cls = wc::kVerb;
                if (!completion_ || completion_t) {
                    word->person = 1;
                } else {
                    word->verb_form = 1;
                    word->person = 3;
                }
                if (ending_len_ > 0 && ending_[ending_len_ - 1] == 'n') word->number = 1;
            } else if (wc::in_set(D, "EeAd")) {
                cls = wc::kAdjective;
            }
            break;
        case wc::kNounPlural:
        case wc::kNoun:
            if (code == ending_code::kSt && wc::in_set(D, "NZ")) {
                apply_tail();
                cls = wc::kNoun;
            } else if (wc::in_set(D, "EeGAd")) {
                cls = wc::kAdjective;
            }
            break;
        default:
            break;
    }
    word->cls = cls;
    return cls;
}

void CDeFinder::MorphCorr1(unsigned char cls, short accent_count, in_word* word) {
    if (!word || accent_count == 0) return;
    if (cls == wc::kNounOrVerb)
        word->cls = wc::kNoun;
    else if (wc::in_set(cls, "UVXYhv"))
        word->flags |= 0x2;
}

unsigned char CDeFinder::WcMorphCorr(unsigned char cls, in_word* word, unsigned char first_cls, unsigned char,
                                     unsigned char, unsigned char) {
    if (cls == wc::kNounPlural) {
        if (word) word->number = 1;
        return wc::kNoun;
    }
    if (cls == wc::kVerb)
        return first_cls == wc::kAuxiliary || first_cls == wc::kVerbPlural ? wc::kVerb : first_cls;
    return cls;
}

void CDeFinder::DefUnknownWord(in_word* word) {
    if (!word) return;
    if (word->src_len >= 2 && word->src_len <= 4 && word->src[0] == word->src[1])
        word->cls = wc::kKept;
    else if (isoemupper(word->src[0]) && isoemlower(word->src[1]))
        word->cls = wc::kNoun;
    word->tran_cls = word->cls;
    word->gcls_a = word->cls;
    word->person = 3;
    word->gender = 1;
}

char* CDeFinder::GetGram(char* data, in_word* word, short cls_arg, short keep) {
    static char empty[] = "";
    if (!word) return data;
    char* p = data ? data : empty;
    unsigned char cls = static_cast<unsigned char>(cls_arg);

    const bool translations_wanted = !settings_ || settings_->RunLetter == 0;
    if (!keep) p = const_cast<char*>(GetExtSyn(p, word));

    if (*p == '[') {
        // The reader writes the class of block A only when a code letter
        // was read by a class; otherwise the class given stays in force.
        const std::uint8_t before = word->gcls_a;
        word->gcls_a = 0;
        // A noun's list sets the case set from its case letters; without
        // any, the case the ending gave (a genitive "es") stays.
        const std::uint8_t cases = word->cases;
        p = const_cast<char*>(er_get_wgram(3, p, word, cls));
        if (word->cases == 0) word->cases = cases;
        if (word->gcls_a)
            cls = word->gcls_a;
        else
            word->gcls_a = before;
        if (accent_ && (word->ga.w[0] & gl::kW0Dollar)) accent_ = 0;
        // Only when translations are wanted (the run letter 0), as in
        // every other place that writes one.
        if (translations_wanted && translation_empty(word)) set_translation(word, p);
        if (cls != wc::kUnknown) word->cls = cls;
        if ((cls == wc::kVerb && word->tran_cls == wc::kVerbThird) ||
            (cls == wc::kNounOrVerb && word->tran_cls == wc::kVerbPlural))
            word->verb_form = 0;
    } else if (!keep) {
        switch (cls) {
            case wc::kKept:
                word->person = 3;
                if (uc(*p) == wc::kKept) ++p;
                break;
            case wc::kParticiple:
            case wc::kMarkedParticiple:
            case wc::kUndecided:
            case wc::kVerb:
            case wc::kNounOrVerb:
            case wc::kPastVerb:
                word->cases = kCaseAcc;
                if (wc::in_set(cls, "EFh") || word->tran_cls == wc::kParticiple) word->verb_form = 1;
                if (cls == wc::kPastVerb) {
                    cls = wc::kVerb;
                    word->cls = wc::kVerb;
                    word->tran_cls = wc::kVerb;
                } else if (cls == wc::kMarkedParticiple) {
                    cls = wc::kParticiple;
                    word->mark = mark_letter::kFromMarkedParticiple;
                }
                word->gcls_a = wc::kVerb;
                break;
            case wc::kPossessive:
            case wc::kPluralPronoun:
                if (word->tran_cls == wc::kAdjectiveD) gram_clear(word->ga, gl::kObjectPronoun);
                word->person = 3;
                break;
            case wc::kThirdPersonVerb:
                word->cases = kCaseAcc;
                word->person = 3;
                break;
            case wc::kAuxiliaryAcc:
                word->cases = kCaseAcc;
                break;
            case wc::kAdjectiveForm:
                word->link = link_mark::kAdjectiveForm;
                break;
            case wc::kNounPlural:
                word->number = 1;
                break;
            case wc::kGenitiveGoverning:
                word->cases = kCaseGen;
                break;
            case wc::kVerbPlural:
                word->number = 1;
                [[fallthrough]];
            case wc::kVerbThird:
                word->person = 3;
                word->cases = kCaseAcc;
                word->gcls_a = wc::kVerb;
                break;
            case wc::kHardSign:
                word->cases = kCaseAcc;
                word->verb_form = 1;
                break;
            default:
                break;
        }
    }

    if (!keep || word->cls == wc::kUnknown) {
        const auto c =
            wc::in_set(cls, "nvz") ? static_cast<unsigned char>(ascii_toupper(static_cast<char>(cls))) : cls;
        word->cls = c;
        word->cls0 = c;
    }

    if (translations_wanted) {
        const char* tran = word->cur ? word->cur : word->tran;
        if (p[0] == entry_mark::kTranslit || tran[0] == entry_mark::kTranslit) {
            const char* eq = p[0] == entry_mark::kTranslit ? p : tran;
            const bool text_follows = eq[1] != '\0';
            if (word->link != link_mark::kPart) {
                // The "=" text may be the translation text itself.
                char from[kTranSize];
                const std::size_t n = strnlen(eq, kTranSize - 1);
                std::memcpy(from, eq, n);
                from[n] = '\0';
                XLiterate(from, word->tran, word->src);
                word->cur = word->tran;
            }
            if (settings_ && settings_->TransliterateEntries)
                word->state = word_state::kTranslated;
            else if (text_follows)
                word->state = word_state::kUntranslated;
            if (p[0] == entry_mark::kTranslit && word->link != link_mark::kApostrophe)
                word->link = link_mark::kTranslit;
        } else {
            if (word->cls != wc::kKept) word->state = word_state::kTranslated;
            if (translation_empty(word)) set_translation(word, p);
        }
    }

    if (!keep) word->cls0 = word->cls;
    return p;
}

}  // namespace gorvan
