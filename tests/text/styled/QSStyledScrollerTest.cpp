// Tests of scrolling a styled text inside its paint surface: into view, by units, the switches and the surface's origin.
#include "StyledTextTestSupport.h"

#include "QSKeyMap.h"
#include "QSPositionSpec.h"

using namespace styledtest;

namespace {

// Each test builds a text far taller than its window, moves the view or the caret, and reads the
// result from the scroll position, from a character's place in the window or from the notices
// sent. The text draws into the fixture's window, so it must not outlive the fixture.
class StyledTextScrolling : public StyledTextTest {
protected:
    // Forty short paragraphs shown through a window 200 by 80.
    std::unique_ptr<QSStyledText> LongText(QSTextEventListener* listener = nullptr)
    {
        // Paragraphs 0 to 9 take seven characters with their return and 10 to 39 take eight, 310
        // in all. The offsets in the tests rest on this.
        std::string bytes;
        for (int i = 0; i < 40; ++i)
            bytes += "line " + std::to_string(i) + "\r";
        auto text = MakeText(bytes, listener);
        text->SetPageRect(QSRect(0, 0, 180, 4000));
        text->SetPaintSurface(SurfaceOf(&window, view));
        return text;
    }
    QSRect CharInWindow(QSStyledText& text, std::int32_t offset)
    {
        return text.GetCharRect(QSPositionSpec(offset), true, false);
    }
    // Compares top and bottom only; a character outside to the left or right still counts as
    // inside.
    static bool Inside(const QSRect& outer, const QSRect& inner)
    {
        return inner.top >= outer.top && inner.GetBottom() <= outer.GetBottom();
    }

    HostWindow window{200, 80};
    const QSRect view{0, 0, 200, 80};
};

TEST_F(StyledTextScrolling, AttachingToAWindowSetsTheViewAndTheScrollUnits)
{
    auto text = LongText();
    EXPECT_EQ(text->GetVerticalScrollUnit(), 32);
    EXPECT_EQ(text->GetHorizontalScrollUnit(), 32);
    EXPECT_EQ(text->GetScrollPosition(), QSPoint(0, 0));
    EXPECT_GT(text->GetScrollMaximum().y, 0);
    EXPECT_EQ(text->GetOffsetAtPoint(QSPoint(1, 1)), 0);
}

TEST_F(StyledTextScrolling, ScrollRangeIntoViewOnlyWhenOutOfView)
{
    EventRecorder events;
    auto text = LongText(&events);
    // Created after the text, so notices sent while it was set up are not counted.
    NoticeRecorder notices;
    text->ScrollRangeIntoView(2, QSRangeSpec(8));
    EXPECT_EQ(notices.Count(kScrollPositionChangedNotification), 0) << "already in view";
    EXPECT_TRUE(events.flags.empty());
    const std::int32_t far = text->GetLength() - 3;
    text->ScrollRangeIntoView(2, QSRangeSpec(far));
    EXPECT_EQ(notices.Count(kScrollPositionChangedNotification), 1);
    EXPECT_GT(text->GetScrollPosition().y, 0);
    EXPECT_TRUE(Inside(view, CharInWindow(*text, far)));
    ASSERT_FALSE(events.flags.empty());
    // Tests one bit only; the event may carry others.
    EXPECT_EQ(events.flags.back() & 8, 8);
}

TEST_F(StyledTextScrolling, ModesPlaceTheCharacter)
{
    struct Row {
        const char* name;
        std::int32_t mode;
        std::int32_t top;
    };
    const Row rows[] = {
        {"mode 0: at the top", 0, 0},
        {"mode 3: an eighth of the height below the top", 3, 80 / 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = LongText();
        const std::int32_t offset = 20 * 8;
        text->ScrollRangeIntoView(r.mode, QSRangeSpec(offset));
        EXPECT_EQ(CharInWindow(*text, offset).top, r.top);
    }
}

// The second argument selects a move and is not an amount: 6 goes down to the end, 5 back to the
// top and 1 down by a single unit of 32. The surface's origin must follow the scroll position each
// time.
TEST_F(StyledTextScrolling, ScrollByUnitsMovesTheSurfaceOrigin)
{
    auto text = LongText();
    text->ScrollByUnits(0, 6);
    const QSPoint bottom = text->GetScrollPosition();
    EXPECT_GT(bottom.y, 0);
    EXPECT_EQ(text->GetPaintSurface().GetOrigin(), bottom);
    text->ScrollByUnits(0, 5);
    EXPECT_EQ(text->GetScrollPosition(), QSPoint(0, 0));
    EXPECT_EQ(text->GetPaintSurface().GetOrigin(), QSPoint(0, 0));
    text->ScrollByUnits(0, 1);
    EXPECT_EQ(text->GetScrollPosition().y, 32) << "one unit";
}

TEST_F(StyledTextScrolling, SwitchesAndArrowsWithoutAutoScroll)
{
    auto text = LongText();
    EXPECT_TRUE(text->IsScrollingEnabled());
    EXPECT_TRUE(text->IsAutoScrollEnabled());
    text->SetScrollingEnabled(false);
    EXPECT_FALSE(text->IsScrollingEnabled());
    text->SetScrollingEnabled(true);
    text->SetAutoScrollEnabled(false);
    EXPECT_FALSE(text->IsAutoScrollEnabled());
    // Puts the caret at 308, far below the window. With automatic scrolling off, neither this nor
    // the arrow key may move the view; the second arrow, after it is on again, must.
    text->SetSelection(QSRangeSpec(text->GetLength() - 2), false);
    QSKeyEvent left = Key(kKeyLeftArrow);
    text->HandleKeyEvent(left);
    EXPECT_EQ(text->GetSelectionRange().start, text->GetLength() - 3);
    EXPECT_EQ(text->GetScrollPosition(), QSPoint(0, 0)) << "the caret moved, the view did not";
    text->SetAutoScrollEnabled(true);
    text->HandleKeyEvent(left);
    EXPECT_GT(text->GetScrollPosition().y, 0);
}

TEST_F(StyledTextScrolling, ScrollRectIntoView)
{
    auto text = LongText();
    // A window over the lower half of the view, on the screen.
    const QSRect lowerHalf(100, 50 + 40, 200, 40);
    EXPECT_FALSE(text->ScrollRectIntoView(lowerHalf, QSRangeSpec(0))) << "the first line is not covered";
    EXPECT_EQ(text->GetScrollPosition(), QSPoint(0, 0));
    const QSRect upperHalf(100, 50, 200, 40);
    EXPECT_TRUE(text->ScrollRectIntoView(upperHalf, QSRangeSpec(0, 1)));
}

// Zero and negative percentages are not kept or refused: they put the scale back to 100, here from
// 150.
TEST_F(StyledTextScrolling, ZoomAndInvalidation)
{
    auto text = LongText();
    NoticeRecorder notices;
    text->SetScale(150);
    EXPECT_EQ(text->GetScale(), 150);
    EXPECT_EQ(notices.Count(kAppearanceChangedNotification), 1);
    EXPECT_FALSE(window.invalidated.empty());
    struct Row {
        const char* name;
        std::int32_t percent;
    };
    for (const Row& r : {Row{"zero", 0}, Row{"negative", -50}}) {
        SCOPED_TRACE(r.name);
        text->SetScale(r.percent);
        EXPECT_EQ(text->GetScale(), 100) << "no zoom";
    }
}

} // namespace
