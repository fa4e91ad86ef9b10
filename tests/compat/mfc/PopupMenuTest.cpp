// Popup menus built from items: separators, sub-menus, disabled items, command updating, the choice returned.
#include "CmdUI.h"
#include "CommandTarget.h"
#include "ModalDriver.h"
#include "PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::OnNextPopup;

namespace {

// Only the top level of the menu is searched, and the text must match exactly, ampersand included.
// The result is null when nothing matches.
QAction* ActionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The tests depend on the order and the ids: they reach the separator, the textless command, Paste
// and the sub-menu by index 1 to 4. The sub-menu's own entry has id 0, since only its children are
// commands.
const std::vector<mfc::MenuItem> kItems = {
    {"&Cut", 57635, true, {}},
    mfc::MenuItem::Separator(),
    {"", 99, true, {}},  // a command without text stays a command
    {"&Paste", 57637, false, {}},
    {"Reformat", 0, true, {{"&Video", 34871, true, {}}, {"&Dialogue", 34873, true, {}}}},
};

TEST(PopupMenu, ItemsBecomeActionsSeparatorsAndSubMenus)
{
    OnNextPopup([](QWidget& popup) {
        auto& menu = static_cast<QMenu&>(popup);
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), 5);
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_FALSE(actions[2]->isSeparator());
        EXPECT_EQ(mfc::GetCommandId(*actions[2]), 99);
        EXPECT_FALSE(actions[3]->isEnabled());
        ASSERT_NE(actions[4]->menu(), nullptr);
        // The ids must survive nesting: index 1 of the sub-menu is "&Dialogue", 34873.
        EXPECT_EQ(mfc::GetCommandId(*actions[4]->menu()->actions()[1]), 34873);
        testsupport::ChooseMenuItem(menu, "&Cut");
    });
    EXPECT_EQ(mfc::TrackPopupMenu(kItems, 10, 10, false), 57635);
}

TEST(PopupMenu, DismissedMenuChoosesNothing)
{
    // Escape closes the menu without a choice, which the caller sees as 0. A real command
    // therefore can't use 0 as its id.
    OnNextPopup([](QWidget& popup) { QTest::keyClick(&popup, Qt::Key_Escape); });
    EXPECT_EQ(mfc::TrackPopupMenu(kItems, 10, 10, false), 0);
}

TEST(PopupMenu, CommandUpdatingRunsTheMainWindowsRouterFirst)
{
    class Target : public mfc::CommandTarget {
    public:
        Target()
        {
            // The update handler reverses what kItems says about Paste, which is disabled there
            // and has another text. Either change shows that the handler ran.
            MapCommand(57637, [] {}, [](mfc::CmdUI& ui) {
                ui.Enable(true);
                ui.SetText("&Paste Text");
            });
        }
    } target;
    mfc::CommandRouter router([&] { return std::vector<mfc::CommandTarget*>{&target}; });
    mfc::SetCommandRouter(&router);
    // The same router is installed in both passes, so the flag alone decides whether it is
    // consulted. With false the menu must show the items just as kItems gives them.
    for (const bool update : {true, false}) {
        SCOPED_TRACE(update ? "updated" : "as given");
        OnNextPopup([update](QWidget& popup) {
            auto& menu = static_cast<QMenu&>(popup);
            QAction* paste = ActionNamed(menu, update ? "&Paste Text" : "&Paste");
            ASSERT_NE(paste, nullptr);
            EXPECT_EQ(paste->isEnabled(), update);
            // Cut has no handler anywhere: updating disables it.
            EXPECT_EQ(ActionNamed(menu, "&Cut")->isEnabled(), !update);
            // Hiding the menu ends the call without choosing a command. Its result is of no
            // interest here.
            menu.hide();
        });
        mfc::TrackPopupMenu(kItems, 10, 10, update);
    }
    // The router is a local variable, so the global pointer has to be cleared before it goes out
    // of scope. Otherwise later tests would reach a destroyed object.
    mfc::SetCommandRouter(nullptr);
}

TEST(PopupMenu, MenuResourcesAndTheirTexts)
{
    // The resource wraps kItems in one outer entry, so text lookups have to descend. They find
    // 34873 under "Popup" and then "Reformat".
    mfc::RegisterMenuResource(196, {{"Popup", 0, true, kItems}});
    const std::vector<mfc::MenuItem>* menu = mfc::FindMenuResource(196);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(mfc::FindMenuText(*menu, 34873), "&Dialogue");
    EXPECT_EQ(mfc::FindMenuText(*menu, 57637), "&Paste");
    // Id 0 belongs to the sub-menu entries "Popup" and "Reformat", yet the lookup must not return
    // their texts. It gives an empty text, as for an unknown id.
    EXPECT_EQ(mfc::FindMenuText(*menu, 0), "");
    EXPECT_EQ(mfc::FindMenuText(*menu, 12345), "");
    EXPECT_EQ(mfc::FindMenuResource(197), nullptr);
}

} // namespace
