// The base of the program's property pages: context help from the page's help table, and the shared act-as-OK command.
#pragma once

#include "ContextHelp.h"
#include "PropertyPage.h"

#include <string>

// F1, "?" and a right click on a control show the help text of the control's
// topic in the page's table; a control without a topic gets the text for
// controls without help.
class CCSPropertyPage : public mfc::PropertyPage {
public:
    explicit CCSPropertyPage(const std::string& caption) : PropertyPage(caption) {}
    ~CCSPropertyPage() override;

    // What the sheet's Help button does while this page is shown.
    virtual void OnHelpButton() = 0;
    // Control ids and help topics, ended by {0, 0}.
    virtual const mfc::HelpTable& GetHelpIDs() const = 0;
    // Runs before each help request.
    virtual void PrepareHelp() {}

protected:
    bool OnHelpRequest(const mfc::HelpRequest& request) override;
};

// The command handler several dialogs bind to a double click: it confirms the dialog as OK does.
void OnCommandActAsOK(mfc::Dialog& dialog);
