// Tests of page containers: repetition, lookup by point and offset, fitting lines, exclusions, rescaling.
#include "TeTestEngine.h"

#include "TeContainers.h"
#include "TeRects.h"

#include <gtest/gtest.h>

namespace {

// Fixture that gives the tests their page geometry: pagedDocument builds a document with two
// stacked containers, and the tests ask the container functions for rectangles, indexes, line fits
// and blocked spans on it. Rectangles are written top, left, bottom, right and points vertical
// first, so expected values follow from a page 200 high and 100 wide plus the gap. The last test
// makes its own document because it needs an empty page area.
class TeContainersTest : public TeEngineTest {
protected:
    // Two containers of a 100 x 200 page: a header band and a body below it.
    TeDocument* pagedDocument(std::uint32_t repeat, std::int32_t gap)
    {
        TeDocument* d = documentWithText("text");
        TeRectSet page = te_new_rect_set(&pool, nullptr);
        // Record 0 holds the bounds and the containers start at record 1, so two containers take
        // three records.
        te_set_record_count(page, 3);
        auto* rects = static_cast<TeRect*>(te_record_pointer(page, 0, false));
        rects[1] = TeRect{0, 0, 20, 100};
        rects[2] = TeRect{20, 0, 200, 100};
        // Has to follow the two assignments above, since the bounds in record 0 are worked out
        // from them.
        te_recompute_bounds(page);
        te_set_areas(d->self, kTeNullHandle, page, kTeNullHandle);
        te_dispose_rect_set(page);
        TeLayoutInfo layout = d->layout;
        // Bit 1 repeats the page downward and bit 2 across; bit 4 keeps the last container from
        // being stretched, so the body still ends at 200.
        layout.flags = repeat | 4;
        layout.verticalGap = gap;
        layout.horizontalGap = gap;
        te_set_layout_info(d->self, &layout, false, 0);
        return d;
    }
};

bool sameRect(const TeRect& a, const TeRect& b)
{
    return te_rects_equal(&a, &b);
}

TEST_F(TeContainersTest, RepeatedPagesShiftContainersByPageAndGap)
{
    struct Row {
        const char* name;
        std::uint32_t repeat;
        std::int32_t index;
        TeRect want;
        std::int32_t wantBase;
    };
    // An index runs on through the repeated pages, two containers to a page. Index 5 is container
    // 1 two pages down, moved by 2 * (200 + 10) = 420 to 440..620; index 2 across is container 0
    // one page along, moved right by 100 + 10 = 110.
    const Row rows[] = {
        {"first page", 1, 1, {20, 0, 200, 100}, 1},
        {"container 1 two pages down", 1, 2 * 2 + 1, {20 + 2 * 210, 0, 200 + 2 * 210, 100}, 1},
        {"across", 2, 2, {0, 110, 20, 210}, 0},
        {"no repetition keeps the index", 0, 1, {20, 0, 200, 100}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = pagedDocument(r.repeat, 10);
        TeRect got{};
        te_container_rect(d, r.index, &got);
        EXPECT_TRUE(sameRect(got, r.want)) << got.top << "," << got.left << "," << got.bottom << "," << got.right;
        // Reduces the same running index to the container within its page: 5 gives 1, and 2 gives
        // 0.
        EXPECT_EQ(te_container_offset(d, r.index, nullptr), r.wantBase);
    }
}

TEST_F(TeContainersTest, ContainerAtAPoint)
{
    TeDocument* d = pagedDocument(1, 10);
    struct Row {
        const char* name;
        TePoint point;
        std::int32_t wantIndex;
        std::int32_t wantShift;
    };
    // Vertical 260 less one page step of 210 is 50, inside the body's 20..200. The index found is
    // the one within the page, 1 and not 3; the page shows only in the offset.
    const Row rows[] = {
        {"header of page 1", {5, 5}, 0, 0},
        {"body of page 2", {210 + 50, 5}, 1, 210},
        {"header of page 3", {420 + 5, 5}, 0, 420},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts at a value no row expects, so the check below proves that the call wrote the
        // index.
        std::int32_t index = -1;
        TePoint offset{};
        EXPECT_EQ(te_container_at(d, &r.point, &index, &offset), r.wantIndex);
        EXPECT_EQ(index, r.wantIndex);
        EXPECT_EQ(offset.v, r.wantShift);
    }
    TeRect first{};
    te_page_rect_at(d, 0, -1, &first);
    EXPECT_TRUE(sameRect(first, TeRect{0, 0, 20, 100}));
    te_page_rect_at(d, 2, 5, &first);
    EXPECT_EQ(first.left, 5) << "shifted right by the shift";
}

TEST_F(TeContainersTest, FittingALineAcrossTouchingContainers)
{
    TeDocument* d = pagedDocument(0, 0);
    struct Row {
        const char* name;
        TeRect line;
        std::int32_t start;
        bool want;
        std::int32_t wantContainer;
    };
    // The second line spans 10..30 and crosses the header's bottom at 20, but fits because the
    // body begins at exactly 20. The third ends at 220, past the body's bottom at 200, with no
    // container after it.
    const Row rows[] = {
        {"inside the first", {0, 0, 15, 0}, 0, true, 0},
        {"taller than the first: goes on into the touching next", {10, 0, 30, 0}, 0, true, 1},
        {"past the last", {190, 0, 220, 0}, 1, false, 1},
        {"no such container", {0, 0, 10, 0}, 5, false, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRect line = r.line;
        std::int32_t container = r.start;
        EXPECT_EQ(te_fit_line_in_containers(d->pageArea, &line, 16, &container, nullptr), r.want);
        // The rows leave left and right at 0; a successful fit fills in the container's edges.
        if (r.want) {
            EXPECT_EQ(line.left, 0);
            EXPECT_EQ(line.right, 100);
        }
    }
}

TEST_F(TeContainersTest, ExclusionsBlockSpansOfALine)
{
    TeDocument* d = pagedDocument(0, 0);
    TeRectSet exclusion = te_new_rect_set(&pool, nullptr);
    // Added with left edges 40, 62 and 0, so insertion order alone cannot satisfy the sorting
    // check below.
    for (const TeRect& r : {TeRect{0, 40, 50, 60}, TeRect{0, 62, 30, 70}, TeRect{0, 0, 40, 10}}) {
        te_add_rect_to_set(exclusion, &r);
    }
    te_set_areas(d->self, kTeNullHandle, kTeNullHandle, exclusion);
    te_dispose_rect_set(exclusion);
    TeRect line{10, 0, 22, 100};
    std::int32_t lowest = 0;
    std::vector<TeRect> spans;
    // The line at 10..22 meets all three rectangles. The gap of 2 between 60 and 62 closes,
    // leaving 0..10 and 40..70; the count of 2 leaves out the end marker, which stands at the
    // line's right edge plus one.
    EXPECT_EQ(te_exclusions_on_line(d, &line, 16, &lowest, -1, &spans), 2);
    EXPECT_EQ(lowest, 30) << "the nearest bottom among the exclusions met";
    EXPECT_EQ(line.left, 10) << "the narrow space left of the first exclusion is given up";
    // Stops the test on a wrong size, because the indexing below would read past a shorter vector.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].left, 0) << "sorted by left edge";
    EXPECT_EQ(spans[0].right, 10);
    EXPECT_EQ(spans[1].left, 40) << "the two close exclusions make one span";
    EXPECT_EQ(spans[1].right, 70);
    EXPECT_EQ(spans[2].left, 101) << "the end marker";
    TeRect below{300, 0, 310, 100};
    EXPECT_EQ(te_exclusions_on_line(d, &below, 16, &lowest, -1, &spans), 0);
    // A rectangle the range list anchors at the line's first character moves with that line.
    *static_cast<TeRangeKey*>(te_append_records(d->rangeList, 1, true)) = TeRangeKey{5, 2, 0};
    te_unlock_memory(d->rangeList);
    TeRect anchoredLine{10, 0, 22, 100};
    // Passing 5 matches the key appended above, where the earlier calls passed -1; the count drops
    // from 2 to 1.
    EXPECT_EQ(te_exclusions_on_line(d, &anchoredLine, 16, &lowest, 5, &spans), 1);
    EXPECT_EQ(spans[0].left, 40) << "the rectangle at the left no longer blocks the line";
}

TEST_F(TeContainersTest, RescalingScalesAreasAndParagraphLengths)
{
    TeDocument* d = pagedDocument(0, 0);
    TeParaFormat indented{};
    indented.leftIndent = 36;
    TeParaFormat mask{};
    mask.leftIndent = -1;
    const TeRange all{0, 4};
    te_set_para_format(d, &all, &indented, &mask, 0);
    // Copies the number now, since the record is read again after rescaling.
    const std::int16_t ascentBefore = te_char_format_record(d, 0)->ascent;
    const std::int32_t resolution = d->resolution;
    // Resolutions packed as documents keep them (horizontal << 16 | vertical).
    te_rescale_document(d, 96 << 16 | 96, 192 << 16 | 192, true);
    // Container 1 was 20, 0, 200, 100, and 192 / 96 doubles each edge.
    EXPECT_TRUE(sameRect(te_rect_set_rect(d->pageArea, 1), TeRect{40, 0, 400, 200}));
    EXPECT_EQ(te_para_format_at(d, 0)->leftIndent, 72);
    EXPECT_EQ(te_char_format_record(d, 0)->ascent, 2 * ascentBefore);
    EXPECT_EQ(d->resolution, resolution) << "the caller sets the new resolution";
    te_rescale_document(d, 0, 96 << 16 | 96, true);
    // Only the vertical halves differ here, 96 against 72.
    te_rescale_document(d, 96 << 16 | 96, 96 << 16 | 72, true);
    EXPECT_EQ(te_para_format_at(d, 0)->leftIndent, 72) << "equal horizontal halves or a zero resolution change nothing";
}


TEST_F(TeContainersTest, RepetitionOfAnEmptyPageDividesByNothing)
{
    // With no page area and no gaps the repeat step is 0, so finding a page by dividing by it must
    // be avoided.
    TeDocument* d = documentWithText("x");
    TeLayoutInfo layout = d->layout;
    layout.flags = 1 | 2 | 4;  // repeating, but the page area is empty and there are no gaps
    te_set_layout_info(d->self, &layout, false, 0);
    const TePoint far{5000, 5000};
    std::int32_t index = -1;
    // Starts nonzero so that the zeros expected below must come from the call.
    TePoint offset{1, 1};
    EXPECT_EQ(te_container_at(d, &far, &index, &offset), 0);
    EXPECT_EQ(offset.v, 0);
    EXPECT_EQ(offset.h, 0);
    TeRect rect{};
    te_container_rect(d, 7, &rect);
    EXPECT_TRUE(te_rect_is_empty(&rect));
}

} // namespace
