// The operations of the grouped word-class table.

#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

bool CDeEnParser::WordClassGroupOperation(RuleStep&) { return false; }

}  // namespace gorvan
