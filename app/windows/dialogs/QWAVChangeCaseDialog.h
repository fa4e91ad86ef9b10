// The Change Case dialog: one of five case changes, a double click on a choice being OK.
#pragma once

#include "QWContextHelpDialog.h"

class QWAVChangeCaseDialog : public QWContextHelpDialog {
public:
    enum ControlId {
        kSentenceCase = 1058,
        kLowercase = 1059,
        kUppercase = 6525,
        kTitleCase = 1061,
        kToggleCase = 1062,
    };
    static constexpr int kDialogId = 147;

    QWAVChangeCaseDialog();
    ~QWAVChangeCaseDialog() override;

    // 0 sentence case, 1 lowercase, 2 uppercase, 3 title case, 4 toggle case.
    int GetChoice() const { return mChoice; }

    const mfc::HelpTable& GetHelpIDs() override;

protected:
    void BuildWindow(QDialog& window) override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    int mChoice = 0;
};

// The view's Change Case command; the choice after OK, -1 after Cancel.
int RunChangeCaseDialog(QWidget* parent = nullptr);
