// Field text measured through the text layer's styled text: the engine's lines, their height and where a text breaks.
#include "QSAVStyledTextMeasurer.h"
#include "QSFontDesc.h"
#include "QSTextStyleRunLoading.h"

#include <gtest/gtest.h>

#include <optional>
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

QSAVMeasuredText Continuing(QSAVMeasuredText text)
{
    text.continues = true;
    return text;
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
        {"a text ended by a line break has an empty last line", Measured("One\nTwo\n"), 200, 45},
        {"not when the paragraph goes on in the next piece: the break opens its first line",
         Continuing(Measured("One\nTwo\n")), 200, 30},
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
    const std::optional<std::int32_t> narrowBreak = measurer.GetBreakOffset(text, 150, 45);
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
    const std::optional<std::int32_t> breakAt = measurer.GetBreakOffset(text, 200, 45);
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
        const std::int32_t offset = measurer.GetBreakOffset(text, 200, r.height).value();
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

// A text longer than the engine keeps in one block breaks only where a blank
// allows it: no line of it starts inside a word.
TEST(StyledTextMeasurer, ALongTextBreaksOnlyBetweenWords)
{
    QSAVStyledTextMeasurer measurer;
    const char* const words[] = {"the ", "harbour ", "wakes ", "before ", "town ", "does; ", "extraordinary "};
    std::string text;
    for (std::size_t k = 0; text.size() < 14000; k = (k * 7 + 3) % std::size(words))
        text += words[k];
    const QSAVMeasuredText measured = Measured(text);
    const std::int32_t lines = measurer.GetTextHeight(measured, 150) / 15;
    ASSERT_GT(lines, 100);
    for (std::int32_t line = 1; line < lines; ++line) {
        const std::int32_t start = measurer.GetBreakOffset(measured, 150, line * 15).value();
        ASSERT_GT(start, 0);
        ASSERT_EQ(text[static_cast<std::size_t>(start) - 1], ' ') << "line " << line << " starts at " << start;
    }
}

// The field's way of asking about a long text: its first characters, twice
// as many each time they do not reach far enough down to answer.
template <class Question>
std::int32_t AskWithStarts(const QSAVMeasuredText& whole, Question question)
{
    for (std::size_t length = kAVFirstMeasuredStretch;; length *= 2) {
        QSAVMeasuredText start = whole;
        if (length < whole.text.size()) {
            start.text.resize(length);
            start.startOnly = true;
            start.continues = true;
        }
        if (const std::optional<std::int32_t> answer = question(start))
            return *answer;
        if (!start.startOnly) {
            ADD_FAILURE() << "a whole text is always answered";
            return -1;
        }
    }
}

// The last line of a start may end only because the start does: questions
// that need it get no answer, those above it the whole text's answers.
TEST(StyledTextMeasurer, TheLastLineOfAStartAnswersNothing)
{
    QSAVStyledTextMeasurer measurer;
    const QSAVMeasuredText whole = Measured(Words(60));
    const std::int32_t lines = measurer.GetTextHeight(whole, 200) / 15;
    ASSERT_GE(lines, 3);
    QSAVMeasuredText start = whole;
    start.startOnly = true;
    const std::int32_t aboveLast = (lines - 1) * 15;
    EXPECT_EQ(measurer.GetTextHeightWithin(start, 200, aboveLast), std::nullopt);
    EXPECT_EQ(measurer.GetBreakOffset(start, 200, aboveLast), std::nullopt);
    EXPECT_EQ(measurer.GetTextHeightWithin(start, 200, aboveLast - 1), aboveLast);
    EXPECT_EQ(measurer.GetBreakOffset(start, 200, aboveLast - 1), measurer.GetBreakOffset(whole, 200, aboveLast - 1));
}

// Every line of a text's start but its last is a line of the whole text, so
// a question asked with starts has the whole text's answer, also from the
// layouts the measurer keeps of starts asked about at other heights.
TEST(StyledTextMeasurer, TheStartOfATextAnswersAsTheWholeText)
{
    const std::string words = Words(2500);
    QSAVMeasuredText styled = Measured(words);
    styled.runs.emplace_back(QSFontDesc::MakeWithStylesOn(1), QSGenericRange<int>(4000, 4300));
    styled.runs.emplace_back(QSFontDesc::MakeWithSize(24), QSGenericRange<int>(8150, 8300));
    QSAVMeasuredText piece = Measured(words.substr(0, 4096 * 2 + 999) + "\n");
    piece.continues = true;
    std::string lines;
    for (int k = 0; lines.size() < 12000; ++k)
        lines += (k % 7 ? "word word\n" : "\r\n");
    const struct {
        const char* name;
        QSAVMeasuredText text;
    } rows[] = {
        {"words", Measured(words)},
        {"one run of letters without a blank", Measured(std::string(12000, 'x'))},
        {"blanks running past the first start's end", Measured(Words(700) + std::string(6000, ' ') + Words(500))},
        {"short lines and empty ones", Measured(lines)},
        {"bold and larger words past the first start's end", styled},
        {"a piece ended by the break before the next piece", piece},
        {"a text that does not wrap", Measured(lines, 12, false)},
    };
    const std::int32_t heights[] = {0, 15, 16, 651, 2700, 9000, 651, 15};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVStyledTextMeasurer asked;
        QSAVStyledTextMeasurer whole;
        for (const std::int32_t height : heights) {
            SCOPED_TRACE(height);
            EXPECT_EQ(AskWithStarts(r.text, [&](const QSAVMeasuredText& t) { return asked.GetBreakOffset(t, 200, height); }),
                      whole.GetBreakOffset(r.text, 200, height));
            EXPECT_EQ(
                AskWithStarts(r.text, [&](const QSAVMeasuredText& t) { return asked.GetTextHeightWithin(t, 200, height); }),
                whole.GetTextHeightWithin(r.text, 200, height));
        }
    }
}

} // namespace
