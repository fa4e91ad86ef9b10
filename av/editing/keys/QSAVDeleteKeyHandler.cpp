// Backspace at the edge of a field: removing an empty paragraph, stepping back over a page break, joining a paragraph to the one before.
#include "QSAVDeleteKeyHandler.h"

#include "QSAVDocumentContainer.h"
#include "QSAVEditTarget.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSRangeSpec.h"

namespace {

void SelectCaret(QSAVField& field, std::int32_t offset)
{
    if (QSAVSelectionContext* context = field.GetSelectionContext())
        context->SelectRangeInField(&field, QSRangeSpec(offset, offset));
    else
        field.SetSelectedRange({offset, offset});
}

// The paragraph laid out again from its first piece (its later pieces may
// be made anew), the caret at the item offset, and the piece that shows it focused.
void FocusAtItemOffset(QSAVField& first, std::int32_t itemOffset, QSAVFocusMgr& focusMgr)
{
    first.RepaginateFrom(kAVRepaginateAfterEdit);
    if (auto* single = dynamic_cast<QSAVSingleTextField*>(&first))
        single->SetCaretAtItemOffset(itemOffset);
    first.GetPieceAtOffset(itemOffset)->TakeFocus(focusMgr, true);
}

} // namespace

bool QSAVDeleteKeyHandler::HandleKey()
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVFocusable* focus = focusMgr.GetFocusObject();
    auto* field = focus ? dynamic_cast<QSAVTextField*>(focus->GetField()) : nullptr;
    if (!field)
        return true;
    const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
    const std::int32_t textStart = field->ResolveRange(QSDocumentRangeSpec()).start;
    if (selected.start != textStart || selected.start < selected.end) {
        QSAVEditTarget target;
        focus->HandleKeyEvent(target, mEvent);
        target.Apply(focusMgr);
        return true;
    }
    QSAVSelectionContext* header = mWindow.GetDetailedHeaderSelectionContext();
    if (field->IsEmpty()) {
        RemoveEmptyField(*field);
    } else if (QSAVField* piece = field->GetPreviousPiece()) {
        StepBackInto(*piece);
    } else if (header && field->GetSelectionContext() == header) {
        if (QSAVField* previous = field->GetPreviousField())
            StepBackInto(*previous);
    } else {
        JoinWithPrevious(*field);
    }
    return true;
}

bool QSAVDeleteKeyHandler::HandleForwardDeleteAtBreak()
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVFocusable* focus = focusMgr.GetFocusObject();
    auto* field = focus ? dynamic_cast<QSAVTextField*>(focus->GetField()) : nullptr;
    if (!field || !field->GetNextPiece() || mEvent.IsControlDown())
        return false;
    const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
    if (selected.start != selected.end || selected.end < field->GetRangeOf(kAVRangeTextEnd).end)
        return false;
    const std::int32_t at = field->ToItemOffset(selected.end);
    if (at >= field->GetHandle().GetTextLength())
        return false;
    // The pieces after the first may be made anew below: only the first is kept.
    QSAVField* first = field->GetFirstPiece();
    focusMgr.ClearFocus();
    field->DeleteParagraphText({at, at + 1}, false);
    FocusAtItemOffset(*first, at, focusMgr);
    return true;
}

void QSAVDeleteKeyHandler::StepBackInto(QSAVField& field)
{
    SelectCaret(field, field.GetTextLength());
    field.TakeFocus(mWindow.GetEditingFocusMgr(), true);
}

void QSAVDeleteKeyHandler::RemoveEmptyField(QSAVField& field)
{
    QSAVField* previous = field.GetPreviousField();
    if (!previous) {
        mWindow.Beep();
        return;
    }
    QSAVSelectionContext* context = field.GetSelectionContext();
    {
        QSAVRepaginationBatch batch(mWindow.GetEditingDocumentContainer());
        const std::int32_t end = previous->GetRangeOf(kAVRangeTextEnd).end;
        mWindow.GetEditingFocusMgr().ClearFocus();
        if (QSAVField* empty = previous->GetNextField())
            empty->RemoveIfEmpty();
        if (QSAVField* next = previous->GetNextField())
            next->InvalidateLayout(true);
        previous->GetFirstPiece()->RepaginateFrom(kAVRepaginateAfterEdit);
        SelectCaret(*previous, end);
    }
    if (context)
        mWindow.ActivateSelectionContext(*context);
}

// The caret goes back to where the two paragraphs met: the previous
// paragraph's whole stored length, on whichever piece now shows it (its last
// piece's own length would put it on the wrong page when it has several).
void QSAVDeleteKeyHandler::JoinWithPrevious(QSAVField& field)
{
    QSAVField* previous = field.GetPreviousField();
    QSAVField* first = previous ? previous->GetFirstPiece() : nullptr;
    if (!first) {
        mWindow.Beep();
        return;
    }
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    focusMgr.ClearFocus();
    const auto joinAt = static_cast<std::int32_t>(previous->GetText().size());
    previous->AppendParagraph(&field);
    field.DeleteWithItem();
    FocusAtItemOffset(*first, joinAt, focusMgr);
}
