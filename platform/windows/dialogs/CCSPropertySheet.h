// The base of the program's property sheets: the "?" button, and help requests and the Help button passed to the shown page.
#pragma once

#include "PropertySheet.h"

#include <string>

class CCSPropertyPage;

class CCSPropertySheet : public mfc::PropertySheet {
public:
    CCSPropertySheet(const std::string& caption, CCSPropertyPage* firstPage);
    ~CCSPropertySheet() override;

protected:
    void BuildWindow(QDialog& window) override;
    // The Help button runs the shown page's OnHelpButton.
    void OnHelpCommand() override;
    // A request outside the pages (the tabs, the buttons) reaches the shown page.
    bool OnHelpRequest(const mfc::HelpRequest& request) override;

private:
    CCSPropertyPage* ActiveHelpPage() const;
};
