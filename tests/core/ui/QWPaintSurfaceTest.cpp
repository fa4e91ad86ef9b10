// Tests of paint surfaces: equality and conversions between surface and screen.
#include "QSPaintWindow.h"
#include "QWPaintSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks that paint surfaces compare by value, convert points between surface and screen, and pass
// invalidated rectangles to their window. The fake window has a fixed client area with its corner
// at (100, 50) and records each rectangle it is told to repaint. A surface may have a null window,
// in which case conversions return the point unchanged and invalidating does nothing.
class FakeWindow : public QSPaintWindow {
public:
    QSRect GetClientRectOnScreen() const override { return QSRect(100, 50, 640, 480); }
    void InvalidateClientRect(const QSRect& rect) override { invalidated.push_back(rect); }
    std::vector<QSRect> invalidated;
};

} // namespace

TEST(QWPaintSurface, Equality)
{
    FakeWindow window;
    QWPaintSurface a(&window, QSRect(0, 0, 10, 10), QSPoint(1, 2), 1.5);
    QWPaintSurface b(&window, QSRect(0, 0, 10, 10), QSPoint(1, 2), 1.5);
    EXPECT_TRUE(a.IsEqual(b));
    // Moving the origin by one pixel is enough to make two otherwise equal surfaces differ.
    b.SetOrigin(QSPoint(1, 3));
    EXPECT_FALSE(a.IsEqual(b));
    QWPaintSurface c(&window, QSRect(0, 0, 10, 10), QSPoint(1, 2), 2.0);
    EXPECT_FALSE(a.IsEqual(c)) << "scale differs";
    QWPaintSurface d(nullptr, QSRect(0, 0, 10, 10), QSPoint(1, 2), 1.5);
    EXPECT_FALSE(a.IsEqual(d)) << "window differs";
}

TEST(QWPaintSurface, ConversionsWithAndWithoutWindow)
{
    const QSPoint p(7, 9);
    QWPaintSurface detached(nullptr, QSRect(), QSPoint(), 1.0);
    EXPECT_FALSE(detached.HasWindow());
    EXPECT_EQ(detached.LocalToScreen(p), p);
    EXPECT_EQ(detached.ScreenToLocal(p), p);
    EXPECT_EQ(detached.LocalToScreenAlways(p), p);
    EXPECT_EQ(detached.ScreenToLocalAlways(p), p);
    // With no window to ask, the screen rectangle is the default one.
    EXPECT_EQ(detached.GetScreenRect(), QSRect());

    FakeWindow window;
    QWPaintSurface attached(&window, QSRect(), QSPoint(), 1.0);
    // The window's corner is added to the point: 100 + 7 = 107 and 50 + 9 = 59. Going back
    // subtracts it.
    EXPECT_EQ(attached.LocalToScreen(p), QSPoint(107, 59));
    EXPECT_EQ(attached.LocalToScreenAlways(p), QSPoint(107, 59));
    EXPECT_EQ(attached.ScreenToLocal(QSPoint(107, 59)), p);
    EXPECT_EQ(attached.ScreenToLocalAlways(QSPoint(107, 59)), p);
}

TEST(QWPaintSurface, InvalidateReachesTheWindowOnly)
{
    FakeWindow window;
    InvalidateWindowRect(QWPaintSurface(&window, QSRect(), QSPoint(), 1.0), QSRect(1, 2, 3, 4));
    InvalidateWindowRect(QWPaintSurface(nullptr, QSRect(), QSPoint(), 1.0), QSRect(5, 6, 7, 8));
    // Two calls were made but only the surface with a window leaves a record.
    ASSERT_EQ(window.invalidated.size(), 1u);
    EXPECT_EQ(window.invalidated[0], QSRect(1, 2, 3, 4));
}
