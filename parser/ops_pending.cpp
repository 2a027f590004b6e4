// The operations of the tables whose passes are not built yet: every op
// number takes the default step, which applies the rule's replacement.
// Each pass replaces its entry here with its own operations.

#include "parser/parser.h"

namespace gorvan {

bool CDeEnParser::PhraseOperation(RuleStep&) { return false; }
bool CDeEnParser::QuestionOperation(RuleStep&) { return false; }
bool CDeEnParser::PhraseGroupOperation(RuleStep&) { return false; }
bool CDeEnParser::PhraseOperation2(RuleStep&) { return false; }
bool CDeEnParser::FinalOperation(RuleStep&) { return false; }
bool CDeEnParser::FinalGroupOperation(RuleStep&) { return false; }

}  // namespace gorvan
