// Tests of 16.16 fixed-point numbers.
#include "TeFixedPoint.h"

#include <gtest/gtest.h>

namespace {

// Fixed-point division returns two results in one 64-bit number, the 16.16 quotient in the low
// half and the remainder in the high half: 1 / 3 is 65536 / 3, giving 0x5555 and 1.
TEST(TeFixedPoint, DivideMultiplyAndRound)
{
    struct Row {
        const char* name;
        std::int32_t a, b;
        std::uint32_t wantQuotient;
        std::uint32_t wantRemainder;
    };
    const Row rows[] = {
        {"three quarters", 3, 4, 0xC000, 0},
        {"a third leaves a remainder", 1, 3, 0x5555, 1},
        {"the divisor is taken as 16 bits", 1, 0x10002, 0x8000, 0},
        {"zero divisor gives 0", 5, 0, 0, 0},
        {"a divisor whose low half is zero gives 0", 5, 0x10000, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::uint64_t result = te_fixed_divide(r.a, r.b);
        EXPECT_EQ(static_cast<std::uint32_t>(result), r.wantQuotient);
        EXPECT_EQ(static_cast<std::uint32_t>(result >> 32), r.wantRemainder);
    }
    EXPECT_EQ(te_fixed_multiply(10, 0x8000), 5);
    EXPECT_EQ(te_fixed_divide_by(10, 0x8000), 20);
    EXPECT_EQ(te_fixed_divide_by(10, 0), 10) << "a zero factor scales nothing";
    // Halves round up: 1.5 becomes 2.0, and one unit less becomes 1.0.
    EXPECT_EQ(te_fixed_nearest(0x18000), 0x20000);
    EXPECT_EQ(te_fixed_nearest(0x17FFF), 0x10000);
}

} // namespace
