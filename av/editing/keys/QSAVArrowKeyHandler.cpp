// The arrow keys at the edges of a field: the caret crossing into the neighbouring field, and Shift extending a selection over whole fields.
#include "QSAVArrowKeyHandler.h"

#include "QSAVEditTarget.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSRangeSpec.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool InSameColumn(QSAVField& field, QSAVField& other)
{
    const std::int32_t a = field.GetColumnIndex();
    const std::int32_t b = other.GetColumnIndex();
    if (a != -1 && b != -1)
        return a == b;
    const QSRect bounds = other.GetDocumentBounds();
    const std::int32_t left = field.GetDocumentBounds().left;
    return bounds.left <= left && left < bounds.GetRight();
}

// Right 1, Left 2, Up 3, Down 4.
std::int32_t EntryMode(std::int32_t key)
{
    switch (key) {
    case kAVKeyRight:
        return 1;
    case kAVKeyLeft:
        return 2;
    case kAVKeyUp:
        return 3;
    default:
        return 4;
    }
}

bool Backwards(std::int32_t key) { return key == kAVKeyUp || key == kAVKeyLeft; }

QSAVField* NeighbourFor(QSAVField& field, std::int32_t key)
{
    switch (key) {
    case kAVKeyUp:
        return FindPreviousFieldInColumn(field);
    case kAVKeyDown:
        return FindNextFieldInColumn(field);
    case kAVKeyLeft:
        return field.GetPreviousField();
    default:
        return field.GetNextField();
    }
}

} // namespace

QSAVField* FindPreviousFieldInColumn(QSAVField& field)
{
    for (QSAVField* other = field.GetPreviousField(); other; other = other->GetPreviousField()) {
        if (InSameColumn(field, *other))
            return other;
    }
    return nullptr;
}

QSAVField* FindNextFieldInColumn(QSAVField& field)
{
    for (QSAVField* other = field.GetNextField(); other; other = other->GetNextField()) {
        if (InSameColumn(field, *other))
            return other;
    }
    return nullptr;
}

namespace {

QSAVTextField* AsText(QSAVField* field) { return dynamic_cast<QSAVTextField*>(field); }

// The shown offset under a point in the piece's text coordinates, kept inside its own text.
std::int32_t OwnOffsetAt(QSAVTextField& piece, const QSPoint& point)
{
    const QSGenericRange<int> own = piece.GetRangeOf(kAVRangeWholeText);
    return std::clamp(piece.GetOffsetAtPoint(point), own.start, std::max(own.start, own.end));
}

// The place a line above or below the item offset, at the same horizontal
// position, as within one page: from a piece's first (last) line onto the
// last (first) line of the piece before (after) it. None on the paragraph's
// first (last) line. The pieces of one column lay their text out at the same
// horizontal position, so the caret's left edge carries over.
std::optional<std::int32_t> LineStep(QSAVField& first, std::int32_t itemOffset, bool down)
{
    QSAVTextField* piece = AsText(first.GetPieceAtOffset(itemOffset));
    if (!piece)
        return std::nullopt;
    const QSGenericRange<int> own = piece->GetRangeOf(kAVRangeWholeText);
    const QSRect caret = piece->GetCaretRect(piece->FromItemOffset(itemOffset));
    const QSRect edge = piece->GetCaretRect(down ? own.end : own.start);
    if (down ? caret.top < edge.top : caret.top > edge.top) {
        const std::int32_t y = down ? caret.GetBottom() + 1 : caret.top - 1;
        return piece->ToItemOffset(OwnOffsetAt(*piece, QSPoint(caret.left, y)));
    }
    QSAVTextField* next = AsText(down ? piece->GetNextPiece() : piece->GetPreviousPiece());
    if (!next)
        return std::nullopt;
    const QSGenericRange<int> nextOwn = next->GetRangeOf(kAVRangeWholeText);
    const QSRect line = next->GetCaretRect(down ? nextOwn.start : nextOwn.end);
    return next->ToItemOffset(OwnOffsetAt(*next, QSPoint(caret.left, line.top + line.height / 2)));
}

} // namespace

bool QSAVArrowKeyHandler::MoveWithinParagraph(QSAVTextFieldSelectionContext& context, std::int32_t key, bool shift)
{
    const bool sideways = key == kAVKeyLeft || key == kAVKeyRight;
    const std::optional<QSAVParagraphRange> within = context.GetParagraphRange();
    if (!within)
        return false;
    QSAVField* first = within->piece->GetFirstPiece();
    const bool several = context.HasSeveralRanges();
    // A caret in a paragraph broken over pages goes up or down a line over
    // the break as within one page; the text of one piece would stop it there.
    const bool caretOverBreak = shift && !sideways && within->itemRange.start == within->itemRange.end &&
                                first->GetNextPiece() != nullptr;
    if (!several && !caretOverBreak)
        return false;
    const QSGenericRange<int> range = within->itemRange;
    // The selection was made from its anchor: forwards unless the anchor is its last range.
    const QSAVSelectionList& selection = context.GetSelectionList();
    const bool backwards = selection.GetAnchor().selectableID == selection.GetLastRange().selectableID &&
                           selection.GetAnchor().selectableID != selection.GetFirstRange().selectableID;
    std::int32_t anchorAt = backwards ? range.end : range.start;
    std::int32_t moving = backwards ? range.start : range.end;
    if (!shift)
        anchorAt = moving = Backwards(key) ? range.start : range.end;
    return MoveEnd(context, *first, anchorAt, moving, key, shift);
}

// Shift with an arrow that the piece's text could not move (its end stands
// at the page break): the end goes on into the next or previous piece of
// the paragraph, and the selection stays one range of it.
bool QSAVArrowKeyHandler::ExtendOverBreak(QSAVTextFieldSelectionContext& context, QSAVField& field, std::int32_t key)
{
    QSAVField* over = Backwards(key) ? field.GetPreviousPiece() : field.GetNextPiece();
    auto* piece = AsText(&field);
    if (!over || !piece)
        return false;
    const QSGenericRange<int> selected = field.ResolveRange(QSSelectionRangeSpec());
    const std::int32_t start = piece->ToItemOffset(selected.start);
    const std::int32_t end = piece->ToItemOffset(selected.end);
    const bool back = Backwards(key);
    return MoveEnd(context, *field.GetFirstPiece(), back ? end : start, back ? start : end, key, true);
}

bool QSAVArrowKeyHandler::MoveEnd(QSAVTextFieldSelectionContext& context, QSAVField& first, std::int32_t anchorAt,
                                  std::int32_t moving, std::int32_t key, bool shift)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    if (shift) {
        const std::int32_t length = first.GetHandle().GetTextLength();
        if (key == kAVKeyLeft || key == kAVKeyRight) {
            moving = std::clamp(moving + (key == kAVKeyLeft ? -1 : 1), 0, length);
        } else if (const std::optional<std::int32_t> step = LineStep(first, moving, key == kAVKeyDown)) {
            moving = *step;
        } else if (moving != (key == kAVKeyDown ? length : 0)) {
            // On the paragraph's first (last) line the end goes to its start (end).
            moving = key == kAVKeyDown ? length : 0;
        } else {
            // Already there: the paragraphs from this one to the next in the column are selected whole.
            QSAVField* edge = key == kAVKeyDown ? first.GetLastPiece() : &first;
            QSAVField* target = NeighbourFor(*edge, key);
            if (!target)
                return true;
            focusMgr.ClearFocus();
            context.ExtendSelectionTo(target);
            target->TakeFocus(focusMgr, false);
            return true;
        }
    }
    // The old focus hands its text back before the new selection is set.
    focusMgr.ClearFocus();
    QSAVField* movingPiece = context.SelectParagraphRange(first, anchorAt, moving);
    if (!movingPiece)
        return false;
    movingPiece->TakeFocus(focusMgr, true);
    return true;
}

bool QSAVArrowKeyHandler::HandleKey(QSKeyEvent& event)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    QSAVFocusable* focus = focusMgr.GetFocusObject();
    if (!focus)
        return true;
    QSAVField* field = focus->GetField();
    auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(field->GetSelectionContext());
    const std::int32_t key = event.GetKey().GetCode();
    if (context && MoveWithinParagraph(*context, key, event.IsShiftDown()))
        return true;
    if (context) {
        const QSAVSelectionList list = context->GetSelection();
        const QSGenericRange<int> whole(0, field->GetTextLength());
        if (list.GetAnchor().selectableID == field->GetSelectableID() && !(list.GetAnchor().range == whole)) {
            const QSGenericRange<int> before = field->ResolveRange(QSSelectionRangeSpec());
            const std::int32_t id = field->GetSelectableID();
            QSAVEditTarget target;
            focus->HandleKeyEvent(target, event);
            target.Apply(focusMgr);
            // A key that laid the paragraph out again may have made its later
            // pieces anew, this one among them: the caret moved inside the
            // paragraph, and the focus follows it there.
            if (!context->FindField(id))
                return true;
            if (!(field->ResolveRange(QSSelectionRangeSpec()) == before))
                return true;
            if (event.IsShiftDown() && ExtendOverBreak(*context, *field, key))
                return true;
        }
    }
    const bool shift = event.IsShiftDown();
    QSAVField* target = nullptr;
    if (!context || context->IsCaretOnly() || shift)
        target = NeighbourFor(*field, key);
    else
        target = Backwards(key) ? context->GetFirstSelectedField() : context->GetLastSelectedField();
    if (shift) {
        if (context && target) {
            QSAVSelectionList list = context->GetSelection();
            if (list.GetAnchor().selectableID == field->GetSelectableID()) {
                list.SetAnchorRange(field->ResolveRange(QSDocumentRangeSpec()));
                context->SetSelection(list);
            }
            context->ExtendSelectionTo(target);
            target->TakeFocus(focusMgr, false);
        }
        return true;
    }
    if (!target)
        return true;
    auto* targetContext = dynamic_cast<QSAVTextFieldSelectionContext*>(target->GetSelectionContext());
    if (targetContext && targetContext->IsCaretOnly()) {
        targetContext->MoveCaretIntoField(field, target, EntryMode(key), &focusMgr);
        return true;
    }
    focusMgr.ClearFocus();
    const std::int32_t offset = Backwards(key) ? 0 : target->GetTextLength();
    if (QSAVSelectionContext* selection = target->GetSelectionContext())
        selection->SelectRangeInField(target, QSRangeSpec(offset, offset));
    target->TakeFocus(focusMgr, false);
    return true;
}
