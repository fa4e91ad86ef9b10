// The focus object of a text field: a live text-edit object loaded with the field's text that takes its keys and clicks and stores every edit back.
#include "QSAVTextFocus.h"

#include "QSAVEditTarget.h"
#include "QSAVFocusFieldDeleted.h"
#include "QSAVFocusMgr.h"
#include "QSAVSelectionContext.h"
#include "QSAVSelectionList.h"
#include "QSAVSingleTextField.h"
#include "QSAVTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSColor.h"
#include "QSDrawPrepMgr.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSKeyMap.h"
#include "QSPaintSurface.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSTextUpdateSuspender.h"

namespace {

QSGenericRange<int> Ordered(const QSGenericRange<int>& range)
{
    return range.start <= range.end ? range : QSGenericRange<int>(range.end, range.start);
}

// The draw preparation of the text object, ended also when the idle work throws.
class DrawPrep {
public:
    explicit DrawPrep(QSDrawPrepMgr* manager) : mManager(manager)
    {
        if (mManager)
            mManager->BeginDraw();
    }
    DrawPrep(const DrawPrep&) = delete;
    DrawPrep& operator=(const DrawPrep&) = delete;
    ~DrawPrep()
    {
        if (mManager)
            mManager->EndDraw();
    }

private:
    QSDrawPrepMgr* mManager;
};

// After the focused field went away: the caret where the writer was typing
// (or at the end of the survivor's text) and the piece holding it focused.
void FocusSurvivor(QSAVFocusMgr& focusMgr, const QSAVFocusFieldDeleted& deleted)
{
    QSAVField* survivor = deleted.GetField();
    if (!survivor)
        return;
    QSAVSelectionContext* context = survivor->GetSelectionContext();
    auto* textContext = dynamic_cast<QSAVTextFieldSelectionContext*>(context);
    if (textContext && deleted.GetCaret().IsValid()) {
        textContext->PlaceCaret(deleted.GetCaret());
    } else {
        const QSGenericRange<int> end = survivor->GetRangeOf(kAVRangeTextEnd);
        if (context)
            context->SelectRangeInField(survivor, QSRangeSpec(end));
        else
            survivor->SetSelectedRange(end);
    }
    QSAVField* focused = context && context->GetLastSelectedField() ? context->GetLastSelectedField() : survivor;
    focused->TakeFocusAfterEdit(focusMgr, true);
}

} // namespace

QSAVTextFocus::QSAVTextFocus(QSAVTextField* field, const QSPaintSurface& surface, QSAVFocusMgr* owner)
    : QSAVFocusable(owner, field)
{
    QSTextEdit& text = GetTextObject();
    if (field) {
        mPrep = std::make_unique<QSAVDrawPrepMgr>(*field, text);
        text.SetDrawPrepMgr(mPrep.get());
    }
    text.SetTextColor(QSColor::GetSystemWindowText());
    text.SetBackgroundColor(QSColor::GetSystemWindow());
    text.SetPaintSurface(surface);
    // The window scrolls, never the text inside its field.
    text.SetScrollSwitches(false);
}

QSAVTextFocus::~QSAVTextFocus()
{
    if (mLease.IsHeld())
        GetTextObject().SetDrawPrepMgr(nullptr);
    mPrep.reset();
}

void QSAVTextFocus::ForgetField()
{
    QSAVFocusable::ForgetField();
    // The draw preparation places the text where its field is.
    if (mLease.IsHeld())
        GetTextObject().SetDrawPrepMgr(nullptr);
    mPrep.reset();
}

void QSAVTextFocus::NoteShownPiece()
{
    if (QSAVTextField* field = GetTextField()) {
        mShownPiece = field->GetPieceRange();
        mShownDecoration = field->GetSearchTextStart();
        mShownPartial = field->IsPartial();
    }
}

// Only the pieces of a paragraph broken over pages are cut elsewhere by a
// repagination; a whole field's text object holds all its text, whatever
// its length has become since (an embed inserted into a page header).
bool QSAVTextFocus::IsStale() const
{
    const QSAVTextField* field = GetTextField();
    return field && (mShownPartial || field->IsPartial()) && !(field->GetPieceRange() == mShownPiece);
}

void QSAVTextFocus::LetGoIfFieldMoved()
{
    QSAVTextField* field = GetTextField();
    QSAVFocusMgr* focusMgr = GetOwner();
    if (!field || !focusMgr || !IsStale())
        return;
    focusMgr->FocusedFieldGoesAway(GetTextCaretPlace());
}

// At the end of the piece the text holds the caret stays with the text it
// follows, at the start of a later piece with the text after it.
QSAVTextPlace QSAVTextFocus::GetTextCaretPlace()
{
    const QSAVField* field = GetField();
    if (!field)
        return {};
    const std::int32_t caret = GetTextObject().GetSelectionRange().end;
    const std::int32_t at = mShownPiece.start + std::max(caret - mShownDecoration, 0);
    return {field->GetHandle().GetUniqueID(), at,
            QSAVTextPlace::SideOf(QSAVPlaceCause::OnPiece, mShownPartial && at >= mShownPiece.end)};
}

void QSAVTextFocus::PrepareDrawing()
{
    if (mPrep)
        mPrep->BeginDraw();
}

QSAVTextField* QSAVTextFocus::GetTextField() const { return dynamic_cast<QSAVTextField*>(GetField()); }

QSAVSelectionContext* QSAVTextFocus::GetSelectionContext() const
{
    return GetField() ? GetField()->GetSelectionContext() : nullptr;
}

QSRect QSAVTextFocus::GetTextRect()
{
    QSAVTextField* field = GetTextField();
    return field ? field->GetTextRect(field->GetWindowBounds()) : QSRect();
}

void QSAVTextFocus::OnActivated()
{
    if (QSAVField* field = GetField())
        field->CloseUndoMerging();
}

void QSAVTextFocus::GainFocus(bool scroll)
{
    QSAVTextField* field = GetTextField();
    if (!field)
        return;
    QSTextEdit& text = GetTextObject();
    {
        text.SetWordWrap(WrapsText());
        QSTextUpdateSuspender suspended(text, true);
        const QSRect rect = GetTextRect();
        field->LoadIntoTextObject(text);
        text.SetSelection(QSRangeSpec(field->ResolveRange(QSSelectionRangeSpec())), false);
        KeepTextAnchor();
        text.SetBounds(rect);
        text.SetVisibleRect(rect);
    }
    NoteShownPiece();
    text.SetActive(true);
    OnActivated();
    if (scroll)
        ScrollCaretIntoView();
}

void QSAVTextFocus::LoseFocus()
{
    QSAVTextField* field = GetTextField();
    // Every key stored its edit already: a stale text would only undo what
    // the repagination moved between the pieces.
    if (field && IsStale()) {
        GetTextObject().SetActive(false);
        field->InvalidateAll(0);
    } else if (field) {
        QSTextEdit& text = GetTextObject();
        text.SetSelection(QSRangeSpec(field->ResolveRange(QSSelectionRangeSpec())), false);
        text.SetActive(false);
        field->StoreFromTextObject(text);
        field->InvalidateAll(0);
    }
    OnFocusLost();
}

bool QSAVTextFocus::ContainsPoint(const QSMouseEvent& event)
{
    if (!GetField())
        return false;
    const QSRect bounds = GetField()->GetDocumentBounds();
    const QSPoint p = event.GetPoint();
    return p.x >= bounds.left && p.x < bounds.GetRight() && p.y >= bounds.top && p.y < bounds.GetBottom();
}

void QSAVTextFocus::ClickAtOffset(QSMouseEvent& event, std::int32_t offset)
{
    QSTextEdit& text = GetTextObject();
    const QSRect at = text.GetCharRect(QSPositionSpec(offset), true, false);
    QSMouseEvent click(event.IsControlDown(), event.IsAltDown(), event.IsShiftDown(), event.GetTime(),
                       event.GetClickCount(), QSPoint(at.left, at.top + at.height / 2), event.GetExtraValue());
    text.MouseDown(click);
}

void QSAVTextFocus::Idle()
{
    QSTextEdit& text = GetTextObject();
    DrawPrep prep(text.GetDrawPrepMgr());
    text.Idle();
}

void QSAVTextFocus::HandleKeyEvent(QSAVEditTarget& target, QSKeyEvent& event)
{
    target = QSAVEditTarget();
    BeforeKey(event);
    if (event.IsHandled())
        return;
    try {
        const bool layoutChanged = HandleKeyInText(event);
        GetEditTarget(target, event, layoutChanged);
    } catch (const QSAVFocusFieldDeleted& deleted) {
        // The field this focus wraps is gone: drop the focus without storing
        // into it, and work only with locals from here on.
        target = QSAVEditTarget();
        QSAVFocusMgr* focusMgr = GetOwner();
        if (!focusMgr)
            return;
        if (focusMgr->GetFocusObject() == this)
            focusMgr->DiscardFocus();
        FocusSurvivor(*focusMgr, deleted);
    }
}

bool QSAVTextFocus::HandleKeyInText(QSKeyEvent& event)
{
    QSAVTextField* field = GetTextField();
    if (!field)
        return false;
    QSTextEdit& text = GetTextObject();
    const std::int32_t length = text.GetLength();
    const std::int32_t height = text.GetTextHeight();
    // Where a piece that its paragraph goes on from breaks depends on the words
    // after it too: a letter typed at its end joins the word the next piece
    // starts with, and the break must move although the piece's height stays.
    const bool goesOn = field->IsPartial() && field->GetNextPiece();
    // A piece that goes on from an earlier one starts where that one's last
    // line left no room for its first word: a key in its first line can make
    // that word narrower (a letter replaced, a blank typed into it), and the
    // word then goes back up although neither piece's height changes.
    const bool followsOn = field->GetPreviousPiece() != nullptr;
    const bool inFirstLine =
        followsOn && Ordered(text.GetSelectionRange()).start <= text.GetLineBoundsAt(0).end;
    const std::string shown = goesOn || inFirstLine ? field->GetPieceText() : std::string();
    const std::int32_t code = event.GetKey().GetCode();
    const bool edits = code == kKeyPrintable || code == kKeyDelete || code == kKeyFwdDelete;
    text.HandleKey(event);
    field->StoreFromTextObject(text);
    const bool breakMayMove = (goesOn || inFirstLine) && field->GetPieceText() != shown;
    KeepTextSelectionInField();
    // What the key left in the text is the selection: a caret an edit left
    // stays with the text it follows, wherever the pieces break next.
    SelectFromText(edits ? QSAVPlaceCause::Caret : QSAVPlaceCause::OnPiece);
    NoteShownPiece();
    ScrollCaretIntoView();
    // The scroll may lay out the pages ahead and make this piece anew (a
    // later piece of a broken paragraph): the focus has let go of it then,
    // and the layout has changed. Laying out a paragraph that pagination had
    // yet to reach may also cut this piece elsewhere than the text object
    // holds it: the caret then goes where the writer types, as after a
    // change of the text's height.
    field = GetTextField();
    if (!field)
        return true;
    const bool heightChanged = text.GetTextHeight() != height;
    const bool cut = IsStale();
    if (heightChanged || cut)
        OnTextHeightChanged();
    NoteShownPiece();
    // A shorter piece of a broken paragraph lets the next piece pull text back.
    field = GetTextField();
    return heightChanged || cut || breakMayMove || (field && field->IsPartial() && text.GetLength() < length);
}

void QSAVTextFocus::GetEditTarget(QSAVEditTarget& target, QSKeyEvent&, bool layoutChanged)
{
    QSAVTextField* field = GetTextField();
    target = QSAVEditTarget();
    if (!field)
        return;
    target.SetField(field);
    target.SetRange(field->ResolveRange(QSSelectionRangeSpec()));
    target.SetRelayout(layoutChanged);
}

void QSAVTextFocus::SelectFromText(QSAVPlaceCause cause)
{
    QSAVField* field = GetField();
    QSTextEdit& text = GetTextObject();
    const QSGenericRange<int> range = Ordered(text.GetSelectionRange());
    QSAVSelectionContext* context = GetSelectionContext();
    if (auto* textContext = dynamic_cast<QSAVTextFieldSelectionContext*>(context)) {
        const std::int32_t held = text.GetSelectionAnchor();
        const std::int32_t anchor = held == range.end ? range.end : range.start;
        textContext->SelectFromText(*field, anchor, anchor == range.start ? range.end : range.start, cause);
    } else if (context) {
        context->SelectRangeInField(field, QSRangeSpec(range));
    } else {
        field->SetSelectedRange(range);
    }
}

void QSAVTextFocus::KeepTextAnchor()
{
    auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(GetSelectionContext());
    const std::optional<std::int32_t> anchor = context && GetField() ? context->GetAnchorPlaceIn(*GetField()) : std::nullopt;
    if (anchor)
        GetTextObject().SetSelectionAnchor(*anchor);
}

void QSAVTextFocus::KeepTextSelectionInField()
{
    QSAVTextField* field = GetTextField();
    if (!field)
        return;
    QSTextEdit& text = GetTextObject();
    const QSGenericRange<int> held = Ordered(text.GetSelectionRange());
    // A selection stretched over the decoration keeps its extent: the key
    // that would delete or replace it takes only the writer's text. One of
    // the decoration alone (Shift+Right at the end of a Character that no
    // paragraph follows takes its colon) holds nothing of it, and becomes
    // the caret beside it, as the field shows it.
    if (held.start != held.end) {
        const QSGenericRange<int> own = field->ResolveRange(QSRangeSpec(held));
        if (own.start != own.end)
            return;
    }
    field->SetSelectedRange(held);
    const QSGenericRange<int> kept = field->GetSelectedRange();
    if (!(held == kept))
        text.SetSelection(QSRangeSpec(kept), false);
}

void QSAVTextFocus::ScrollCaretIntoView()
{
    QSAVTextField* field = GetTextField();
    if (!field)
        return;
    QSTextEdit& text = GetTextObject();
    // The text measures in window coordinates, from where it last drew: a
    // field scrolled away since would be taken for visible where it was.
    PrepareDrawing();
    const QSRect caret = text.GetCharRect(QSPositionSpec(text.GetSelectionRange().end), true, false);
    const QSRect window = field->GetWindowBounds();
    field->ScrollIntoView(QSRect(caret.left - window.left, caret.top - window.top, caret.width, caret.height));
    // And after this scroll, so the caret shows where the text now is.
    PrepareDrawing();
}

QSMouseEvent QSAVTextFocus::ToTextCoordinates(const QSMouseEvent& event) const
{
    QSMouseEvent converted = event;
    if (QSAVTextField* field = GetTextField())
        converted.SetPoint(field->PointToTextCoordinates(event.GetPoint()));
    return converted;
}

std::int32_t QSAVTextFocus::OffsetUnder(const QSMouseEvent& event)
{
    return GetTextObject().GetOffsetAtPoint(ToTextCoordinates(event).GetPoint());
}

QSMouseListener* QSAVTextFocus::HandleMouseDown(QSMouseEvent& event)
{
    if (!GetField())
        return nullptr;
    OnActivated();
    if (event.IsShiftDown())
        OnShiftClick(event);
    else if (event.GetClickCount() == 1)
        OnSingleClick(event);
    else if (event.GetClickCount() > 1)
        OnMultiClick(event);
    return GetSelectionContext();
}

void QSAVTextFocus::BeginTracking(QSMouseEvent& event)
{
    QSMouseEvent converted = ToTextCoordinates(event);
    GetTextObject().MouseDragStart(converted);
}

void QSAVTextFocus::TrackMouse(QSMouseEvent& event)
{
    QSMouseEvent converted = ToTextCoordinates(event);
    QSTextEdit& text = GetTextObject();
    text.MouseDrag(converted);
    if (QSAVField* field = GetField())
        field->SetSelectedRange(Ordered(text.GetSelectionRange()));
}

void QSAVTextFocus::EndTracking(QSMouseEvent& event)
{
    QSMouseEvent converted = ToTextCoordinates(event);
    QSTextEdit& text = GetTextObject();
    text.MouseUp(converted);
    if (GetField())
        SelectFromText(QSAVPlaceCause::OnPiece);
}

// Past the end of a wrapped line the caret stays at that line's end, which
// the offset alone cannot tell from the start of the next line.
void QSAVTextFocus::OnSingleClick(QSMouseEvent& event)
{
    const std::int32_t offset = GetTextObject().PlaceCaretAtPoint(ToTextCoordinates(event).GetPoint(), true);
    if (QSAVSelectionContext* context = GetSelectionContext()) {
        context->SelectRangeInField(GetField(), QSRangeSpec(offset, offset));
        KeepTextSelectionInField();
    }
}

void QSAVTextFocus::OnMultiClick(QSMouseEvent& event)
{
    QSMouseEvent converted = ToTextCoordinates(event);
    QSTextEdit& text = GetTextObject();
    text.MouseDown(converted);
    if (QSAVSelectionContext* context = GetSelectionContext())
        context->SelectRangeInField(GetField(), QSRangeSpec(Ordered(text.GetSelectionRange())));
}

void QSAVTextFocus::OnShiftClick(QSMouseEvent& event)
{
    LoseFocus();
    QSAVSelectionContext* context = GetSelectionContext();
    auto* textContext = dynamic_cast<QSAVTextFieldSelectionContext*>(context);
    const bool across = context && (context->HasSeveralRanges() ||
                                    (textContext && textContext->GetFirstSelectedField() != GetField()));
    if (across)
        ExtendSelectionAcrossFields(event);
    else
        ExtendSelectionInField(event);
    GainFocus(false);
}

void QSAVTextFocus::ExtendSelectionInField(QSMouseEvent& event)
{
    const std::int32_t offset = OffsetUnder(event);
    QSTextEdit& text = GetTextObject();
    const QSGenericRange<int> selected = Ordered(text.GetSelectionRange());
    const bool forward = offset > selected.start;
    const QSGenericRange<int> range =
        forward ? QSGenericRange<int>(selected.start, offset) : QSGenericRange<int>(offset, selected.end);
    // The end kept is the one Shift with an arrow keeps next.
    const std::int32_t kept = forward ? range.start : range.end;
    text.SetSelection(QSRangeSpec(range), true);
    text.SetSelectionAnchor(kept);
    QSAVSelectionContext* context = GetSelectionContext();
    if (auto* textContext = dynamic_cast<QSAVTextFieldSelectionContext*>(context)) {
        SelectFromText(QSAVPlaceCause::OnPiece);
    } else if (context) {
        context->SelectRangeInField(GetField(), QSRangeSpec(range));
    } else {
        GetField()->SetSelectedRange(range);
    }
}

// Inside one paragraph broken over pages the selection takes exactly the
// text up to the click; the whole-field rule is for several paragraphs.
void QSAVTextFocus::ExtendSelectionAcrossFields(QSMouseEvent& event)
{
    auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(GetSelectionContext());
    if (context && !context->ExtendWithinParagraph(GetField(), OffsetUnder(event)))
        context->ExtendSelectionTo(GetField());
}

std::int32_t QSAVTextFocus::GetCursorKind(const QSMouseEvent& event)
{
    const std::int32_t offset = OffsetUnder(event);
    const QSGenericRange<int> selected = Ordered(GetTextObject().GetSelectionRange());
    return selected.start <= offset && offset < selected.end ? 1 : 3;
}

void QSAVTextFocus::SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range)
{
    QSTextEdit& text = GetTextObject();
    const std::int32_t height = text.GetTextHeight();
    text.SetFontDesc(desc, range, true);
    if (text.GetTextHeight() != height)
        OnTextHeightChanged();
    if (QSAVTextField* field = GetTextField())
        field->StoreFromTextObject(text);
    NoteShownPiece();
}

QSFontDesc QSAVTextFocus::GetFontDesc(const QSRangeSpec& range) { return GetTextObject().GetFontDesc(range); }

QSParagraphDesc QSAVTextFocus::GetParagraphDesc(const QSRangeSpec& range)
{
    return GetTextObject().GetParagraphDesc(range);
}
