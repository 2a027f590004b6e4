// The phrase pass: how words belong together. It runs phrase_rules on the
// flat sentence, phrase_group_rules on the sentence grouped into phrases and
// the closing rules on the flat sentence again; the operations of each table
// live in their own file (phrase_ops.cpp, phrase_group_ops.cpp,
// closing_ops.cpp). Here too the sentence edits those operations make.

#include <cstring>

#include "kernel/edit.h"
#include "parser/parser.h"

namespace gorvan {

short CDeEnParser::PhraseAnalys() {
    if (!picture1) return 1;
    RebuildWords();
    ApplyRuleTable(RuleTableId::phrase);
    count1 = BuildGroupsA(queue, array1, picture1);
    if (end_character == '?') {
        changed = QuestionAnalys();
        if (changed) RebuildWords();
    }
    ApplyRuleTable(RuleTableId::phrase_group);
    RestoreWords();
    RebuildWords();
    ApplyRuleTable(RuleTableId::phrase2);
    return 1;
}

short CDeEnParser::QuestionAnalys() {
    changed = 0;
    ApplyRuleTable(RuleTableId::question);
    return changed;
}

// The question table holds no rules, so no operation of it is ever reached.
bool CDeEnParser::QuestionOperation(RuleStep&) { return false; }

bool CDeEnParser::InsertRecord(std::uint8_t cls, const char* text, short index, std::uint8_t cases) {
    // insert_wrd links a record only before an entry from 2 to the last; a
    // record it would leave out is not made at all.
    const short len = picture1 ? static_cast<short>(std::strlen(picture1)) : 0;
    if (index <= 1 || index >= len || !queue) return false;
    in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
    if (!w) return false;
    w->state = 3;
    if (cases) w->cases = cases;
    count1 = insert_wrd(queue, array1, picture1, w, index);
    return true;
}

void CDeEnParser::MoveEntries(short before, short from, short n) {
    if (!queue || !picture1) return;
    count1 = move_seg(queue, array1, picture1, before, from, n);
}

void CDeEnParser::ExchangeEntries(short i, short j) {
    if (picture1) change_wrd(array1, picture1, i, j);
}

}  // namespace gorvan
