// Context help of dialogs.
#include "QWContextHelpDialog.h"

// Answers a help request by letting PrepareHelp update the table before GetHelpIDs is read.
QWContextHelpDialog::~QWContextHelpDialog() = default;

bool QWContextHelpDialog::OnHelpRequest(const mfc::HelpRequest& request)
{
    PrepareHelp();
    mfc::ShowContextHelp(GetHelpIDs(), request);
    return true;
}
