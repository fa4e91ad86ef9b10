// Tests of the toolbar control: where its items lie, which item a point hits, and where a dragged button would go.
#include "ToolBarCtrl.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using mfc::TBButton;
using mfc::TBInsertMark;

// Checks the toolbar's geometry and its button records against one fixed row of six items. SetUp
// fills the control with four buttons and two separators, and the tests then read item rectangles,
// hit-test points, and insert or delete records. The expected numbers all follow from that row, so
// a change to its widths or order changes them throughout.
TBButton Button(int command) { return {0, command, mfc::TBSTATE_ENABLED, mfc::TBSTYLE_BUTTON, 0, 0}; }
// Width 0 leaves the separator at the control's own 8 pixels, as item 2 shows by spanning 46 to
// 54; the 150 given for item 4 is used as it is.
TBButton Separator(int width = 0, int command = 0) { return {width, command, mfc::TBSTATE_ENABLED, mfc::TBSTYLE_SEP, 0, 0}; }

// Buttons 23 wide, a separator 8, a control's separator 150: A B | C [box] D.
class ToolBarCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctrl.AddButtons({Button(1), Button(2), Separator(), Button(3), Separator(150, 9), Button(4)});
        ctrl.GetWidget()->show();
    }
    mfc::ToolBarCtrl ctrl;
};

TEST_F(ToolBarCtrlTest, ItemsLieInARowOrWrapIntoRows)
{
    EXPECT_EQ(ctrl.GetItemRect(0), (gdi::Rect{0, 0, 23, 22}));
    EXPECT_EQ(ctrl.GetItemRect(2), (gdi::Rect{46, 0, 54, 22}));
    EXPECT_EQ(ctrl.GetItemRect(4), (gdi::Rect{77, 0, 227, 22}));
    // Four buttons of 23, the separator of 8 and the box of 150 make 250.
    EXPECT_EQ(ctrl.CalcSize(0), (gdi::Size{250, 22}));
    // Index 6 is one past the last item and gives an empty rectangle.
    EXPECT_EQ(ctrl.GetItemRect(6), gdi::Rect{});

    ctrl.SetWrapWidth(80);
    EXPECT_EQ(ctrl.GetItemRect(3), (gdi::Rect{54, 0, 77, 22}));
    // The first row ends at 77, within 80. The box is wider than the limit by itself, so it gets a
    // row of its own and pushes the last button to a third.
    EXPECT_EQ(ctrl.GetItemRect(4), (gdi::Rect{0, 22, 150, 44}));
    EXPECT_EQ(ctrl.GetItemRect(5), (gdi::Rect{0, 44, 23, 66}));

    ctrl.SetWrapWidth(0);
    ctrl.SetVertical(true);
    EXPECT_EQ(ctrl.GetItemRect(1), (gdi::Rect{0, 22, 23, 44}));
    // In a vertical bar the separator's 8 pixels count as height, 44 to 52, and it takes the full
    // button width.
    EXPECT_EQ(ctrl.GetItemRect(2), (gdi::Rect{0, 44, 23, 52}));
}

TEST_F(ToolBarCtrlTest, HitTestsAndInsertMarks)
{
    struct Row {
        const char* name;
        gdi::Point point;
        int hit;
        bool marked;
        TBInsertMark mark;
    };
    const Row rows[] = {
        {"left half of the first button", {3, 5}, 0, true, {0, false}},
        {"right half of the first button", {20, 5}, 0, true, {0, true}},
        {"left half of the separator", {48, 5}, 2, true, {2, false}},
        {"right half of the control's separator", {200, 21}, 4, true, {4, true}},
        {"last button", {249, 0}, 5, true, {5, true}},
        {"outside", {251, 5}, -1, false, {}},
        {"above", {5, -1}, -1, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ctrl.HitTest(r.point), r.hit);
        TBInsertMark mark;
        EXPECT_EQ(ctrl.InsertMarkHitTest(r.point, mark), r.marked);
        if (r.marked) {
            EXPECT_EQ(mark, r.mark);
        }
    }

    // Wrapped, the row under the point counts, and a point past a row's end marks after its last item.
    ctrl.SetWrapWidth(80);
    TBInsertMark mark;
    ASSERT_TRUE(ctrl.InsertMarkHitTest({140, 30}, mark));
    EXPECT_EQ(mark, (TBInsertMark{4, true}));
    // The first row ends at 77, so x 100 lies beyond item 3.
    ASSERT_TRUE(ctrl.InsertMarkHitTest({100, 5}, mark));
    EXPECT_EQ(mark, (TBInsertMark{3, true}));
}

TEST_F(ToolBarCtrlTest, InsertingAndDeletingRecords)
{
    // With six items, index 6 appends and index 7 is refused.
    EXPECT_FALSE(ctrl.InsertButton(7, Button(5)));
    EXPECT_TRUE(ctrl.InsertButton(6, Button(5)));
    EXPECT_TRUE(ctrl.InsertButton(0, Separator()));
    EXPECT_EQ(ctrl.GetButtonCount(), 8);
    TBButton record;
    ASSERT_TRUE(ctrl.GetButton(1, record));
    EXPECT_EQ(record.command, 1);
    EXPECT_EQ(ctrl.GetItemRect(1).left, 8);

    ctrl.SetInsertMark({7, true});
    EXPECT_TRUE(ctrl.DeleteButton(7));
    // Deleting the marked item clears the mark, so it cannot point past the end. Seven items
    // remain, which is why deleting index 7 again fails.
    EXPECT_EQ(ctrl.GetInsertMark().index, -1);
    EXPECT_FALSE(ctrl.DeleteButton(7));
    EXPECT_FALSE(ctrl.GetButton(-1, record));

    mfc::ToolBarCtrl empty;
    TBInsertMark mark;
    EXPECT_FALSE(empty.InsertMarkHitTest({1, 1}, mark));
    // An empty bar still measures one button.
    EXPECT_EQ(empty.CalcSize(0), (gdi::Size{23, 22}));
}

} // namespace
