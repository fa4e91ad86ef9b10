// Tests of the display symbols' codes and copies.
#include "TeSymbols.h"

#include <gtest/gtest.h>

namespace {

// Checks that a symbol's code is read from the bytes after its count, high byte first, and that a
// copy ends with the zero byte, which it counts.
TEST(TeSymbols, CodesAndCopiesStopAtTheZeroByte)
{
    const unsigned char single[] = {1, 182};
    const unsigned char pair[] = {2, 0x81, 0x40};
    EXPECT_EQ(te_symbol_code(single), 182);
    EXPECT_EQ(te_symbol_code(pair), 0x8140);
    const unsigned char chars[] = {'a', 0, 'c'};
    unsigned char out[3] = {};
    EXPECT_EQ(te_copy_symbol(chars, out, 3), 2) << "stops after the zero byte";
    EXPECT_EQ(te_copy_symbol(chars, nullptr, 0), 1);
}

} // namespace
