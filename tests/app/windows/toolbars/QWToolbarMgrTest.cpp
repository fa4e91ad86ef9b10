// Tests of the toolbar manager: the program's toolbars, toolbar ids, names, showing and deleting, control messages.
#include "QWToolbarComboBox.h"
#include "ToolbarTestSupport.h"

#include <QComboBox>

using namespace toolbartest;

namespace {

using QWToolbarMgrTest = ToolbarTest;

// Checks the manager's rules for ids, names, deletion and visibility, starting from four built-in
// toolbars, and then the messages that reach the combo boxes. Toolbars are reached by id, or by
// the pointer AddToolbar returns, which is null when no id is free. Control messages are addressed
// by command id, so boxes on several toolbars change together. After showing or hiding a toolbar,
// Settle has to run before its screen state is read.
TEST_F(QWToolbarMgrTest, ProgramToolbarsTakeTheFirstIdsAndOnlyDefaultShows)
{
    struct Row {
        std::int32_t id;
        const char* name;
        bool visible;
        std::size_t buttons;
    };
    const Row rows[] = {
        {40000, "Default", true, 18},
        {40001, "File", false, 4},
        {40002, "Edit", false, 4},
        {40003, "Format", false, 12},
    };
    ASSERT_EQ(manager->GetToolbars().size(), 4u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QWToolbar& toolbar = Toolbar(r.id);
        EXPECT_EQ(toolbar.GetName(), r.name);
        EXPECT_EQ(toolbar.IsVisible(), r.visible);
        EXPECT_FALSE(toolbar.IsUserDefined());
        EXPECT_FALSE(toolbar.IsFloating());
        EXPECT_EQ(toolbar.GetButtons().size(), r.buttons);
    }
    EXPECT_EQ(manager->GetNextToolbarId(), 40004);
}

TEST_F(QWToolbarMgrTest, TheElementBoxIsAComboBoxOverASeparatorOfItsWidth)
{
    const QWToolbar& format = Toolbar(40003);
    // GetButtonAt gives the button as it is shown, while GetButtons gives the form that is stored,
    // so the two differ for the same index.
    const QWToolbarButton shown = format.GetButtonAt(3);
    EXPECT_EQ(shown.commandId, kElementBox);
    EXPECT_EQ(shown.kind, QWToolbarButton::kComboBox);
    // As stored, the box is the separator under it carrying its width.
    const QWToolbarButton stored = format.GetButtons()[3];
    EXPECT_EQ(stored.kind, QWToolbarButton::kSeparator);
    // For this separator the image index holds a width in pixels. The combo box on screen is 150
    // wide as well.
    EXPECT_EQ(stored.imageIndex, 150);
    ASSERT_EQ(format.GetControls().size(), 1u);
    EXPECT_EQ(format.GetControls()[0]->GetButtonIndex(), 3);
}

TEST_F(QWToolbarMgrTest, FreeToolbarIdsAreReusedAndStayInTheMenuRange)
{
    QWToolbar* first = manager->AddToolbar("A", {kNew}, true, false, true);
    QWToolbar* second = manager->AddToolbar("B", {kOpen}, true, false, true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetId(), 40004);
    EXPECT_EQ(second->GetId(), 40005);
    // This leaves a gap below 40005, and the next toolbar fills it instead of going on to 40006.
    manager->DeleteToolbar(40004);
    QWToolbar* third = manager->AddToolbar("C", {kSave}, true, false, true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetId(), 40004);

    // The menu shows at most a hundred toolbars: no id is made beyond them.
    while (manager->GetToolbars().size() < 100)
        ASSERT_NE(manager->AddToolbar("", {}, false, true, true), nullptr);
    // Six toolbars were present and the loop added 94, which uses up 40000 to 40099. One more
    // request returns null and leaves the count at 100, so a caller must check the pointer.
    EXPECT_EQ(manager->AddToolbar("", {}, false, true, true), nullptr);
    EXPECT_EQ(manager->GetToolbars().size(), 100u);
    for (const auto& toolbar : manager->GetToolbars()) {
        EXPECT_GE(toolbar->GetId(), 40000);
        EXPECT_LE(toolbar->GetId(), 40099);
    }
}

TEST_F(QWToolbarMgrTest, NewToolbarNamesAreUnique)
{
    struct Row {
        const char* name;
        std::vector<std::string> existing;  // user toolbars made before, in order
        std::string base;
        std::string want;
    };
    // The row with "New Toolbar1" listed before "New Toolbar" needs the restart. The base matches
    // the second entry and becomes "New Toolbar1"; a search that merely went on from there would
    // miss the first entry and hand out a name in use.
    const Row rows[] = {
        {"empty base", {}, "", "New Toolbar"},
        {"taken base gets a number", {"New Toolbar"}, "", "New Toolbar1"},
        {"numbers in order", {"New Toolbar", "New Toolbar1"}, "", "New Toolbar2"},
        {"search starts again after each match", {"New Toolbar1", "New Toolbar"}, "", "New Toolbar2"},
        {"case counts", {"new toolbar"}, "", "New Toolbar"},
        {"given base", {}, "Mine", "Mine"},
        {"a program toolbar's name", {}, "Default", "Default1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs the built-in toolbars alone, without the names that the row before has
        // added.
        SetUp();
        for (const std::string& name : r.existing) {
            QWToolbar* made = manager->AddToolbar(name, {}, false, true, true);
            ASSERT_NE(made, nullptr);
            // The wanted result holds only if the names were taken exactly as listed, so this is
            // checked before the new name is asked for.
            ASSERT_EQ(made->GetName(), name);
        }
        EXPECT_EQ(manager->NewToolbarName(r.base), r.want);
    }
}

TEST_F(QWToolbarMgrTest, AToolbarGivenAnotherToolbarsNameGetsANumber)
{
    QWToolbar* mine = manager->AddToolbar("Mine", {kNew}, true, false, true);
    ASSERT_NE(mine, nullptr);
    // "File" belongs to the built-in toolbar 40001, so a 1 is appended.
    mine->SetName("File");
    EXPECT_EQ(mine->GetName(), "File1");
    // Its own name counts as taken too.
    mine->SetName("File1");
    // The number is appended to the whole requested name, not counted up from its last digit, so
    // "File1" becomes "File11" and not "File2".
    EXPECT_EQ(mine->GetName(), "File11");
}

TEST_F(QWToolbarMgrTest, OnlyUserToolbarsAreDeleted)
{
    // 40000 is built in and 12345 is no toolbar at all. Both calls do nothing, and the count stays
    // at four.
    manager->DeleteToolbar(40000);
    manager->DeleteToolbar(12345);
    EXPECT_EQ(manager->GetToolbars().size(), 4u);
    EXPECT_FALSE(manager->IsUserToolbar(40000));
    EXPECT_FALSE(manager->IsUserToolbar(12345));

    const QWToolbar* mine = manager->AddToolbar("Mine", {kNew}, true, false, true);
    ASSERT_NE(mine, nullptr);
    // The id is copied out first because the pointer must not be used once the toolbar is deleted.
    const std::int32_t id = mine->GetId();
    EXPECT_TRUE(manager->IsUserToolbar(id));
    manager->DeleteToolbar(id);
    EXPECT_EQ(manager->FindToolbar(id), nullptr);
}

TEST_F(QWToolbarMgrTest, ShowingAndHidingAToolbar)
{
    manager->ShowToolbar(40001, true);
    Settle();
    EXPECT_TRUE(Toolbar(40001).IsVisible());
    EXPECT_FALSE(Toolbar(40001).GetClientScreenRect().IsEmpty());
    manager->ShowToolbar(40001, false);
    Settle();
    EXPECT_FALSE(Toolbar(40001).IsVisible());
    // A hidden toolbar reports an empty rectangle rather than the place it last had.
    EXPECT_TRUE(Toolbar(40001).GetClientScreenRect().IsEmpty());
}

TEST_F(QWToolbarMgrTest, ControlMessagesReachTheElementBoxes)
{
    // The boxes are emptied first, so the count of 4 below is the three added names and the
    // inserted one.
    manager->SendToToolbarControls(kElementBox, QWControlMessage::ResetContent());
    for (const char* name : {"Video", "Character", "Dialogue"})
        manager->SendToToolbarControls(kElementBox, QWControlMessage::AddString(name));
    manager->SendToToolbarControls(kElementBox, QWControlMessage::InsertString(0, "Parenthetical"));
    // With -1 the whole list is searched, and "dia" finds "Dialogue" although the case differs.
    manager->SendToToolbarControls(kElementBox, QWControlMessage::SelectString(-1, "dia"));

    // Both the Default and the Format toolbar carry the box.
    for (std::int32_t id : {40000, 40003}) {
        SCOPED_TRACE(id);
        // The cast to a reference throws if the first control is of another type, which fails the
        // test at once.
        auto& combo = dynamic_cast<QWToolbarComboBox&>(*Toolbar(id).GetControls().at(0)).GetComboBox();
        ASSERT_EQ(combo.count(), 4);
        EXPECT_EQ(combo.itemText(0), "Parenthetical");
        EXPECT_EQ(combo.currentText(), "Dialogue");
    }
    // The text comes back whole, however long it is.
    const std::string longText(1000, 'x');
    manager->SendToToolbarControls(kElementBox, QWControlMessage::AddString(longText));
    manager->SendToToolbarControls(kElementBox, QWControlMessage::SelectString(-1, "xxx"));
    std::string text;
    // GetText fills the string it is given, so it goes to a single toolbar. Sent through the
    // manager, it would be answered by the boxes of both toolbars.
    Toolbar(40000).SendToControls(kElementBox, QWControlMessage::GetText(text));
    EXPECT_EQ(text, longText);
}

TEST_F(QWToolbarMgrTest, SelectStringSearchesAfterTheIndexAndWraps)
{
    QComboBox combo;
    combo.addItems({"Dialogue", "Character", "Dialogue 2"});
    // Items 0 and 2 both match, and the first one is taken.
    EXPECT_EQ(SelectComboBoxString("dia", combo), 0);
    auto& box = dynamic_cast<QWToolbarComboBox&>(*Toolbar(40000).GetControls().at(0));
    for (const char* name : {"Dialogue", "Character", "Dialogue 2"})
        box.HandleMessage(QWControlMessage::AddString(name));
    // The search begins after the given index. From 0 it passes "Character" and stops at 2; from 2
    // it wraps round to 0. Without a match the answer is -1.
    EXPECT_EQ(box.HandleMessage(QWControlMessage::SelectString(0, "Dia")), 2);
    EXPECT_EQ(box.HandleMessage(QWControlMessage::SelectString(2, "Dia")), 0);
    EXPECT_EQ(box.HandleMessage(QWControlMessage::SelectString(-1, "Zzz")), -1);
}

TEST_F(QWToolbarMgrTest, TooltipsFollowTheSwitch)
{
    manager->SetShowTooltips(false);
    // Hidden toolbars have their control too, so the switch has to reach them as well as the
    // visible one.
    for (const auto& toolbar : manager->GetToolbars())
        EXPECT_FALSE(toolbar->GetCtrl().GetShowTooltips());
    manager->SetShowTooltips(true);
    for (const auto& toolbar : manager->GetToolbars())
        EXPECT_TRUE(toolbar->GetCtrl().GetShowTooltips());
}

} // namespace
