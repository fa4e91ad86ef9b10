// The caret crossing into a paragraph of several lines keeps its horizontal place, on the last line going up and the first going down.
#include "BodyFieldFixture.h"
#include "QSAVArrowKeyHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace bodytest;

TEST(CaretCrossing, UpLandsOnTheLastLineAndDownOnTheFirstBelowTheCaret)
{
    // Two Video paragraphs of several lines around a short one.
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    ContextScript s({{"V", words + " " + words, true}, {"C", "ANN"}, {"V", "caret"}, {"C", "BOB"}, {"V", words + " " + words}});
    QSAVSingleTextField* above = s.Field(0);
    QSAVSingleTextField* middle = s.Field(2);
    QSAVSingleTextField* below = s.Field(4);
    const std::int32_t caretOffset = 3;
    ASSERT_NE(above->GetCaretRect(0).top, above->GetCaretRect(above->GetTextLength()).top) << "several lines";
    const std::int32_t caretLeft = middle->GetCaretRect(caretOffset).left;

    struct Row {
        const char* name;
        std::int32_t key;
        QSAVSingleTextField* target;
        std::int32_t lineOffset;  // an offset on the line the caret must land on
    };
    const Row rows[] = {
        {"up: the last line", kAVKeyUp, above, above->GetTextLength()},
        {"down: the first line", kAVKeyDown, below, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        s.context.SelectRangeInField(middle, QSRangeSpec(caretOffset, caretOffset));
        s.Focus(middle);
        QSKeyEvent event(false, false, false, 0, QSKey(r.key));
        QSAVArrowKeyHandler(s.window).HandleKey(event);
        ASSERT_EQ(s.context.GetFirstSelectedField(), r.target);
        const QSGenericRange<int> got = r.target->GetSelectedRange();
        EXPECT_EQ(got.start, got.end);
        const QSRect at = r.target->GetCaretRect(got.start);
        EXPECT_EQ(at.top, r.target->GetCaretRect(r.lineOffset).top);
        // Within a character of the caret it came from.
        const std::int32_t charWidth = r.target->GetCaretRect(got.start + 1).left - at.left;
        EXPECT_LE(std::abs(at.left - caretLeft), std::max(charWidth, 1));
    }
}

} // namespace
