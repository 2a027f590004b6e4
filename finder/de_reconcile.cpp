// German class reconciliation: whether a candidate headword may stand for
// an analysed word, the class, number, person, case and verb form the word
// finally gets, the classes of accented hits, combination members and
// unknown words, and the German reading of an entry's data into the word.
#include <cstring>
#include <iterator>

#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/entry.h"
#include "kernel/gram.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

inline unsigned char uc(char c) { return static_cast<unsigned char>(c); }

// True when the byte is one of the class letters (a NUL never is).
bool in(unsigned char c, const char* letters) { return c && std::strchr(letters, c); }

// Which candidate classes D may stand for a provisional class M.
enum class CodeIs : short { any, equal, other };
struct SynRow {
    const char* provisional;  // the classes M of the row
    CodeIs when;
    short code;
    const char* accepted;  // the classes D accepted; null: every class
};

// The first row that serves M and the ending code decides.
constexpr SynRow kSynRows[] = {
    {"A", CodeIs::any, 0, "EIVZe"},     {"G", CodeIs::other, 2, nullptr},
    {"G", CodeIs::equal, 2, "AVZdevz"}, {"ad", CodeIs::equal, 2, "NZAEGIde"},
    {"ad", CodeIs::any, 0, "AEGIde"},   {"g", CodeIs::any, 0, "VZez"},
    {"z", CodeIs::equal, 2, "IVZeh"},   {"z", CodeIs::equal, 3, "AdVZeh"},
    {"z", CodeIs::equal, 4, "VZeh"},    {"z", CodeIs::any, 0, "AEGINVZdeh"},
    {"E", CodeIs::any, 0, "VZeh"},      {"Nn", CodeIs::any, 0, "AEGNZde"},
    {"Z", CodeIs::any, 0, "AENVZdeh"},
};
static_assert(std::size(kSynRows) == 13);

constexpr unsigned char kClassHardSign = 0xEA;  // code page 866 small hard sign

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
    for (const SynRow& r : kSynRows) {
        if (!in(morph_cls, r.provisional)) continue;
        if (r.when == CodeIs::equal && ending_code_ != r.code) continue;
        if (r.when == CodeIs::other && ending_code_ == r.code) continue;
        return !r.accepted || in(dic_cls, r.accepted) ? 1 : 0;
    }
    return 0;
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
        case 'a':
        case 'd':
            apply_tail();
            if (code == 2 && in(D, "NZ")) {
                cls = 'N';
                word->number = 1;
            } else if (in(D, "AdEeG")) {
                cls = 'A';
                if (D != 'd' && word->verb_form != 0) word->link = 'a';
            }
            break;
        case 'A':
            if (in(D, "VZEeI")) {
                cls = 'A';
                word->verb_form = 1;
                if (code == 24) word->cases = kCaseDat;
            }
            break;
        case 'G':
            cls = code == 2 && !in(D, "VzZdAev") ? D : 'A';
            break;
        case 'g':
            if (!in(D, "VZe")) cls = D;
            break;
        case 'z':
            if (code == 2 || code == 3 || code == 4) {
                if (code == 2 && D == 'I') {
                    cls = 'A';
                    break;
                }
                if (code == 3 && in(D, "Ad")) {
                    word->verb_form = 2;
                    cls = 'A';
                    word->link = 'a';
                    break;
                }
                cls = 'V';
                word->person = 2;
                if (!in(D, "VZeh")) break;
                if (code == 4) {
                    if (completion_ && completion_[0] != 't') {
                        word->verb_form = 1;
                        if (accent_) word->flags |= 0x2;
                    }
                } else if (code == 3) {
                    if (D == 'h' && accent_) {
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
                if (D == 'h') word->verb_form = 1;
                break;
            }
            if (in(D, "AdGEeI")) {
                cls = 'A';
            } else if ((code == 13 || code == 11 || code == 14) && in(D, "NZ")) {
                cls = 'N';
                word->cases = kCaseGen;
            } else if (D == 'h') {
                cls = 'V';
                if (accent_) word->flags |= 0x2;
                if (code == 12) word->number = 1;
                word->person = 3;
                word->verb_form = 1;
            } else if (D == 'N' || (D == 'Z' && no_completion)) {
                cls = 'N';
            } else if (in(D, "VZ")) {
                cls = 'V';
                if (code == 10) word->person = 1;
                if (code == 12) word->flags |= 0x4;
            }
            break;
        case 'E':
            if (in(D, "VZeh")) {
                if (inf_mark_ == 'E') {
                    cls = 'E';
                } else {
                    cls = 'V';
                    if (D == 'h' || std::strcmp(ending_, "etet") == 0) {
                        word->verb_form = 1;
                        word->person = 2;
                        word->number = 1;
                    } else {
                        word->person = 3;
                    }
                }
            }
            break;
        case 'Z':
            if (D == 'N') {
                cls = 'N';
            } else if (in(D, "VZh")) {
                cls = 'V';
                if (!completion_ || completion_t) {
                    word->person = 1;
                } else {
                    word->verb_form = 1;
                    word->person = 3;
                }
                if (ending_len_ > 0 && ending_[ending_len_ - 1] == 'n') word->number = 1;
            } else if (in(D, "EeAd")) {
                cls = 'A';
            }
            break;
        case 'n':
        case 'N':
            if (code == 2 && in(D, "NZ")) {
                apply_tail();
                cls = 'N';
            } else if (in(D, "EeGAd")) {
                cls = 'A';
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
    if (cls == 'Z')
        word->cls = 'N';
    else if (in(cls, "UVXYhv"))
        word->flags |= 0x2;
}

unsigned char CDeFinder::WcMorphCorr(unsigned char cls, in_word* word, unsigned char first_cls, unsigned char,
                                     unsigned char, unsigned char) {
    if (cls == 'n') {
        if (word) word->number = 1;
        return 'N';
    }
    if (cls == 'V') return first_cls == 'X' || first_cls == 'z' ? 'V' : first_cls;
    return cls;
}

void CDeFinder::DefUnknownWord(in_word* word) {
    if (!word) return;
    if (word->src_len >= 2 && word->src_len <= 4 && word->src[0] == word->src[1])
        word->cls = '#';
    else if (isoemupper(word->src[0]) && isoemlower(word->src[1]))
        word->cls = 'N';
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
        if (cls != '?') word->cls = cls;
        if ((cls == 'V' && word->tran_cls == 'v') || (cls == 'Z' && word->tran_cls == 'z'))
            word->verb_form = 0;
    } else if (!keep) {
        switch (cls) {
            case '#':
                word->person = 3;
                if (*p == '#') ++p;
                break;
            case 'E':
            case 'F':
            case 'G':
            case 'V':
            case 'Z':
            case 'h':
                word->cases = kCaseAcc;
                if (in(cls, "EFh") || word->tran_cls == 'E') word->verb_form = 1;
                if (cls == 'h') {
                    cls = 'V';
                    word->cls = 'V';
                    word->tran_cls = 'V';
                } else if (cls == 'F') {
                    cls = 'E';
                    word->mark = 'n';
                }
                word->gcls_a = 'V';
                break;
            case 'O':
            case 'S':
                if (word->tran_cls == 'd') word->ga.w[2] &= ~std::uint32_t{0x10000};
                word->person = 3;
                break;
            case 'U':
                word->cases = kCaseAcc;
                word->person = 3;
                break;
            case 'Y':
                word->cases = kCaseAcc;
                break;
            case 'a':
                word->link = 'a';
                break;
            case 'n':
                word->number = 1;
                break;
            case 'y':
                word->cases = kCaseGen;
                break;
            case 'z':
                word->number = 1;
                [[fallthrough]];
            case 'v':
                word->person = 3;
                word->cases = kCaseAcc;
                word->gcls_a = 'V';
                break;
            case kClassHardSign:
                word->cases = kCaseAcc;
                word->verb_form = 1;
                break;
            default:
                break;
        }
    }

    if (!keep || word->cls == '?') {
        const unsigned char c = in(cls, "nvz") ? static_cast<unsigned char>(cls - 'a' + 'A') : cls;
        word->cls = c;
        word->cls0 = c;
    }

    if (translations_wanted) {
        const char* tran = word->cur ? word->cur : word->tran;
        if (p[0] == '=' || tran[0] == '=') {
            const char* eq = p[0] == '=' ? p : tran;
            const bool text_follows = eq[1] != '\0';
            if (word->link != 'w') {
                // The "=" text may be the translation text itself.
                char from[kTranSize];
                const std::size_t n = strnlen(eq, kTranSize - 1);
                std::memcpy(from, eq, n);
                from[n] = '\0';
                XLiterate(from, word->tran, word->src);
                word->cur = word->tran;
            }
            if (settings_ && settings_->TransliterateEntries)
                word->state = 3;
            else if (text_follows)
                word->state = 0;
            if (p[0] == '=' && word->link != '\'') word->link = '=';
        } else {
            if (word->cls != '#') word->state = 3;
            if (translation_empty(word)) set_translation(word, p);
        }
    }

    if (!keep) word->cls0 = word->cls;
    return p;
}

}  // namespace gorvan
