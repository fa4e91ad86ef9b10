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

// Where Shift with an arrow goes on selecting whole paragraphs from the
// field: the pieces of its own paragraph are passed over.
QSAVField* WholeParagraphTarget(QSAVField& field, std::int32_t key)
{
    return NeighbourFor(Backwards(key) ? *field.GetFirstPiece() : *field.GetLastPiece(), key);
}

} // namespace

QSAVField* FindPreviousFieldInColumn(QSAVField& field)
{
    for (QSAVField* other = field.GetPreviousField(); other; other = other->GetPreviousField()) {
        if (field.IsInColumnOf(*other))
            return other;
    }
    return nullptr;
}

QSAVField* FindNextFieldInColumn(QSAVField& field)
{
    for (QSAVField* other = field.GetNextField(); other; other = other->GetNextField()) {
        if (field.IsInColumnOf(*other))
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

// The place a line above or below the given one, at the same horizontal
// position, as within one page: from a piece's first (last) line onto the
// last (first) line of the piece before (after) it. None on the paragraph's
// first (last) line. The pieces of one column lay their text out at the same
// horizontal position, so the caret's left edge carries over. A place at the
// end of a line is measured there, not at the start of the next line its
// offset also begins; a step that reaches past the end of a line leaves the
// place at that line's end.
std::optional<QSAVTextPlace> LineStep(const QSAVDocumentContainer& container, const QSAVTextPlace& from, bool down)
{
    const QSAVPiecePlace at = from.Resolve(container);
    QSAVTextField* piece = AsText(at.piece);
    if (!piece)
        return std::nullopt;
    const QSGenericRange<int> own = piece->GetRangeOf(kAVRangeWholeText);
    const QSRect caret = from.side == QSAVPlaceSide::LineEnd && at.offset > own.start
                             ? piece->GetLineEndCaretRect(at.offset)
                             : piece->GetCaretRect(at.offset);
    const QSRect edge = piece->GetCaretRect(down ? own.end : own.start);
    QSAVTextField* target = piece;
    QSPoint point;
    if (down ? caret.top < edge.top : caret.top > edge.top) {
        point = QSPoint(caret.left, down ? caret.GetBottom() + 1 : caret.top - 1);
    } else {
        target = AsText(down ? piece->GetNextPiece() : piece->GetPreviousPiece());
        if (!target)
            return std::nullopt;
        const QSGenericRange<int> targetOwn = target->GetRangeOf(kAVRangeWholeText);
        const QSRect line = target->GetCaretRect(down ? targetOwn.start : targetOwn.end);
        point = QSPoint(caret.left, line.top + line.height / 2);
    }
    const std::int32_t reached = OwnOffsetAt(*target, point);
    const QSGenericRange<int> targetOwn = target->GetRangeOf(kAVRangeWholeText);
    // Past the line's end: the offset reached starts the next line (or the next piece).
    const bool pastLineEnd = reached > targetOwn.start && (target->GetCaretRect(reached).top > point.y ||
                                                           (reached >= targetOwn.end && target->GetNextPiece()));
    return QSAVTextPlace::At(*target, reached, pastLineEnd ? QSAVPlaceCause::PastLineEnd : QSAVPlaceCause::OnPiece);
}

// A caret at the start (end) of the piece it stands on, which another piece
// of its paragraph precedes (follows): Left (Right) steps over the break,
// which the piece's own text cannot.
bool FacesBreak(const QSAVPiecePlace& at, std::int32_t key)
{
    QSAVTextField* piece = AsText(at.piece);
    if (!piece)
        return false;
    const QSGenericRange<int> own = piece->GetRangeOf(kAVRangeWholeText);
    if (key == kAVKeyLeft)
        return at.offset <= own.start && piece->GetPreviousPiece();
    if (key == kAVKeyRight)
        return at.offset >= own.end && piece->GetNextPiece();
    return false;
}

} // namespace

bool QSAVArrowKeyHandler::MoveWithinParagraph(QSAVTextFieldSelectionContext& context, std::int32_t key, bool shift,
                                              bool words)
{
    const bool sideways = key == kAVKeyLeft || key == kAVKeyRight;
    const std::optional<QSAVParagraphRange> within = context.GetParagraphRange();
    const QSAVDocumentContainer& container = context.GetDocumentContainer();
    QSAVField* first = within ? within->FindFirstPiece(container) : nullptr;
    if (!first)
        return false;
    const bool several = context.HasSeveralRanges();
    const bool broken = first->GetNextPiece() != nullptr;
    if (!shift) {
        // Word moves inside one piece stay with its text.
        if (words && !several)
            return false;
        if (!within->IsCaret()) {
            // A range collapses from its held ends, wherever the pieces
            // break it: Left and Right to its start and end, Up and Down a
            // line above its start and below its end, or to that end itself
            // on the paragraph's first or last line.
            const QSAVTextPlace& from = Backwards(key) ? within->GetStart() : within->GetEnd();
            const std::optional<QSAVTextPlace> step =
                sideways ? std::nullopt : LineStep(container, from, !Backwards(key));
            const QSAVTextPlace caret = step ? *step : from;
            return MoveEnd(context, *first, {caret, caret}, key, false);
        }
        // A caret steps sideways over the break, which the text of the piece
        // it stands on cannot; elsewhere that text moves it.
        if (!broken || !sideways || !FacesBreak(within->moving.Resolve(container), key))
            return false;
        const QSAVTextPlace step = QSAVTextPlace::InParagraph(
            *first, within->moving.itemOffset + (key == kAVKeyLeft ? -1 : 1), QSAVPlaceCause::Moved);
        return MoveEnd(context, *first, {step, step}, key, false);
    }
    // Shift with an arrow in a paragraph broken over pages, and over a
    // selection on several of its pieces, moves the held moving end in the
    // paragraph's text as within one page: the text of one piece stops at
    // the break and knows nothing of the selection's other pieces or of
    // where it began. Word moves inside one piece stay with its text, and a
    // paragraph selected whole (Shift with an arrow went on over paragraphs
    // and came back to it) goes on over whole paragraphs.
    if (context.GetParagraphSelection().wholeFields || (!several && (!broken || words)))
        return false;
    return MoveEnd(context, *first, *within, key, true);
}

bool QSAVArrowKeyHandler::MoveEnd(QSAVTextFieldSelectionContext& context, QSAVField& first, QSAVParagraphRange ends,
                                  std::int32_t key, bool shift)
{
    QSAVFocusMgr& focusMgr = mWindow.GetEditingFocusMgr();
    if (shift) {
        const bool forward = !Backwards(key);
        const std::int32_t edge = forward ? first.GetHandle().GetTextLength() : 0;
        const std::int32_t moving = ends.moving.itemOffset;
        // As the text of a paragraph within one page takes them: Left and
        // Right with the moving end at the paragraph's start or end, and Up on
        // the first line go on to whole paragraphs; Down on the last line goes
        // to the paragraph's end first. The anchor may stand at either end.
        std::optional<QSAVTextPlace> to;
        if (key == kAVKeyLeft || key == kAVKeyRight) {
            if (moving != edge)
                to = QSAVTextPlace::InParagraph(first, moving + (forward ? 1 : -1), QSAVPlaceCause::Moved);
        } else if (const std::optional<QSAVTextPlace> step =
                       LineStep(context.GetDocumentContainer(), ends.moving, forward)) {
            to = step;
        } else if (forward && moving != edge) {
            to = QSAVTextPlace::InParagraph(first, edge, QSAVPlaceCause::Moved);
        }
        if (!to) {
            // Nowhere to go inside the paragraph: it and the paragraphs up to
            // the next one the key reaches are selected whole, every piece of
            // it among them.
            QSAVField* target = WholeParagraphTarget(first, key);
            if (!target)
                return true;
            focusMgr.ClearFocus();
            context.SelectRangeInField(forward ? &first : first.GetLastPiece(), QSDocumentRangeSpec());
            context.ExtendSelectionTo(target);
            target->TakeFocus(focusMgr, false);
            return true;
        }
        ends.moving = *to;
    }
    // The old focus hands its text back before the new selection is set.
    focusMgr.ClearFocus();
    QSAVField* movingPiece = context.SelectParagraphRange(ends);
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
    if (context && MoveWithinParagraph(*context, key, event.IsShiftDown(), event.IsControlDown()))
        return true;
    if (context) {
        // The focused text moves a selection that lies in it, unless its
        // paragraph is selected whole.
        const std::optional<QSAVParagraphRange> within = context->GetParagraphRange();
        if (within && within->GetItemID() == field->GetHandle().GetUniqueID() &&
            !context->GetParagraphSelection().wholeFields) {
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
    if (shift)
        target = WholeParagraphTarget(*field, key);
    else if (!context || context->IsCaretOnly())
        target = NeighbourFor(*field, key);
    else
        target = Backwards(key) ? context->GetFirstSelectedField() : context->GetLastSelectedField();
    if (shift) {
        if (context && target) {
            // Whole paragraphs from the anchor's on, the anchor's whole among them.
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
    // The selection's end may lie far from the view (Right over a whole script): the caret is
    // brought into sight, as after any key.
    target->TakeFocus(focusMgr, true);
    return true;
}
