// Command-update objects reaching QActions and context menus, mnemonics, and the choices the context menus answer.
#include "CmdUI.h"
#include "CommandTarget.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PopupMenu.h"
#include "QSStringResource.h"
#include "QWCommandUIObject.h"
#include "QWContextMenuImp.h"
#include "QWStringResourceFactory.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using testsupport::ChooseMenuItem;
using testsupport::OnNextPopup;

namespace {

// The steps on one action build on each other: SetCheck(false) has to clear the mark first, or the
// radio expectation after it would pass without SetRadio doing anything.
TEST(QWCommandUIObject, UpdatesReachTheAction)
{
    struct Row {
        const char* name;
        int id;
        const char* text;
        const char* want;
    };
    const Row rows[] = {
        {"Undo gets its shortcut", mfc::ID_EDIT_UNDO, "&Undo Typing", "&Undo Typing\tCtrl+Z"},
        {"Redo gets its shortcut", mfc::ID_EDIT_REDO, "&Redo", "&Redo\tCtrl+Y"},
        {"others unchanged", 57634, "&Copy", "&Copy"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QAction action("old");
        // The request ties the action to a command id, and the id alone decides about the
        // shortcut: the row with 57634 keeps its text as given.
        mfc::ActionCmdUI request(action, r.id);
        QSCommandUIObject ui(new QWCommandUIObject(request));
        ui.SetText(r.text);
        ui.Enable(false);
        ui.SetCheck(true);
        // Qt menus show what follows a tab in the shortcut column, so the key is appended to the
        // text itself.
        EXPECT_EQ(action.text().toStdString(), r.want);
        EXPECT_FALSE(action.isEnabled());
        // A new QAction is not checkable and would report unchecked whatever it was told, so the
        // update has to make it checkable too.
        EXPECT_TRUE(action.isChecked());
        EXPECT_EQ(ui.GetCommandID(), r.id);
        ui.SetCheck(false);
        EXPECT_FALSE(action.isChecked());
        ui.SetRadio(true);
        EXPECT_TRUE(action.isChecked());
    }
}

TEST(QSQueryCommandUIObject, RecordsWhatTheUpdateSaid)
{
    // The plain pointer stays beside the handle to read back what was recorded; it is used only
    // while ui is alive.
    auto* query = new QSQueryCommandUIObject(158);
    QSCommandUIObject ui(query);
    // Disabled is the starting state, so a command that no update touches reads as unavailable.
    EXPECT_FALSE(query->IsEnabled());
    EXPECT_EQ(ui.GetCommandID(), 158);
    ui.Enable(true);
    ui.SetCheck(true);
    ui.SetText("&Character");
    EXPECT_TRUE(query->IsEnabled());
    EXPECT_TRUE(query->IsChecked());
    // Check and radio are recorded apart here, whereas on a QAction both end up as the same check
    // mark.
    EXPECT_FALSE(query->IsRadio());
    EXPECT_EQ(query->GetText(), "&Character");
}

TEST(BuildMnemonicItems, FirstUnusedCharacterBecomesTheMnemonic)
{
    struct Row {
        const char* name;
        std::vector<std::string> strings;
        std::vector<std::string> want;
    };
    // Cut takes C; Copy finds C taken and marks o; Clear skips C and marks l. Only characters
    // chosen as mnemonics count as used: in the last row the first string takes c, which leaves
    // \xe9 free for the second. The third has nothing else to offer and falls back to its first
    // character.
    const Row rows[] = {
        {"Cut, Copy, Clear", {"Cut", "Copy", "Clear"}, {"&Cut", "C&opy", "C&lear"}},
        {"every character used", {"a", "a"}, {"&a", "&a"}},
        {"case counts", {"Tea", "tea"}, {"&Tea", "&tea"}},
        {"empty string is a separator", {"one", "", "two"}, {"&one", "", "&two"}},
        {"Windows-1252 letters", {"caf\xe9", "\xe9t\xe9", "\xe9"}, {"&caf\xe9", "&\xe9t\xe9", "&\xe9"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<QSContextMenuItem> items = BuildMnemonicItems(r.strings);
        ASSERT_EQ(items.size(), r.want.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, r.want[i]);
            // Ids are positions counted from one, and separators count as well: "two" after "one"
            // and an empty string gets 3. Zero stays free to mean that nothing was chosen.
            EXPECT_EQ(items[i].commandID, static_cast<std::int32_t>(i + 1));
            EXPECT_TRUE(items[i].enabled);
        }
    }
}

TEST(QWContextMenuImp, ChooseStringAnswersTheStringOrNothing)
{
    QWContextMenuFactory factory;
    QSContextMenu menu;
    const std::vector<std::string> suggestions = {"their", "there", "they're"};
    // The handler must be set before the call, which returns only once the menu has an answer.
    // "their" has taken t, so "there" is shown as "t&here", yet the answer is the string as it was
    // passed in.
    OnNextPopup([](QWidget& popup) { ChooseMenuItem(popup, "t&here"); });
    EXPECT_EQ(menu.TrackStringMenu(suggestions, QSPoint(10, 10)), "there");
    // Hiding the popup stands for the user dismissing the menu, which answers with an empty
    // string.
    OnNextPopup([](QWidget& popup) { static_cast<QMenu&>(popup).hide(); });
    EXPECT_EQ(menu.TrackStringMenu(suggestions, QSPoint(10, 10)), "");
}

TEST(QWContextMenuImp, TreeItemsAndTheirChoice)
{
    QWContextMenuFactory factory;
    QSContextMenu menu;
    const std::vector<QSContextMenuItem> items = {
        {"&Spell", 0x5370656C, true, {}},
        {"Heading", 0, true, {}},  // text without id: a separator
        {"&Disabled", 0x44697361, false, {}},
    };
    OnNextPopup([](QWidget& popup) {
        const QList<QAction*> actions = popup.actions();
        // A failed ASSERT leaves only this lambda. It also guards the index below, since the list
        // might be shorter than expected.
        ASSERT_EQ(actions.size(), 3);
        EXPECT_TRUE(actions[1]->isSeparator());
        ChooseMenuItem(popup, "&Spell");
    });
    const QSContextMenuItem chosen = menu.TrackMenu(0, items, QSPoint(5, 5));
    // An item supplied by the caller comes back with its ampersand, unlike a command from a menu
    // resource, which loses it.
    EXPECT_EQ(chosen.text, "&Spell");
    EXPECT_EQ(chosen.commandID, 0x5370656C);

    OnNextPopup([](QWidget& popup) { static_cast<QMenu&>(popup).hide(); });
    // Dismissal gives an empty item with id 0, so callers can test the id alone.
    const QSContextMenuItem none = menu.TrackMenu(0, items, QSPoint(5, 5));
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.commandID, 0);
}

// The main window's routing: the view enables Paste and labels Undo.
class View : public mfc::CommandTarget {
public:
    // Paste has a handler but no updater, and the handler alone is enough to enable it. Undo has
    // an updater, which also changes its label. Clear (57632) is left out on purpose so that the
    // routing finds nobody for it.
    View()
    {
        MapCommand(57637, [] {});
        MapCommand(mfc::ID_EDIT_UNDO, [] {}, [](mfc::CmdUI& ui) {
            // The wrapper is laid over the routed CmdUI, so the label set here passes through the
            // code that adds Ctrl+Z.
            QWCommandUIObject object(ui);
            object.SetText("&Undo Typing");
            object.Enable(true);
        });
    }
};

TEST(QWContextMenuImp, MenuResourcesAreUpdatedThroughTheMainWindowsRouting)
{
    View view;
    // The router asks this lambda for its targets and the lambda refers to view, so view is
    // declared first and outlives the router.
    mfc::CommandRouter router([&] { return std::vector<mfc::CommandTarget*>{&view}; });
    mfc::SetCommandRouter(&router);
    // The outer "Popup" entry is only a container; its children form the menu shown, which puts
    // Undo at index 0 and Clear at index 3.
    mfc::RegisterMenuResource(182, {{"Popup", 0, true,
                                     {{"&Undo", mfc::ID_EDIT_UNDO, true, {}},
                                      mfc::MenuItem::Separator(),
                                      {"&Paste", 57637, true, {}},
                                      {"Cl&ear", 57632, true, {}}}}});
    QWContextMenuFactory factory;
    QSContextMenu menu;

    OnNextPopup([](QWidget& popup) {
        const QList<QAction*> actions = popup.actions();
        EXPECT_EQ(actions[0]->text(), "&Undo Typing\tCtrl+Z");
        EXPECT_TRUE(actions[2]->isEnabled());
        EXPECT_FALSE(actions[3]->isEnabled()) << "nobody handles Clear";
        ChooseMenuItem(popup, "&Paste");
    });
    EXPECT_EQ(menu.TrackResourceMenu(182, QSPoint(0, 0)), 57637);

    // The resource's own commands come back with their menu text, ampersands removed.
    const std::vector<QSContextMenuItem> extra = {{"&Toggle Scene/Shot", 34877, true, {}}};
    OnNextPopup([](QWidget& popup) {
        // Four entries from the resource plus one extra item make five; no separator is put
        // between them.
        EXPECT_EQ(popup.actions().size(), 5);
        // The item is picked by its updated label, but the answer carries the resource's text:
        // "Undo", not "Undo Typing".
        ChooseMenuItem(popup, "&Undo Typing\tCtrl+Z");
    });
    const QSContextMenuItem chosen = menu.TrackMenu(182, extra, QSPoint(0, 0));
    EXPECT_EQ(chosen.commandID, mfc::ID_EDIT_UNDO);
    EXPECT_EQ(chosen.text, "Undo");
    EXPECT_TRUE(chosen.enabled);
    // The router is a local object, so the global pointer to it has to be cleared before the test
    // returns.
    mfc::SetCommandRouter(nullptr);
}

// Items made for one menu (the spelling suggestions of a field) are no
// commands of the program: the routing, which greys what no window handles,
// leaves their own enabled flag alone, while the resource's commands are
// still updated.
TEST(QWContextMenuImp, ItemsMadeForTheMenuKeepTheirOwnStateUnderTheRouting)
{
    View view;
    mfc::CommandRouter router([&] { return std::vector<mfc::CommandTarget*>{&view}; });
    mfc::SetCommandRouter(&router);
    mfc::RegisterMenuResource(183, {{"Popup", 0, true, {{"Cl&ear", 57632, true, {}}}}});
    QWContextMenuFactory factory;
    QSContextMenu menu;
    const std::vector<QSContextMenuItem> items = {
        {"friend", 0x53505F31, true, {}},
        {"", 0, true, {}},
        {"No Spelling Suggestions", 0x4E6F5367, false, {}},
    };
    // Resource 0 means no menu resource, so the popup then holds only the items passed in.
    for (const std::int32_t resource : {0, 183}) {
        SCOPED_TRACE(resource == 0 ? "the items alone" : "after a menu resource");
        // Declared inside the loop so that each pass collects its flags into an empty list.
        std::vector<bool> enabled;
        OnNextPopup([&enabled](QWidget& popup) {
            // Separators are left out, so with resource 183 the flags are Clear false, "friend"
            // true and "No Spelling Suggestions" false.
            for (QAction* action : popup.actions())
                if (!action->isSeparator())
                    enabled.push_back(action->isEnabled());
            ChooseMenuItem(popup, "friend");
        });
        const QSContextMenuItem chosen = menu.TrackMenu(resource, items, QSPoint(0, 0));
        EXPECT_EQ(chosen.commandID, 0x53505F31);
        const std::vector<bool> want =
            resource == 0 ? std::vector<bool>{true, false} : std::vector<bool>{false, true, false};
        EXPECT_EQ(enabled, want) << "Clear has no handler; the items keep their own flags";
    }
    mfc::SetCommandRouter(nullptr);
}

TEST(QWContextMenuImp, CommandMenuTakesItsTextsFromTheStringTable)
{
    // The table knows 34871 but not 34999, which gives the command menu one id with a text and one
    // without.
    QWStringResourceFactory strings({{34871, "&Video Description"}});
    QWContextMenuImp menu;
    OnNextPopup([](QWidget& popup) {
        const QList<QAction*> actions = popup.actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions[0]->text(), "&Video Description");
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_EQ(actions[2]->text(), "") << "an id without a string keeps an empty item";
        ChooseMenuItem(popup, "&Video Description");
    });
    // A 0 in the list makes a separator, while the unknown id 34999 keeps its place as an item
    // with empty text, so positions in the menu match positions in the list.
    EXPECT_EQ(menu.ChooseCommand({34871, 0, 34999}, QSPoint(0, 0)), 34871);
}

} // namespace
