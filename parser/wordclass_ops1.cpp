// The operations of the first word-class table.

#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

bool CDeEnParser::WordClassOperation(RuleStep&) { return false; }

}  // namespace gorvan
