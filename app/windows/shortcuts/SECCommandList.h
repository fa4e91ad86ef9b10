// The commands the Keyboard page lists: id, name and description, taken from the frame's menus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

struct SECCommand {
    std::int32_t id = 0;
    std::string name;
    std::string description;
};

using SECCommandList = std::vector<SECCommand>;

// Every command of the window's menus and actions once, named by its menu
// text without mnemonics and key text, described by its status prompt; the
// excluded commands are left out.
SECCommandList MakeCommandList(QWidget& window, const std::vector<std::int32_t>& excluded);
