// Tests of the engine's colours: widening, the system's colour value, the transparent background.
#include "TeColors.h"
#include "TeTestEngine.h"

#include <gtest/gtest.h>

namespace {

using TeColorsTest = TeEngineTest;

// Checks the path of a colour from 8-bit channels to the engine's 16-bit ones and on to the
// system's packed value, then the two comparisons that ignore the fourth value. The transparent
// test reads the shared globals, which it changes in its last step.
TEST(TeColors, ColoursWidenEachChannelAndComeBackAsColorref)
{
    struct Row {
        const char* name;
        std::uint8_t r, g, b;
        TeColor wantColor;
        std::uint32_t wantRef;
    };
    // A nonzero channel moves to the high byte with 0xFF below it, so 128 gives 0x80FF, while 0
    // stays 0. The packed value holds red lowest: 1, 2, 3 gives 0x00030201.
    const Row rows[] = {
        {"mixed", 255, 0, 128, {0xFFFF, 0, 0x80FF, 0}, 0x008000FF},
        {"black stays 0", 0, 0, 0, {0, 0, 0, 0}, 0},
        {"one", 1, 2, 3, {0x01FF, 0x02FF, 0x03FF, 0}, 0x00030201},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting from nines shows that all four fields are written, the extra one included.
        TeColor color{9, 9, 9, 9};
        te_rgb_to_color(r.r, r.g, r.b, &color);
        EXPECT_EQ(color.red, r.wantColor.red);
        EXPECT_EQ(color.green, r.wantColor.green);
        EXPECT_EQ(color.blue, r.wantColor.blue);
        EXPECT_EQ(color.extra, 0);
        EXPECT_EQ(te_color_to_colorref(&color), r.wantRef);
    }
    const TeColor a{1, 2, 3, 4};
    const TeColor b{1, 2, 3, 9};
    EXPECT_TRUE(te_same_rgb(&a, &b));
}

TEST_F(TeColorsTest, TransparentColourIsTheSecondDefaultBackground)
{
    const TeColor yellow{0xFFFF, 0xFFFF, 0, 0};
    struct Row {
        const char* name;
        TeColor colour;
        bool want;
    };
    const Row rows[] = {
        {"white", {0xFFFF, 0xFFFF, 0xFFFF, 0}, true},
        {"the fourth value does not count", {0xFFFF, 0xFFFF, 0xFFFF, 0x1234}, true},
        {"yellow is drawn", yellow, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(te_is_transparent_colour(&globals, &r.colour), r.want);
    }
    globals.secondBackground = yellow;
    EXPECT_TRUE(te_is_transparent_colour(&globals, &yellow)) << "follows the globals, not a fixed white";
}

} // namespace
