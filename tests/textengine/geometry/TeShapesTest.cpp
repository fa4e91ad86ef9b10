// Tests of rectangles, shapes and scaling.
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeScaling.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

// Found by argument lookup: TeRect lives in the global namespace.
static bool operator==(const TeRect& a, const TeRect& b)
{
    return te_rects_equal(&a, &b);
}

// GoogleTest finds this by argument lookup too, and a failed comparison then prints the edges in
// the order in which the tables write them.
static void PrintTo(const TeRect& r, std::ostream* os)
{
    *os << "{" << r.top << "," << r.left << "," << r.bottom << "," << r.right << "}";
}

namespace {

// Sets made through shape() are remembered and disposed of in TearDown, which then checks that the
// pool is back at its resting size. A set made in another way has to be disposed of by the test
// itself.
class TeShapesTest : public ::testing::Test {
protected:
    void SetUp() override { te_init_memory_pool(&pool, 0); }
    void TearDown() override
    {
        for (TeRectSet s : shapes) {
            te_dispose_rect_set(s);
        }
        // This has to stand after the disposals and before the pool is emptied. At this point more
        // bytes in use mean that some call kept memory it should have given back.
        EXPECT_EQ(pool.bytesInUse, 2048);
        te_dispose_all_memory(&pool);
    }

    // The rectangles are added one at a time, so touching or contained ones merge and the set can
    // hold fewer records than the list given.
    TeRectSet shape(const std::vector<TeRect>& rects)
    {
        TeRectSet s = te_new_rect_set(&pool, nullptr);
        for (const TeRect& r : rects) {
            te_add_rect_to_set(s, &r);
        }
        shapes.push_back(s);
        return s;
    }

    // Copies the rectangles out in stored order, so comparisons with the tables check the order of
    // the pieces as well.
    static std::vector<TeRect> records(TeRectSet s)
    {
        std::vector<TeRect> out;
        for (std::int32_t i = 0; i < te_rect_set_count(s); ++i) {
            out.push_back(te_rect_set_rect(s, i));
        }
        return out;
    }

    TeMemPool pool{};
    std::vector<TeRectSet> shapes;
};

TEST_F(TeShapesTest, IntersectionAndUnion)
{
    const TeRect a{0, 0, 10, 10};
    const TeRect b{5, 5, 15, 15};
    // Its top is the bottom of a, row 10. Bottom and right edges lie outside a rectangle, so the
    // two have no point in common.
    const TeRect touching{10, 0, 20, 10};
    TeRect out{};
    EXPECT_TRUE(te_sect_rect(&a, &b, &out));
    EXPECT_EQ(out, (TeRect{5, 5, 10, 10}));
    EXPECT_FALSE(te_sect_rect(&a, &touching, &out)) << "sharing an edge is not meeting";
    EXPECT_TRUE(te_sect_rect(nullptr, &b, &out)) << "a null rectangle is the whole plane";
    EXPECT_EQ(out, b);
    const TeRect zero{};
    // Top and bottom are both 3, so it has width but no height.
    const TeRect line{3, 3, 3, 9};
    te_union_rect(&zero, &b, &out);
    EXPECT_EQ(out, b);
    te_union_rect(&a, &line, &out);
    EXPECT_EQ(out, a) << "a flat rectangle adds nothing to a union";
    te_union_bounds(&a, &line, &out);
    EXPECT_EQ(out, (TeRect{0, 0, 10, 10}));
    const TeRect tall{0, 0, 30, 1};
    // The outermost edge on each side is taken: bottom 30 comes from the tall rectangle, right 10
    // from a.
    te_union_bounds(&a, &tall, &out);
    EXPECT_EQ(out, (TeRect{0, 0, 30, 10}));
    // Points are v first, then h. Column 0 is on the left edge and inside, while column 10 below
    // is the right edge and outside.
    const TePoint inside{9, 0};
    const TePoint onRight{5, 10};
    EXPECT_TRUE(te_point_in_rect(&inside, &a));
    EXPECT_FALSE(te_point_in_rect(&onRight, &a));
}

TEST_F(TeShapesTest, AddingRectanglesMergesWhereAnEdgeIsShared)
{
    struct Row {
        const char* name;
        std::vector<TeRect> added;
        std::vector<TeRect> want;
        TeRect wantBounds;
    };
    // Two rectangles become one where they share a full edge: rows 0 to 10 and 10 to 30 with sides
    // 0 and 20 give rows 0 to 30. Containment is checked one way only: a new rectangle inside a
    // record is dropped, but a record inside the new rectangle is kept beside it.
    const Row rows[] = {
        {"continues below with the same sides", {{0, 0, 10, 20}, {10, 0, 30, 20}}, {{0, 0, 30, 20}}, {0, 0, 30, 20}},
        {"continues to the right", {{0, 0, 10, 20}, {0, 20, 10, 25}}, {{0, 0, 10, 25}}, {0, 0, 10, 25}},
        {"contained", {{0, 0, 10, 20}, {2, 2, 5, 5}}, {{0, 0, 10, 20}}, {0, 0, 10, 20}},
        {"a record inside the new rectangle stays", {{2, 2, 5, 5}, {0, 0, 10, 20}}, {{2, 2, 5, 5}, {0, 0, 10, 20}},
         {0, 0, 10, 20}},
        {"apart", {{0, 0, 10, 20}, {50, 0, 60, 10}}, {{0, 0, 10, 20}, {50, 0, 60, 10}}, {0, 0, 60, 20}},
        {"empty rectangle ignored", {{0, 0, 10, 20}, {5, 5, 5, 9}}, {{0, 0, 10, 20}}, {0, 0, 10, 20}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRectSet s = shape(r.added);
        EXPECT_EQ(records(s), r.want);
        TeRect bounds{};
        te_rect_set_bounds(s, &bounds);
        EXPECT_EQ(bounds, r.wantBounds);
    }
}

TEST_F(TeShapesTest, SubtractingLeavesPiecesAroundTheCut)
{
    struct Row {
        const char* name;
        std::vector<TeRect> p;
        std::vector<TeRect> q;
        std::vector<TeRect> want;
    };
    // Pieces come out as the band above the cut, the parts left and right of it, then the band
    // below. In the last row the first cut leaves {0, 50, 50, 100} and {50, 0, 100, 100}, and the
    // second cut shortens the latter to {50, 0, 100, 50}.
    const Row rows[] = {
        {"a hole in the middle leaves four pieces",
         {{40, 40, 60, 60}},
         {{0, 0, 100, 100}},
         {{0, 0, 40, 100}, {40, 0, 60, 40}, {40, 60, 60, 100}, {60, 0, 100, 100}}},
        {"a band across the top", {{0, 0, 10, 100}}, {{0, 0, 100, 100}}, {{10, 0, 100, 100}}},
        {"covering everything leaves nothing", {{0, 0, 200, 200}}, {{0, 0, 100, 100}}, {}},
        {"apart: q is copied", {{500, 500, 600, 600}}, {{0, 0, 100, 100}}, {{0, 0, 100, 100}}},
        {"two cuts", {{0, 0, 50, 50}, {50, 50, 100, 100}}, {{0, 0, 100, 100}}, {{0, 50, 50, 100}, {50, 0, 100, 50}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRectSet out = shape({});
        // The first set is cut out of the second. The two shape() calls may run in either order,
        // which does not matter since each builds its own set.
        te_rect_set_subtract(shape(r.p), shape(r.q), out);
        EXPECT_EQ(te_rect_set_is_empty(out), r.want.empty());
        if (!r.want.empty()) {
            EXPECT_EQ(records(out), r.want);
        }
    }
}

TEST_F(TeShapesTest, ShapeFlagsDescribeHowContainersStand)
{
    struct Row {
        const char* name;
        std::vector<TeRect> containers;
        std::uint32_t want;
    };
    // Among these rows, 1 comes with two containers, 2 with different widths, 4 where the row
    // ranges overlap, 8 where the rectangles themselves overlap, and 0x10 where one begins on the
    // row where the other ends.
    const Row rows[] = {
        {"one container", {{0, 0, 10, 10}}, 0},
        {"stacked with a gap", {{0, 0, 10, 10}, {20, 0, 30, 10}}, 1},
        {"stacked touching", {{0, 0, 10, 10}, {10, 100, 30, 110}}, 1 | 0x10},
        {"side by side, different widths", {{0, 0, 100, 10}, {0, 20, 100, 50}}, 1 | 2 | 4},
        {"overlapping", {{0, 0, 100, 50}, {50, 20, 150, 70}}, 1 | 4 | 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRectSet s = shape({});
        // Record 0 holds the bounds, so there is one record more than containers and the copy
        // starts at record 1. Writing the records directly avoids the merging that adding them
        // would do.
        te_set_record_count(s, static_cast<std::int32_t>(r.containers.size() + 1));
        auto* rects = static_cast<TeRect*>(te_record_pointer(s, 0, false));
        std::copy(r.containers.begin(), r.containers.end(), rects + 1);
        // The bounds record was not filled in above and has to be worked out before the set is
        // asked for anything.
        te_recompute_bounds(s);
        EXPECT_EQ(te_rect_set_shape_flags(s), r.want);
    }
}

TEST_F(TeShapesTest, OffsetEqualityAndSection)
{
    TeRectSet a = shape({{0, 0, 10, 10}, {50, 50, 60, 60}});
    TeRectSet b = shape({{0, 0, 10, 10}, {50, 50, 60, 60}});
    EXPECT_TRUE(te_rect_sets_equal(a, b));
    // The horizontal distance comes first: 5 moves left and right, 7 moves top and bottom, so the
    // bounds {0, 0, 60, 60} become {7, 5, 67, 65}.
    te_offset_rect_set(a, 5, 7);
    EXPECT_FALSE(te_rect_sets_equal(a, b));
    TeRect bounds{};
    te_rect_set_bounds(a, &bounds);
    EXPECT_EQ(bounds, (TeRect{7, 5, 67, 65}));
    const TeRect probe{50, 50, 52, 52};
    TeRect out{};
    EXPECT_TRUE(te_rect_set_sect_rect(b, &probe, nullptr, &out));
    EXPECT_EQ(out, probe);
    // Moved by 100 both ways, the set and the probe have nothing in common.
    const TePoint away{100, 100};
    EXPECT_FALSE(te_rect_set_sect_rect(b, &probe, &away, &out));
    TeRectSet tooShort = shape({});
    // One record is too few for a set. Recomputing the bounds brings it back to two, the bounds
    // and an empty rectangle.
    te_set_record_count(tooShort, 1);
    te_recompute_bounds(tooShort);
    EXPECT_EQ(te_record_count(tooShort), 2);
    EXPECT_TRUE(te_rect_set_is_empty(tooShort));
}

// Rectangles of stored layouts may lie anywhere in 32 bits: moved or inset, their edges stop at the ends.
TEST(TeRects, ShiftAndInsetStopAtTheEndsOfTheRange)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Row {
        const char* name;
        TeRect rect;
        std::int32_t dh, dv;
        TeRect shifted, inset;
    };
    // Shifting adds dv to top and bottom and dh to left and right; insetting adds them to top and
    // left and takes them from bottom and right. With dh 5 and dv -5 the inset top goes from 10 to
    // 5 and the bottom from 30 to 35. Past the ends just the edge that would overflow stops, so an
    // inset rectangle can come out with its bottom above its top.
    const Row rows[] = {
        {"within the range", {10, 20, 30, 40}, 5, -5, {5, 25, 25, 45}, {5, 25, 35, 35}},
        {"past the largest edges", {kMax - 1, kMax - 1, kMax, kMax}, 20, 16, {kMax, kMax, kMax, kMax},
         {kMax, kMax, kMax - 16, kMax - 20}},
        {"past the smallest edges", {kMin, kMin, kMin + 1, kMin + 1}, -20, -16, {kMin, kMin, kMin, kMin},
         {kMin, kMin, kMin + 17, kMin + 21}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRect shifted = r.rect;
        te_shift_rect(&shifted, r.dh, r.dv);
        EXPECT_EQ(shifted, r.shifted);
        TeRect inset = r.rect;
        te_inset_rect(&inset, r.dh, r.dv);
        EXPECT_EQ(inset, r.inset);
    }
}

TEST(TeScaling, ValuesScaleAroundTheirOrigin)
{
    struct Row {
        const char* name;
        std::int32_t factor;
        std::int32_t origin;
        std::int32_t value;
        std::int32_t want;
    };
    const std::int32_t twice = te_make_scale_factor(2, 1);
    // The value less its origin is scaled and the origin added back: (100 - 10) * 2 + 10 = 190.
    // For -100 the origin counts as -10, giving -190. Negating a factor inverts it, and a zero in
    // either half leaves values as they are.
    const Row rows[] = {
        {"2/1 from 0", twice, 0, 100, 200},
        {"the inverse of 2/1", -twice, 0, 100, 50},
        {"a negative value takes the origin negated", twice, 10, -100, -190},
        {"around an origin", twice, 10, 100, 190},
        {"thirds round like MulDiv", te_make_scale_factor(1, 3), 0, 100, 33},
        {"no factor", 0, 10, 100, 100},
        {"zero denominator is no scaling", te_make_scale_factor(5, 0), 0, 100, 100},
        {"zero numerator is no scaling", te_make_scale_factor(0, 5), 0, 100, 100},
        {"inverse with a zero half is no scaling", -te_make_scale_factor(0, 3), 0, 100, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::int32_t value = r.value;
        te_scale_value(r.factor, r.origin, &value);
        EXPECT_EQ(value, r.want);
        // The table's values and results all fit in 16 bits, so the same rows serve the narrow
        // version.
        std::int16_t small = static_cast<std::int16_t>(r.value);
        te_scale_value16(r.factor, r.origin, &small);
        EXPECT_EQ(small, r.want);
    }
}

TEST(TeScaling, PointsAndRectangles)
{
    const TeScale scale{10, 20, te_make_scale_factor(2, 1)};
    TePoint point{30, 50};  // v around originY 20, h around originX 10
    te_scale_point(&scale, nullptr, &point);
    EXPECT_EQ(point.v, 40);
    EXPECT_EQ(point.h, 90);
    const TePoint offset{5, 5};
    TePoint shifted{30, 50};
    te_scale_point(&scale, &offset, &shifted);
    // The offset is taken off before scaling and put back scaled, 5 becoming 10. That gives 40
    // again, the same as without an offset.
    EXPECT_EQ(shifted.v, 2 * (25 - 20) + 20 + 10);
    EXPECT_EQ(shifted.h, 2 * (45 - 10) + 10 + 10);
    const TeScale plain{0, 0, te_make_scale_factor(3, 2)};
    TeRect rect{10, 20, 30, 40};
    te_scale_rect(&plain, nullptr, &rect);
    EXPECT_EQ(rect, (TeRect{15, 30, 45, 60}));
    TeRect copy{};
    const TeRect source{10, 20, 30, 40};
    // The offset of 5 at 3/2 is 7.5 and rounds up, so the edges land 8 past the plain result {15,
    // 30, 45, 60}.
    te_copy_scaled_rect(&plain, &source, &copy, &offset);
    EXPECT_EQ(copy, (TeRect{23, 38, 53, 68}));
    // One short of the scaled bottom 45 and right 60, so it is just inside. Pulling the edges in
    // by 2 leaves it outside.
    TePoint hit{44, 59};
    EXPECT_TRUE(te_point_in_scaled_rect(&hit, &source, nullptr, &plain));
    const TePoint inset{2, 2};
    EXPECT_FALSE(te_point_in_scaled_rect(&hit, &source, &inset, &plain));
}

} // namespace
