// The context-help property sheet.
#include "CCSPropertySheet.h"

#include "CCSPropertyPage.h"

#include <QDialog>

// Adds the context-help button to the sheet's window and hands help on to the shown page. When no
// page of this program's kind is shown, the Help button does nothing and a help request is
// reported as not handled.
CCSPropertySheet::CCSPropertySheet(const std::string& caption, CCSPropertyPage* firstPage) : PropertySheet(caption)
{
    if (firstPage)
        AddPage(firstPage);
}

// Done here because the overrides of this class are out of reach once the base destructor runs.
CCSPropertySheet::~CCSPropertySheet() { DestroyWindow(); }

void CCSPropertySheet::BuildWindow(QDialog& window)
{
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    PropertySheet::BuildWindow(window);
}

void CCSPropertySheet::OnHelpCommand()
{
    if (CCSPropertyPage* page = ActiveHelpPage())
        page->OnHelpButton();
}

bool CCSPropertySheet::OnHelpRequest(const mfc::HelpRequest& request)
{
    CCSPropertyPage* page = ActiveHelpPage();
    return page && page->SendHelpRequest(request);
}

// Null both when no page is active and when the active page has another base.
CCSPropertyPage* CCSPropertySheet::ActiveHelpPage() const { return dynamic_cast<CCSPropertyPage*>(GetActivePage()); }
