#include "parser/rules.h"

// The table definitions, generated from parser/data/*.txt.
#include "parser/rule_tables.inc"

namespace gorvan {

int rule_count(const parse_rule* table) {
    int n = 0;
    while (table[n].model) ++n;
    return n;
}

int rule_count(const typed_rule* table) {
    int n = 0;
    while (table[n].model) ++n;
    return n;
}

int rule_count(const agreement_row* table) {
    int n = 0;
    while (table[n].word) ++n;
    return n;
}

int rule_count(const preposition_row* table) {
    int n = 0;
    while (table[n].case_mark) ++n;
    return n;
}

}  // namespace gorvan
