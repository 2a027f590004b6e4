// The word-class pass: the first German pass, which settles each word's
// class letter in context with two flat rule tables and one grouped table,
// and decides whether the later passes run.

#include "kernel/dump.h"
#include "parser/parser.h"
#include "platform/system.h"

namespace gorvan {

short CDeEnParser::WordClassAnalys() {
    if (!picture1) return 0;
    RebuildWords();
    wrque(queue);
    MaskBrackets();
    // Two operations end the pass early: no picture line, no key wait.
    short r = ApplyRuleTable(RuleTableId::wordclass);
    if (r != kRulesRanThrough) return r;
    r = ApplyRuleTable(RuleTableId::wordclass2);
    if (r != kRulesRanThrough) return r;
    count1 = BuildGroupsA(queue, array1, picture1);
    r = ApplyRuleTable(RuleTableId::wordclass_group);
    if (r != kRulesRanThrough) return r;
    RestoreWords();
    RebuildWords();
    wnprintf("\n  Wortarten:%s\n", picture1);
    if (wait_for_key) read_key();
    return 1;
}

}  // namespace gorvan
