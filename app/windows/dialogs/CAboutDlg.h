// The About box: the program's name and version.
#pragma once

#include "Dialog.h"

class CAboutDlg : public mfc::Dialog {
public:
    enum ControlId { kVersion = 1082 };
    static constexpr int kDialogId = 100;

    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
};

// The Help menu's About command.
void RunAboutDialog(QWidget* parent = nullptr);
