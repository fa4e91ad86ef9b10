// The modeless Reformat dialog: walks the script paragraph by paragraph and changes the selected paragraphs' element with one click.
#pragma once

#include "QWAVDialogWindowSite.h"
#include "QWContextHelpDialog.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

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
    // Close and Escape hide the dialog; what it selected of its own accord
    // does not stay behind.
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateArrows();
    void EnableElementButtons(bool enable);
    void OnArrow(bool next);
    void OnElement(const char* elementID, bool sceneStart);
    void OnDelete();
    void StoreLocation();
    // Where the writer last put it, else beside the script.
    void PlaceWindow();
    // Selects the paragraph at the focus with the dialog's area kept clear.
    void SelectParagraph(QWAVDialogWindowSite& window);
    // The paragraph the dialog selected when the writer turned to it, still
    // selected as it was, goes back to the writer's own selection: the next
    // letter typed would otherwise replace the whole paragraph.
    void PutBackWritersSelection();

    QWAVActiveWindowFinder mActiveWindow;
    QSAVAppPrefs* mPrefs;
    std::unique_ptr<QObject> mWatcher;
    bool mTakesKeys = true;
    // The window the dialog selected a paragraph in, the writer's selection
    // before that, and the selection the dialog made; none once the writer
    // or the dialog's buttons changed it.
    QWAVDialogWindowSite* mSelectedIn = nullptr;
    std::optional<QSAVSelectionList> mWritersSelection;
    std::optional<QSAVSelectionList> mSelectedByDialog;
};

// Where the dialog stands when the writer has not placed it: beside the
// script's window on the screen (its scroll bars and frame), on its right,
// where the screen has room; else inside the right edge of the area the script
// is drawn in, away from the Video column the paragraphs start in. All are
// screen rectangles; the answer is the dialog's top-left corner.
QPoint PlaceBesideScript(const QRect& window, const QRect& script, const QSize& dialog, const QRect& screen);

// The frame's Reformat command: makes the dialog on the first call, at the
// place the preferences keep, and shows it again on later calls, active
// unless takeKeys is false.
void ShowReformatDialog(std::unique_ptr<QWAVReformatDialog>& dialog, const QWAVActiveWindowFinder& activeWindow,
                        QSAVAppPrefs* prefs, QWidget* parent = nullptr, bool takeKeys = true);
