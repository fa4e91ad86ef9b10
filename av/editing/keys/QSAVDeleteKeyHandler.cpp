// Backspace at the edge of a field: removing an empty paragraph, joining a paragraph to the one before; Backspace and Delete in a paragraph broken over pages.
#include "QSAVDeleteKeyHandler.h"

#include "QSAVDocumentContainer.h"
#include "QSAVEditTarget.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextObjectLease.h"
#include "QSKeyMap.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"
#include "QSTextCalculate.h"
#include "QSWordDeletionRange.h"

#include <optional>

namespace {

void SelectCaret(QSAVField& field, std::int32_t offset)
{
    if (QSAVSelectionContext* context = field.GetSelectionContext())
        context->SelectRangeInField(&field, QSRangeSpec(offset, offset));
    else
        field.SetSelectedRange({offset, offset});
}

// The paragraph laid out again from its first piece (its later pieces may
// be made anew), the caret at the item offset, with the text it follows,
// and the piece that shows it focused; with keepUndoMerging the next key's
// edit may still join this one's undo step, as after a key the text does itself.
void FocusAtItemOffset(QSAVField& first, std::int32_t itemOffset, QSAVFocusMgr& focusMgr, bool keepUndoMerging = false)
{
    first.RepaginateFrom(kAVRepaginateAfterEdit);
    const QSAVTextPlace caret = QSAVTextPlace::InParagraph(first, itemOffset, QSAVPlaceCause::Caret);
    auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(first.GetSelectionContext());
    QSAVField* piece = context ? context->PlaceCaret(caret) : nullptr;
    if (!piece)
        return;
    if (keepUndoMerging)
        piece->TakeFocusAfterEdit(focusMgr, true);
    else
        piece->TakeFocus(focusMgr, true);
}

} // namespace

bool QSAVDeleteKeyHandler::HandleKey()
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVFocusable* focus = focusMgr.GetFocusObject();
    auto* field = focus ? dynamic_cast<QSAVTextField*>(focus->GetField()) : nullptr;
    if (!field || DeleteInBrokenParagraph())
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
    } else if (header && field->GetSelectionContext() == header) {
        if (QSAVField* previous = field->GetPreviousField())
            StepBackInto(*previous);
    } else {
        JoinWithPrevious(*field);
    }
    return true;
}

bool QSAVDeleteKeyHandler::DeleteInBrokenParagraph()
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVFocusable* focus = focusMgr.GetFocusObject();
    auto* field = focus ? dynamic_cast<QSAVTextField*>(focus->GetField()) : nullptr;
    if (!field || (!field->GetPreviousPiece() && !field->GetNextPiece()))
        return false;
    auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(field->GetSelectionContext());
    const std::optional<QSAVParagraphRange> within = context ? context->GetParagraphRange() : std::nullopt;
    if (!within || within->GetItemID() != field->GetHandle().GetUniqueID())
        return false;
    const bool backward = mEvent.GetKey().GetCode() == kKeyDelete;
    const bool control = mEvent.IsControlDown();
    QSGenericRange<int> range;
    {
        QSAVTextObjectLease paragraph;
        field->LoadParagraphIntoTextObject(paragraph.Get());
        range = KeyDeletionRange(paragraph.Get(), within->GetItemRange(), backward, control);
    }
    if (range.start >= range.end)
        return false;
    // Where the piece's own text gives the same, its text object does the
    // key as anywhere else, and runs of keys stay one undo step.
    if (!context->HasSeveralRanges()) {
        QSAVTextObjectLease piece;
        field->LoadIntoTextObject(piece.Get());
        const QSGenericRange<int> own =
            KeyDeletionRange(piece.Get(), field->ResolveRange(QSSelectionRangeSpec()), backward, control);
        if (own.start < own.end && field->ToItemOffset(own.start) == range.start &&
            field->ToItemOffset(own.end) == range.end)
            return false;
    }
    // The pieces after the first may be made anew below: only the first is kept.
    QSAVField* first = field->GetFirstPiece();
    focusMgr.ClearFocus();
    field->DeleteParagraphText(range, false);
    // Delete or Backspace held over the break stays one undo step.
    FocusAtItemOffset(*first, range.start, focusMgr, true);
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
