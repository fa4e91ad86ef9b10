// "Choose Alternate Font": the font to use in place of one a document names but the system lacks.
#pragma once

#include "Dialog.h"
#include "QSAltFontDialog.h"

#include <string>

// Lists every family of the font table with the proposed one selected. There is
// no Cancel: Escape does nothing, and OK without a selection gives the proposed
// font, so the answer is never an empty name (with no proposal OK waits for a
// selection).
class QWAltFontDialog : public mfc::Dialog, public QSAltFontDialog {
public:
    enum : int { kMessageText = 6501, kFontList = 6500 };

    QWAltFontDialog(const std::string& message, const std::string& proposedFont);
    ~QWAltFontDialog() override;

    std::int32_t DoModal() override { return mfc::Dialog::DoModal(nullptr); }
    std::string GetChosenFontName() const override { return mChosen; }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}

private:
    void UpdateOKButton();

    std::string mMessage;
    std::string mProposed;
    std::string mChosen;
};
