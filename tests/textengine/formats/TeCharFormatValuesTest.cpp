// Tests of what a character format's values mean to the device: style bits, point size, line kind, case.
#include "TeCharFormatValues.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include <gtest/gtest.h>

namespace {

using TeCaseTest = TeEngineTest;

// Checks how the numbers stored in a character format turn into what the device uses: style
// entries and their bit word, the scaled point size, the line kind, and the bytes of case-changed
// text. The first two tests work on a bare format, while the case test needs a document.
TEST(TeCharFormatValues, StyleBitsRoundTrip)
{
    TeCharFormat format{};
    te_style_bits_to_values(0x5, &format);
    EXPECT_EQ(format.styles[0], -1);
    EXPECT_EQ(format.styles[1], 0);
    EXPECT_EQ(format.styles[2], -1);
    EXPECT_EQ(te_style_values_to_bits(&format), 0x5u);
    // Entries 0 and 2 are still -1 from the first call, so this one must clear them or the word
    // would read 0x80000005.
    te_style_bits_to_values(0x80000000u, &format);
    EXPECT_EQ(format.styles[31], -1);
    EXPECT_EQ(te_style_values_to_bits(&format), 0x80000000u);
}

TEST(TeCharFormatValues, EffectivePointSizeAndLineKind)
{
    TeCharFormat format{};
    EXPECT_EQ(te_effective_point_size(&format), 12) << "0 means 12 points";
    format.metrics[kTeMetricPointSize] = 10 << 16;
    // The size is 16.16 fixed point and scaled by twelfths: 10 * 6 / 12 = 5.
    format.styles[kTeStyleTwelfths] = 6;
    EXPECT_EQ(te_effective_point_size(&format), 5);
    struct Row {
        const char* name;
        int style;
        std::uint32_t flags;
        std::uint32_t want;
    };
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

TEST_F(TeCaseTest, CaseTextUsesTheCodePageTables)
{
    TeDocument* d = documentWithText("x");
    TeCharFormat format{};
    // Sharp s keeps its byte 0xDF in capitals, while 0xE9 becomes 0xC9.
    const char text[] = "ab\xe9\xdf";  // e acute, sharp s
    EXPECT_EQ(te_case_text(d, &format, text, 4), kTeNullHandle) << "no case style";
    format.styles[kTeStyleAllCaps] = 1;
    TeMemHandle h = te_case_text(d, &format, text, 4);
    ASSERT_NE(h, kTeNullHandle);
    EXPECT_EQ(std::string(static_cast<const char*>(te_record_pointer(h, 0, false)), 4), "AB\xc9\xdf");
    // All caps is still on here, so lower case wins when both are set.
    format.styles[kTeStyleLowerCase] = 1;
    h = te_case_text(d, &format, "AB\xc9", 3);
    EXPECT_EQ(std::string(static_cast<const char*>(te_record_pointer(h, 0, false)), 3), "ab\xe9");
    // This flag turns case changing off though both styles remain set.
    format.flags = 0x2000;
    EXPECT_EQ(te_case_text(d, &format, text, 4), kTeNullHandle);
}

} // namespace
