// Context help of property pages.
#include "CCSPropertyPage.h"

#include "MfcConstants.h"

// Answers a help request from the page's own table, after giving the page a chance to prepare it.
CCSPropertyPage::~CCSPropertyPage() = default;

bool CCSPropertyPage::OnHelpRequest(const mfc::HelpRequest& request)
{
    PrepareHelp();
    mfc::ShowContextHelp(GetHelpIDs(), request);
    return true;
}

void OnCommandActAsOK(mfc::Dialog& dialog) { dialog.SendCommand(mfc::IDOK); }
