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

short CParser::RunRules(const parse_rule* rules, RuleLoop loop, RuleStarts starts,
                        const RuleDispatch& dispatch) {
    if (!rules || !picture1) return kRulesRanThrough;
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
            if (done && step.stop) return step.result;
            if (loop == RuleLoop::standard) {
                if (!done) ApplyRuleStep(step);
                go = step.go;  // an operation may end the rule
            } else if (!done) {
                ApplyStoppingStep(step);
            } else if (!step.go) {
                // The operation ended the rule: its replacement still applies,
                // unless the operation says otherwise.
                if (step.stop_applies) ApplyStoppingStep(step);
                go = false;
            }
            s = step.next;
        }
        // A blank left by the rule's last application is dropped before the
        // next rule; the stopping loop has reloaded at once.
        if (loop == RuleLoop::standard && changed) RebuildWords();
    }
    if (loop == RuleLoop::standard && changed) RebuildWords();
    return kRulesRanThrough;
}

void CParser::RunTypedRules2(const typed_rule* rules, const TypedDispatch& dispatch) {
    if (!rules || !picture2) return;
    for (const typed_rule* rule = rules; rule->model; ++rule) {
        short s = 1;
        while (s < count2 - 1) {
            const short e = MatchModelAt(array2, picture2, s, count2, rule->model);
            if (e == 0) {
                ++s;
                continue;
            }
            if (dispatch) dispatch(*rule, s, e);
            s = static_cast<short>(e + 1);
        }
    }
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

short CDeEnParser::ApplyRuleTable(RuleTableId id) {
    const RuleTableInfo& t = rule_table_info(id);
    return RunRules(t.rules, t.loop, t.starts, [this, id](RuleStep& step) { return RunOperation(id, step); });
}

// Each table has its own operations, defined with the pass that owns the
// table.
bool CDeEnParser::RunOperation(RuleTableId table, RuleStep& step) {
    using Operations = bool (CDeEnParser::*)(RuleStep&);
    static constexpr Operations kOperations[kRuleTableCount] = {
        &CDeEnParser::WordClassOperation,      &CDeEnParser::WordClassOperation2,
        &CDeEnParser::WordClassGroupOperation, &CDeEnParser::PhraseOperation,
        &CDeEnParser::QuestionOperation,       &CDeEnParser::PhraseGroupOperation,
        &CDeEnParser::PhraseOperation2,        &CDeEnParser::FinalOperation,
        &CDeEnParser::FinalGroupOperation,
    };
    const auto i = static_cast<std::size_t>(table);
    if (i >= kRuleTableCount) return false;
    return (this->*kOperations[i])(step);
}

}  // namespace gorvan
