// The dispatch from an operation number to its function: the lookup, the
// numbers listed for the default step, and the check against the numbers
// the rules name (the same check that stops the build for the real tables).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "parser/operation_table.h"

namespace {

using gorvan::missing_operation;
using gorvan::OperationTable;

int one(int x) { return x + 1; }
int two(int x) { return x + 2; }

using Op = int (*)(int);

constexpr OperationTable<Op> kTable{{
    {3, &one},
    {7, nullptr},  // rules take the default step
    {255, &two},
}};

constexpr std::array<std::uint8_t, 3> kCovered = {3, 7, 255};
constexpr std::array<std::uint8_t, 4> kUncovered = {3, 5, 7, 9};
constexpr std::array<std::uint8_t, 0> kNone = {};

static_assert(missing_operation(kTable, kCovered) == 0);
static_assert(missing_operation(kTable, kUncovered) == 5, "the first number without an entry");
static_assert(missing_operation(kTable, kNone) == 0);

TEST(OperationTable, LooksUpTheFunctionOfANumber) {
    struct Case {
        std::uint8_t number;
        bool listed;
        int result;  // -1: no function
    };
    const Case cases[] = {{3, true, 11}, {255, true, 12}, {7, true, -1}, {0, false, -1}, {4, false, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(kTable.listed(c.number), c.listed) << int(c.number);
        const Op op = kTable[c.number];
        EXPECT_EQ(op ? op(10) : -1, c.result) << int(c.number);
    }
}

}  // namespace
