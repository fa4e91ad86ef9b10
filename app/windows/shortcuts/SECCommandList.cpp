// The command list of the Keyboard page.
#include "SECCommandList.h"

#include "CmdUI.h"
#include "Cp1252.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <set>

namespace {

// Walks the window's menus and then its own actions, and adds a row for each command id not met
// before. The set of seen ids starts with the excluded ones, so a single insert rejects both
// exclusions and repeats. CommandName cuts the text at the tab and drops the ampersands:
// "&Save\tCtrl+S" becomes "Save".
std::string CommandName(const QAction& action)
{
    QString text = action.text();
    text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
    text.remove(QLatin1Char('&'));
    return cp1252::FromQString(text);
}

} // namespace

SECCommandList MakeCommandList(QWidget& window, const std::vector<std::int32_t>& excluded)
{
    SECCommandList commands;
    std::set<std::int32_t> seen(excluded.begin(), excluded.end());
    auto take = [&](const QList<QAction*>& actions) {
        for (const QAction* action : actions) {
            const std::int32_t id = mfc::GetCommandId(*action);
            if (id == 0 || action->menu() || !seen.insert(id).second)
                continue;
            commands.push_back({id, CommandName(*action), cp1252::FromQString(action->statusTip())});
        }
    };
    // Menus come first, so a command found in both places takes its name from the menu.
    for (const QMenu* menu : window.findChildren<QMenu*>())
        take(menu->actions());
    take(window.actions());
    return commands;
}
