// Menu resources as text: the program's menus read from its data into menu items.
#pragma once

#include "PopupMenu.h"

#include <map>
#include <string>
#include <vector>

namespace mfc {

// One statement a line, leading blanks ignored, "#" starts a comment line:
//   MENU <id>            starts a menu resource
//   POPUP <text>         starts a sub-menu
//   ITEM <id> <text>     a command ("\t" in the text stands for a tab)
//   SEPARATOR
//   END                  closes the innermost MENU or POPUP
// Text is Windows-1252. False, with the line number in the error, for a line
// that is none of these, an id that is not a number, or unbalanced ENDs.
bool ParseMenuResources(const std::string& text, std::map<int, std::vector<MenuItem>>& menus, std::string& error);

} // namespace mfc
