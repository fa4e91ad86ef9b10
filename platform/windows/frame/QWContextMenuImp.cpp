// Context menus over the stand-in's popup menus.
#include "QWContextMenuImp.h"

#include "PopupMenu.h"
#include "QSStringResource.h"
#include "QSStringUtils.h"

#include <set>

namespace {

// Builds popup menus from strings, command ids, item trees or a menu resource, shows them at a
// point and turns the chosen id back into what the caller understands. Trees are converted to
// framework items before showing, and the id that comes back is looked up in the same tree
// afterwards. The resource's sub-menu is returned as a copy, so items added to it do not change
// the resource itself.
std::vector<mfc::MenuItem> FirstSubMenu(std::int32_t menuID)
{
    const std::vector<mfc::MenuItem>* menu = mfc::FindMenuResource(menuID);
    return menu && !menu->empty() ? menu->front().subItems : std::vector<mfc::MenuItem>();
}

// An item with text and a command id is a command, greyed when not enabled;
// anything else is a separator. The items are made for this menu and say
// themselves whether they are enabled: the main window's routing, which
// updates the menu resource's commands, knows nothing of them.
void AppendItems(std::vector<mfc::MenuItem>& menu, const std::vector<QSContextMenuItem>& items)
{
    for (const QSContextMenuItem& item : items) {
        // Sub-items are tested first: an item that has them becomes a sub-menu even if it carries
        // a command id, and that id is dropped.
        if (!item.subItems.empty()) {
            mfc::MenuItem sub{item.text, 0, item.enabled, {}};
            AppendItems(sub.subItems, item.subItems);
            menu.push_back(std::move(sub));
        } else if (!item.text.empty() && item.commandID != 0) {
            mfc::MenuItem command{item.text, item.commandID, item.enabled, {}};
            command.ownState = true;
            menu.push_back(std::move(command));
        } else {
            menu.push_back(mfc::MenuItem::Separator());
        }
    }
}

// Searches depth first in menu order, so of two items with the same id the first is found. The
// conditions match those by which AppendItems makes a command. The result points into the given
// items and is valid only as long as they are.
const QSContextMenuItem* FindItem(const std::vector<QSContextMenuItem>& items, std::int32_t id)
{
    for (const QSContextMenuItem& item : items) {
        if (item.subItems.empty() && item.commandID == id && !item.text.empty())
            return &item;
        if (const QSContextMenuItem* inner = FindItem(item.subItems, id))
            return inner;
    }
    return nullptr;
}

QSContextMenuItem ChooseFromItems(std::vector<mfc::MenuItem> menu, const std::vector<QSContextMenuItem>& items,
                                  const QSPoint& point)
{
    AppendItems(menu, items);
    const int chosen = mfc::TrackPopupMenu(menu, point.x, point.y, true);
    if (chosen != 0) {
        // The caller's items are searched before the resource's, so an id present in both gives
        // the caller's item.
        if (const QSContextMenuItem* item = FindItem(items, chosen))
            return *item;
    }
    // A command of the menu resource, or nothing.
    QSContextMenuItem answer;
    answer.text = RemoveAmpersands(mfc::FindMenuText(menu, chosen));
    answer.commandID = chosen;
    // Set even when nothing was chosen, so a caller has to look at the command id to tell.
    answer.enabled = true;
    return answer;
}

} // namespace

// "Cut", "Copy" and "Co" become "&Cut", "C&opy" and "&Co": the third finds both its letters taken
// and falls back to its first.
std::vector<QSContextMenuItem> BuildMnemonicItems(const std::vector<std::string>& strings)
{
    std::set<char> used;
    std::vector<QSContextMenuItem> items;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        QSContextMenuItem item;
        // Ids start at 1 because 0 is the answer for nothing chosen. An empty string still uses up
        // its number, which keeps id minus 1 equal to the string's index.
        item.commandID = static_cast<std::int32_t>(i + 1);
        item.enabled = true;
        const std::string& text = strings[i];
        if (!text.empty()) {
            std::size_t at = 0;
            while (at < text.size() && used.count(text[at]) != 0)
                ++at;
            if (at == text.size())
                at = 0;
            else
                used.insert(text[at]);
            item.text = text.substr(0, at) + "&" + text.substr(at);
        }
        items.push_back(std::move(item));
    }
    return items;
}

QWContextMenuImp::~QWContextMenuImp() = default;

std::string QWContextMenuImp::ChooseString(const std::vector<std::string>& strings, const QSPoint& point)
{
    std::vector<mfc::MenuItem> menu;
    AppendItems(menu, BuildMnemonicItems(strings));
    const int chosen = mfc::TrackPopupMenu(menu, point.x, point.y, false);
    // With three strings only 1 to 3 pass; 0 would otherwise index before the first string.
    if (chosen < 1 || chosen > static_cast<int>(strings.size()))
        return std::string();
    // Taken from the caller's list, so the text comes back without the added mnemonic mark.
    return strings[static_cast<std::size_t>(chosen - 1)];
}

QSContextMenuItem QWContextMenuImp::ChooseFromTree(const std::vector<QSContextMenuItem>& items, const QSPoint& point)
{
    return ChooseFromItems({}, items, point);
}

QSContextMenuItem QWContextMenuImp::ChooseFromMenuResourceTree(std::int32_t menuID,
                                                               const std::vector<QSContextMenuItem>& items,
                                                               const QSPoint& point)
{
    return ChooseFromItems(FirstSubMenu(menuID), items, point);
}

std::int32_t QWContextMenuImp::ChooseCommand(const std::vector<std::int32_t>& commandIDs, const QSPoint& point)
{
    std::vector<mfc::MenuItem> menu;
    for (const std::int32_t id : commandIDs) {
        if (id == 0)
            menu.push_back(mfc::MenuItem::Separator());
        else
            menu.push_back({QSStringResource(id).GetText(), id, true, {}});
    }
    return mfc::TrackPopupMenu(menu, point.x, point.y, true);
}

std::int32_t QWContextMenuImp::ChooseFromMenuResource(std::int32_t menuID, const QSPoint& point)
{
    return mfc::TrackPopupMenu(FirstSubMenu(menuID), point.x, point.y, true);
}

std::int32_t QWContextMenuImp::ChooseFromMenuResourceAsIs(std::int32_t menuID, const QSPoint& point)
{
    return mfc::TrackPopupMenu(FirstSubMenu(menuID), point.x, point.y, false);
}

QWContextMenuFactory::~QWContextMenuFactory() = default;

// No pointer is kept here, so the new object is the receiver's to delete.
QSContextMenuImp* QWContextMenuFactory::NewContextMenu() { return new QWContextMenuImp; }
