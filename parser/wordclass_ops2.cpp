// The operations of the second word-class table.

#include "parser/ops.h"
#include "parser/parser.h"

namespace gorvan {

bool CDeEnParser::WordClassOperation2(RuleStep&) { return false; }

}  // namespace gorvan
