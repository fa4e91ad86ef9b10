// Tests of the engine's small conversions: colours, style bits, fixed point, rectangles, symbols, names, case.
#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include "TePlatformUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the engine's small conversions one by one, mostly with tables of inputs and expected
// results whose row names show up in a failure. The first tests need no engine and work on values
// they build themselves. Those of TeCaseTest run on the engine fixture, because changing case,
// noticing a changed view and telling the transparent colour depend on a document or on the
// globals.
TEST(TePlatformUtils, ColoursWidenEachChannelAndComeBackAsColorref)
{
    struct Row {
        const char* name;
        std::uint8_t r, g, b;
        TeColor wantColor;
        std::uint32_t wantRef;
    };
    // A channel goes into the high byte with 0xFF below it, so 128 becomes 0x80FF, but 0 stays 0.
    // The COLORREF has red in its lowest byte and blue in its third: 255, 0, 128 gives 0x008000FF.
    const Row rows[] = {
        {"mixed", 255, 0, 128, {0xFFFF, 0, 0x80FF, 0}, 0x008000FF},
        {"black stays 0", 0, 0, 0, {0, 0, 0, 0}, 0},
        {"one", 1, 2, 3, {0x01FF, 0x02FF, 0x03FF, 0}, 0x00030201},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts with nines so that a field the conversion does not write, extra included, fails
        // the checks.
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
    // Only the fourth values differ, and they are not compared.
    EXPECT_TRUE(te_same_rgb(&a, &b));
}

TEST(TePlatformUtils, StyleBitsRoundTrip)
{
    TeCharFormat format{};
    // 0x5 has bits 0 and 2 set; each set bit becomes -1 in the style of the same number.
    te_style_bits_to_values(0x5, &format);
    EXPECT_EQ(format.styles[0], -1);
    EXPECT_EQ(format.styles[1], 0);
    EXPECT_EQ(format.styles[2], -1);
    EXPECT_EQ(te_style_values_to_bits(&format), 0x5u);
    // The same format is used again: reading back exactly 0x80000000 shows that styles 0 and 2
    // were reset, not only style 31 set.
    te_style_bits_to_values(0x80000000u, &format);
    EXPECT_EQ(format.styles[31], -1);
    EXPECT_EQ(te_style_values_to_bits(&format), 0x80000000u);
}

TEST(TePlatformUtils, FixedPoint)
{
    struct Row {
        const char* name;
        std::int32_t a, b;
        std::uint32_t wantQuotient;
        std::uint32_t wantRemainder;
    };
    // The quotient has 16 fraction bits: 3 * 65536 / 4 is 0xC000. For a third, 65536 is 3 * 0x5555
    // + 1, hence the remainder. 0x10002 keeps only its low half, 2, so 1 / 2 gives 0x8000.
    const Row rows[] = {
        {"three quarters", 3, 4, 0xC000, 0},
        {"a third leaves a remainder", 1, 3, 0x5555, 1},
        {"the divisor is taken as 16 bits", 1, 0x10002, 0x8000, 0},
        {"zero divisor gives 0", 5, 0, 0, 0},
        {"a divisor whose low half is zero gives 0", 5, 0x10000, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both results come in one value, the quotient in the low 32 bits and the remainder in the
        // high 32.
        const std::uint64_t result = te_fixed_divide(r.a, r.b);
        EXPECT_EQ(static_cast<std::uint32_t>(result), r.wantQuotient);
        EXPECT_EQ(static_cast<std::uint32_t>(result >> 32), r.wantRemainder);
    }
    // The factor is fixed point too: 0x8000 is one half, so multiplying by it makes 10 into 5 and
    // dividing by it makes 20.
    EXPECT_EQ(te_fixed_multiply(10, 0x8000), 5);
    EXPECT_EQ(te_fixed_divide_by(10, 0x8000), 20);
    EXPECT_EQ(te_fixed_divide_by(10, 0), 10) << "a zero factor scales nothing";
    // 0x18000 is 1.5 and goes up to 2; one step less goes down to 1.
    EXPECT_EQ(te_fixed_nearest(0x18000), 0x20000);
    EXPECT_EQ(te_fixed_nearest(0x17FFF), 0x10000);
}

TEST(TePlatformUtils, RectanglesForTheDeviceAreClampedAndReordered)
{
    // TeRect lists top, left, bottom, right. The first two lie outside the limits of 16380 either
    // way and are cut to them; 10 and 20 pass unchanged.
    const TeRect rect{70000, -20000, 10, 20};
    TeWinRect out{};
    te_rect_to_windows(&rect, nullptr, &out);
    EXPECT_EQ(out.top, 16380);
    EXPECT_EQ(out.left, -16380);
    EXPECT_EQ(out.bottom, 10);
    EXPECT_EQ(out.right, 20);
    // The vertical part comes first in TePoint, so 5 moves the top and 7 the left.
    const TePoint offset{5, 7};
    const TeRect small{0, 0, 10, 10};
    te_rect_to_windows(&small, &offset, &out);
    EXPECT_EQ(out.top, 5);
    EXPECT_EQ(out.left, 7);
    const TeRect ordered{1, 2, 3, 4};
    TeWinRect swapped{};
    te_swap_rect_order(&ordered, &swapped);
    EXPECT_EQ(swapped.left, 2);
    EXPECT_EQ(swapped.top, 1);
    EXPECT_EQ(swapped.right, 4);
    EXPECT_EQ(swapped.bottom, 3);
}

TEST(TePlatformUtils, SymbolsAndFontNames)
{
    // The first byte is the number of code bytes after it. Two bytes join with the first as the
    // high one: 0x81 and 0x40 make 0x8140.
    const unsigned char single[] = {1, 182};
    const unsigned char pair[] = {2, 0x81, 0x40};
    EXPECT_EQ(te_symbol_code(single), 182);
    EXPECT_EQ(te_symbol_code(pair), 0x8140);
    const unsigned char chars[] = {'a', 0, 'c'};
    unsigned char out[3] = {};
    // The zero byte is counted, so the result is 2 although there is room for 3.
    EXPECT_EQ(te_copy_symbol(chars, out, 3), 2) << "stops after the zero byte";
    EXPECT_EQ(te_copy_symbol(chars, nullptr, 0), 1);

    TeFontEntry font{};
    font.flags = kTeFontNameTerminated | kTeFontAltTerminated;
    // Leaves byte 63 zero as the terminator; once the length takes byte 0, 62 characters fit
    // before that last zero.
    std::memset(font.name, 'n', 63);
    std::strcpy(reinterpret_cast<char*>(font.altName), "Arial");
    te_normalize_font_names(&font);
    EXPECT_EQ(font.name[0], 62) << "a long terminated name keeps 62 characters";
    EXPECT_EQ(font.name[1], 'n');
    EXPECT_EQ(font.name[63], 0);
    EXPECT_EQ(font.altName[0], 5);
    EXPECT_EQ(font.flags & (kTeFontNameTerminated | kTeFontAltTerminated), 0);
}

TEST(TePlatformUtils, EffectivePointSizeAndLineKind)
{
    TeCharFormat format{};
    EXPECT_EQ(te_effective_point_size(&format), 12) << "0 means 12 points";
    format.metrics[kTeMetricPointSize] = 10 << 16;
    // 6 twelfths of 10 points are 5.
    format.styles[kTeStyleTwelfths] = 6;
    EXPECT_EQ(te_effective_point_size(&format), 5);
    struct Row {
        const char* name;
        int style;
        std::uint32_t flags;
        std::uint32_t want;
    };
    // Each row sets one style alone. Flag 0x1000 turns words only from 4 into 8, and gives an
    // underline, otherwise 0, the same 8.
    const Row rows[] = {
        {"double", 7, 0, 1},
        {"dotted", 9, 0, 2},
        {"words only", 8, 0, 4},
        {"words only under plain lines", 8, 0x1000, 8},
        {"overline", 18, 0, 0x10},
        {"underline under plain lines", 2, 0x1000, 8},
        {"underline without plain lines", 2, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeCharFormat f{};
        f.styles[r.style] = 1;
        f.flags = r.flags;
        EXPECT_EQ(te_line_kind(&f), r.want);
    }
}

using TeCaseTest = TeEngineTest;

TEST_F(TeCaseTest, CaseTextUsesTheCodePageTables)
{
    TeDocument* d = documentWithText("x");
    TeCharFormat format{};
    const char text[] = "ab\xe9\xdf";  // e acute, sharp s
    EXPECT_EQ(te_case_text(d, &format, text, 4), kTeNullHandle) << "no case style";
    format.styles[kTeStyleAllCaps] = 1;
    TeMemHandle h = te_case_text(d, &format, text, 4);
    ASSERT_NE(h, kTeNullHandle);
    // The sharp s has no single-byte capital in the code page and stays 0xDF, while 0xE9 becomes
    // 0xC9. The length is passed because the result is compared by count, not up to a terminator.
    EXPECT_EQ(std::string(static_cast<const char*>(te_record_pointer(h, 0, false)), 4), "AB\xc9\xdf");
    // All capitals is still set from above, so this also shows that lower case wins when both are
    // on.
    format.styles[kTeStyleLowerCase] = 1;
    h = te_case_text(d, &format, "AB\xc9", 3);
    EXPECT_EQ(std::string(static_cast<const char*>(te_record_pointer(h, 0, false)), 3), "ab\xe9");
    // This flag keeps the text as typed even with both case styles set, and a null handle again
    // means that there is no changed text.
    format.flags = 0x2000;
    EXPECT_EQ(te_case_text(d, &format, text, 4), kTeNullHandle);
    const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    EXPECT_EQ(te_count_char(chunk, 'x'), 1);
    EXPECT_EQ(te_count_char(chunk, 'y'), 0);
}

TEST_F(TeCaseTest, ViewChangedUntilSaved)
{
    TeDocument* d = documentWithText("x");
    // Passing true also saves the present view, so the next call finds no change; passing false
    // only asks.
    EXPECT_TRUE(te_view_changed(d, true)) << "a new target has every change bit set";
    EXPECT_FALSE(te_view_changed(d, false));
    d->scrollV = 10;
    EXPECT_TRUE(te_view_changed(d, true));
    EXPECT_FALSE(te_view_changed(d, false));
}

TEST_F(TeCaseTest, TransparentColourIsTheSecondDefaultBackground)
{
    const TeColor yellow{0xFFFF, 0xFFFF, 0, 0};
    struct Row {
        const char* name;
        TeColor colour;
        bool want;
    };
    // These rows hold for the background the globals start with, which is white.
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
