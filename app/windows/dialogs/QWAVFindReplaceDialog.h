// The modeless Find and Replace dialog: a search text, a replacement and three options, run on the active editing window.
#pragma once

#include "Dialog.h"
#include "QSAVFindReplace.h"
#include "QWAVDialogWindowSite.h"

#include <string>

// The frame makes a fresh one on every Find and Replace command, so each
// opens with empty texts, whole word and case off and the direction down.
class QWAVFindReplaceDialog : public mfc::Dialog {
public:
    enum ControlId {
        kWholeWord = 1324,
        kMatchCase = 1314,
        kUp = 1312,
        kDown = 1325,
        kFindText = 1318,
        kReplaceText = 1323,
        kFind = 1326,
        kReplace = 1001,
        kReplaceAll = 1167,
    };
    static constexpr int kDialogId = 202;
    static constexpr int kDirectionDown = 1;

    explicit QWAVFindReplaceDialog(QWAVActiveWindowFinder activeWindow);
    ~QWAVFindReplaceDialog() override;

    bool GetWholeWord() const { return mWholeWord; }
    bool GetMatchCase() const { return mMatchCase; }
    int GetDirection() const { return mDirection; }
    const std::string& GetFindText() const { return mFindText; }
    const std::string& GetReplaceText() const { return mReplaceText; }

    enum class Operation { kFind, kReplace, kReplaceAll };
    // Replace All works over the whole chain from its first field whatever the direction.
    static QSAVFindOptions OptionsFor(Operation operation, bool matchCase, bool wholeWord, int direction);

protected:
    void BuildWindow(QDialog& window) override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    // The frame of every button: on the active window, with the dialog's
    // area kept clear, and the match shown with its caret afterwards.
    void Run(Operation operation);

    QWAVActiveWindowFinder mActiveWindow;
    bool mWholeWord = false;
    bool mMatchCase = false;
    int mDirection = kDirectionDown;
    std::string mFindText;
    // Whether the code page holds every letter of the find text.
    bool mFindTextHeld = true;
    std::string mReplaceText;
    // Whether the code page holds every letter of the replacement.
    bool mReplaceTextHeld = true;
};
