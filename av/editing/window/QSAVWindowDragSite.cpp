// The editing window as the site of drops and of the body's rubber-band and click-to-insert listener.
#include "QSAVWindow.h"

#include "QSAVDataItemHandle.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFocusable.h"
#include "QSAVTextField.h"

#include <functional>
#include <utility>

namespace {

// Runs an insertion that focuses the paragraph it makes, and answers that
// paragraph's field. Without focus the earlier focus comes back afterwards;
// it is found again by its item, as the insertion may have laid out (and so
// remade) the fields around it.
QSAVField* InsertAndFindField(QSAVFocusMgr& focusMgr, QSAVDocumentContainer& container, bool focus,
                              const std::function<void()>& insert)
{
    QSAVField* before = focusMgr.GetFocusedField();
    const QSAVDataItemHandle previous = before ? before->GetHandle() : QSAVDataItemHandle();
    // Cleared first, so a point where nothing can be inserted answers none
    // rather than the field that had the focus.
    focusMgr.ClearFocus();
    insert();
    QSAVField* inserted = focusMgr.GetFocusedField();
    if (focus || !previous.IsValid())
        return inserted;
    focusMgr.ClearFocus();
    if (QSAVField* restored = container.FindFieldForItem(previous))
        restored->TakeFocus(focusMgr, false);
    return inserted;
}

} // namespace

QSAVField* QSAVWindow::FindFieldAtPoint(const QSPoint& point) { return FindFieldAt(point); }

QSAVField* QSAVWindow::FindFieldForCursor(const QSPoint& point) { return FindFieldForCursorAt(point); }

std::int32_t QSAVWindow::GetOffsetAtPoint(QSAVField& field, const QSPoint& point)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    return text ? text->GetOffsetAtPoint(text->PointToTextCoordinates(ConvertFromWindow(point))) : 0;
}

QSPoint QSAVWindow::GetScrollPosition() { return QSAVScrollerContainer::GetScrollPosition(); }

std::string QSAVWindow::GetCurrentFormatName() { return std::as_const(*this).GetCurrentFormatName(); }

QSAVField* QSAVWindow::InsertColumnElementAtPoint(const QSPoint& point, bool focus)
{
    const QSPoint at = ConvertFromWindow(point);
    return InsertAndFindField(mFocusMgr, *mContainer, focus,
                              [&] { mContainer->InsertColumnElementAtPoint(at, true); });
}

QSAVField* QSAVWindow::InsertElementAtPoint(const QSPoint& point, const std::string& element, bool startsScene,
                                           bool focus)
{
    const QSPoint at = ConvertFromWindow(point);
    return InsertAndFindField(mFocusMgr, *mContainer, focus,
                              [&] { mContainer->InsertElementAtPoint(at, element, startsScene ? 1 : 0, true); });
}
