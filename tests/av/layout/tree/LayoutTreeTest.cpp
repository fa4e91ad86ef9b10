// Tests of the layout tree: coordinate conversion, hit testing, drawing and printing through a container, and how children join, move and leave.
#include "LayoutTestSupport.h"
#include "QSEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace layouttest;

namespace {

// A root that mirrors the x axis into window coordinates, so a converted
// rectangle's far corner lies left of its corner.
class MirrorRoot : public Box {
public:
    MirrorRoot() : Box(nullptr, "mirror", QSRect(0, 0, 1000, 1000)) {}
    // The mapping is its own inverse, as 1000 - (1000 - x) is x, so both directions share one
    // formula.
    QSPoint ConvertToWindow(const QSPoint& p) const override { return QSPoint(1000 - p.x, p.y); }
    QSPoint ConvertFromWindow(const QSPoint& p) const override { return QSPoint(1000 - p.x, p.y); }
};

TEST(LayoutTree, RectanglesConvertThroughTheTree)
{
    struct Row {
        const char* name;
        // The scroll offset counts for the window and not for the document. It is taken off before
        // the zoom: 10 + 100 + 20 = 130, less 30 is 100, times two is 200. The document value is
        // 130 times two, 260.
        QSPoint scroll;
        std::int32_t zoom;
        QSRect local;
        QSRect window;
        QSRect document;
    };
    // A node at (100, 50) inside a page at (20, 30) of the root.
    const Row rows[] = {
        {"no scroll, zoom 100", QSPoint(), 100, QSRect(10, 10, 20, 20), QSRect(130, 90, 20, 20),
         QSRect(130, 90, 20, 20)},
        {"scrolled", QSPoint(30, 40), 100, QSRect(10, 10, 20, 20), QSRect(100, 50, 20, 20), QSRect(130, 90, 20, 20)},
        {"scrolled and zoomed", QSPoint(30, 40), 200, QSRect(10, 10, 20, 20), QSRect(200, 100, 40, 40),
         QSRect(260, 180, 40, 40)},
        {"negative extent turned round", QSPoint(), 100, QSRect(10, 10, -20, -5), QSRect(110, 85, 20, 5),
         QSRect(110, 85, 20, 5)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Root root(nullptr, r.scroll, r.zoom);
        // The boxes are made with new and not deleted here, because a container deletes its
        // children. The root on the stack therefore takes the whole tree with it.
        Box* page = new Box(&root, "page", QSRect(20, 30, 600, 800));
        Box* node = new Box(page, "node", QSRect(100, 50, 200, 100));
        EXPECT_EQ(node->RectToWindow(r.local), r.window);
        EXPECT_EQ(node->RectToDocument(r.local), r.document);
        const QSRect back = node->RectFromWindow(r.window);
        // A rectangle with a negative extent comes back turned round, not as it was given: (10,
        // 10, -20, -5) spans x from -10 to 10 and y from 5 to 10, which gives (-10, 5, 20, 5).
        const QSRect turned(std::min(r.local.left, r.local.left + r.local.width),
                            std::min(r.local.top, r.local.top + r.local.height), std::abs(r.local.width),
                            std::abs(r.local.height));
        EXPECT_EQ(back, turned);
    }
}

// Without a parent the walk ends at the node itself: its corner (100, 50) is added on the way out
// and taken off on the way in, with no scroll offset or zoom.
TEST(LayoutTree, ConversionsWithoutARootApplyTheOwnFrameOnly)
{
    Box node(nullptr, "alone", QSRect(100, 50, 20, 20));
    EXPECT_EQ(node.RectToWindow(QSRect(10, 10, 20, 20)), QSRect(110, 60, 20, 20));
    EXPECT_EQ(node.PointFromDocument(QSPoint(110, 60)), QSPoint(10, 10));
    EXPECT_EQ(node.GetWindowBounds(), QSRect(100, 50, 20, 20));
}

TEST(LayoutTree, MirroringConversionStillGivesAPositiveExtent)
{
    MirrorRoot root;
    Box* node = new Box(&root, "node", QSRect(100, 0, 50, 50));
    // The node's corner makes the x edges 110 and 130, which the mirror turns into 890 and 870.
    // The smaller one has to become the left edge, or the width would be -20.
    EXPECT_EQ(node->RectToWindow(QSRect(10, 10, 20, 20)), QSRect(870, 10, 20, 20));
}

TEST(LayoutTree, PointsConvertUpToAnAncestor)
{
    Root root(nullptr);
    Box* page = new Box(&root, "page", QSRect(20, 30, 600, 800));
    Box* column = new Box(page, "column", QSRect(100, 50, 200, 700));
    Box* field = new Box(column, "field", QSRect(5, 7, 100, 20));
    Box stranger(nullptr, "stranger", QSRect(1, 1, 1, 1));
    // The corners add up from the field to the ancestor, whose own corner is left out: (1, 1) +
    // (5, 7) is (6, 8) in the column, and adding the column's (100, 50) gives (106, 58) in the
    // page. Asked for itself, the field adds nothing.
    EXPECT_EQ(field->ConvertPointToAncestor(QSPoint(1, 1), column), QSPoint(6, 8));
    EXPECT_EQ(field->ConvertPointToAncestor(QSPoint(1, 1), page), QSPoint(106, 58));
    EXPECT_EQ(field->ConvertPointToAncestor(QSPoint(1, 1), field), QSPoint(1, 1));
    // Not on the way: up to and including the root's own corner.
    EXPECT_EQ(field->ConvertPointToAncestor(QSPoint(1, 1), &stranger), QSPoint(126, 88));
}

// Bounds include their left and top edges and exclude the right and bottom ones, so neighbours
// that touch do not both claim a point. Box a covers 10 to 29 on both axes.
TEST(LayoutTree, HitTestFindsTheTopmostNodeUnderAPoint)
{
    Box root(nullptr, "root", QSRect(0, 0, 100, 100));
    new Box(&root, "a", QSRect(10, 10, 20, 20));
    new Box(&root, "b over a", QSRect(20, 20, 20, 20));
    // The point (56, 56) becomes (6, 6) inside this group, which lies in the child at (5, 5). The
    // point (80, 80) becomes (30, 30), where the group has no child.
    Box* group = new Box(&root, "group", QSRect(50, 50, 40, 40));
    new Box(group, "in group", QSRect(5, 5, 10, 10));
    struct Row {
        const char* name;
        QSPoint point;
        const char* found;
    };
    const Row rows[] = {
        {"left and top edge belong to the child", QSPoint(10, 10), "a"},
        {"inside a", QSPoint(15, 15), "a"},
        {"overlap: the later child is on top", QSPoint(25, 25), "b over a"},
        {"right edge belongs to the next node", QSPoint(30, 12), "root"},
        {"bottom edge belongs to the next node", QSPoint(12, 30), "root"},
        {"a grandchild, asked in its parent's coordinates", QSPoint(56, 56), "in group"},
        {"a container without a child there answers itself", QSPoint(80, 80), "group"},
        {"outside the container's own bounds it still answers itself", QSPoint(500, -5), "root"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* found = dynamic_cast<Box*>(root.FindContainableAt(r.point));
        // Must stop the test here, as the next line reads through the pointer. It is null both
        // when nothing is found and when the node found is not a Box.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), r.found);
        // The search for the cursor goes through a method of its own and must find the same node,
        // or the cursor would belong to another node than the click.
        found = dynamic_cast<Box*>(root.FindContainableForCursorAt(r.point));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), r.found);
    }
}

// A leaf: the base hit test answers the node inside its bounds and none outside.
class Leaf : public QSAVContainable {
public:
    // Keeps the frame itself, because the base class stores none, and has no parent, so nothing
    // but its own bounds can decide the answers.
    explicit Leaf(const QSRect& frame) : QSAVContainable(nullptr), mFrame(frame) {}
    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}
    QSRect GetFrame() const override { return mFrame; }

private:
    QSRect mFrame;
};

TEST(LayoutTree, ALeafAnswersItselfInsideItsBoundsOnly)
{
    // Points are asked in the leaf's own coordinates, so the corner at (300, 300) plays no part.
    // With a size of 10 by 5 the last point inside is (9, 4).
    Leaf leaf(QSRect(300, 300, 10, 5));
    EXPECT_EQ(leaf.FindContainableAt(QSPoint(0, 0)), &leaf);
    EXPECT_EQ(leaf.FindContainableAt(QSPoint(9, 4)), &leaf);
    EXPECT_EQ(leaf.FindContainableAt(QSPoint(10, 4)), nullptr);
    EXPECT_EQ(leaf.FindContainableForCursorAt(QSPoint(-1, 0)), nullptr);
    EXPECT_EQ(leaf.GetCursorKind(QSMouseEvent(false, false, false, 0, 1, QSPoint(), 0)), 1);
}

// A derived class that wants a place in the layout has to store the frame and answer for it, as
// Leaf does above. In the base class a set frame is dropped, and the bounds, which follow from the
// frame, stay empty.
TEST(LayoutTree, BaseNodeKeepsNoFrame)
{
    class Bare : public QSAVContainable {
    public:
        Bare() : QSAVContainable(nullptr) {}
        void Draw(QSGraphics&, const QSRect&) override {}
        void Print(QSGraphics&) override {}
    } bare;
    bare.SetFrame(QSRect(1, 2, 3, 4));
    EXPECT_EQ(bare.GetFrame(), QSRect());
    EXPECT_EQ(bare.GetBounds(), QSRect());
}

TEST(LayoutTree, ContainerDrawsOnlyChildrenThatMeetTheUpdateRectangle)
{
    // Declared before the root, so it is destroyed after it. The boxes still write to the log
    // while the root deletes them.
    Log log;
    Root root(&log, QSPoint(0, 100));
    Box* page = new Box(&root, "page", QSRect(0, 0, 600, 800), &log);
    new Box(page, "top", QSRect(0, 0, 600, 100), &log);
    new Box(page, "middle", QSRect(0, 200, 600, 100), &log);
    new Box(page, "bottom", QSRect(0, 600, 600, 100), &log);
    QSGraphics graphics = MakeGraphics();
    // Building the tree may write to the log as well. Clearing it leaves just what the call under
    // test adds.
    log.clear();
    // Window rectangle (0, 100, 600, 150) is document (0, 200, 600, 150): only the middle box.
    page->Draw(graphics, QSRect(0, 100, 600, 150));
    // The page draws itself before its children, so they end up on top of it. The rectangle covers
    // 200 to 350 in the document. The middle box at 200 to 300 meets it, while the top one ends at
    // 100 and the bottom one starts at 600.
    EXPECT_EQ(log, (Log{"draw page", "draw middle"}));
}

TEST(LayoutTree, PrintingMovesTheOriginToEachChildAndBack)
{
    Log log;
    Box page(nullptr, "page", QSRect(0, 0, 600, 800), &log);
    new Box(&page, "header", QSRect(36, 20, 500, 40), &log);
    Box* body = new Box(&page, "body", QSRect(36, 100, 500, 600), &log);
    new Box(body, "column", QSRect(10, 5, 200, 500), &log);
    QSGraphics graphics = MakeGraphics();
    // An origin other than zero shows that printing starts from the one it is given and puts that
    // one back.
    graphics.SetOrigin(QSPoint(7, 9));
    log.clear();
    page.Print(graphics);
    // Each child's corner is taken off its parent's origin. The body gets (7 - 36, 9 - 100) =
    // (-29, -91), and its column takes off (10, 5) more. The body starts again from the page's
    // origin and not from the header's, so the origin is put back between siblings.
    EXPECT_EQ(log, (Log{"print page at (7,9)", "print header at (-29,-11)", "print body at (-29,-91)",
                        "print column at (-39,-96)"}));
    EXPECT_EQ(graphics.GetOrigin(), QSPoint(7, 9));
}

TEST(LayoutTree, SetUpGraphicsAddsEachFrameCornerOnTheWayUp)
{
    Root root(nullptr);
    Box* page = new Box(&root, "page", QSRect(20, 30, 600, 800));
    // A corner of (0, 0) in the middle of the chain adds nothing, but the walk must go on past it
    // to the page.
    Box* flush = new Box(page, "flush", QSRect(0, 0, 600, 800));
    Box* field = new Box(flush, "field", QSRect(5, 7, 100, 20));
    QSGraphics graphics = MakeGraphics();
    field->SetUpGraphics(graphics);
    // (5, 7) + (0, 0) + (20, 30). The corners are added here, whereas printing takes them off.
    EXPECT_EQ(graphics.GetOrigin(), QSPoint(25, 37));
}

TEST(LayoutTree, RequestsTravelUpWithTheFrameOffsetsAndTheFlag)
{
    Log log;
    Root root(&log);
    Box* page = new Box(&root, "page", QSRect(20, 30, 600, 800));
    Box* field = new Box(page, "field", QSRect(5, 7, 100, 20));
    log.clear();
    // The rectangle gains the field's corner and then the page's: (1, 2) + (5, 7) + (20, 30) =
    // (26, 39). Its size and the flag arrive unchanged.
    field->Invalidate(QSRect(1, 2, 3, 4), 6);
    field->InvalidateAll(0);
    field->ScrollIntoView(QSRect(0, 0, 10, 10));
    EXPECT_EQ(log, (Log{"invalidate (26,39,3,4) flag 6", "invalidate (25,37,100,20) flag 0", "scroll to (25,37,10,10)"}));

    // Without a root above it a request has nowhere to arrive. It must end quietly, as a node may
    // be used before it joins a tree.
    Box orphan(nullptr, "orphan", QSRect(5, 5, 5, 5), &log);
    log.clear();
    orphan.InvalidateAll(3);
    orphan.ScrollIntoView(QSRect(0, 0, 1, 1));
    EXPECT_TRUE(log.empty());
}

TEST(LayoutTree, MovingANodeRedrawsTheOldAndTheNewArea)
{
    Log log;
    Root root(&log);
    Box* field = new Box(&root, "field", QSRect(10, 10, 50, 20), &log);
    log.clear();
    field->SetFrameAndInvalidate(QSRect(10, 10, 50, 20));
    EXPECT_TRUE(log.empty()) << "the same frame changes nothing";
    // The order matters: the old area has to be reported before the frame is replaced, because
    // afterwards the node no longer knows where it was. The new area can be reported only once the
    // new frame is set.
    field->SetFrameAndInvalidate(QSRect(10, 40, 50, 30));
    EXPECT_EQ(log, (Log{"invalidate (10,10,50,20) flag 0", "set frame field", "frame changed field",
                        "invalidate (10,40,50,30) flag 0"}));
}

TEST(LayoutTree, ChildrenJoinMoveAndLeave)
{
    Log log;
    Root root(&log);
    Box* first = new Box(&root, "first", QSRect(0, 0, 10, 10), &log);
    // Made without a parent and joined by AddChild, so both ways into a container come up in this
    // test. From then on the root deletes it.
    Box* other = new Box(nullptr, "other", QSRect(0, 100, 10, 10), &log);
    root.AddChild(other);
    log.clear();

    root.AddChild(other);
    EXPECT_TRUE(log.empty()) << "adding the last child again changes nothing";
    EXPECT_EQ(root.GetChildList(), (std::vector<QSAVContainable*>{first, other}));

    // Adding a child that is not the last one moves it to the end of the list, which also puts it
    // on top for hit tests.
    root.AddChild(first);
    EXPECT_EQ(root.GetChildList(), (std::vector<QSAVContainable*>{other, first}));
    EXPECT_EQ(log, (Log{"invalidate (0,0,10,10) flag 0"})) << "only its old area, while still attached";

    Box stranger(nullptr, "stranger", QSRect(0, 0, 5, 5));
    log.clear();
    // A node that is no child is left alone. This one lives on the stack, so the root must not
    // take it over or delete it.
    root.RemoveChild(&stranger);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(root.GetChildList().size(), 2u);

    // Moving to another container leaves the first one.
    Box* page = new Box(&root, "page", QSRect(500, 0, 100, 100), &log);
    page->AddChild(other);
    EXPECT_EQ(other->GetParent(), page);
    // The list was other, first, page. A node has one parent at a time: left in both lists, it
    // would be deleted twice.
    EXPECT_EQ(root.GetChildList(), (std::vector<QSAVContainable*>{first, page}));
}

TEST(LayoutTree, DeletingAContainerDeletesItsChildrenFirstToLastAndRedrawsThem)
{
    Log log;
    Root root(&log);
    Box* page = new Box(&root, "page", QSRect(100, 0, 600, 800), &log);
    new Box(page, "a", QSRect(0, 0, 10, 10), &log);
    new Box(page, "b", QSRect(0, 20, 10, 10), &log);
    new Box(page, "c", QSRect(0, 40, 10, 10), &log);
    log.clear();
    // The children go while the page is still attached, so their areas can still be converted up
    // to the root: b at (0, 20) is reported at (100, 20). The page reports its own area last.
    delete page;
    EXPECT_EQ(log, (Log{"invalidate (100,0,10,10) flag 0", "delete a", "invalidate (100,20,10,10) flag 0", "delete b",
                        "invalidate (100,40,10,10) flag 0", "delete c", "invalidate (100,0,600,800) flag 0",
                        "delete page"}));
    // The page took itself out of the root's list when it was deleted, so the root does not delete
    // it a second time at the end of the test.
    EXPECT_TRUE(root.GetChildList().empty());
}

} // namespace
