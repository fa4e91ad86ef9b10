// Tests of the scroller at the root of an editing window: conversions, scrolling by kinds, clamping and scrolling a rectangle into view.
#include "GdiCanvas.h"
#include "LayoutTestSupport.h"
#include "QSAVScrollBarUpdater.h"
#include "QSAVScrollerContainer.h"
#include "QSColor.h"
#include "QSGraphics.h"
#include "QWGraphicsFactory.h"
#include "QWGraphicsImp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace layouttest;

namespace {

// Records what the scroller asks for and moves no pixels, so a test can tell a change of the
// scroll position from the request that goes with it.
class Updater : public QSAVScrollBarUpdater {
public:
    void UpdateScrollBars() override { ++updates; }
    void ScrollBy(const QSPoint& change) override { moves.push_back(change); }
    void WillScrollIntoView() override { ++hooks; }

    int updates = 0;
    int hooks = 0;
    std::vector<QSPoint> moves;
};

// A scroller with a frame and one content child of the given size.
struct Scroller {
    // The flag decides whether the scroller gets the updater or a null pointer. The content box is
    // made with the scroller as its parent, which owns it from then on.
    Scroller(const QSRect& frame, const QSSize& content, bool withUpdater = true)
        : root(withUpdater ? &updater : nullptr)
    {
        root.SetFrame(frame);
        page = new Box(&root, "content", QSRect(0, 0, content.width, content.height));
    }
    // Must stay declared before the scroller, which is built with its address and destroyed first.
    Updater updater;
    QSAVScrollerContainer root;
    Box* page;
};

TEST(ScrollerContainer, ScrollsByKinds)
{
    struct Row {
        const char* name;
        QSRect frame;
        QSSize content;
        QSPoint start;
        // As the rows show, 1 and 2 go a line forward and back, 3 and 4 a page forward and back, 5
        // to the start and 6 to the end. A 0 leaves the axis where it is.
        std::int32_t horizontal;
        std::int32_t vertical;
        QSPoint want;
    };
    // A line is 12 points and a page is the view less one line: 400 - 12 = 388. A view 10 high has
    // no room for that and moves by its full height. The end is content less view, 1000 - 400 =
    // 600, or 0 when the content is shorter. Results are clamped to this range: 5 - 12 gives 0,
    // and 500 + 388 = 888 gives 600. In the last row the view already ends at INT32_MAX, so one
    // more line must not overflow.
    const Row rows[] = {
        {"page down keeps one line", QSRect(0, 0, 300, 400), QSSize(600, 5000), QSPoint(), 0, 3, QSPoint(0, 388)},
        {"page of a frame no taller than a line", QSRect(0, 0, 300, 10), QSSize(600, 5000), QSPoint(), 0, 3,
         QSPoint(0, 10)},
        {"line up from 5 stops at 0", QSRect(0, 0, 300, 400), QSSize(600, 5000), QSPoint(0, 5), 0, 2, QSPoint(0, 0)},
        {"line forward on both axes", QSRect(0, 0, 300, 400), QSSize(600, 5000), QSPoint(), 1, 1, QSPoint(12, 12)},
        {"to the end", QSRect(0, 0, 300, 400), QSSize(300, 1000), QSPoint(), 0, 6, QSPoint(0, 600)},
        {"to the end of short content", QSRect(0, 0, 300, 400), QSSize(300, 200), QSPoint(), 0, 6, QSPoint()},
        {"to the start", QSRect(0, 0, 300, 400), QSSize(600, 5000), QSPoint(100, 700), 5, 5, QSPoint()},
        {"page back", QSRect(0, 0, 300, 400), QSSize(600, 5000), QSPoint(0, 1000), 0, 4, QSPoint(0, 612)},
        {"page forward past the end clamps", QSRect(0, 0, 300, 400), QSSize(300, 1000), QSPoint(0, 500), 0, 3,
         QSPoint(0, 600)},
        {"unknown kind leaves the axis", QSRect(0, 0, 300, 400), QSSize(600, 5000), QSPoint(40, 50), 9, 0,
         QSPoint(40, 50)},
        // The document container's frame stops at the end of the 32-bit range when its pages pass it.
        {"line forward at the end of content that reaches the end of the range", QSRect(0, 0, 300, 400),
         QSSize(600, INT32_MAX), QSPoint(0, INT32_MAX - 400), 0, 1, QSPoint(0, INT32_MAX - 400)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Scroller s(r.frame, r.content);
        s.root.ScrollTo(r.start);
        // Makes sure the start itself was not clamped, since the expected change is worked out
        // from it.
        ASSERT_EQ(s.root.GetScrollPosition(), r.start);
        // ScrollTo reports moves too, and just those of Scroll are to be counted.
        s.updater.moves.clear();
        const QSPoint change = s.root.Scroll(r.horizontal, r.vertical);
        EXPECT_EQ(s.root.GetScrollPosition(), r.want);
        EXPECT_EQ(change, QSPoint(r.want.x - r.start.x, r.want.y - r.start.y));
        // One move is reported even when nothing changes, as in the rows with short content or an
        // unknown kind, where it is (0, 0).
        ASSERT_EQ(s.updater.moves.size(), 1u);
        EXPECT_EQ(s.updater.moves.back(), change);
    }
}

// The content is larger than the view on both axes, so all three calls would have somewhere to go.
// With a null updater they must return without using it and leave the position at the start.
TEST(ScrollerContainer, NothingScrollsWithoutAnUpdater)
{
    Scroller s(QSRect(0, 0, 300, 400), QSSize(600, 5000), false);
    EXPECT_EQ(s.root.Scroll(1, 3), QSPoint());
    s.root.ScrollTo(QSPoint(0, 100));
    s.root.ScrollIntoView(QSRect(0, 3000, 10, 10));
    EXPECT_EQ(s.root.GetScrollPosition(), QSPoint());
}

TEST(ScrollerContainer, ClampingKeepsTheViewInsideTheContentWhateverTheFrameCorner)
{
    // The frame sits 20 points right and 30 down in the window; after the
    // clamp the visible content ends exactly with the content.
    Scroller s(QSRect(20, 30, 300, 400), QSSize(600, 1000));
    // Far past the end on both axes, so the clamp decides the position.
    s.root.ScrollTo(QSPoint(5000, 5000));
    const QSRect visible = s.root.GetVisibleContentRect();
    EXPECT_EQ(visible.left + visible.width, 600);
    EXPECT_EQ(visible.top + visible.height, 1000);
    // The result tells whether the clamp had to change anything. A second clamp finds the position
    // in range.
    EXPECT_FALSE(s.root.ClampScrollPosition());
}

TEST(ScrollerContainer, UpdateScrollBarsMovesThePixelsOnlyWhenTheClampChangedTheOffset)
{
    Scroller s(QSRect(0, 0, 300, 400), QSSize(300, 1000));
    // The last position there is for this content: 1000 - 400 = 600.
    s.root.ScrollTo(QSPoint(0, 600));
    s.updater.moves.clear();
    s.page->SetFrame(QSRect(0, 0, 300, 700));
    // Shrinking the content to 700 lowers the last position to 700 - 400 = 300. The clamp moves
    // the view from 600 to 300, and the pixels have to follow by -300.
    s.root.FrameChanged();
    ASSERT_EQ(s.updater.moves.size(), 1u);
    EXPECT_EQ(s.updater.moves[0], QSPoint(0, -300));
    // Now the position is in range, so no further move may be reported. Otherwise every update of
    // the scroll bars would shift the pixels again.
    s.root.UpdateScrollBars();
    EXPECT_EQ(s.updater.moves.size(), 1u);
}

TEST(ScrollerContainer, ConvertsBetweenContentAndWindow)
{
    struct Row {
        const char* name;
        QSRect frame;
        QSPoint scroll;
        std::int32_t zoom;
        QSPoint content;
        QSPoint window;
    };
    const Row rows[] = {
        {"scrolled, zoom 100", QSRect(0, 0, 300, 400), QSPoint(0, 300), 100, QSPoint(100, 500), QSPoint(100, 200)},
        {"frame corner added", QSRect(20, 30, 300, 400), QSPoint(0, 300), 100, QSPoint(100, 500),
         QSPoint(120, 230)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The content is large enough for the row's scroll position, so the clamp does not change
        // it.
        Scroller s(r.frame, QSSize(1000, 5000));
        s.root.ScrollTo(r.scroll);
        // The scroll position is taken off and the frame's corner added: 500 - 300 + 30 = 230 down
        // and 100 + 20 = 120 across.
        EXPECT_EQ(s.root.ConvertToWindow(r.content), r.window);
        EXPECT_EQ(s.root.ConvertFromWindow(r.window), r.content);
        const QSPoint document = s.root.ConvertToDocument(r.content);
        // Checks the round trip alone, so the pair has to be inverse to each other at a scrolled
        // position too.
        EXPECT_EQ(s.root.ConvertFromDocument(document), r.content);
    }
}

// A scroller whose zoom the test sets; nothing in the program changes it yet.
class ZoomedScroller : public QSAVScrollerContainer {
public:
    using QSAVScrollerContainer::QSAVScrollerContainer;
    using QSAVScrollerContainer::SetZoom;
};

// Whatever the scroll position and the zoom, every pixel of the update
// rectangle that no child draws on is the desk's, and nothing outside it.
TEST(ScrollerContainer, WhatNoChildCoversIsDeskAtAnyScrollAndZoom)
{
    struct Row {
        const char* name;
        std::int32_t zoom;
        QSPoint scroll;
        QSRect update;
    };
    const Row rows[] = {
        {"at the start", 100, QSPoint(), QSRect(0, 0, 300, 200)},
        {"scrolled down and across", 100, QSPoint(37, 410), QSRect(0, 0, 300, 200)},
        {"zoomed in, part of the window", 150, QSPoint(120, 700), QSRect(40, 30, 200, 120)},
        {"zoomed out", 50, QSPoint(0, 95), QSRect(10, 0, 290, 200)},
    };
    QWGraphicsFactory factory;
    const QSColor desk = QSColor::GetSystemAppWorkspace();
    // Turns 16-bit colour parts into the 8-bit ones of the canvas: 65535 / 257 = 255.
    const gdi::ColorRef deskRef = gdi::Rgb(desk.GetRed() / 257, desk.GetGreen() / 257, desk.GetBlue() / 257);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Updater updater;
        ZoomedScroller root(&updater);
        root.SetFrame(QSRect(0, 0, 300, 200));
        new Box(&root, "content", QSRect(0, 0, 2000, 4000));
        root.SetZoom(r.zoom);
        root.ScrollTo(r.scroll);
        testsupport::GdiCanvas canvas(300, 200);
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*canvas.dc));
        root.Draw(graphics, r.update);
        int desked = 0;
        int touched = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                // The update rectangle is in window pixels, just as the canvas is, so the two
                // compare directly at any zoom. Its right and bottom edges are excluded.
                const bool inside = x >= r.update.left && x < r.update.left + r.update.width && y >= r.update.top &&
                                    y < r.update.top + r.update.height;
                desked += inside && canvas.At(x, y) == deskRef;
                touched += !inside && canvas.Inked(x, y);
            }
        // The content box leaves no marks of its own, so the whole rectangle must show the desk:
        // 200 * 120 = 24000 pixels in the third row.
        EXPECT_EQ(desked, r.update.width * r.update.height);
        EXPECT_EQ(touched, 0);
    }
}

TEST(ScrollerContainer, HitTestsAtTheScrolledPoint)
{
    Scroller s(QSRect(0, 0, 300, 400), QSSize(300, 2000));
    Box* low = new Box(s.page, "low", QSRect(0, 900, 300, 100));
    s.root.ScrollTo(QSPoint(0, 850));
    // Window height 60 is content height 60 + 850 = 910, inside the box that starts at 900. Height
    // 10 is 860, still above it, so the content box answers.
    EXPECT_EQ(s.root.FindContainableAt(QSPoint(10, 60)), low);
    EXPECT_EQ(s.root.FindContainableAt(QSPoint(10, 10)), s.page);
}

TEST(ScrollerContainer, ScrollsARectangleIntoView)
{
    struct Row {
        const char* name;
        QSPoint start;
        QSRect covered;
        QSRect target;
        QSPoint want;
        // Whether the updater is warned before the view moves. A rectangle that already stands
        // well must not set it off.
        bool hook;
    };
    // The view is 300 x 400 over content 300 x 5000.
    const Row rows[] = {
        {"visible and clear stays", QSPoint(0, 1000), QSRect(), QSRect(0, 1100, 50, 20), QSPoint(0, 1000), false},
        {"below ends an inch above the bottom", QSPoint(0, 1000), QSRect(), QSRect(0, 2000, 50, 20),
         QSPoint(0, 2000 + 20 + 72 - 400), true},
        {"above starts an inch below the top", QSPoint(0, 1000), QSRect(), QSRect(0, 500, 50, 20),
         QSPoint(0, 500 - 72), true},
        {"under the covered area moves to the taller free part", QSPoint(0, 1000), QSRect(0, 0, 300, 150),
         QSRect(0, 1100, 50, 20), QSPoint(0, 1100 - 72 - 150), true},
        {"covered area elsewhere leaves it", QSPoint(0, 1000), QSRect(0, 300, 300, 100), QSRect(0, 1100, 50, 20),
         QSPoint(0, 1000), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Scroller s(QSRect(0, 0, 300, 400), QSSize(300, 5000));
        s.root.ScrollTo(r.start);
        s.root.SetScrollIntoViewMargins(r.covered);
        s.root.ScrollIntoView(r.target);
        EXPECT_EQ(s.root.GetScrollPosition(), r.want);
        // The count includes the ScrollTo above, so plain scrolling does not call the hook.
        EXPECT_EQ(s.updater.hooks, r.hook ? 1 : 0);
    }
}

} // namespace
