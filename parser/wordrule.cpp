// The word-rule pass: the context rules that dictionary entries attach to
// the words they were found for. A rule is a model of the words after its
// word and an action that may give the word another class and translation,
// take the translation from another dictionary word, test a condition on
// the matched words and rewrite them with a replacement.
//
// Rules come from dictionaries, so they are outside input: a rule that does
// not fit the buffers that carry it is refused whole.

#include "parser/wordrule.h"

#include <cstring>
#include <string>

#include "kernel/chars.h"
#include "kernel/dicsys.h"
#include "kernel/entry.h"
#include "kernel/entry_line.h"
#include "kernel/gram.h"
#include "kernel/util.h"
#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

namespace {

constexpr char kSplit = '\\';

// Bit 0x2 of the flags, set by the condition "c".
constexpr std::uint8_t kRuleFlag = 0x2;
// Mark letters of the conditions "n" and "s".
constexpr std::uint8_t kMarkSingular = 0x8D;
constexpr std::uint8_t kMarkPlural = 0x8A;
constexpr std::uint8_t kMarkAdjective = 0xAF;

// Every class-and-text form of the replacement ("`" X text "`") holds a
// text that the replacer takes whole.
bool replacement_fits(const char* r) {
    while (*r) {
        if (*r != '`') {
            ++r;
            continue;
        }
        const char* x = r + 1;
        if (!*x) return true;
        // A Cyrillic letter begins the text; any other byte stands before it.
        const char* text = isruoemalpha(*x) ? x : x + 1;
        const char* end = text;
        while (*end && *end != '`') ++end;
        if (static_cast<std::size_t>(end - text) > kReplacementTextMax) return false;
        r = *end ? end + 1 : end;
    }
    return true;
}

}  // namespace

bool read_word_action(const word_model& rule, WordAction* out) {
    if (!out) return false;
    out->head = 0;
    out->text = out->replacement = "";
    out->condition = 0;
    out->word = nullptr;
    out->buffer[0] = '\0';
    if (!std::memchr(rule.model, '\0', sizeof rule.model)) return false;
    const void* end = std::memchr(rule.action, '\0', sizeof rule.action);
    if (!end) return false;
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(end) - rule.action);
    char* b = out->buffer;
    std::memcpy(b, rule.action, n + 1);

    // Where the backslashes stand: the first two and the last.
    std::size_t splits = 0, first = n, second = n, last = n;
    for (std::size_t k = 0; k < n; ++k) {
        if (b[k] != kSplit) continue;
        if (splits == 0) first = k;
        if (splits == 1) second = k;
        last = k;
        ++splits;
    }
    for (std::size_t k = 0; k < n; ++k)
        if (b[k] == kSplit) b[k] = '\0';

    out->head = static_cast<std::uint8_t>(b[0]);
    if (b[0]) out->text = b + 1;
    if (splits >= 1) out->replacement = b + first + 1;
    // The byte after the second backslash; a backslash there reads as none.
    if (splits >= 2) out->condition = static_cast<std::uint8_t>(b[second + 1]);
    if (splits >= 3 && b[last + 1]) {
        out->word = b + last + 1;
        if (std::strlen(out->word) > static_cast<std::size_t>(kMaxSourceLen)) return false;
    }
    return replacement_fits(out->replacement);
}

namespace {

using namespace ops;

// The word's class changed by a rule, with the replaced class kept as its
// translation class.
void rule_class(in_word* w, char* picture, short i, std::uint8_t c) {
    w->tran_cls = w->cls;
    w->cls = c;
    picture[i] = static_cast<char>(c);
}

// The text becomes the word's current translation, whole: where it does not
// fit behind the current translation, the translation text takes it.
void put_translation(in_word* w, const char* text) {
    std::size_t room;
    text_buffer(w, &room);
    if (std::strlen(text) >= room) w->cur = w->tran;
    set_text(w, text);
}

// The data of a dictionary word's entry after its class letter, up to its
// source word: empty when the word is not found, or its entry is a
// redirect or a rule.
std::string look_up(DictionarySystem* dics, const char* word) {
    if (!dics || !word) return {};
    dic_cursor(dics, &dics->que1)->current = nullptr;
    const char* line = dic_find(dics, &dics->que1, word, 0);
    if (!line) return {};
    const EntryLine entry = read_entry_line(line);
    if (entry.kind != EntryKind::data) return {};
    // The line lives in the shared read buffer until the next search: keep
    // a copy.
    return std::string(read_entry_data(entry.plain).body);
}

// The translation a dictionary entry gives: the text after its grammar,
// which is read into the word; an entry without grammar gives its text.
void take_translation(in_word* w, const std::string& data) {
    w->tran[0] = '\0';
    w->cur = w->tran;
    const char* text = data.c_str();
    if (text[0] == '[') {
        const char* rest = er_get_wgram(kReadAThenB, text, w, w->cls);
        copy_text(w->tran, sizeof w->tran, rest ? rest : "");
        return;
    }
    while (*text == ' ') ++text;
    copy_text(w->tran, sizeof w->tran, text);
}

}  // namespace

// Whether the action goes on, with what its condition letter does to the
// word.
bool CDeEnParser::WordRuleCondition(std::uint8_t c, in_word* w, short i, short e) {
    namespace rc = rule_condition;
    in_word* E = Entry1(e);
    if (!E) return false;
    switch (c) {
        case rc::kNumberSet:
            return E->number != 0;
        case rc::kClauseOpener:
            return w->cls == wc::kClauseOpener;
        case rc::kPreposition:
            return E->cls == wc::kPreposition;
        case rc::kNoPreposition:
            return E->cls != wc::kPreposition;
        case rc::kFlag:
            w->flags |= kRuleFlag;
            return true;
        case rc::kSentenceEnd: {
            const in_word* next = Entry1(static_cast<short>(e + 1));
            return next && next->cls == wc::kFrame;
        }
        case rc::kUntranslated:
            w->state = word_state::kUntranslated;
            return true;
        case rc::kNumberMark:
            if (w->link != link_mark::kPart) w->mark = E->number == 0 ? kMarkSingular : kMarkPlural;
            return true;
        case rc::kAdjective:
            if (E->cls != wc::kPreposition) return false;
            rule_class(w, picture1, i, wc::kAdjective);
            w->mark = kMarkAdjective;
            return true;
        case rc::kNoun:
            return E->cls == wc::kNoun;
        case rc::kNoTranslationPart:
            return w->link != link_mark::kPart &&
                   (E->link != link_mark::kPart || gram_has(E->ga, gl::kPrepositionKeepsTranslation));
        default:
            return true;
    }
}

// The rules of the word at entry i: the one whose model matches nearest
// after the word is carried out. Returns 1 when it deleted an entry.
short CDeEnParser::ApplyWordRules(short i) {
    in_word* w = Entry1(i);
    const int n = w->model_count < kMaxModels ? w->model_count : kMaxModels;
    short best = kMaxArrayWords;
    const word_model* chosen = nullptr;
    WordAction action;
    for (int k = 0; k < n; ++k) {
        const word_model& m = w->models[k];
        if (!read_word_action(m, &action)) continue;
        const short e = MatchModelAt(array1, picture1, static_cast<short>(i + 1), count1, m.model);
        if (e == 0 || e >= best) continue;
        best = e;
        chosen = &m;
        // A preposition that ends a match with a set keeps its translation,
        // also when a nearer match displaces this one.
        in_word* E = Entry1(e);
        const std::size_t len = std::strlen(m.model);
        if (E && E->cls == wc::kPreposition && len > 0 && m.model[len - 1] == ']')
            gram_set(E->ga, gl::kPrepositionKeepsTranslation);
    }
    if (!chosen || !read_word_action(*chosen, &action)) return 0;
    in_word* E = Entry1(best);
    if (!E) return 0;

    std::string data;
    if (action.word) {
        if (char* copy = vq_misc_strdup(action.word)) {
            vq_misc_free(w->headword);
            w->headword = copy;
        }
        data = look_up(dictionaries, action.word);
    }
    if (!WordRuleCondition(action.condition, w, i, best)) return 0;

    short deleted = 0;
    const std::uint8_t h = action.head;
    if (h == rule_head::kDelete) deleted = 1;
    if (h != rule_head::kKeep && h != rule_head::kKeepToo) {
        if (h) rule_class(w, picture1, i, h);
        if (!action.text[0] && !data.empty()) take_translation(w, data);
    }
    if (action.text[0]) put_translation(w, action.text);

    if (w->cls == wc::kPreposition)
        w->link = link_mark::kPart;
    else if (E->cls == wc::kPreposition && !gram_has(E->ga, gl::kPrepositionKeepsTranslation))
        E->link = link_mark::kPart;

    if (action.replacement[0] &&
        ApplyModelAt(array1, picture1, static_cast<short>(i + 1), best, chosen->model, action.replacement))
        deleted = 1;
    return deleted;
}

short CDeEnParser::WordRuleAnalys() {
    if (!picture1 || !queue) return 0;
    RebuildWords();
    short result = 0;
    // The words are not reloaded during the pass: a word a rule deletes
    // stays in the array until the final pass reloads it.
    for (short i = 1; i < count1; ++i) {
        in_word* w = Entry1(i);
        if (!w) break;
        if (w->kind != word_kind::kWord || !w->models || w->model_count == 0) continue;
        // A member of a combination, and a present participle, keep their
        // rules unused.
        if (w->link == link_mark::kMember || w->cls == wc::kPresentParticiple) continue;
        if (ApplyWordRules(i)) result = 1;
    }
    clrmque(queue);
    return result;
}

}  // namespace gorvan
