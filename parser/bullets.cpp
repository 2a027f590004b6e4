// The line-start test: does a line begin with a list bullet, and where does
// the text after it begin?

#include <cstring>

#include "parser/parser.h"

namespace gorvan {

namespace {

// What a match of a bullet rule means.
enum BulletType : std::int16_t {
    kBulletBeforeText = 0,   // "*", "-", "--", "//", "/*" before text
    kLabelBeforeText = 1,    // a label with ")" or "." before text
    kLabelEndingBullet = 2,  // a label with ")" or "." and nothing after it decided
    kDottedLabel = 10,       // a label token ending in "." before text
    kSectionNumber = 11,     // "1.2" before a capitalised word
    kRomanNumeral = 22,      // "(ii)", "(iii)"
    kNoDecision = 99,        // "..."
};
// Type 12 (a label alone) is never reached: its rule's match ends at entry
// 0, which the matcher reports as no match.

// An unknown word of two or more characters is taken for a word, not for
// a label ("ab)").
bool is_long_unknown(const in_word* f) {
    return f->cls == wc::kUnknown && f->kind == word_kind::kWord && f->src_len >= 2;
}

}  // namespace

short CParser::ParseBullets(QUE_PAIR* line, short* text_start) {
    if (!line || !text_start || !picture1) return 0;
    BuildWords(line, array1, picture1);
    if (count1 < 3) return 0;
    in_word* first = array1[0];
    // F, the label token: inside the parentheses when the line opens with one.
    in_word* f = first->cls == '(' ? Entry1(1) : first;
    const CompiledTable* table = compiled_table(bullet_rules);
    for (const typed_rule* rule = bullet_rules; rule->model; ++rule) {
        const CompiledModel& model = table->model(static_cast<std::size_t>(rule - bullet_rules));
        // A rule whose first element refuses the first token's class
        // cannot match.
        if (!model.first.has(static_cast<unsigned char>(picture1[0]))) continue;
        const short r = MatchCompiled(model, array1, picture1, 0, count1);
        if (r == 0) continue;
        if (first->src_len < 0 || first->src_len > kMaxSourceLen) return 0;
        in_word* e = Entry1(r);
        if (!e || !f) continue;
        // The token after the bullet, read through the line's own links.
        in_word* n = e->q.next ? as_word(e->q.next) : nullptr;
        short start = 0;
        switch (rule->type) {
            case kBulletBeforeText:
                start = e->column;
                break;
            case kLabelBeforeText:
                if (is_long_unknown(f)) continue;
                start = e->column;
                break;
            case kLabelEndingBullet:
                if (is_long_unknown(f)) continue;
                if (n)
                    start = n->column;
                else if (f->kind == word_kind::kWord)
                    start = static_cast<short>(f->column + f->src_len + 2);
                else
                    start = static_cast<short>(f->column + 3);
                break;
            case kDottedLabel: {
                const std::size_t len = std::strlen(first->src);
                if (len == 0 || len > 2 || first->src[len - 1] != '.') continue;
                start = e->column;
                break;
            }
            case kSectionNumber: {
                const in_word* after = first->q.next ? as_word(first->q.next) : nullptr;
                const unsigned char c = after ? static_cast<unsigned char>(after->src[0]) : 0;
                if (!std::strchr(first->src, '.') || c < 'A' || c > 'Z') continue;
                start = e->column;
                break;
            }
            case kRomanNumeral:
                start = n ? n->column : static_cast<short>(f->column + f->src_len + 2);
                break;
            case kNoDecision:
            default:
                continue;
        }
        *text_start = start;
        return r;
    }
    return 0;
}

}  // namespace gorvan
