// The dispatch from a rule's operation number to the function that carries
// the operation out, one table per rule table. The number stays the key the
// rule rows carry; the table lists each number with its function:
//
//   constexpr OperationTable<WordClassOp> kOperations{{
//       {2, &names_or_readings},
//       {23, nullptr},  // the rows' replacement alone
//   }};
//   static_assert(missing_operation(kOperations, row_operations::wordclass_rules) == 0,
//                 "a rule of wordclass_rules names an operation with no entry");
//
// A number listed with no function says that its rules take the default
// step (the rule's replacement) although they name it. The lists of
// row_operations are generated from parser/data with the rule tables, so a
// rule that names a number the table does not list fails the build (the
// compiler prints the number: "reduces to (23 == 0)"). Listing a number
// twice fails it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "parser/rule_operations.h"

namespace gorvan {

template <typename Fn>
struct OperationEntry {
    std::uint8_t number;
    Fn fn;
};

template <typename Fn>
class OperationTable {
public:
    constexpr OperationTable(std::initializer_list<OperationEntry<Fn>> entries) {
        for (const OperationEntry<Fn>& e : entries) {
            // Not a constant expression: stops the build on a number listed twice.
            if (listed_[e.number]) throw "operation number listed twice";
            listed_[e.number] = true;
            fn_[e.number] = e.fn;
        }
    }

    // The function of the number; null for a number without one and for
    // one whose rules take the default step.
    constexpr Fn operator[](std::uint8_t number) const { return fn_[number]; }
    constexpr bool listed(std::uint8_t number) const { return listed_[number]; }

private:
    std::array<Fn, 256> fn_{};
    std::array<bool, 256> listed_{};
};

// The first of the numbers that the table does not list; 0 when it lists
// them all (no rule names operation 0: it is the default step).
template <typename Fn, std::size_t N>
constexpr int missing_operation(const OperationTable<Fn>& table, const std::array<std::uint8_t, N>& numbers) {
    for (std::uint8_t n : numbers)
        if (!table.listed(n)) return n;
    return 0;
}

}  // namespace gorvan
