// The AV editor's main frame: toolbars and their buttons, the spelling command, help and the status-pane defaults.
#pragma once

#include "QSAVSpellSessionSite.h"
#include "QWAVDialogWindowSite.h"
#include "QWMainFrame.h"

#include <memory>

class CTavrinAVView;
class QSAVSpellSession;
class QSAVWindow;
class QWAVFindReplaceDialog;
class QWAVReformatDialog;
class QWAVShortcutsWindow;
class QWAVSpellCheckDialog;

class QWAVMainFrame : public QWMainFrame, public QSAVActiveWindowLocator {
public:
    QWAVMainFrame();
    ~QWAVMainFrame() override;

    // The toolbar manager with the button catalogue and the four predefined toolbars.
    void BuildButtonCatalogue() override;
    // At start-up: placement and status bar, then the stored toolbar layout.
    void ShowMainFrame(int showCommand);

    // The spell session's view of the active editing window; none while no
    // script view is active.
    QSAVSpellSessionWindow* GetActiveWindow() override;
    CTavrinAVView* GetActiveAVView() const;
    QSAVWindow* GetActiveAVWindow() const;

    void OnSpelling();
    void OnHelp();
    void OnFindReplace();
    void OnReformat();
    // The Reformat dialog that follows an import: shown beside the new script,
    // which keeps the keys; the writer turns to it with a click or the command.
    void ShowReformatAfterImport();
    void OnElements();
    // The element box's list: the active window's visible elements by their names.
    void RefreshElementCombo();
    void OnToolbarControlDropDown(int commandId) override;
    // The one Keyboard Shortcuts window, made on the first call.
    void ShowKeyboardShortcuts();
    // View > Keyboard Shortcuts: shows the window, or hides it when it is shown.
    void ToggleKeyboardShortcuts();
    bool IsShowingKeyboardShortcuts() const;
    QWAVShortcutsWindow* GetShortcutsWindow() const { return mShortcuts.get(); }
    QWAVSpellCheckDialog* GetSpellingDialog() const { return mSpelling.get(); }
    QWAVFindReplaceDialog* GetFindReplaceDialog() const { return mFindReplace.get(); }
    QWAVReformatDialog* GetReformatDialog() const { return mReformat.get(); }
    // The modeless dialogs' way to the active editing window, looked up on every call.
    QWAVActiveWindowFinder ActiveWindowFinder();

protected:
    void changeEvent(QEvent* event) override;
    void OnActiveChildChanged() override;

private:
    void MapFrameCommands();

    std::unique_ptr<QSAVSpellSession> mSession;
    std::unique_ptr<QWAVSpellCheckDialog> mSpelling;
    std::unique_ptr<QWAVFindReplaceDialog> mFindReplace;
    std::unique_ptr<QWAVReformatDialog> mReformat;
    std::unique_ptr<QWAVShortcutsWindow> mShortcuts;
};
