// Tests of toolbar windows: where dropped buttons land, separators around a button's own place, drags between toolbars, combo boxes.
#include "QWToolbarButtonDrop.h"
#include "QWToolbarComboBox.h"
#include "ToolbarTestSupport.h"

#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace toolbartest;

namespace {

// A toolbar's buttons written as letters: A to D are buttons, '|' a
// separator, '_' the placeholder of an empty toolbar.
QWToolbarButton Letter(char c)
{
    if (c == '|')
        return QWToolbarButton::Separator();
    if (c == '_')
        return QWToolbarButton({}, -1, -1, QWToolbarButton::kButton);
    // The character code is the command id and the distance from A the image, so 'B' gives command
    // 66 and image 1. LetterOf turns the id back into the letter.
    return QWToolbarButton("X", c, c - 'A', QWToolbarButton::kButton);
}

// Command 0 stands for a separator and -1 for the placeholder, so neither may be used for a
// letter.
char LetterOf(const QWToolbarButton& button)
{
    return button.commandId == 0 ? '|' : button.commandId == -1 ? '_' : static_cast<char>(button.commandId);
}

// A button list in a plain vector, so that DropButtonInto can run without a window or a manager.
// Inserting accepts the count itself as index, which appends, while deleting needs an index below
// it. Other indexes return false and change nothing, and reading with a bad index throws.
class ButtonVector : public QWToolbarButtonList {
public:
    explicit ButtonVector(const std::string& letters)
    {
        for (char c : letters)
            mButtons.push_back(Letter(c));
    }
    int GetButtonCount() const override { return static_cast<int>(mButtons.size()); }
    QWToolbarButton GetButtonAt(int index) const override { return mButtons.at(static_cast<std::size_t>(index)); }
    bool InsertButtonAt(int index, const QWToolbarButton& button) override
    {
        if (index < 0 || index > GetButtonCount())
            return false;
        mButtons.insert(mButtons.begin() + index, button);
        return true;
    }
    bool DeleteButtonAt(int index) override
    {
        if (index < 0 || index >= GetButtonCount())
            return false;
        mButtons.erase(mButtons.begin() + index);
        return true;
    }
    std::string Letters() const
    {
        std::string letters;
        for (const QWToolbarButton& button : mButtons)
            letters += LetterOf(button);
        return letters;
    }

private:
    std::vector<QWToolbarButton> mButtons;
};

// A drop either moves the button or edits the separator beside it. Dropped back on its own place,
// the button gains a separator on one side unless one is there already; moved by one place across
// a separator, it removes that separator.
TEST(DropButtonInto, InsertIndexAndSeparatorRule)
{
    struct Row {
        const char* name;
        std::string before;  // the toolbar before the drag
        int dragIndex;       // -1: the button comes from elsewhere
        mfc::TBInsertMark mark;
        char dropped;
        std::string want;
    };
    // Marks count places as they were before the drag. For A dragged from "ABC" to the right half
    // of index 2, that works out as place 3, less one because A has left from further forward, so
    // it goes to place 2 of "BC" and gives "BCA".
    const Row rows[] = {
        {"right half of its own place puts a separator before it", "ABC", 1, {1, true}, 'B', "A|BC"},
        {"left half of its own place puts a separator after it", "ABC", 1, {1, false}, 'B', "AB|C"},
        {"no second separator before it", "A|BC", 2, {2, true}, 'B', "A|BC"},
        {"no second separator after it", "AB|C", 1, {1, false}, 'B', "AB|C"},
        {"one place left over the separator removes it", "A|BC", 2, {1, false}, 'B', "ABC"},
        {"one place right over the separator removes it", "AB|C", 1, {2, true}, 'B', "ABC"},
        {"right half of the button before: separator after it", "ABC", 1, {0, true}, 'B', "AB|C"},
        {"to the start", "ABC", 2, {0, false}, 'C', "CAB"},
        {"to the end", "ABC", 0, {2, true}, 'A', "BCA"},
        {"no mark: back where it was", "ABC", 1, {-1, false}, 'B', "ABC"},
        {"from elsewhere, right half", "AB", -1, {0, true}, 'D', "ADB"},
        {"from elsewhere, left half", "AB", -1, {1, false}, 'D', "ADB"},
        {"from elsewhere without a mark: at the end", "AB", -1, {-1, false}, 'D', "ABD"},
        {"the placeholder makes way", "_", -1, {0, true}, 'D', "D"},
        {"beyond the count nothing is inserted", "AB", -1, {5, true}, 'D', "AB"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ButtonVector list(r.before);
        // The source lets go of the dragged button first, as the manager has it do.
        if (r.dragIndex >= 0) {
            list.DeleteButtonAt(r.dragIndex);
            // Once no real button is left the placeholder stands in, so a toolbar still has an
            // item to show and to drop on.
            if (!HasRealButtons(list))
                list.InsertButtonAt(list.GetButtonCount(), Letter('_'));
        }
        // The old index is passed although the button is already out of the list, because the mark
        // still counts with it in place.
        DropButtonInto(list, r.mark, r.dragIndex, Letter(r.dropped));
        EXPECT_EQ(list.Letters(), r.want);
    }
}

using QWToolbarTest = ToolbarTest;

// Looks for the child widget two pixels inside the item's rectangle. The result is null if
// something other than a tool button lies there, such as a combo box.
QToolButton* ToolButtonAt(QWToolbar& toolbar, int index)
{
    const gdi::Rect r = toolbar.GetCtrl().GetItemRect(index);
    return qobject_cast<QToolButton*>(toolbar.GetCtrl().GetWidget()->childAt(r.left + 2, r.top + 2));
}

// A double click ends with the button released, as the mouse does.
void DoubleClick(QToolButton* button)
{
    QTest::mouseDClick(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// Sends the event straight to the given widget, whatever lies under the screen point, as a pressed
// widget goes on receiving the mouse during a drag. The local position can therefore lie outside
// the widget.
void SendMouse(QWidget& widget, QEvent::Type type, const gdi::Point& screen, Qt::MouseButtons buttons)
{
    const QPoint global(screen.x, screen.y);
    QMouseEvent event(type, widget.mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(QWToolbarTest, AnEmptyToolbarShowsThePlaceholderUntilAButtonIsDropped)
{
    QWToolbar* empty = manager->AddToolbar("Empty", {}, true, false, true);
    ASSERT_NE(empty, nullptr);
    Settle();
    // The placeholder appears in GetButtons like any button, so HasRealButtons is what tells an
    // empty toolbar from a filled one.
    EXPECT_EQ(Commands(empty->GetButtons()), std::vector<std::int32_t>{-1});
    EXPECT_FALSE(empty->HasRealButtons());

    const gdi::Point there = ScreenPointOf(*empty, 0, true);
    // The null source means that no toolbar loses the button, since it comes from the catalogue.
    manager->BeginDrag(nullptr, manager->GetCatalogue().at(3));  // Cut
    // The mark is set before the drop, in the order in which a mouse move and a release arrive.
    manager->UpdateInsertMarks(there);
    manager->DropAt(there, true);
    EXPECT_EQ(Commands(empty->GetButtons()), std::vector<std::int32_t>{kCut});
    EXPECT_FALSE(manager->IsDragging());
}

TEST_F(QWToolbarTest, AButtonDraggedOutOverNoToolbarIsRemoved)
{
    QWToolbar* mine = manager->AddToolbar("Mine", {kCut}, true, false, true);
    ASSERT_NE(mine, nullptr);
    Settle();
    const std::size_t toolbars = manager->GetToolbars().size();
    // The point is in the toolbar's own coordinates and falls on its first button.
    ASSERT_TRUE(mine->BeginButtonDrag({2, 2}));
    // A button that came from a toolbar is discarded here. No new toolbar is made for it, which
    // the unchanged count confirms.
    manager->DropAt({700, 500}, false);
    // The last real button gone, the placeholder shows.
    EXPECT_EQ(Commands(mine->GetButtons()), std::vector<std::int32_t>{-1});
    EXPECT_EQ(manager->GetToolbars().size(), toolbars);

    QWToolbar& standard = Toolbar(40000);
    ASSERT_TRUE(standard.BeginButtonDrag({2, 2}));
    manager->DropAt({700, 500}, false);
    // New was the first button, so Open moves up to the front.
    EXPECT_EQ(standard.GetButtons().front().commandId, kOpen);
    // The index -1 means that no button of this toolbar is being dragged. It has to be reset after
    // the drop.
    EXPECT_EQ(standard.GetDragIndex(), -1);
}

TEST_F(QWToolbarTest, ACatalogueButtonDroppedOnNoToolbarMakesAFloatingOne)
{
    manager->BeginDrag(nullptr, manager->GetCatalogue().at(7));  // Bold
    // Unlike a button dragged out of a toolbar, one from the catalogue gets a new toolbar when it
    // is dropped over none.
    manager->DropAt({420, 380}, true);
    Settle();
    ASSERT_EQ(manager->GetToolbars().size(), 5u);
    // A new toolbar goes to the end of the list.
    const QWToolbar& made = *manager->GetToolbars().back();
    EXPECT_EQ(made.GetName(), "New Toolbar");
    EXPECT_EQ(made.GetId(), 40004);
    EXPECT_TRUE(made.IsUserDefined());
    EXPECT_TRUE(made.IsVisible());
    ASSERT_TRUE(made.IsFloating());
    // The drop point, in screen coordinates, becomes the position of the floating frame.
    EXPECT_EQ(made.GetBar().GetFloatingFrame()->pos(), QPoint(420, 380));
    EXPECT_EQ(Commands(made.GetButtons()), std::vector<std::int32_t>{kBold});
}

TEST_F(QWToolbarTest, PressingAButtonRunsItsCommandWithoutAltOutsideCustomizing)
{
    QWToolbar& standard = Toolbar(40000);
    QToolButton* button = ToolButtonAt(standard, 0);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(commands, std::vector<int>{kNew});
    EXPECT_FALSE(manager->IsDragging());

    // The click before left kNew in the list, which would hide whether the press with Alt runs a
    // command.
    commands.clear();
    // With Alt held, the press starts a drag even outside customizing, and the button's command
    // must not run.
    QTest::mousePress(button, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(manager->IsDragging());
    EXPECT_TRUE(commands.empty());
    QWidget* area = standard.GetCtrl().GetWidget();
    // The toolbar's widget, not the pressed button, takes the release that ends the drag.
    QTest::mouseRelease(area, Qt::LeftButton, Qt::AltModifier, area->mapFromGlobal(QPoint(5, 5)));
    EXPECT_FALSE(manager->IsDragging());
}

TEST_F(QWToolbarTest, DraggingAButtonToAnotherToolbarWithTheMouse)
{
    manager->ShowToolbar(40002, true);  // Edit: Cut, Copy, Paste, Toggle
    Settle();
    QWToolbar& standard = Toolbar(40000);
    QWToolbar& edit = Toolbar(40002);
    // While customizing, a plain press without Alt is enough to start a drag.
    manager->SetCustomizing(true);
    QTest::mousePress(ToolButtonAt(standard, 1), Qt::LeftButton);  // Open
    ASSERT_TRUE(manager->IsDragging());

    // The move and the release go to the toolbar where the drag began, although the pointer is
    // over Edit. The target is therefore a screen point, mapped into the source widget.
    QWidget& source = *standard.GetCtrl().GetWidget();
    const gdi::Point target = ScreenPointOf(edit, 1, true);  // right half of Copy
    SendMouse(source, QEvent::MouseMove, target, Qt::LeftButton);
    EXPECT_EQ(edit.GetInsertMark(), (mfc::TBInsertMark{1, true}));
    QTest::mouseRelease(&source, Qt::LeftButton, {}, source.mapFromGlobal(QPoint(target.x, target.y)));
    manager->SetCustomizing(false);

    // The mark at the right half of index 1 means the place after Copy. Open lands at index 2, and
    // the two commands behind it move up by one.
    EXPECT_EQ(Commands(edit.GetButtons()), (std::vector<std::int32_t>{kCut, kCopy, kOpen, 57637, 172}));
    // Open has left index 1, so Save closes the gap.
    EXPECT_EQ(standard.GetButtons().at(1).commandId, kSave);
    // The mark is cleared after the drop; an index of -1 means none.
    EXPECT_EQ(edit.GetInsertMark().index, -1);
    EXPECT_FALSE(manager->IsDragging());
}

TEST_F(QWToolbarTest, DoubleClickFloatsAndDocksExceptWhileCustomizing)
{
    QWToolbar& standard = Toolbar(40000);
    manager->SetCustomizing(true);
    // While customizing, a press on a button begins a drag, so a double click must not float the
    // toolbar as well.
    DoubleClick(ToolButtonAt(standard, 0));
    EXPECT_FALSE(standard.IsFloating());
    manager->SetCustomizing(false);
    DoubleClick(ToolButtonAt(standard, 0));
    EXPECT_TRUE(standard.IsFloating());
    EXPECT_TRUE(standard.GetBar().GetFloatingFrame()->isVisible());
    standard.GetBar().ToggleDocking();
    EXPECT_FALSE(standard.IsFloating());
    // Docking has to bring the bar's own window back into view, not just end the floating state.
    EXPECT_TRUE(standard.GetBar().GetBarWindow()->isVisible());
}

TEST_F(QWToolbarTest, ControlsFollowTheirButtons)
{
    QWToolbar& format = Toolbar(40003);  // the element box is button 3
    manager->ShowToolbar(40003, true);
    format.GetBar().Float({100, 300});
    Settle();
    auto& box = dynamic_cast<QWToolbarComboBox&>(*format.GetControls().at(0));
    // Compares the box with the rectangle of its button and returns that rectangle, so that the
    // caller can check where the item has moved to.
    auto centredOnItsButton = [&](int index) {
        const gdi::Rect item = format.GetCtrl().GetItemRect(index);
        const QRect combo = box.GetComboBox().geometry();
        EXPECT_EQ(box.GetButtonIndex(), index);
        EXPECT_EQ(combo.left(), item.left);
        EXPECT_EQ(combo.width(), 150);
        // The item's bottom lies one past its last pixel, hence the -1: an item from 0 to 22 has
        // its middle at 21 / 2 = 10. One pixel of difference is allowed for rounding.
        EXPECT_LE(std::abs(combo.center().y() - (item.top + item.bottom - 1) / 2), 1);
        return item;
    };
    centredOnItsButton(3);
    // Removing a button in front shifts the box from index 3 to 2, and putting one back returns it
    // to 3. The control must follow both times.
    ASSERT_TRUE(format.DeleteButtonAt(0));
    centredOnItsButton(2);
    ASSERT_TRUE(format.InsertButtonAt(0, manager->GetCatalogue().at(0)));
    centredOnItsButton(3);

    // Wrapped onto rows, the box is still on its own place.
    format.GetCtrl().SetWrapWidth(100);
    const gdi::Rect wrapped = centredOnItsButton(3);
    // A top above zero proves that wrapping moved the box off the first row. Otherwise the check
    // before it would say nothing about wrapping.
    EXPECT_GT(wrapped.top, 0);

    // Deleting the box's own button deletes the box.
    ASSERT_TRUE(format.DeleteButtonAt(3));
    EXPECT_TRUE(format.GetControls().empty());
}

TEST_F(QWToolbarTest, TheElementBoxIsDisabledWhileCustomizingAndCanBeDragged)
{
    QWToolbar& standard = Toolbar(40000);
    auto& box = dynamic_cast<QWToolbarComboBox&>(*standard.GetControls().at(0));
    manager->SetCustomizing(true);
    EXPECT_FALSE(box.GetComboBox().isEnabled());
    // A press on the disabled box reaches the toolbar, which drags the box's button.
    const gdi::Rect item = standard.GetCtrl().GetItemRect(box.GetButtonIndex());
    QTest::mousePress(standard.GetCtrl().GetWidget(), Qt::LeftButton, {}, QPoint(item.left + 5, item.top + 5));
    ASSERT_TRUE(manager->IsDragging());
    // The dragged button is kept in its shown form, a combo box, and not as the separator it is
    // stored as.
    EXPECT_EQ(standard.GetDraggedButton().kind, QWToolbarButton::kComboBox);
    EXPECT_EQ(standard.GetDraggedButton().commandId, kElementBox);
    manager->DropAt({700, 500}, false);
    // The drop was made by a direct call and has ended the drag, so this release only completes
    // the press sent above.
    QTest::mouseRelease(standard.GetCtrl().GetWidget(), Qt::LeftButton, {}, QPoint(item.left + 5, item.top + 5));
    manager->SetCustomizing(false);
    EXPECT_TRUE(standard.GetControls().empty());
    // The toolbar had 18 buttons. The box and the separator under it are one entry, so just one is
    // gone.
    EXPECT_EQ(standard.GetButtons().size(), 17u);
}

} // namespace
