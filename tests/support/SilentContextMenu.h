// A platform menu that chooses nothing, for the tests' menu doubles to build on.
// Header only, for test executables that link core.
#pragma once

#include "QSContextMenu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Every menu is dismissed: no string, no item, no command. A double overrides
// the kinds of menu its test watches or answers.
class SilentContextMenu : public QSContextMenuImp {
public:
    std::string ChooseString(const std::vector<std::string>&, const QSPoint&) override { return ""; }
    QSContextMenuItem ChooseFromTree(const std::vector<QSContextMenuItem>&, const QSPoint&) override { return {}; }
    QSContextMenuItem ChooseFromMenuResourceTree(std::int32_t, const std::vector<QSContextMenuItem>&,
                                                 const QSPoint&) override
    {
        return {};
    }
    std::int32_t ChooseCommand(const std::vector<std::int32_t>&, const QSPoint&) override { return 0; }
    std::int32_t ChooseFromMenuResource(std::int32_t, const QSPoint&) override { return 0; }
};

} // namespace testsupport
