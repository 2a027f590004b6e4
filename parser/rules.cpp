#include "parser/rules.h"

#include "parser/corrections.h"

// The table definitions, generated from parser/data/*.txt.
#include "parser/rule_tables.inc"

namespace gorvan {

int rule_count(const parse_rule* table) {
    int n = 0;
    while (table[n].model) ++n;
    return n;
}

int rule_index(const parse_rule* table, int label) {
    for (int n = 0; table[n].model; ++n)
        if (table[n].label == label) return n;
    return -1;
}

int rule_count(const typed_rule* table) {
    int n = 0;
    while (table[n].model) ++n;
    return n;
}

int rule_count(const preposition_row* table) {
    int n = 0;
    while (table[n].case_mark) ++n;
    return n;
}

}  // namespace gorvan
