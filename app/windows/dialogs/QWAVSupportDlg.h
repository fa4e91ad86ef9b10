// The Customer Support dialog: the version, the knowledge-base link and the program's system information.
#pragma once

#include "Dialog.h"

#include <functional>
#include <string>

class QWAVSupportDlg : public mfc::Dialog {
public:
    enum ControlId {
        kKnowledgeBase = 1081,
        kVersion = 1083,
        kSystemInfo = 1087,
    };
    static constexpr int kDialogId = 151;

    QWAVSupportDlg();
    ~QWAVSupportDlg() override;

    // Version, Qt version, platform and the program's folders, one a line.
    // Nothing is run to find them.
    static std::string SystemInfoText();
    // What System Info shows; a read-only text window unless a test sets another.
    void SetSystemInfoViewer(std::function<void(const std::string&)> show) { mShowSystemInfo = std::move(show); }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;

private:
    static std::string SharedSpellingFolder();

    std::function<void(const std::string&)> mShowSystemInfo;
};

// The Help menu's Customer Support command.
void RunSupportDialog(QWidget* parent = nullptr);
