// Command tables of the routing targets and the router over them.
#include "CommandTarget.h"

#include "CmdUI.h"
#include "CommandFailure.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace mfc {

CommandTarget::~CommandTarget() = default;

bool CommandTarget::OnCommand(int id)
{
    const Entry* entry = FindHandler(id);
    if (!entry)
        return false;
    entry->handler(id);
    return true;
}

CommandTarget::Update CommandTarget::OnUpdateCommand(CmdUI& ui)
{
    if (const Entry* entry = FindUpdate(ui.GetID())) {
        entry->update(ui);
        return Update::Updated;
    }
    return FindHandler(ui.GetID()) ? Update::HandlerOnly : Update::None;
}

void CommandTarget::MapCommand(int id, std::function<void()> handler, UpdateHandler update)
{
    mEntries.push_back({id, id, [handler = std::move(handler)](int) { handler(); }, std::move(update)});
}

void CommandTarget::MapCommandRange(int first, int last, Handler handler, UpdateHandler update)
{
    mEntries.push_back({first, last, std::move(handler), std::move(update)});
}

void CommandTarget::MapUpdate(int id, UpdateHandler update) { mEntries.push_back({id, id, {}, std::move(update)}); }

const CommandTarget::Entry* CommandTarget::FindHandler(int id) const
{
    for (const Entry& e : mEntries) {
        if (id >= e.first && id <= e.last && e.handler)
            return &e;
    }
    return nullptr;
}

const CommandTarget::Entry* CommandTarget::FindUpdate(int id) const
{
    for (const Entry& e : mEntries) {
        if (id >= e.first && id <= e.last && e.update)
            return &e;
    }
    return nullptr;
}

bool CommandRouter::Execute(int id)
{
    bool handled = false;
    const bool ran = RunReportingFailure([&] {
        for (CommandTarget* target : mChain()) {
            if (target && target->OnCommand(id)) {
                handled = true;
                return;
            }
        }
    });
    // A command that failed was taken by its target, and its failure reported.
    return handled || !ran;
}

void CommandRouter::Update(CmdUI& ui, bool disableUnhandled)
{
    try {
        UpdateInChain(ui, disableUnhandled);
        mFailedUpdates.erase(ui.GetID());
    } catch (...) {
        const std::string message = CurrentFailureMessage();
        ui.Enable(false);
        if (mFailedUpdates.insert(ui.GetID()).second)
            ReportFailure(message);
    }
}

void CommandRouter::UpdateInChain(CmdUI& ui, bool disableUnhandled)
{
    for (CommandTarget* target : mChain()) {
        if (!target)
            continue;
        switch (target->OnUpdateCommand(ui)) {
        case CommandTarget::Update::Updated:
            // An update handler that says nothing of enabling (one that only
            // checks or labels) leaves it to the handler: the command is
            // enabled where some target runs it. Leaving the state as it was
            // would keep a command greyed for good once it was greyed while
            // nobody handled it (no script window open).
            if (disableUnhandled && !ui.EnableChanged())
                ui.Enable(HasHandler(ui.GetID()));
            return;
        case CommandTarget::Update::HandlerOnly:
            ui.Enable(true);
            return;
        case CommandTarget::Update::None:
            break;
        }
    }
    if (disableUnhandled)
        ui.Enable(false);
}

namespace {

// An update that only keeps whether the command is enabled.
class EnableProbe : public CmdUI {
public:
    explicit EnableProbe(int id) : CmdUI(id) {}
    bool IsEnabled() const { return mEnabled; }

protected:
    void DoEnable(bool enable) override { mEnabled = enable; }
    void DoSetCheck(int) override {}
    void DoSetRadio(bool) override {}
    void DoSetText(const std::string&) override {}

private:
    bool mEnabled = false;
};

} // namespace

bool CommandRouter::IsEnabled(int id)
{
    EnableProbe probe(id);
    Update(probe);
    return probe.IsEnabled();
}

bool CommandRouter::HasHandler(int id)
{
    for (CommandTarget* target : mChain()) {
        if (target && target->HasHandler(id))
            return true;
    }
    return false;
}

void CommandRouter::UpdateAction(QAction& action)
{
    const int id = GetCommandId(action);
    if (id == 0)
        return;
    ActionCmdUI ui(action, id);
    Update(ui);
}

void CommandRouter::UpdateActions(QWidget& widget)
{
    for (QAction* action : widget.actions()) {
        if (QMenu* sub = action->menu())
            UpdateActions(*sub);
        else if (!action->isSeparator())
            UpdateAction(*action);
    }
}

void CommandRouter::UpdateBeforeShowing(QMenu& menu)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this, &menu] { UpdateActions(menu); });
}

void CommandRouter::Connect(QAction& action)
{
    QObject::connect(&action, &QAction::triggered, &action, [this, &action] { Execute(GetCommandId(action)); });
}

namespace {
CommandRouter* gRouter = nullptr;
}

void SetCommandRouter(CommandRouter* router) { gRouter = router; }

CommandRouter* GetCommandRouter() { return gRouter; }

} // namespace mfc
