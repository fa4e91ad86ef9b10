// The modeless dialogs' operations carried out on the host's editing window.
#include "QWAVWindowDialogSite.h"

#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFormat.h"
#include "QSAVSelectionList.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVWindow.h"
#include "QWAVWindow.h"

// Passes the dialogs' requests on to whichever editing window the host holds at the moment of the
// call. Screen rectangles and the keyboard focus come from the host widget, while selection,
// formatting and scrolling go through Window(). That helper dereferences the host's pointer
// unchecked, so HasWindow() has to be true before anything that uses it is called.
bool QWAVWindowDialogSite::HasWindow() const { return mHost.GetAVWindow() != nullptr; }

QSAVWindow& QWAVWindowDialogSite::Window() const { return *mHost.GetAVWindow(); }

QSRect QWAVWindowDialogSite::GetClientRectOnScreen() { return mHost.GetClientRectOnScreen(); }

QSRect QWAVWindowDialogSite::GetWindowRectOnScreen() { return mHost.GetWindowRectOnScreen(); }

void QWAVWindowDialogSite::SetScrollIntoViewMargins(const QSRect& area) { Window().SetScrollIntoViewMargins(area); }

void QWAVWindowDialogSite::ResetScrollIntoViewMargins() { Window().ResetScrollIntoViewMargins(); }

void QWAVWindowDialogSite::ClearFocus() { Window().GetFocusManager().ClearFocus(); }

// The window is itself the site, so the reference is good only as long as that window; ask again
// rather than keep it.
QSAVFindReplaceSite& QWAVWindowDialogSite::GetBodyFindReplaceSite() { return Window(); }

void QWAVWindowDialogSite::FocusFirstSelectedField()
{
    QSAVWindow& window = Window();
    // With no field selected in the body, the active context and the keyboard focus both stay as
    // they are.
    if (!window.GetBodyContext().GetFirstSelectedField())
        return;
    window.ActivateSelectionContext(window.GetBodyContext(), true);
    // Qt's keyboard focus is the widget's, separate from the window's active context, so it is
    // moved as well.
    mHost.setFocus();
}

bool QWAVWindowDialogSite::GetParagraphNeighbours(bool& hasPrevious, bool& hasNext)
{
    const QSAVField* last = Window().GetBodyContext().GetLastSelectedField();
    // On false neither flag has been written, so the caller must not read them.
    if (!last)
        return false;
    hasPrevious = last->GetPreviousParagraphField() != nullptr;
    hasNext = last->GetNextParagraphField() != nullptr;
    return true;
}

std::string QWAVWindowDialogSite::GetSelectionElementName() { return Window().GetSelectionElementName(); }

bool QWAVWindowDialogSite::IsFocusedSceneStart() { return Window().IsFocusedSceneStart(); }

QSAVFieldRulesMgr& QWAVWindowDialogSite::GetFieldRulesMgr() { return Window().GetCurrentFormat()->GetFieldRulesMgr(); }

std::int32_t QWAVWindowDialogSite::GetFocusedSelectionRangeCount()
{
    // No focused context counts as zero ranges.
    const QSAVTextFieldSelectionContext* context = Window().FocusedContext();
    return context ? static_cast<std::int32_t>(context->GetSelectionList().GetRangeCount()) : 0;
}

void QWAVWindowDialogSite::SelectParagraph() { Window().SelectParagraph(true); }

void QWAVWindowDialogSite::SelectPreviousParagraph() { Window().SelectPreviousParagraph(); }

void QWAVWindowDialogSite::SelectNextParagraph() { Window().SelectNextParagraph(); }

void QWAVWindowDialogSite::ReformatSelection(const std::string& elementID, bool selectNext, bool sceneStart)
{
    Window().ReformatSelection(elementID, selectNext, sceneStart);
}

void QWAVWindowDialogSite::Clear() { Window().Clear(); }

// What this returns is what PutBackSelection takes to restore the selection later.
QSAVSelectionList QWAVWindowDialogSite::GetSelection() { return Window().GetSelectionToRecord(); }

void QWAVWindowDialogSite::PutBackSelection(const QSAVSelectionList& selection)
{
    Window().RestoreSelection(selection);
}
