// Building QMenus from menu items, the registry of menu resources, and tracking a popup.
#include "PopupMenu.h"

#include "CmdUI.h"
#include "CommandTarget.h"
#include "Cp1252.h"
#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

#include <map>
#include <utility>

namespace mfc {

namespace {

// Turns menu data into live QMenus and keeps the registered menu resources in one map, made on
// first use and shared by registration and lookup. TrackPopupMenu builds a fresh QMenu for each
// call, walking the item tree recursively, and lets the router update it if asked. It then puts
// back the flags of items with their own state and blocks until the user chooses.
std::map<int, std::vector<MenuItem>>& MenuResources()
{
    static std::map<int, std::vector<MenuItem>> resources;
    return resources;
}

// Collects the actions whose enabled flag the router must leave alone.
void AppendItems(QMenu& menu, const std::vector<MenuItem>& items, std::vector<std::pair<QAction*, bool>>& ownStates)
{
    for (const MenuItem& item : items) {
        // Sub-items are tested first, so an item that has them becomes a sub-menu even if it is
        // marked as a separator, and its id is not used.
        if (!item.subItems.empty()) {
            QMenu* sub = menu.addMenu(cp1252::ToQString(item.text));
            sub->setEnabled(item.enabled);
            AppendItems(*sub, item.subItems, ownStates);
        } else if (item.separator) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(cp1252::ToQString(item.text));
            SetCommandId(*action, item.id);
            action->setEnabled(item.enabled);
            if (item.ownState)
                ownStates.emplace_back(action, item.enabled);
        }
    }
}

} // namespace

void RegisterMenuResource(int resourceId, std::vector<MenuItem> menu) { MenuResources()[resourceId] = std::move(menu); }

const std::vector<MenuItem>* FindMenuResource(int resourceId)
{
    const auto found = MenuResources().find(resourceId);
    // The pointer leads into the registry itself; registering the same id again replaces the items
    // behind it.
    return found == MenuResources().end() ? nullptr : &found->second;
}

std::string FindMenuText(const std::vector<MenuItem>& items, int id)
{
    for (const MenuItem& item : items) {
        // Id 0 means no command and never matches; a sub-menu's own id is passed over too, and
        // only its items are searched.
        if (item.subItems.empty() && item.id == id && id != 0)
            return item.text;
        const std::string inner = FindMenuText(item.subItems, id);
        if (!inner.empty())
            return inner;
    }
    return {};
}

int TrackPopupMenu(const std::vector<MenuItem>& items, int screenX, int screenY, bool updateCommands)
{
    if (!HasWidgetApplication())
        return 0;
    QMenu menu;
    std::vector<std::pair<QAction*, bool>> ownStates;
    AppendItems(menu, items, ownStates);
    if (updateCommands) {
        if (CommandRouter* router = GetCommandRouter())
            router->UpdateActions(menu);
        // This must follow the router, whose update may have changed the flags of these actions as
        // well.
        for (const auto& [action, enabled] : ownStates)
            action->setEnabled(enabled);
    }
    const QAction* chosen = menu.exec(QPoint(screenX, screenY));
    return chosen ? GetCommandId(*chosen) : 0;
}

} // namespace mfc
