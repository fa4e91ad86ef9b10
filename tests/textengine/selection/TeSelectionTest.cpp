// Tests of the selection: hit testing, setting and extending, mouse tracking by units, and the hilite shape.
#include "TeEditingFixture.h"

#include "TeRectSet.h"
#include "TeRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class TeSelectionTest : public TeEditingTest {
protected:
    // The left edge of the boundary before the offset and the top of its line.
    static TePoint pointOf(TeDocument* d, std::int32_t offset)
    {
        const TeRect r = caretRect(d, offset);
        return TePoint{r.top + 2, r.left};
    }

    static TeSelectionEnd hit(TeDocument* d, TePoint p, int flags = 0)
    {
        TeSelectionEnd end{};
        te_default_hit_test(d, &p, flags, &end);
        return end;
    }

    static void track(TeDocument* d, int verb, TePoint p, int modifiers = 0)
    {
        te_track_mouse(d->self, &p, verb, modifiers, 0, false);
    }
};

TEST_F(TeSelectionTest, HitTestingFindsTheNearestBoundary)
{
    TeDocument* d = editable("abcdef ghijkl\rsecond line\r");
    const TePoint b = pointOf(d, 1);
    const TePoint c = pointOf(d, 2);
    const TePoint lineEnd = pointOf(d, 13);
    struct Row {
        const char* name;
        TePoint point;
        std::int32_t offset;
        bool atLineEnd;
    };
    const Row rows[] = {
        {"on a boundary", b, 1, false},
        {"just after a boundary", TePoint{b.v, b.h + 1}, 1, false},
        {"just before the next", TePoint{c.v, c.h - 1}, 2, false},
        // Before the mark the caret stands on the line its offset is on: only a wrap is a line's end.
        {"past the end of a line ending with a paragraph mark: before the mark", TePoint{lineEnd.v, 190}, 13,
         false},
        {"below all text: the end of the last line", TePoint{1900, 5}, 26, false},
        {"above all text: the start", TePoint{-50, 120}, 0, false},
        {"left of a line: its start", TePoint{pointOf(d, 20).v, -30}, 14, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeSelectionEnd end = hit(d, r.point);
        EXPECT_EQ(end.offset, r.offset);
        EXPECT_EQ((end.flags & kTeEndAtLineEnd) != 0, r.atLineEnd);
    }
    // Exactly halfway between two boundaries the later one wins; choosing before takes the earlier.
    const std::int32_t middle = b.h + (c.h - b.h) / 2;
    if ((c.h - b.h) % 2 == 0) {
        EXPECT_EQ(hit(d, TePoint{b.v, middle}).offset, 2);
    }
    EXPECT_EQ(hit(d, TePoint{b.v, c.h - 1}, kTeHitChooseBefore).offset, 1);
}

// A laid-out text moved up with its page (a field's text object placed where its field now stands)
// keeps the document's top from where it stood until its lines are laid out again: a point on one
// of the upper lines still finds that line.
TEST_F(TeSelectionTest, APointFindsItsLineAfterThePageMovedUp)
{
    TeDocument* d = editable("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu", 90);
    const std::vector<std::int32_t> starts = lineStarts(d);
    ASSERT_GE(starts.size(), 4u);
    te_offset_areas(d->self, 0, 300, true, false, false);
    te_document_height(d->self, true);
    te_offset_areas(d->self, 0, -300, true, false, false);
    for (std::int32_t start : starts) {
        SCOPED_TRACE(start);
        EXPECT_EQ(hit(d, pointOf(d, start)).offset, start);
    }
}

// A point right of a wrapped line, past its column, is that line's end, after the blank the line
// wraps at, also where that blank reaches past the column's edge (measured from the edge, the
// boundary before the blank would be the nearer one).
TEST_F(TeSelectionTest, APointRightOfAWrappedLineIsItsEnd)
{
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta";
    int straddling = 0;
    for (std::int32_t width = 60; width <= 160; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        TeDocument* d = editable(words, width);
        const std::vector<std::int32_t> starts = lineStarts(d);
        ASSERT_GE(starts.size(), 2u);
        const std::int32_t wrap = starts[1];
        ASSERT_EQ(words[static_cast<std::size_t>(wrap - 1)], ' ');
        const std::int32_t blankWidth = caretRect(d, 6).left - caretRect(d, 5).left;
        const TeRect blank = caretRect(d, wrap - 1);
        if (blank.left < width && blank.left + blankWidth > width)
            ++straddling;
        const TeSelectionEnd end = hit(d, TePoint{blank.top + 2, width + 40});
        EXPECT_EQ(end.offset, wrap);
        EXPECT_TRUE(end.flags & kTeEndAtLineEnd);
    }
    EXPECT_GT(straddling, 0) << "no width puts the blank across the column's edge";
}

TEST_F(TeSelectionTest, ACaretAtAWrapKeepsItsLine)
{
    TeDocument* d = editable("alpha beta gamma delta epsilon zeta eta theta", 90);
    const std::vector<std::int32_t> starts = lineStarts(d);
    ASSERT_GE(starts.size(), 2u);
    const std::int32_t wrap = starts[1];
    const TeRect first = caretRect(d, wrap - 1);
    // A click past the end of the first line puts the caret at the wrap, drawn at that line's end.
    TePoint past{first.top + 2, 89};
    te_track_mouse(d->self, &past, kTeTrackPress, 0, 0, false);
    te_track_mouse(d->self, &past, kTeTrackRelease, 0, 0, false);
    EXPECT_EQ(selection(d).start, wrap);
    TeRect caret{};
    EXPECT_TRUE(te_caret_rect(d->self, -1, &caret));
    EXPECT_EQ(caret.top, first.top) << "on the first line";
    EXPECT_GT(caret.left, first.left);
    // The same offset set directly stands at the start of the next line.
    te_set_selection(d->self, wrap, wrap, 0, 0);
    te_caret_rect(d->self, -1, &caret);
    EXPECT_GT(caret.top, first.top);
    EXPECT_EQ(caret.left, 0);
}

TEST_F(TeSelectionTest, SettingSelectionsByUnits)
{
    struct Row {
        const char* name;
        std::int32_t start;
        std::int32_t end;
        int modifiers;
        TeRange want;
    };
    const std::string text = "One two three.\rSecond paragraph here.\r";
    const Row rows[] = {
        {"characters", 4, 6, 0, {4, 6}},
        {"reversed ends are put in order", 6, 4, 0, {4, 6}},
        {"words, with the blanks after the last", 5, 6, kTeSelWords, {4, 8}},
        {"paragraphs", 17, 18, kTeSelParagraphs, {15, 38}},
        {"an offset beyond the text is the end", 30, 900, 0, {30, 38}},
        {"equal ends are a caret", 9, 9, 0, {9, 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = editable(text);
        te_set_selection(d->self, r.start, r.end, r.modifiers, 0);
        EXPECT_EQ(selection(d).start, r.want.start);
        EXPECT_EQ(selection(d).end, r.want.end);
        EXPECT_EQ(te_selection_range_count(d->self), r.want.start == r.want.end ? 0 : 1);
        dispose(d);
    }
}

TEST_F(TeSelectionTest, ExtendingMovesTheEndThatIsNotTheAnchor)
{
    for (const int drawMode : {0, 1}) {
        SCOPED_TRACE(drawMode);
        TeDocument* d = editable("0123456789 0123456789");
        te_set_selection(d->self, 5, 5, 0, 0);
        te_extend_selection(d->self, 3, kTeSelAnchored, drawMode);
        EXPECT_EQ(selection(d).start, 5);
        EXPECT_EQ(selection(d).end, 8);
        te_extend_selection(d->self, -6, kTeSelAnchored, drawMode);
        EXPECT_EQ(selection(d).start, 2) << "back over the anchor";
        EXPECT_EQ(selection(d).end, 5);
        te_extend_selection(d->self, 1, kTeSelAnchored, drawMode);
        EXPECT_EQ(selection(d).start, 3);
        EXPECT_EQ(selection(d).end, 5);
        dispose(d);
    }
}

TEST_F(TeSelectionTest, DraggingByWordsKeepsTheWordFirstHit)
{
    TeDocument* d = editable("alpha bravo charlie delta");
    const TePoint bravo = pointOf(d, 8);
    track(d, kTeTrackPress, bravo, kTeSelWords);
    EXPECT_EQ(selection(d).start, 6);
    EXPECT_EQ(selection(d).end, 12) << "the word and its blank";
    track(d, kTeTrackDrag, pointOf(d, 22), kTeSelWords);
    EXPECT_EQ(selection(d).start, 6);
    EXPECT_EQ(selection(d).end, 25);
    track(d, kTeTrackDrag, pointOf(d, 2), kTeSelWords);
    EXPECT_EQ(selection(d).start, 0) << "back before the word first hit";
    EXPECT_EQ(selection(d).end, 12) << "which stays selected";
    track(d, kTeTrackRelease, pointOf(d, 2), kTeSelWords);
    EXPECT_EQ(te_selection_range_count(d->self), 1);
}

TEST_F(TeSelectionTest, AnEmptyDragBecomesACaretOnRelease)
{
    TeDocument* d = editable("some text here");
    track(d, kTeTrackPress, pointOf(d, 3));
    track(d, kTeTrackDrag, pointOf(d, 8));
    EXPECT_EQ(te_selection_range_count(d->self), 1);
    EXPECT_EQ(d->attributes2 & kTeAttr2MouseDown, kTeAttr2MouseDown) << "typing refused while the mouse is down";
    track(d, kTeTrackDrag, pointOf(d, 3));
    track(d, kTeTrackRelease, pointOf(d, 3));
    EXPECT_EQ(te_selection_range_count(d->self), 0);
    EXPECT_EQ(selection(d).start, 3);
    EXPECT_EQ(d->attributes2 & kTeAttr2MouseDown, 0u);
    // A drag backwards ends up in order.
    track(d, kTeTrackPress, pointOf(d, 9));
    track(d, kTeTrackDrag, pointOf(d, 2));
    track(d, kTeTrackRelease, pointOf(d, 2));
    EXPECT_EQ(te_selection_end(d, 0)->offset, 2);
    EXPECT_EQ(te_selection_end(d, 1)->offset, 9);
}

TEST_F(TeSelectionTest, AddedRangesAndTheirSelectionRanges)
{
    TeDocument* d = editable("0123456789abcdef");
    te_set_selection(d->self, 1, 3, 0, 0);
    te_set_selection(d->self, 6, 9, kTeSelAddRange, 0);
    EXPECT_EQ(te_selection_range_count(d->self), 2);
    const std::vector<TeRange> ranges = te_selection_ranges(d, nullptr, false, false);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1].start, 6);
    EXPECT_EQ(ranges[1].end, 9);
    // An insertion before both moves every end after it.
    te_insert_text(d->self, "xy", 2, 0, kTeInsertPlain, 0, 0);
    EXPECT_EQ(endOffsets(d), (std::vector<std::int32_t>{3, 5, 8, 11}));
}

TEST_F(TeSelectionTest, HiliteShapeCoversTheSelectedLines)
{
    TeDocument* d = editable("alpha beta gamma delta epsilon zeta eta theta iota kappa", 100);
    const std::vector<std::int32_t> starts = lineStarts(d);
    ASSERT_GE(starts.size(), 3u);
    const std::int32_t from = starts[0] + 2;
    const std::int32_t to = starts[2] + 2;
    te_set_selection(d->self, from, to, 0, 0);
    const TeMemHandle shape = te_new_rect_set(&pool, nullptr);
    te_build_hilite(d, shape);
    TeRect bounds{};
    te_rect_set_bounds(shape, &bounds);
    const TeRect a = caretRect(d, from);
    const TeRect b = caretRect(d, to);
    EXPECT_EQ(bounds.top, a.top);
    EXPECT_EQ(bounds.bottom, b.bottom);
    EXPECT_EQ(bounds.left, 0) << "middle and last lines from the container's left";
    EXPECT_EQ(bounds.right, 100) << "first and middle lines to the container's right";
    // The rectangles never overlap: the hilite is drawn by inverting them.
    for (std::int32_t i = 0; i < te_rect_set_count(shape); ++i) {
        for (std::int32_t j = i + 1; j < te_rect_set_count(shape); ++j) {
            const TeRect p = te_rect_set_rect(shape, i);
            const TeRect q = te_rect_set_rect(shape, j);
            TeRect meet{};
            EXPECT_FALSE(te_sect_rect(&p, &q, &meet) && !te_rect_is_empty(&meet)) << i << " and " << j;
        }
    }
    te_dispose_rect_set(shape);
}

// A page made wider lays the lines out again, fewer of them: the selection's
// ends once kept the line pieces of the old layout, and the hilite read past
// the new line marks (a pasted word selected in a window's field, widened
// when its text object was borrowed anew).
TEST_F(TeSelectionTest, HiliteAfterTheLinesAreLaidOutAgain)
{
    const std::string text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron";
    TeDocument* d = editable(text, 60);
    ASSERT_GE(lineStarts(d).size(), 6u);
    const auto end = static_cast<std::int32_t>(text.size());
    te_set_selection(d->self, 2, end, 0, 0);
    const TeMemHandle shape = te_new_rect_set(&pool, nullptr);
    // Shown once: the ends know their line pieces.
    te_build_hilite(d, shape);
    const TeMemHandle wide = shapeOf(&pool, {TeRect{0, 0, 2000, 2000}});
    te_set_areas(d->self, kTeNullHandle, wide, kTeNullHandle);
    te_dispose_rect_set(wide);
    te_build_hilite(d, shape);
    TeRect bounds{};
    te_rect_set_bounds(shape, &bounds);
    const TeRect last = caretRect(d, end);
    EXPECT_EQ(lineStarts(d).size(), 1u);
    EXPECT_EQ(bounds.bottom, last.bottom) << "one line";
    te_dispose_rect_set(shape);
}

} // namespace

namespace {

// How often each pixel was inverted, and how far right any inversion reached.
struct InversionGrid {
    static constexpr int kMargin = 40;
    static constexpr int kSize = 400;
    std::vector<int> flips = std::vector<int>(kSize * kSize, 0);
    int right = 0;

    void invert(TeMemHandle shape)
    {
        for (std::int32_t i = 0; i < te_rect_set_count(shape); ++i) {
            const TeRect r = te_rect_set_rect(shape, i);
            right = std::max(right, r.right);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    flips[(y + kMargin) * kSize + x + kMargin] ^= 1;
        }
    }
    int oddPixels() const { return static_cast<int>(std::count(flips.begin(), flips.end(), 1)); }
};

InversionGrid* gGrid = nullptr;
void invertOnGrid(TeDocument*, TeMemHandle shape) { gGrid->invert(shape); }

// The hilite is drawn by inversion and goes when the text redraws its own
// area: a drag over wrapped lines whose trailing blank hangs past the
// container's edge, then a click elsewhere, leaves no pixel inverted, and no
// inversion reaches past the container (where the text's redraw never comes).
TEST_F(TeSelectionTest, ADragOverHangingBlanksInvertsNothingPastTheContainer)
{
    std::string text;
    for (int p = 0; p < 6; ++p)
        text += "alpha beta gamma delta epsilon zeta eta theta\r";
    constexpr std::int32_t width = 114;
    TeDocument* d = editable(text, width);
    bool hangs = false;
    for (const DocMark& m : allMarks(d))
        hangs = hangs || m.rect.right > width;
    ASSERT_TRUE(hangs) << "a blank at a line's end lies past the container";
    te_set_hilite_state(d->self, 1, 1, 0);
    InversionGrid grid;
    gGrid = &grid;
    d->hooks.drawHilite = invertOnGrid;
    const TePoint press = pointOf(d, lineStarts(d)[2] + 3);
    track(d, kTeTrackPress, press);
    for (int y = press.v; y < press.v + 120; ++y)
        for (int x : {5, width - 2, width + 6, width / 2})
            track(d, kTeTrackDrag, TePoint{y, x});
    track(d, kTeTrackRelease, TePoint{press.v + 120, 20});
    EXPECT_LE(grid.right, width) << "the hilite reaches past the container";
    track(d, kTeTrackPress, TePoint{2, 3});
    track(d, kTeTrackRelease, TePoint{2, 3});
    EXPECT_EQ(grid.oddPixels(), 0) << "pixels left inverted after the click";
    gGrid = nullptr;

    // Any range from a line's start or end to another's, as a selection over
    // whole paragraphs or fields sets it, keeps inside the container too.
    std::vector<std::int32_t> ends;
    for (const std::int32_t start : lineStarts(d))
        for (const std::int32_t at : {start - 1, start, start + 1})
            if (at >= 0 && at <= d->textLength)
                ends.push_back(at);
    const TeMemHandle shape = te_new_rect_set(&pool, nullptr);
    std::vector<std::string> outside;
    for (const std::int32_t from : ends) {
        for (const std::int32_t to : ends) {
            if (to <= from)
                continue;
            te_set_selection(d->self, from, to, 0, 0);
            te_build_hilite(d, shape);
            TeRect bounds{};
            te_rect_set_bounds(shape, &bounds);
            if (bounds.left < 0 || bounds.right > width)
                outside.push_back(std::to_string(from) + " to " + std::to_string(to));
        }
    }
    te_dispose_rect_set(shape);
    EXPECT_TRUE(outside.empty()) << outside.size() << " ranges reach past the container, the first "
                                 << (outside.empty() ? std::string() : outside.front());
}

} // namespace
