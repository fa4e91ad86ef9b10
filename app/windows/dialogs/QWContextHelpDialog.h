// The base of the program's larger dialogs: pop-up help for each control from the dialog's help table.
#pragma once

#include "ContextHelp.h"
#include "Dialog.h"

// F1, "?" and a right click on a control show the help of the control's topic
// in the table; a control without a topic gets the text for controls without help.
class QWContextHelpDialog : public mfc::Dialog {
public:
    ~QWContextHelpDialog() override;

    // Control ids and help topics, ended by {0, 0}.
    virtual const mfc::HelpTable& GetHelpIDs() = 0;
    // Runs before each help request, so a table can follow the dialog's state.
    virtual void PrepareHelp() {}

protected:
    bool OnHelpRequest(const mfc::HelpRequest& request) override;
};

// The help topics of the spelling and thesaurus dialogs count from here.
inline constexpr std::uint32_t kSpellingHelpBase = 0x807A0000;
