// Command routing: targets with tables of command id, handler and update handler, and the router that walks them.
#pragma once

#include <functional>
#include <set>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace mfc {

class CmdUI;

// One link of the routing chain (view, document, frame, application). Each
// command is wired in one table row: its id or range of ids, what it does,
// and how its menu item and buttons are updated.
class CommandTarget {
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget();

    enum class Update {
        None,         // this target knows nothing of the command
        HandlerOnly,  // it handles the command but has no update handler
        Updated,      // its update handler ran
    };

    // Runs the command; false when this target has no handler for it.
    virtual bool OnCommand(int id);
    virtual Update OnUpdateCommand(CmdUI& ui);
    bool HasHandler(int id) const { return FindHandler(id) != nullptr; }

protected:
    using Handler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CmdUI& ui)>;

    void MapCommand(int id, std::function<void()> handler, UpdateHandler update = {});
    void MapCommandRange(int first, int last, Handler handler, UpdateHandler update = {});
    // An update handler for a command whose handler lives elsewhere (a status pane, a combo box).
    void MapUpdate(int id, UpdateHandler update);

private:
    struct Entry {
        int first;
        int last;
        Handler handler;
        UpdateHandler update;
    };
    const Entry* FindHandler(int id) const;
    const Entry* FindUpdate(int id) const;

    std::vector<Entry> mEntries;
};

// Walks the chain the application gives it, first target first.
class CommandRouter {
public:
    using Chain = std::function<std::vector<CommandTarget*>()>;

    explicit CommandRouter(Chain chain) : mChain(std::move(chain)) {}

    // Runs the command in the first target that handles it; false when none does.
    // A failure the command throws is reported (CommandFailure.h) and the
    // command counts as run.
    bool Execute(int id);
    // The first target that knows the command updates it. A command some target
    // handles without an update handler is enabled. With disableUnhandled (menus
    // and toolbars), when the update handler said nothing of enabling, the
    // command is enabled exactly when some target handles it; status panes
    // leave that alone. An update handler that
    // fails leaves the command disabled; its failure is reported once, not at
    // every idle pass, until an update of the command succeeds again.
    void Update(CmdUI& ui, bool disableUnhandled = true);
    // Whether some target of the chain has a handler for the command.
    bool HasHandler(int id);
    // Whether the command's update enables it now, as it would its menu item.
    bool IsEnabled(int id);
    // Every action with a command id: of a menu (with its sub-menus), a toolbar or any widget.
    void UpdateActions(QWidget& widget);
    void UpdateAction(QAction& action);
    // The menu is brought up to date each time before it shows.
    void UpdateBeforeShowing(QMenu& menu);
    // Triggering the action runs its command through the router.
    void Connect(QAction& action);

private:
    void UpdateInChain(CmdUI& ui, bool disableUnhandled);

    Chain mChain;
    std::set<int> mFailedUpdates;
};

// The router of the main window, which popup menus use for their updates; none before the frame exists.
void SetCommandRouter(CommandRouter* router);
CommandRouter* GetCommandRouter();

} // namespace mfc
