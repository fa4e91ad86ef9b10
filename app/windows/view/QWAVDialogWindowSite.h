// What the modeless Find and Replace and Reformat dialogs ask of the active editing window, and how they find it.
#pragma once

#include "QSAVSelectionList.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <functional>
#include <string>

class QSAVFieldRulesMgr;
class QSAVFindReplaceSite;

// Implemented over the editing window by the frame. Operations on "the
// body" are those of the window's body selection context.
class QWAVDialogWindowSite {
public:
    virtual ~QWAVDialogWindowSite() = default;

    // Screen pixels: the area the script is drawn in, and the script's whole
    // window around it, its scroll bars and frame included.
    virtual QSRect GetClientRectOnScreen() = 0;
    virtual QSRect GetWindowRectOnScreen() = 0;
    // The area, relative to the client rectangle, that scrolling a selection
    // into view keeps clear; reset puts the default back.
    virtual void SetScrollIntoViewMargins(const QSRect& area) = 0;
    virtual void ResetScrollIntoViewMargins() = 0;
    virtual void ClearFocus() = 0;

    // Find and replace over the body.
    virtual QSAVFindReplaceSite& GetBodyFindReplaceSite() = 0;
    // The body's first selected field takes the keyboard focus; nothing without one.
    virtual void FocusFirstSelectedField() = 0;

    // Around the body's last selected field; false without a selected field.
    virtual bool GetParagraphNeighbours(bool& hasPrevious, bool& hasNext) = 0;
    virtual std::string GetSelectionElementName() = 0;
    virtual bool IsFocusedSceneStart() = 0;
    virtual QSAVFieldRulesMgr& GetFieldRulesMgr() = 0;
    virtual std::int32_t GetFocusedSelectionRangeCount() = 0;
    virtual void SelectParagraph() = 0;
    virtual void SelectPreviousParagraph() = 0;
    virtual void SelectNextParagraph() = 0;
    virtual void ReformatSelection(const std::string& elementID, bool selectNext, bool sceneStart) = 0;
    virtual void Clear() = 0;
    // The selection as the window keeps it through edits (as undo keeps it),
    // and putting a kept one back, the caret shown.
    virtual QSAVSelectionList GetSelection() = 0;
    virtual void PutBackSelection(const QSAVSelectionList& selection) = 0;
};

// The active editing window, none while no script view is active.
using QWAVActiveWindowFinder = std::function<QWAVDialogWindowSite*()>;

class QWidget;

// While it lives, scrolling a selection into view in the window keeps clear
// of the dialog, so a match or a paragraph never ends up under it.
class QWAVScrollClearArea {
public:
    QWAVScrollClearArea(QWAVDialogWindowSite& window, const QWidget* dialog);
    QWAVScrollClearArea(const QWAVScrollClearArea&) = delete;
    QWAVScrollClearArea& operator=(const QWAVScrollClearArea&) = delete;
    ~QWAVScrollClearArea();

    // The dialog's screen rectangle relative to the window's client rectangle.
    static QSRect RelativeToClient(const QSRect& dialog, const QSRect& client);
    // Left, top, width and height of the window's frame on the screen.
    static QSRect ScreenRect(const QWidget& window);

private:
    QWAVDialogWindowSite& mWindow;
};
