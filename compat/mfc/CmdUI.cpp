// Update requests over QAction, and the command id an action carries.
#include "CmdUI.h"

#include "Cp1252.h"

#include <QAction>
#include <QVariant>

namespace mfc {

namespace {
constexpr char kCommandIdProperty[] = "mfcCommandId";
}

CmdUI::~CmdUI() = default;

ActionCmdUI::~ActionCmdUI() = default;

void ActionCmdUI::DoEnable(bool enable) { mAction.setEnabled(enable); }

void ActionCmdUI::DoSetCheck(int check)
{
    mAction.setCheckable(true);
    mAction.setChecked(check != 0);
}

void ActionCmdUI::DoSetRadio(bool on)
{
    // Qt draws a radio mark only inside an exclusive group; the checked state is what counts.
    mAction.setCheckable(true);
    mAction.setChecked(on);
}

void ActionCmdUI::DoSetText(const std::string& text) { mAction.setText(cp1252::ToQString(text)); }

void SetCommandId(QAction& action, int id) { action.setProperty(kCommandIdProperty, id); }

int GetCommandId(const QAction& action)
{
    const QVariant id = action.property(kCommandIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

} // namespace mfc
