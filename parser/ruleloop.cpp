// The rule-pass loop: how a pass applies one of its rule tables to word
// array 1, where the next match is tried after a rule fired, and when the
// array is reloaded.

#include "parser/parser.h"

namespace gorvan {

void CParser::ApplyRuleStep(RuleStep& step) {
    ApplyModelAt(array1, picture1, step.s, step.e, step.rule->model, step.rule->replacement);
    step.next = static_cast<short>(step.e - step.back_off + 1);
}

void CParser::ApplyStoppingStep(RuleStep& step) {
    if (step.rule->replacement)
        ApplyModelAt(array1, picture1, step.s, step.e, step.rule->model, step.rule->replacement);
    if (changed) RebuildWords();
    step.next = static_cast<short>(step.s + 1);
}

void CParser::RunRules(const parse_rule* rules, RuleLoop loop, RuleStarts starts,
                       const RuleDispatch& dispatch) {
    if (!rules || !picture1) return;
    // The last start is read again before every try: rules and operations
    // change the count.
    const short span = starts == RuleStarts::to_closing_frame ? 0 : 1;
    for (const parse_rule* rule = rules; rule->model; ++rule) {
        short s = 0;
        bool go = true;
        while (go && s < count1 - span) {
            const short e = MatchModelAt(array1, picture1, s, count1, rule->model);
            if (e == 0) {
                ++s;
                continue;
            }
            RuleStep step{rule, s, e};
            step.next = static_cast<short>(e + 1);
            const bool done = dispatch && dispatch(step);
            if (loop == RuleLoop::standard) {
                if (!done) ApplyRuleStep(step);
                go = step.go;  // an operation may end the rule
            } else if (!done) {
                ApplyStoppingStep(step);
            } else if (!step.go) {
                // The operation ended the rule: its replacement still applies.
                ApplyStoppingStep(step);
                go = false;
            }
            s = step.next;
        }
        // A blank left by the rule's last application is dropped before the
        // next rule; the stopping loop has reloaded at once.
        if (loop == RuleLoop::standard && changed) RebuildWords();
    }
    if (loop == RuleLoop::standard && changed) RebuildWords();
}

const RuleTableInfo& rule_table_info(RuleTableId id) {
    static const RuleTableInfo kTables[kRuleTableCount] = {
        {RuleTableId::wordclass, wordclass_rules, RuleLoop::standard, RuleStarts::to_closing_frame},
        {RuleTableId::wordclass2, wordclass_rules2, RuleLoop::standard, RuleStarts::to_closing_frame},
        {RuleTableId::wordclass_group, wordclass_group_rules, RuleLoop::standard,
         RuleStarts::before_closing_frame},
        {RuleTableId::phrase, phrase_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::question, question_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::phrase_group, phrase_group_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::phrase2, phrase_rules2, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::final_, final_rules, RuleLoop::standard, RuleStarts::before_closing_frame},
        {RuleTableId::final_group, final_group_rules, RuleLoop::stopping, RuleStarts::before_closing_frame},
    };
    const auto i = static_cast<std::size_t>(id);
    return kTables[i < kRuleTableCount ? i : 0];
}

void CDeEnParser::ApplyRuleTable(RuleTableId id) {
    const RuleTableInfo& t = rule_table_info(id);
    RunRules(t.rules, t.loop, t.starts, [this, id](RuleStep& step) { return RunOperation(id, step); });
}

// The passes' hand-written operations are not built yet: every op number
// of every table takes the default step, which applies the rule's
// replacement.
bool CDeEnParser::RunOperation(RuleTableId, RuleStep&) { return false; }

}  // namespace gorvan
