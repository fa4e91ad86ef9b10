// The base of the Customize sheet's pages: a page made from its dialog number, without a Help button of its own.
#pragma once

#include "CCSPropertyPage.h"

#include <string>

class QWPropertyPage : public CCSPropertyPage {
public:
    QWPropertyPage(int dialogId, const std::string& caption) : CCSPropertyPage(caption), mDialogId(dialogId) {}
    ~QWPropertyPage() override;

    int GetDialogId() const { return mDialogId; }

    void OnHelpButton() override {}
    // The pages have no help topics; every control shows the text for controls without help.
    const mfc::HelpTable& GetHelpIDs() const override;

private:
    int mDialogId;
};
