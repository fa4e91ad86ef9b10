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
    const std::int32_t pieceStart = field->IsPartial() ? field->GetPieceRange().start : 0;
    const std::int32_t shownEnd = GetTextObject().GetSelectionRange().end;
    // Counted before the repagination, which may move the piece's range.
    const std::int32_t itemOffset =
        std::max(pieceStart + shownEnd - (field->IsFirstPiece() ? GetPrefixLength() : 0), 0);
    auto* first = static_cast<QSAVField*>(field->GetFirstPiece());
    first->RepaginateFrom(kAVRepaginateAfterEdit);
    if (first != field)
        throw QSAVFocusFieldDeleted(first, itemOffset);
    mCaretItemOffset = itemOffset;
    QSTextEdit& text = GetTextObject();
    field->LoadIntoTextObject(text);
    const QSRect rect = GetTextRect();
    text.SetBounds(rect);
    text.SetVisibleRect(rect);
    // The repagination may have moved the piece's end and left the field's own selection
    // elsewhere: the caret goes back after the key typed, when this piece still shows it (a
    // later piece that shows it takes it in GetPieceEditTarget).
    const QSGenericRange<int> piece = field->GetPieceRange();
    if (itemOffset >= piece.start && itemOffset <= piece.end) {
        const std::int32_t at = itemOffset - piece.start + (field->IsFirstPiece() ? GetPrefixLength() : 0);
        field->SetSelectedRange({at, at});
        text.SetSelection(QSRangeSpec(at, at), false);
    }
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
    const std::int32_t code = event.GetKey().GetCode();
    if (!field)
        return;
    const QSGenericRange<int> text = field->GetRangeOf(kAVRangeWholeText);
    if (IsTextKey(code) && KeepSelectionOffDecoration(text) && code != kKeyPrintable)
        event.SetHandled();
    if (event.IsHandled() || (code != kKeyLeftArrow && code != kKeyFwdDelete))
        return;
    const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
    if (code == kKeyLeftArrow && selected.start == text.start)
        event.SetHandled();
    // Delete at the end of the writer's text has nothing of it to take: the
    // text object would take the suffix the field shows after it instead.
    if (code == kKeyFwdDelete && selected.start >= selected.end && selected.end >= text.end)
        event.SetHandled();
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
    mCaretItemOffset = -1;
    QSAVTextFocus::GetEditTarget(target, event, layoutChanged);
}

// The caret item offset names the character the writer typed at; after a
// height change it may lie on this piece or on one further on.
void QSAVSingleTextFieldFocus::GetPieceEditTarget(QSAVEditTarget& target, QSKeyEvent& event, bool layoutChanged)
{
    target = QSAVEditTarget();
    QSAVTextField* field = GetTextField();
    const QSGenericRange<int> piece = field->GetPieceRange();
    // Noted by this key's height change only: a later key without one finds the caret where the
    // text object put it, and goes the plain way below.
    const std::int32_t c = std::exchange(mCaretItemOffset, -1);
    if (c >= piece.start && c <= piece.end) {
        const std::int32_t at = c - piece.start + (field->IsFirstPiece() ? GetPrefixLength() : 0);
        field->SetSelectedRange({at, at});
        target.SetField(field);
        target.SetRange({at, at});
        return;
    }
    if (c > piece.end) {
        for (QSAVField* next = field->GetNextField(); next; next = next->GetNextField()) {
            if (!next->GetHandle().IsSameItem(field->GetHandle()))
                continue;
            const std::int32_t at = c - next->GetHandle().GetRange().start;
            next->SetSelectedRange({at, at});
            target.SetField(next);
            target.SetRange({at, at});
            return;
        }
        return;
    }
    if (!IsTextKey(event.GetKey().GetCode()))
        return;
    target.SetField(field);
    target.SetRange(field->ResolveRange(QSSelectionRangeSpec()));
    target.SetRelayout(IsReflowKey(event, layoutChanged));
}
