// "Tavrin - Auto Save": Yes or No before an automatic save, with the choice to stop asking or to stop saving.
#pragma once

#include "Dialog.h"
#include "QSAskBeforeAutosaveDlgImp.h"

#include <string>

class QWAskBeforeAutosaveDialog : public mfc::Dialog, public QSAskBeforeAutosaveDlgImp {
public:
    enum : int { kText = 6507, kKeepOnCheck = 6564, kTurnOffCheck = 6565 };

    QWAskBeforeAutosaveDialog(const std::string& text, const std::string& caption);
    ~QWAskBeforeAutosaveDialog() override;

    std::int32_t Run() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    // The check boxes are read as the window goes, whichever way it closed.
    void OnDestroy() override;

private:
    std::string mText;
};
