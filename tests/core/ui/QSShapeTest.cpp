// Tests of rectangle unions, shapes and the regions made from them.
#include "QSRegion.h"
#include "QSShape.h"
#include "Region.h"

#include <gtest/gtest.h>

#include <memory>

// Checks rectangle unions, how a shape collects rectangles, and the region it makes of them. With
// stacking on, which is the default, adding a rectangle below another stretches the earlier one
// down to the new top, and bounds and regions follow the stretched heights. Rectangles go in as
// position and size, but a region reports its bounds as edges.
TEST(QSShape, UnionAndBounds)
{
    EXPECT_EQ(UnionRects(QSRect(0, 0, 10, 10), QSRect(20, 5, 5, 30)), QSRect(0, 0, 25, 35));

    struct Row {
        const char* name;
        std::vector<QSRect> rects;
        QSRect want;
    };
    // An empty rectangle is dropped only while it comes first. Added later, one at (0, 0) still
    // pulls the top left corner there, so the 2 by 2 square at (10, 10) becomes 12 by 12.
    const Row rows[] = {
        {"no rectangles", {}, QSRect()},
        {"empty first is replaced by the second", {QSRect(5, 5, 0, 10), QSRect(10, 10, 2, 2)}, QSRect(10, 10, 2, 2)},
        {"empty added later still counts", {QSRect(10, 10, 2, 2), QSRect(0, 0, 0, 0)}, QSRect(0, 0, 12, 12)},
        {"disjoint", {QSRect(0, 0, 1, 1), QSRect(9, 9, 1, 1)}, QSRect(0, 0, 10, 10)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetBoundsOf(r.rects), r.want);
    }
}

TEST(QSShape, StackingClosesTheGapsBetweenLines)
{
    QSShape shape;
    shape.AddRect(QSRect(0, 0, 100, 12));
    shape.AddRect(QSRect(0, 15, 100, 12));
    shape.AddRect(QSRect(0, 30, 50, 12));
    ASSERT_EQ(shape.GetRects().size(), 3u);
    // The first height grows from 12 to 15 to meet the next top at 15. The last has no successor
    // and keeps 12, so the bounds end at 30 + 12 = 42.
    EXPECT_EQ(shape.GetRects()[0].height, 15);
    EXPECT_EQ(shape.GetRects()[1].height, 15);
    EXPECT_EQ(shape.GetRects()[2].height, 12);
    EXPECT_EQ(shape.GetBounds(), QSRect(0, 0, 100, 42));

    QSShape single;
    single.AddRect(QSRect(3, 4, 5, 6));
    EXPECT_EQ(single.GetRects()[0], QSRect(3, 4, 5, 6));
    EXPECT_EQ(single.GetBounds(), QSRect(3, 4, 5, 6));

    shape.Clear();
    EXPECT_TRUE(shape.GetRects().empty());
    EXPECT_EQ(shape.GetBounds(), QSRect());
}

TEST(QSShape, WithoutStackingKeepsHeights)
{
    QSShape shape;
    shape.SetStackRects(false);
    shape.AddRect(QSRect(0, 0, 100, 12));
    shape.AddRect(QSRect(0, 15, 100, 12));
    EXPECT_EQ(shape.GetRects()[0].height, 12);
    // The gap from 12 to 15 stays open, yet the bounds span it: 15 + 12 = 27.
    EXPECT_EQ(shape.GetBounds(), QSRect(0, 0, 100, 27));
}

TEST(QSRegion, AddAndSubtract)
{
    QSRegion region;
    EXPECT_FALSE(region.HasArea());
    region.SubtractRect(QSRect(0, 0, 5, 5));
    EXPECT_FALSE(region.HasArea());
    EXPECT_TRUE(region.GetPlatformRegion().IsEmpty());

    region.AddRect(QSRect(0, 0, 10, 10));
    region.AddRect(QSRect(20, 0, 10, 10));
    region.SubtractRect(QSRect(0, 0, 5, 10));
    const gdi::Region& r = region.GetPlatformRegion();
    EXPECT_FALSE(r.Contains({4, 4}));
    EXPECT_TRUE(r.Contains({5, 4}));
    EXPECT_FALSE(r.Contains({10, 4})) << "right edge excluded";
    EXPECT_TRUE(r.Contains({29, 9}));
    // Subtracting x 0 to 5 leaves 5 to 10 and 20 to 30, and the bounds reach across the hole
    // between them.
    EXPECT_EQ(r.Bounds(), (gdi::Rect{5, 0, 30, 10}));
}

TEST(QSRegion, ShapeMakesTheUnionOfItsRectangles)
{
    QSShape shape;
    shape.AddRect(QSRect(0, 0, 100, 12));
    shape.AddRect(QSRect(0, 15, 50, 12));
    const std::unique_ptr<QSRegion> region(shape.CreateRegion());
    EXPECT_TRUE(region->GetPlatformRegion().Contains({99, 14})) << "stacked first line reaches the second";
    // The second line is only 50 wide, so this point is outside the region though inside its
    // bounds.
    EXPECT_FALSE(region->GetPlatformRegion().Contains({60, 20}));
    EXPECT_EQ(region->GetPlatformRegion().Bounds(), (gdi::Rect{0, 0, 100, 27}));

    QSShape empty;
    const std::unique_ptr<QSRegion> none(empty.CreateRegion());
    EXPECT_FALSE(none->HasArea());
}
