// Tests of the rectangle operations: overlap, containment, intersection and the rectangle spanned by two points.
#include "QSRectOperations.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks the rectangle operations on rectangles given as left, top, width and height. Far edges
// are exclusive for overlap, so rectangles that merely touch do not intersect, and an intersection
// without area shows as a width or height of zero or less. Coordinates and extents in results stop
// at the ends of the 32-bit range instead of wrapping. Most cases are table rows run by a loop
// that names the row on failure.
TEST(RectOperations, Intersects)
{
    struct Row {
        const char* name;
        QSRect a;
        QSRect b;
        bool want;
    };
    const Row rows[] = {
        {"overlapping", QSRect(0, 0, 10, 10), QSRect(5, 5, 10, 10), true},
        {"touching at the far edge", QSRect(0, 0, 10, 10), QSRect(10, 0, 10, 10), false},
        {"touching at the bottom", QSRect(0, 0, 10, 10), QSRect(0, 10, 10, 10), false},
        {"one inside the other", QSRect(0, 0, 10, 10), QSRect(2, 2, 2, 2), true},
        {"empty width inside the other", QSRect(0, 0, 10, 10), QSRect(2, 2, 0, 2), false},
        {"empty height inside the other", QSRect(2, 2, 2, 0), QSRect(0, 0, 10, 10), false},
        {"apart", QSRect(0, 0, 10, 10), QSRect(50, 50, 10, 10), false},
        {"huge extents do not overflow", QSRect(2147483600, 0, 2147483647, 10), QSRect(0, 0, 10, 10), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Checked in both orders, since overlap must not depend on which rectangle comes first.
        EXPECT_EQ(Intersects(r.a, r.b), r.want);
        EXPECT_EQ(Intersects(r.b, r.a), r.want);
    }
}

TEST(RectOperations, SetFromPoints)
{
    struct Row {
        const char* name;
        QSPoint a;
        QSPoint b;
        QSRect want;
    };
    // The first three rows span one rectangle from different corners: left is the smaller x, 1,
    // and width is 11 - 1 = 10, whichever point comes first.
    const Row rows[] = {
        {"a above left of b", QSPoint(1, 2), QSPoint(11, 22), QSRect(1, 2, 10, 20)},
        {"b left of a", QSPoint(11, 2), QSPoint(1, 22), QSRect(1, 2, 10, 20)},
        {"b above a", QSPoint(1, 22), QSPoint(11, 2), QSRect(1, 2, 10, 20)},
        {"the same point", QSPoint(5, 5), QSPoint(5, 5), QSRect(5, 5, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSRect rect;
        SetFromPoints(rect, r.a, r.b);
        EXPECT_EQ(rect, r.want);
    }
}

// Stored rectangles may hold any values: every edge and extent made from
// them stops at the ends of the 32-bit range, the same way in each operation.
TEST(RectOperations, ExtremeValuesStopAtTheEndsOfTheRange)
{
    const int most = INT32_MAX;
    const int least = INT32_MIN;
    struct Row {
        const char* name;
        QSRect got;
        QSRect want;
    };
    // An inset adds the margin to the left edge and takes it twice from the width: 10 - 2 * most
    // stops at least. For the rectangles far apart, the greater left edge is most and the smaller
    // right edge least + 1, so the width stops at least too. In the row before, the right edge
    // stops at most, which leaves a width of most - (most - 10) = 10.
    const Row rows[] = {
        {"an edge past the end",
         QSRect(QSRect(most - 5, 0, 10, 0).GetRight(), QSRect(0, least + 5, 0, -10).GetBottom(), 0, 0),
         QSRect(most, least, 0, 0)},
        {"inset by a margin larger than the rectangle", Inset(QSRect(0, 0, 10, 10), most, least),
         QSRect(most, least, least, most)},
        {"inset of a rectangle at the end of the range", Inset(QSRect(most - 1, least + 1, most, most), 5, -5),
         QSRect(most, least, most - 10, most)},
        {"intersection of rectangles reaching past the end",
         IntersectRects(QSRect(most - 10, 0, most, 10), QSRect(0, 0, most, 10)), QSRect(most - 10, 0, 10, 10)},
        {"intersection of rectangles far apart", IntersectRects(QSRect(least, least, 1, 1), QSRect(most, most, 1, 1)),
         QSRect(most, most, least, least)},
        {"the rectangle spanned by the ends of the range", [] {
             QSRect r;
             SetFromPoints(r, QSPoint(least, least), QSPoint(most, most));
             return r;
         }(), QSRect(least, least, most, most)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.got, r.want);
    }
}

TEST(RectOperations, ContainsAndIntersectRects)
{
    EXPECT_TRUE(Contains(QSRect(0, 0, 10, 10), QSRect(0, 0, 10, 10))) << "edges included";
    EXPECT_TRUE(Contains(QSRect(0, 0, 10, 10), QSRect(2, 2, 3, 3)));
    EXPECT_FALSE(Contains(QSRect(0, 0, 10, 10), QSRect(5, 5, 10, 10)));
    // The inner right edge is 2147483700, past the outer 2147483647. Wrapped to 32 bits it would
    // be -2147483596 and seem to lie inside.
    EXPECT_FALSE(Contains(QSRect(0, 0, 2147483647, 10), QSRect(2147483600, 0, 100, 10))) << "no wrap at 32 bits";
    EXPECT_EQ(IntersectRects(QSRect(0, 0, 10, 10), QSRect(5, 5, 10, 10)), QSRect(5, 5, 5, 5));
    EXPECT_LE(IntersectRects(QSRect(0, 0, 10, 10), QSRect(20, 0, 10, 10)).width, 0);
    // The margins count on both sides: 10 + 5 = 15 and 100 - 2 * 5 = 90 across, 20 + 10 = 30 and
    // 50 - 2 * 10 = 30 down.
    EXPECT_EQ(Inset(QSRect(10, 20, 100, 50), 5, 10), QSRect(15, 30, 90, 30));
}

} // namespace
