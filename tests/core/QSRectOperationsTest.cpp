// Tests of the rectangle operations: overlap, containment, intersection and the rectangle spanned by two points.
#include "QSRectOperations.h"

#include <gtest/gtest.h>

namespace {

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

TEST(RectOperations, ContainsAndIntersectRects)
{
    EXPECT_TRUE(Contains(QSRect(0, 0, 10, 10), QSRect(0, 0, 10, 10))) << "edges included";
    EXPECT_TRUE(Contains(QSRect(0, 0, 10, 10), QSRect(2, 2, 3, 3)));
    EXPECT_FALSE(Contains(QSRect(0, 0, 10, 10), QSRect(5, 5, 10, 10)));
    EXPECT_FALSE(Contains(QSRect(0, 0, 2147483647, 10), QSRect(2147483600, 0, 100, 10))) << "no wrap at 32 bits";
    EXPECT_EQ(IntersectRects(QSRect(0, 0, 10, 10), QSRect(5, 5, 10, 10)), QSRect(5, 5, 5, 5));
    EXPECT_LE(IntersectRects(QSRect(0, 0, 10, 10), QSRect(20, 0, 10, 10)).width, 0);
    EXPECT_EQ(Inset(QSRect(10, 20, 100, 50), 5, 10), QSRect(15, 30, 90, 30));
}

} // namespace
