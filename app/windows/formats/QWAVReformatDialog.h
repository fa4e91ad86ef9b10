// The modeless Reformat dialog: walks the script paragraph by paragraph and changes the selected paragraphs' element with one click.
#pragma once

#include "QWAVDialogWindowSite.h"
#include "QWContextHelpDialog.h"

#include <memory>

class QObject;
class QSAVAppPrefs;

// Always acts on the window active at the moment, so it can stay open while
// the writer switches documents. Close and Escape only hide it.
class QWAVReformatDialog : public QWContextHelpDialog {
public:
    static constexpr int kDialogId = 148;

    // Moves and resizes are stored in the preferences, when there are any.
    QWAVReformatDialog(QWAVActiveWindowFinder activeWindow, QSAVAppPrefs* prefs);
    ~QWAVReformatDialog() override;

    // Whether showing the window activates it (it takes the keys, and the
    // paragraph at the caret is selected at once) or leaves the keys where
    // they are until the writer turns to it. Set before the window is made.
    void SetTakesKeysWhenShown(bool takesKeys);

    // What the dialog does when it becomes active: the paragraph at the
    // caret selected, then what FollowActiveWindow shows.
    void OnActivate();
    // The label, arrows and buttons of the window active now; with none
    // (the last script closed) the label is empty and the buttons greyed.
    void FollowActiveWindow();

    const mfc::HelpTable& GetHelpIDs() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    void UpdateArrows();
    void EnableElementButtons(bool enable);
    void OnArrow(bool next);
    void OnElement(const char* elementID, bool sceneStart);
    void OnDelete();
    void StoreLocation();
    // Selects the paragraph at the focus with the dialog's area kept clear.
    void SelectParagraph(QWAVDialogWindowSite& window);

    QWAVActiveWindowFinder mActiveWindow;
    QSAVAppPrefs* mPrefs;
    std::unique_ptr<QObject> mWatcher;
    bool mTakesKeys = true;
};

// The frame's Reformat command: makes the dialog on the first call, at the
// place the preferences keep, and shows it again on later calls, active
// unless takeKeys is false.
void ShowReformatDialog(std::unique_ptr<QWAVReformatDialog>& dialog, const QWAVActiveWindowFinder& activeWindow,
                        QSAVAppPrefs* prefs, QWidget* parent = nullptr, bool takeKeys = true);
