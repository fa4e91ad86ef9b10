// Tests of scrolling: 16-bit scroll-bar values, unit codes, showing an offset, and pixels moved instead of drawn again.
#include "TeEditingFixture.h"

#include "TeLayoutAndFormatFlags.h"
#include "TeScrolling.h"

#include <gtest/gtest.h>

namespace {

// Scrolls documents of equal 20-unit lines and checks the position they reach, the scroll-bar
// values they report and, at the end, the pixels in the window. Apart from the pure arithmetic of
// the bar values, the tests put text from lines() on a 320 by 200 window, scroll it by distance,
// unit code, bar value or offset, and read scrollV and scrollH back. Distances are negative
// towards the end of the text: -60 from the top gives scrollV 60. The pixel test compares its
// window with one that afterFullRedraw() paints from scratch.
class TeScrollingTest : public TeEditingTest {
protected:
    // Lines of 20 units, one a paragraph.
    static std::string lines(int count)
    {
        // The final "\r" leaves an empty line after it, so the layout has count + 1 lines:
        // lines(200) is 201 lines, 4020 units tall.
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "line " + std::to_string(i) + "\r";
        }
        return text;
    }

    // Builds a second document, moves it to the position with draw mode 0, paints everything there
    // and only then sets the selection, so no pixel comes from an earlier scroll position. The
    // pixels are taken before the document is disposed of.
    std::vector<gdi::ColorRef> afterFullRedraw(const std::string& text, TePoint position, TeRange selected)
    {
        // The same size as the window under test, since the caller compares the two pixel arrays
        // index by index.
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, text);
        te_scroll_by_distance(d->self, -position.h, -position.v, 0);
        te_redraw_all(d, 1);
        te_set_selection(d->self, selected.start, selected.end, 0, 1);
        std::vector<gdi::ColorRef> pixels = window.Pixels();
        dispose(d);
        return pixels;
    }
};

TEST(TeScrollValues, SixteenBitScaling)
{
    struct Row {
        const char* name;
        std::int32_t edge;
        std::int32_t position;
        std::int32_t maximum;
        std::int32_t divisor;
        std::int32_t value;
    };
    // The divisor goes up in powers of two: 100000 / 4 = 25000 is still over the limit, 100000 / 8
    // = 12500 fits. Values round down, so 50001 / 8 gives 6250.
    const Row rows[] = {
        {"a small extent is reported as it is", 1000, 300, 800, 1, 300},
        {"an extent of the limit itself", 16367, 100, 16000, 1, 100},
        {"one past the limit halves", 16368, 101, 16000, 2, 50},
        {"a large extent", 100000, 50001, 83333, 8, 6250},
        {"the maximum reports the reported maximum", 100000, 83333, 83333, 8, 10416},
        {"an empty extent", 0, 0, 0, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::int32_t divisor = te_scroll_divisor(r.edge);
        EXPECT_EQ(divisor, r.divisor);
        EXPECT_LE(r.edge / divisor, kTeScrollValueLimit);
        EXPECT_EQ(te_scroll_value_of(r.position, r.maximum, divisor), r.value);
        // Plain multiplication would fall short here: 83333 / 8 = 10416, and 10416 * 8 = 83328,
        // five units above the bottom.
        EXPECT_EQ(te_scroll_position_of(r.maximum / divisor, r.maximum, divisor), r.maximum)
            << "the reported maximum goes back to the maximum exactly";
        // Below the reported maximum a value goes back by multiplication and loses the remainder:
        // 101 becomes 50, then 100. The empty extent is skipped, its value 0 being the maximum
        // already.
        if (r.value < r.maximum / divisor) {
            EXPECT_EQ(te_scroll_position_of(r.value, r.maximum, divisor), r.value * divisor);
        }
    }
}

TEST_F(TeScrollingTest, BarValueOfTheMaximumScrollsExactlyToTheBottom)
{
    TeTestWindow window(320, 200);
    // 1001 lines make 20020 units, so the divisor is 2 and the greatest position 19820 is reported
    // as 9910.
    TeDocument* d = onWindow(window, lines(1000));
    std::int16_t value = 0;
    std::int16_t maximum = 0;
    EXPECT_TRUE(te_get_scroll_values(d->self, nullptr, &value, nullptr, &maximum));
    EXPECT_FALSE(te_get_scroll_values(d->self, nullptr, &value, nullptr, &maximum)) << "nothing changed since";
    const std::int32_t bottom = d->bounds.bottom;
    ASSERT_GT(bottom, kTeScrollValueLimit) << "a divisor above 1";
    EXPECT_LT(maximum, kTeScrollValueLimit);
    te_scroll_to_bar_values(d->self, 0, maximum, false, 0);
    EXPECT_EQ(d->scrollV, bottom - 200);
    te_scroll_to_bar_values(d->self, 0, static_cast<std::int16_t>(maximum / 2), false, 0);
    EXPECT_EQ(d->scrollV, (maximum / 2) * te_scroll_divisor(bottom));
    te_get_scroll_values(d->self, nullptr, &value, nullptr, nullptr);
    EXPECT_EQ(value, maximum / 2);
}

TEST_F(TeScrollingTest, UnitCodes)
{
    struct Row {
        const char* name;
        std::int16_t hCode;
        std::int16_t vCode;
        // TePoint holds the vertical coordinate first, so {100, 0} is 100 units down.
        TePoint start;
        TePoint want;
    };
    // Negative codes go down or right and positive ones up or left, except vertical 4 and -4,
    // which go to the bottom and the top. A page down from 115 views up to 315, showing 15 units
    // of the line at 300, so that line comes first next; from 105 only 5 units show, and the full
    // 200 are scrolled.
    const Row rows[] = {
        {"a line down brings the next line in", 0, -1, {100, 0}, {120, 0}},
        {"a line up", 0, 1, {100, 0}, {80, 0}},
        {"a line up from inside a line shows that line", 0, 1, {110, 0}, {100, 0}},
        {"a line down from inside a line", 0, -1, {110, 0}, {120, 0}},
        {"a page down", 0, -2, {100, 0}, {300, 0}},
        {"a page down keeps a line cut with more than half in view", 0, -2, {115, 0}, {300, 0}},
        {"a page down past a line cut with less than half in view", 0, -2, {105, 0}, {305, 0}},
        {"a page up stops at the top", 0, 2, {100, 0}, {0, 0}},
        {"vertical 3 goes to the top", 0, 3, {400, 0}, {0, 0}},
        {"vertical 4 goes to the bottom: the empty line after the last paragraph end too", 0, 4, {0, 0}, {4020 - 200, 0}},
        {"vertical -4 goes to the top", 0, -4, {400, 0}, {0, 0}},
        {"horizontal -1 by an eighth of the width", -1, 0, {0, 0}, {0, 40}},
        {"horizontal -4 to the right edge", -4, 0, {0, 0}, {0, 320}},
        {"horizontal 4 to the left edge", 4, 0, {0, 100}, {0, 0}},
        {"horizontal 3 to the left edge", 3, 0, {0, 100}, {0, 0}},
        {"a page right", -2, 0, {0, 0}, {0, 320}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, lines(200));
        // A page 640 wide in a 320 window leaves 320 units of horizontal travel, which the
        // horizontal rows start and end within.
        const TeRect wide{0, 0, 200, 640};
        TeRectSet page = te_new_rect_set(&pool, &wide);
        te_set_areas(d->self, kTeNullHandle, page, kTeNullHandle);
        te_dispose_rect_set(page);
        te_scroll_by_distance(d->self, -r.start.h, -r.start.v, 0);
        // The expected positions hold only from the exact start, so a start that was not reached
        // ends the test here.
        ASSERT_EQ(d->scrollV, r.start.v);
        ASSERT_EQ(d->scrollH, r.start.h);
        te_scroll_by_units(d->self, r.hCode, r.vCode, 0);
        EXPECT_EQ(d->scrollV, r.want.v);
        EXPECT_EQ(d->scrollH, r.want.h);
        dispose(d);
    }
}

TEST_F(TeScrollingTest, ShowingAnOffsetKeepsItsMargins)
{
    struct Row {
        const char* name;
        std::int32_t startV;
        std::int32_t line;
        std::int32_t vMargin;
        bool scrolls;
        std::int32_t wantV;
    };
    // Line n spans [20n, 20n + 20); the caret's rectangle is grown by one unit up and down.
    const Row rows[] = {
        {"below the view, no margin", 0, 50, 0, true, 1021 - 200},
        {"below the view, with a margin", 0, 50, 40, true, 1021 - 200 + 40},
        {"a margin above a third of the view counts as none", 0, 50, 70, true, 1021 - 200},
        {"above the view", 900, 10, 0, true, 199},
        {"above the view, with a margin", 900, 10, 40, true, 159},
        {"already in view: nothing moves", 900, 50, 40, false, 900},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, lines(100));
        te_scroll_by_distance(d->self, 0, -r.startV, 0);
        const std::int32_t offset = [&] {
            const std::vector<std::int32_t> starts = lineStarts(d);
            return starts[static_cast<std::size_t>(r.line)];
        }();
        EXPECT_EQ(te_scroll_to_offset(d->self, offset, 0, r.vMargin, false, 0), r.scrolls);
        EXPECT_EQ(d->scrollV, r.wantV);
        dispose(d);
    }
}

TEST_F(TeScrollingTest, TheCaretKeepsItsPlaceInTheWindowWhenAsked)
{
    for (const int drawMode : {0, 1}) {
        SCOPED_TRACE(drawMode);
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, lines(100));
        TeLayoutInfo layout{};
        // Read first, so that writing the layout back changes just the one flag.
        te_get_layout_info(d->self, &layout);
        layout.flags |= kTeLayoutCaretKeepsPlace;
        te_set_layout_info(d->self, &layout, false, 0);
        const std::vector<std::int32_t> starts = lineStarts(d);
        te_set_selection(d->self, starts[5] + 2, starts[5] + 2, 0, 1);
        te_scroll_by_distance(d->self, 0, -60, drawMode);
        EXPECT_EQ(selection(d).start, starts[8] + 2) << "three lines on, where the window had it";
        // Vertical code 3 returns to the top, 60 units back, and takes the caret three lines up
        // again.
        te_scroll_by_units(d->self, 0, 3, drawMode);
        EXPECT_EQ(selection(d).start, starts[5] + 2);
        // Without the layout bit the caret stays on its text.
        layout.flags &= ~kTeLayoutCaretKeepsPlace;
        te_set_layout_info(d->self, &layout, false, 0);
        te_scroll_by_distance(d->self, 0, -60, drawMode);
        EXPECT_EQ(selection(d).start, starts[5] + 2);
        dispose(d);
    }
}

TEST_F(TeScrollingTest, AShortDocumentDoesNotScroll)
{
    TeTestWindow window(320, 200);
    TeDocument* d = onWindow(window, lines(3));
    // Starts at -1 so that a 0 afterwards shows the call wrote it. Four lines take 80 of the
    // window's 200 units, leaving nothing to scroll.
    std::int16_t maximum = -1;
    te_get_scroll_values(d->self, nullptr, nullptr, nullptr, &maximum);
    EXPECT_EQ(maximum, 0);
    te_scroll_by_distance(d->self, 0, -50, 1);
    te_scroll_by_units(d->self, 0, -2, 1);
    EXPECT_EQ(d->scrollV, 0);
    EXPECT_FALSE(te_clamp_scroll_position(d->self, 0));
}

// The pixels that stay in view are moved and only the uncovered strip is drawn: the window then
// shows what a full redraw at the new position shows, hilite included.
TEST_F(TeScrollingTest, ScrolledWindowEqualsAFullRedrawThere)
{
    struct Row {
        const char* name;
        std::int32_t dv;
        std::int32_t unitCode;
    };
    const Row rows[] = {
        {"down by a distance", -37, 0},
        {"down and back up", 55, 0},
        {"a line down", 0, -1},
        {"a page down", 0, -2},
    };
    const std::string text = lines(60);
    const TeRange selected{30, 95};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, text);
        // The window is painted in full, hilite included, before the scroll under test, because
        // the pixels that scroll moves are the ones already there.
        te_scroll_by_distance(d->self, 0, -100, 0);
        te_redraw_all(d, 1);
        te_set_selection(d->self, selected.start, selected.end, 0, 1);
        if (r.unitCode != 0) {
            te_scroll_by_units(d->self, 0, static_cast<std::int16_t>(r.unitCode), 1);
        } else {
            te_scroll_by_distance(d->self, 0, r.dv, 1);
        }
        const TePoint now{d->scrollV, d->scrollH};
        // Without movement the comparison below would pass without testing a scroll.
        ASSERT_NE(now.v, 100) << "it moved";
        const std::vector<gdi::ColorRef> scrolled = window.Pixels();
        const std::vector<gdi::ColorRef> whole = afterFullRedraw(text, now, selected);
        // Counted so that a mismatch gives one failure with its size, not one for each pixel.
        int differing = 0;
        for (std::size_t i = 0; i < scrolled.size(); ++i) {
            differing += scrolled[i] != whole[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
        dispose(d);
    }
}

} // namespace
