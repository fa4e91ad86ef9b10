// MulDiv keeps the Windows rounding and failure answers.
#include "Clock.h"
#include "MulDiv.h"

#include <climits>
#include <gtest/gtest.h>

// Checks MulDiv's rounding and failure answers from a table, and that a later reading of the
// millisecond clock is not below an earlier one.
TEST(MulDiv, Table)
{
    struct Row { const char* name; int n, num, den, want; };
    // A half goes away from zero: 10 * 1 / -4 is -2.5 and gives -3. A zero denominator and a
    // quotient too large for int both give -1, which is also the true answer for -1 * 1 / 2.
    const Row rows[] = {
        {"exact",                  10, 3, 5, 6},
        {"half rounds up",         1, 1, 2, 1},
        {"negative half away",     -1, 1, 2, -1},
        {"below half rounds down", 4, 1, 3, 1},
        {"negative denominator",   10, 1, -4, -3},
        {"both negative",          -10, 1, -4, 3},
        {"zero denominator",       5, 5, 0, -1},
        {"64-bit intermediate",    100000, 100000, 100000, 100000},
        {"overflow",               INT_MAX, 2, 1, -1},
        {"fits at min",            INT_MIN, 1, 1, INT_MIN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MulDiv(r.n, r.num, r.den), r.want);
    }
}

TEST(Clock, NeverGoesBackwards)
{
    const auto a = SteadyClockMilliseconds();
    const auto b = SteadyClockMilliseconds();
    // Equality is allowed because both readings can fall in the same millisecond.
    EXPECT_LE(a, b);
}
