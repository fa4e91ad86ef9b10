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

bool QSAVArrowKeyHandler::MoveWithinParagraph(QSAVTextFieldSelectionContext& context, std::int32_t key, bool shift)
{
    const bool sideways = key == kAVKeyLeft || key == kAVKeyRight;
    if (!context.HasSeveralRanges() || (shift && !sideways))
        return false;
    const QSAVSelectionList selection = context.GetSelection();
    const std::optional<QSAVParagraphRange> within = FindParagraphRange(selection, context.GetDocumentContainer());
    if (!within)
        return false;
    QSAVField* first = within->piece->GetFirstPiece();
    QSGenericRange<int> range = within->itemRange;
    // The selection was made from its anchor: forwards unless the anchor is its last range.
    const bool backwards = selection.GetAnchor().selectableID == selection.GetLastRange().selectableID &&
                           selection.GetAnchor().selectableID != selection.GetFirstRange().selectableID;
    std::int32_t anchorAt = backwards ? range.end : range.start;
    std::int32_t moving = backwards ? range.start : range.end;
    if (!shift) {
        anchorAt = moving = Backwards(key) ? range.start : range.end;
    } else {
        const std::int32_t length = first->GetHandle().GetTextLength();
        moving = std::clamp(moving + (key == kAVKeyLeft ? -1 : 1), 0, length);
    }
    range = {std::min(anchorAt, moving), std::max(anchorAt, moving)};
    // On the pieces that show it; a caret at a page break stays with the text it follows.
    const std::vector<QSAVSelectionRange> placed = PutOnPieces({first->GetSelectableID(), range}, *first);
    if (placed.empty())
        return false;
    const QSAVSelectionRange& anchor = anchorAt > moving ? placed.back() : placed.front();
    QSAVField* movingPiece = context.FindField((moving > anchorAt ? placed.back() : placed.front()).selectableID);
    if (!movingPiece)
        return false;
    QSAVSelectionList moved(anchor.selectableID, anchor.range);
    for (const QSAVSelectionRange& r : placed)
        moved.AddRange(r);
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    // The old focus hands its text back before the new selection is set.
    focusMgr.ClearFocus();
    context.SetSelection(moved);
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
