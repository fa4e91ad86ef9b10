// Menus as data: items with command ids, the application's menu resources by id, and popup menus tracked at a point.
#pragma once

#include <string>
#include <vector>

namespace mfc {

// An item with sub-items is a sub-menu; a separator has no text and no id.
// Any other item is a command, even without text.
struct MenuItem {
    std::string text;  // Windows-1252; "&" marks the mnemonic, a tab the shortcut text
    int id = 0;
    bool enabled = true;
    std::vector<MenuItem> subItems;
    bool separator = false;
    // Made for one menu rather than a command of the program (a spelling
    // suggestion): its enabled flag stands, whatever the router says.
    bool ownState = false;

    static MenuItem Separator()
    {
        MenuItem item;
        item.separator = true;
        return item;
    }
};

// The application registers its menus (read from its data) once at start-up;
// a menu resource is the list of its top-level items.
void RegisterMenuResource(int resourceId, std::vector<MenuItem> menu);
// The registered menu, or null.
const std::vector<MenuItem>* FindMenuResource(int resourceId);

// The text of the item with the command id, searched through the sub-menus; empty when absent.
std::string FindMenuText(const std::vector<MenuItem>& items, int id);

// Shows the items as a popup menu at the screen point and waits for the choice.
// With updateCommands the main window's router enables, checks and labels the
// items first, all but those with their own state. Answers the chosen command id; 0 when the menu was dismissed or
// cannot be shown (no widget application).
int TrackPopupMenu(const std::vector<MenuItem>& items, int screenX, int screenY, bool updateCommands);

} // namespace mfc
