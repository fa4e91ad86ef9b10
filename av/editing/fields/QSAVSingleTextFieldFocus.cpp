// The focus object of a body paragraph: keeps the caret and drags out of the element's prefix and follows a paragraph that pagination breaks into pieces while the writer types.
#include "QSAVSingleTextFieldFocus.h"

#include "CharClass.h"
#include "QSAVDocumentContainer.h"
#include "QSAVEditTarget.h"
#include "QSAVFocusFieldDeleted.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSTextEdit.h"
#include "QSWordDeletionRange.h"

#include <algorithm>
#include <utility>

namespace {

bool IsTextKey(std::int32_t code) { return code == kKeyPrintable || code == kKeyDelete || code == kKeyFwdDelete; }

} // namespace

QSAVSingleTextFieldFocus::QSAVSingleTextFieldFocus(QSAVTextField* field, const QSPaintSurface& surface,
                                                   QSAVFocusMgr* owner)
    : QSAVTextFocus(field, surface, owner)
{
}

QSAVSingleTextFieldFocus::~QSAVSingleTextFieldFocus() = default;

QSAVSingleTextField* QSAVSingleTextFieldFocus::GetSingleField() const
{
    return dynamic_cast<QSAVSingleTextField*>(GetField());
}

std::int32_t QSAVSingleTextFieldFocus::GetPrefixLength() const
{
    QSAVSingleTextField* field = GetSingleField();
    return field ? static_cast<std::int32_t>(field->GetPrefix().size()) : 0;
}

bool QSAVSingleTextFieldFocus::IsInPrefix(const QSMouseEvent& event)
{
    QSAVSingleTextField* field = GetSingleField();
    if (!field || !field->IsFirstPiece())
        return false;
    return OffsetUnder(event) < GetPrefixLength();
}

void QSAVSingleTextFieldFocus::PlaceCaretAfterPrefix()
{
    const std::int32_t prefix = GetPrefixLength();
    GetTextObject().SetSelection(QSRangeSpec(prefix, prefix), true);
    if (QSAVSelectionContext* context = GetSelectionContext())
        context->SelectRangeInField(GetField(), QSRangeSpec(prefix, prefix));
    else
        GetField()->SetSelectedRange({prefix, prefix});
}

void QSAVSingleTextFieldFocus::OnSingleClick(QSMouseEvent& event)
{
    if (IsInPrefix(event))
        PlaceCaretAfterPrefix();
    else
        QSAVTextFocus::OnSingleClick(event);
}

void QSAVSingleTextFieldFocus::OnMultiClick(QSMouseEvent& event)
{
    if (IsInPrefix(event))
        PlaceCaretAfterPrefix();
    else
        QSAVTextFocus::OnMultiClick(event);
}

void QSAVSingleTextFieldFocus::TrackMouse(QSMouseEvent& event)
{
    QSAVSingleTextField* field = GetSingleField();
    const std::int32_t prefix = GetPrefixLength();
    if (field && field->IsFirstPiece() && prefix > 0 && OffsetUnder(event) < prefix) {
        // Only x is moved, to the end of the prefix: the row the pointer is on still counts.
        const QSRect at = GetTextObject().GetCharRect(QSPositionSpec(prefix), true, false);
        const QSRect window = field->GetWindowBounds();
        const QSPoint document = field->ConvertToDocument(QSPoint(at.left - window.left, 0));
        QSMouseEvent moved = event;
        moved.SetPoint(QSPoint(document.x, event.GetPoint().y));
        QSAVTextFocus::TrackMouse(moved);
        return;
    }
    QSAVTextFocus::TrackMouse(event);
}

void QSAVSingleTextFieldFocus::OnTextHeightChanged()
{
    QSAVSingleTextField* field = GetSingleField();
    if (!field)
        return;
    field->InvalidateLayout(true);
    // Taken before the repagination, which may move the piece's range. The
    // text goes on from where the writer types, also when the break now
    // falls exactly there: the caret stays with the text it follows.
    const QSAVTextPlace caret = QSAVTextPlace::InParagraph(*field, GetTextCaretPlace().itemOffset, QSAVPlaceCause::Caret);
    auto* first = static_cast<QSAVField*>(field->GetFirstPiece());
    first->RepaginateFrom(kAVRepaginateAfterEdit);
    if (first != field)
        throw QSAVFocusFieldDeleted(first, caret);
    mCaret = caret;
    QSTextEdit& text = GetTextObject();
    field->LoadIntoTextObject(text);
    const QSRect rect = GetTextRect();
    text.SetBounds(rect);
    text.SetVisibleRect(rect);
    // A caret the cut moved on to a later piece goes there with the edit's target.
    const QSAVDocumentContainer* container = field->GetDocumentContainer();
    if (const QSAVPiecePlace at = container ? caret.Resolve(*container) : QSAVPiecePlace(); at.piece == field)
        text.SetSelection(QSRangeSpec(at.offset, at.offset), false);
}

void QSAVSingleTextFieldFocus::OnFocusLost()
{
    if (!GetBackspaceFlag())
        return;
    if (QSAVField* field = GetField())
        field->RemoveIfEmpty();
}

void QSAVSingleTextFieldFocus::BeforeKey(QSKeyEvent& event)
{
    QSAVField* field = GetField();
    if (!field)
        return;
    if (event.GetKey().GetCode() == kKeyPrintable && IsTypedDecoration(event)) {
        const QSGenericRange<int> held = GetTextObject().GetSelectionRange();
        if (held.start == held.end) {
            event.SetHandled();
            return;
        }
        // Typed over a selection, the bracket still takes the selected text
        // away, as any typed key does; only the bracket itself is the field's.
        event = QSKeyEvent(false, false, false, event.GetTime(), QSKey(kKeyDelete));
    }
    const std::int32_t code = event.GetKey().GetCode();
    const QSGenericRange<int> text = field->GetRangeOf(kAVRangeWholeText);
    if (IsTextKey(code) && KeepSelectionOffDecoration(text) && code != kKeyPrintable)
        event.SetHandled();
    if (!event.IsHandled() && event.IsControlDown() && (code == kKeyDelete || code == kKeyFwdDelete))
        KeepWordDeletionOffDecoration(event, text);
    if (event.IsHandled() || (code != kKeyLeftArrow && code != kKeyFwdDelete))
        return;
    const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
    // Left stops at the start of the writer's text, before the prefix: the
    // caret's, or with Shift the end the selection moves, which need not be
    // its start (Shift+Left after Shift+Right from the start takes one back).
    if (code == kKeyLeftArrow && (event.IsShiftDown() ? MovingEnd() : selected.start) <= text.start)
        event.SetHandled();
    // Delete at the end of the writer's text has nothing of it to take: the
    // text object would take the suffix the field shows after it instead.
    if (code == kKeyFwdDelete && selected.start >= selected.end && selected.end >= text.end)
        event.SetHandled();
}

std::int32_t QSAVSingleTextFieldFocus::MovingEnd()
{
    QSTextEdit& edit = GetTextObject();
    const QSGenericRange<int> held = edit.GetSelectionRange();
    const QSGenericRange<int> ordered(std::min(held.start, held.end), std::max(held.start, held.end));
    return edit.GetSelectionAnchor() == ordered.start ? ordered.end : ordered.start;
}

// The bracket typed where the field shows one already is taken in without
// a change, so "(softly)" typed into a Parenthetical shows one pair, also
// when it is typed over the writer's text selected to be typed again.
bool QSAVSingleTextFieldFocus::IsTypedDecoration(const QSKeyEvent& event)
{
    QSAVSingleTextField* field = GetSingleField();
    if (!field || event.IsControlDown() || event.IsAltDown())
        return false;
    // What the key replaces of the writer's text: a selection over the
    // prefix or suffix leaves them, as a deletion over them does.
    const QSGenericRange<int> held = GetTextObject().GetSelectionRange();
    const QSGenericRange<int> text = field->GetRangeOf(kAVRangeWholeText);
    const QSGenericRange<int> replaced(std::clamp(std::min(held.start, held.end), text.start, text.end),
                                       std::clamp(std::max(held.start, held.end), text.start, text.end));
    return field->IsTypedDecoration(static_cast<char>(event.GetKey().GetCharacter()), replaced);
}

// Shift with an arrow selects in the text object up to the prefix or
// suffix the field shows around the writer's text. A key that
// replaced them would leave the focus's text without the decoration its
// field shows. True when only decoration was selected, which leaves a
// deletion nothing to take.
bool QSAVSingleTextFieldFocus::KeepSelectionOffDecoration(const QSGenericRange<int>& text)
{
    QSTextEdit& edit = GetTextObject();
    const QSGenericRange<int> held = edit.GetSelectionRange();
    const QSGenericRange<int> ordered(std::min(held.start, held.end), std::max(held.start, held.end));
    if (ordered.start >= ordered.end)
        return false;
    const QSGenericRange<int> clipped(std::clamp(ordered.start, text.start, text.end),
                                      std::clamp(ordered.end, text.start, text.end));
    if (clipped == ordered)
        return false;
    edit.SetSelection(QSRangeSpec(clipped), false);
    return clipped.start >= clipped.end;
}

// Control with Backspace (Delete) takes the word before (after) the selection,
// which from the writer's first (last) word runs on into the prefix (suffix)
// the field shows: the text would lose the decoration the field still shows.
// The key takes the writer's part of that word as a plain deletion of it
// selected, and nothing when that part is empty.
void QSAVSingleTextFieldFocus::KeepWordDeletionOffDecoration(QSKeyEvent& event, const QSGenericRange<int>& text)
{
    QSTextEdit& edit = GetTextObject();
    const QSGenericRange<int> held = edit.GetSelectionRange();
    const QSGenericRange<int> selected(std::min(held.start, held.end), std::max(held.start, held.end));
    const QSGenericRange<int> word = KeyDeletionRange(edit, selected, event.GetKey().GetCode() == kKeyDelete, true);
    const QSGenericRange<int> kept(std::clamp(word.start, text.start, text.end),
                                   std::clamp(word.end, text.start, text.end));
    if (kept == word)
        return;
    if (kept.start >= kept.end) {
        event.SetHandled();
        return;
    }
    edit.SetSelection(QSRangeSpec(kept), false);
    event = QSKeyEvent(false, event.IsAltDown(), event.IsShiftDown(), event.GetTime(), event.GetKey());
}

bool QSAVSingleTextFieldFocus::IsReflowKey(const QSKeyEvent& event, bool layoutChanged)
{
    const std::int32_t code = event.GetKey().GetCode();
    if (code == kKeyDelete || code == kKeyFwdDelete)
        return true;
    if (code != kKeyPrintable)
        return false;
    if (layoutChanged)
        return true;
    const char c = static_cast<char>(event.GetKey().GetCharacter());
    return cp1252::IsSpace(c) || cp1252::IsPunctuation(c);
}

void QSAVSingleTextFieldFocus::GetEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged)
{
    QSAVField* field = GetField();
    if (field && field->IsPartial()) {
        GetPieceEditTarget(target, event, layoutChanged);
        return;
    }
    QSAVTextFocus::GetEditTarget(target, event, layoutChanged);
}

// The selection holds where the writer typed already (the key stored it as
// a caret that stays with the text it follows); after a height change it may
// lie on this piece or on one further on, and the target names the piece
// that shows it now.
void QSAVSingleTextFieldFocus::GetPieceEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged)
{
    target = QSAVEditTarget();
    QSAVTextField* field = GetTextField();
    const std::optional<QSAVTextPlace> caret = std::exchange(mCaret, std::nullopt);
    const QSAVDocumentContainer* container = field->GetDocumentContainer();
    if (caret && container) {
        const QSAVPiecePlace at = caret->Resolve(*container);
        auto* holder = dynamic_cast<QSAVTextField*>(at.piece);
        if (!holder)
            return;
        target.SetField(holder);
        target.SetRange({at.offset, at.offset});
        return;
    }
    if (!IsTextKey(event.GetKey().GetCode()))
        return;
    target.SetField(field);
    target.SetRange(field->ResolveRange(QSSelectionRangeSpec()));
    target.SetRelayout(IsReflowKey(event, layoutChanged));
}
