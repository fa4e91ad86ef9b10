// The body's rubber-band selection and click-to-insert gesture.
#include "QSAVInsertionSelectionMotionListener.h"

#include "QSAVDocumentContainer.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVDragWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVInsertFieldAtPointMessage.h"
#include "QSAVSetSelectionByRectMessage.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSNotificationCenter.h"
#include "QSRectOperations.h"

namespace {

// Synthesised events (auto-scrolling) carry their own extra value and ask for nothing.
bool IsOrdinary(const QSMouseEvent& event) { return event.GetExtraValue() == 0; }

} // namespace

QSAVInsertionSelectionMotionListener::~QSAVInsertionSelectionMotionListener() = default;

QSRect QSAVInsertionSelectionMotionListener::GetSelectionRect() const
{
    QSRect rect;
    SetFromPoints(rect, mPress, mCurrent);
    return rect;
}

void QSAVInsertionSelectionMotionListener::BeginTracking(QSMouseEvent& event)
{
    // Both points start equal, so a click without movement leaves a rectangle of no size, which
    // EndTracking tests for.
    mPress = mCurrent = event.GetPoint();
    // The copy must come before the selection is emptied, or EndTracking would have nothing to
    // give back.
    mSaved = mWindow.GetFocusedSelection();
    mWindow.SetFocusedSelection(QSAVSelectionList());
    mWindow.GetEditingFocusMgr().ClearFocus();
}

void QSAVInsertionSelectionMotionListener::TrackMouse(QSMouseEvent& event)
{
    // Stored before the test below, so a synthesised event still stretches the rectangle although
    // it posts nothing.
    mCurrent = event.GetPoint();
    if (!IsOrdinary(event))
        return;
    QSAVSetSelectionByRectMessage message(GetSelectionRect());
    QSAVDocumentMessenger::Post(message);
}

void QSAVInsertionSelectionMotionListener::EndTracking(QSMouseEvent& event)
{
    if (mWindow.GetFocusedSelection().IsEmpty() && !mSaved.IsEmpty()) {
        // The focus goes to the field of the last kept range. If no field has that ID now, the
        // selection stays empty.
        QSAVField* field = mWindow.GetEditingDocumentContainer().FindFieldBySelectableId(mSaved.GetLastRange().selectableID);
        if (field) {
            if (auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(field->GetSelectionContext()))
                context->SetSelection(mSaved);
            field->TakeFocus(mWindow.GetEditingFocusMgr(), false);
        }
    }
    if (IsOrdinary(event)) {
        const QSPoint scroll = mWindow.GetScrollPosition();
        const QSPoint point = event.GetPoint();
        const QSRect rect = GetSelectionRect();
        // The field lookup takes the point less the scroll position: 900 down with a scroll of 600
        // is looked up at 300. The message carries the point as it came.
        if (!mWindow.FindFieldForCursor(QSPoint(point.x - scroll.x, point.y - scroll.y)) && rect.width == 0 &&
            rect.height == 0) {
            QSAVInsertFieldAtPointMessage message(point);
            QSAVDocumentMessenger::Post(message);
        }
    }
    // Must stay last: no member may be touched after it.
    delete this;
}
