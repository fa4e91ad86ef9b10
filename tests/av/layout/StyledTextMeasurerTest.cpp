// Field text measured through the text layer's styled text: the engine's lines, their height and where a text breaks.
#include "QSAVStyledTextMeasurer.h"
#include "QSTextStyleRunLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QSAVMeasuredText Measured(const std::string& text, std::int32_t size = 12, bool wrap = true)
{
    QSAVMeasuredText measured;
    measured.text = text;
    measured.font.SetName("Arial");
    measured.font.SetSize(size);
    measured.wrap = wrap;
    return measured;
}

std::string Words(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += k ? " word" : "word";
    return text;
}

// Arial 12 points has lines 15 points high.
TEST(StyledTextMeasurer, HeightsAreTheEnginesLines)
{
    struct Row {
        const char* name;
        QSAVMeasuredText text;
        std::int32_t width;
        std::int32_t height;
    };
    const Row rows[] = {
        {"an empty text is one line", Measured(""), 200, 15},
        {"a short line", Measured("Fade in"), 200, 15},
        {"three paragraphs", Measured("One\rTwo\rThree"), 200, 45},
        {"a long line that does not wrap (a footer)", Measured(Words(60), 12, false), 200, 15},
    };
    QSAVStyledTextMeasurer& measurer = QSAVStyledTextMeasurer::Get();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(measurer.GetTextHeight(r.text, r.width), r.height);
    }
    EXPECT_EQ(measurer.GetLineHeight(Measured("").font), 15);
    // The element's font is the text's font: twice the size, about twice the line.
    EXPECT_GE(measurer.GetLineHeight(Measured("", 24).font), 2 * 15 - 2);
}

TEST(StyledTextMeasurer, WrappedTextIsWholeLinesAndNarrowerIsTaller)
{
    QSAVStyledTextMeasurer& measurer = QSAVStyledTextMeasurer::Get();
    const QSAVMeasuredText text = Measured(Words(60));
    const std::int32_t wide = measurer.GetTextHeight(text, 400);
    const std::int32_t narrow = measurer.GetTextHeight(text, 150);
    EXPECT_EQ(wide % 15, 0);
    EXPECT_EQ(narrow % 15, 0);
    EXPECT_GT(wide, 15);
    EXPECT_GT(narrow, wide);
}

// The answer for a text does not depend on what was measured before it (a
// reused text object once kept the previous width's lines).
TEST(StyledTextMeasurer, AnswersDoNotDependOnEarlierQuestions)
{
    QSAVStyledTextMeasurer& measurer = QSAVStyledTextMeasurer::Get();
    const QSAVMeasuredText text = Measured(Words(60));
    const std::int32_t narrow = measurer.GetTextHeight(text, 150);
    const std::int32_t narrowBreak = measurer.GetBreakOffset(text, 150, 45);
    for (const std::int32_t width : {750, 2000, 600, 1000}) {
        SCOPED_TRACE(width);
        measurer.GetTextHeight(text, width);
        EXPECT_EQ(measurer.GetTextHeight(text, 150), narrow);
        EXPECT_EQ(measurer.GetBreakOffset(text, 150, 45), narrowBreak);
    }
}

// A window drawing at another zoom does not change the pages.
TEST(StyledTextMeasurer, TheWindowsZoomDoesNotChangeTheMeasure)
{
    QSAVStyledTextMeasurer& measurer = QSAVStyledTextMeasurer::Get();
    const QSAVMeasuredText text = Measured(Words(60));
    const std::int32_t height = measurer.GetTextHeight(text, 200);
    const std::int32_t breakAt = measurer.GetBreakOffset(text, 200, 45);
    const std::int32_t zoom = GetCurrentStyleScalePercent();
    SetCurrentStyleScalePercent(200);
    EXPECT_EQ(measurer.GetTextHeight(text, 200), height);
    EXPECT_EQ(measurer.GetBreakOffset(text, 200, 45), breakAt);
    SetCurrentStyleScalePercent(zoom);
}

// The text before the break fills the height with whole lines; the line the bottom cuts goes on.
TEST(StyledTextMeasurer, BreakOffsetKeepsTheLinesThatFitWhole)
{
    QSAVStyledTextMeasurer& measurer = QSAVStyledTextMeasurer::Get();
    const QSAVMeasuredText text = Measured(Words(60));
    const auto length = static_cast<std::int32_t>(text.text.size());
    const std::int32_t total = measurer.GetTextHeight(text, 200);
    ASSERT_GT(total, 4 * 15);
    struct Row {
        const char* name;
        std::int32_t height;
        std::int32_t lines;  // kept; -1 for all
    };
    const Row rows[] = {
        {"less than a line", 14, 0},
        {"exactly two lines", 30, 2},
        {"a line cut by the bottom goes on", 44, 2},
        {"exactly three lines", 45, 3},
        {"all of it", total, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::int32_t offset = measurer.GetBreakOffset(text, 200, r.height);
        if (r.lines < 0) {
            EXPECT_EQ(offset, length);
            continue;
        }
        if (r.lines == 0) {
            EXPECT_EQ(offset, 0);
            continue;
        }
        ASSERT_GT(offset, 0);
        ASSERT_LT(offset, length);
        // Kept text measured alone takes exactly the kept lines.
        EXPECT_EQ(measurer.GetTextHeight(Measured(text.text.substr(0, static_cast<std::size_t>(offset))), 200),
                  r.lines * 15);
    }
}

} // namespace
