// The base of the editable text fields of the editing window: the piece of its item's text it shows, its shown range, and edits of that text through the item's handle.
#include "QSAVTextField.h"

#include "CharClass.h"
#include "QSAVBlankBesideRow.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVDataItemSplit.h"
#include "QSAVDocumentContainer.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVFocusMgr.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVEditTarget.h"
#include "QSAVFieldRules.h"
#include "QSAVFontDefaults.h"
#include "QSAVPage.h"
#include "QSAVParagraphSpec.h"
#include "QSAVSelectionContext.h"
#include "QSAVSetSelectionThenFocusMessage.h"
#include "QSAVTextFieldMouseEvent.h"
#include "QSAVTextFieldRules.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVTextFocusLocator.h"
#include "QSAVTextObjectLease.h"
#include "QSAVTextRanges.h"
#include "QSCoreEmbeddedRef.h"
#include "QSGlobalRangeSpecs.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"
#include "QSSmartExtendRangeSpec.h"
#include "QSStringHelpers.h"
#include "QSStringUtils.h"
#include "QSTextCalculate.h"
#include "QSTextStyleRunLoading.h"
#include "Saturate.h"

#include <algorithm>
#include <vector>

namespace {

bool IsWordChar(char c) { return cp1252::IsAlphaNumeric(c); }


const QSRangeSpec& WholeText() { return QSGlobalRangeSpecs::Document(); }

constexpr const char kPageEmbedType[] = "Core Page Embed";

// Each run as the text shows it: its attributes laid over the element's font.
// A stored run may hold only some attributes (an imported or an older
// script's), where the runs read back from the text hold them all.
void ShowOverBase(QSAVStyleRunVector& runs, const QSFontSpec& base)
{
    for (QSTextStyleRun& run : runs) {
        if (run.GetEmbedType() != kCoreNoEmbed)
            continue;
        QSFontSpec shown = base;
        run.GetFontDesc().ApplyTo(shown);
        run.SetFontDesc(QSFontDesc::FromFontSpec(shown));
    }
}

// The word around the offset; an empty range at the offset between words.
QSGenericRange<int> WordAt(const std::string& text, std::int32_t offset)
{
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = std::clamp(offset, 0, length);
    std::int32_t end = start;
    while (start > 0 && IsWordChar(text[static_cast<std::size_t>(start - 1)]))
        --start;
    while (end < length && IsWordChar(text[static_cast<std::size_t>(end)]))
        ++end;
    return {start, end};
}

// Resolves specifiers against the shown text without a laid-out text object:
// lines and containers are the whole text.
class ShownTextAccessor : public QSRangeSpecAccessor {
public:
    ShownTextAccessor(std::string text, const QSGenericRange<int>& selected) : mText(std::move(text)), mSelected(selected)
    {
    }
    // The field's text is copied only once a specifier asks for it: the
    // selection, asked most (by every paragraph a paste puts in), needs none.
    ShownTextAccessor(QSAVTextField& field, const QSGenericRange<int>& selected) : mField(&field), mSelected(selected) {}
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t) override { return Whole(); }
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override { return WordAt(Text(), offset); }
    QSGenericRange<int> GetLineBoundsAt(std::int32_t) override { return Whole(); }
    QSGenericRange<int> GetContainerRange(std::int32_t) override { return Whole(); }
    QSGenericRange<int> GetSelectionRange() override { return mSelected; }
    QSGenericRange<int> GetTextRange() override { return Whole(); }
    std::int32_t GetOffsetAtPoint(const QSPoint&) override { return 0; }
    QSGenericRange<int> GetVisibleRange() override { return Whole(); }
    char GetCharAt(std::int32_t offset) override
    {
        return offset >= 0 && offset < Length() ? Text()[static_cast<std::size_t>(offset)] : '\0';
    }

private:
    const std::string& Text()
    {
        if (!mText)
            mText = mField->GetFieldText();
        return *mText;
    }
    std::int32_t Length() { return static_cast<std::int32_t>(Text().size()); }
    QSGenericRange<int> Whole() { return {0, Length()}; }

    std::optional<std::string> mText;
    QSAVTextField* mField = nullptr;
    QSGenericRange<int> mSelected;
};

// The item range of the context's selection when it is one range of the
// field's paragraph, on one piece or several; none otherwise.
std::optional<QSGenericRange<int>> RangeInParagraphOf(const QSAVTextFieldSelectionContext* context, QSAVField& field)
{
    const std::optional<QSAVParagraphRange> range = context ? context->GetParagraphRange() : std::nullopt;
    if (!range || range->GetItemID() != field.GetHandle().GetUniqueID())
        return std::nullopt;
    return range->GetItemRange();
}

} // namespace

// Stored runs may hold any range, a range without a value among them: the ends are moved in 64 bits.
QSAVStyleRunVector MoveRuns(const QSAVStyleRunVector& runs, std::int32_t change, std::int32_t length)
{
    QSAVStyleRunVector moved;
    for (QSTextStyleRun run : runs) {
        const auto start =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{run.GetRange().start} + change, 0, length));
        const auto end = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{run.GetRange().end} + change, start, length));
        if (start >= end)
            continue;
        run.SetRange({start, end});
        moved.push_back(run);
    }
    return moved;
}

QSAVStyleRunVector EditStyleRuns(const QSAVStyleRunVector& runs, std::int32_t start, std::int32_t end,
                                 std::int32_t inserted)
{
    const std::int64_t removed = std::int64_t{end} - start;
    const auto map = [&](std::int32_t x) { return x <= start ? x : (x >= end ? SaturateToInt32(x - removed) : start); };
    const auto shifted = [&](std::int32_t x) { return SaturatingAdd(x, inserted); };
    QSAVStyleRunVector edited;
    for (const QSTextStyleRun& run : runs) {
        const std::int32_t a = map(run.GetRange().start);
        const std::int32_t b = map(run.GetRange().end);
        if (a >= b)
            continue;
        QSTextStyleRun moved = run;
        if (a < start && start < b && inserted > 0) {
            moved.SetRange({a, start});
            edited.push_back(moved);
            moved.SetRange({shifted(start), shifted(b)});
        } else if (a >= start) {
            moved.SetRange({shifted(a), shifted(b)});
        } else {
            moved.SetRange({a, b});
        }
        edited.push_back(moved);
    }
    return edited;
}

QSAVTextField::QSAVTextField(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVField(handle, previous, container)
{
}

QSAVTextField::~QSAVTextField() = default;

std::string QSAVTextField::GetFieldText() { return GetPieceText(); }

void QSAVTextField::SetFieldText(const std::string& text)
{
    const QSGenericRange<int> piece = GetPieceRange();
    ReplacePieceText(piece.start, piece.end, text);
}

void QSAVTextField::ReplacePieceText(std::int32_t start, std::int32_t end, const std::string& text)
{
    // Cut back to the item's text first: a range left behind by another
    // edit would otherwise keep the field pointing past the typing.
    const QSGenericRange<int> piece = GetPieceRange();
    const std::int32_t before = Size(GetText());
    ReplaceItemText(start, end, text);
    if (!IsPartial())
        return;
    const std::int32_t change = Size(GetText()) - before;
    const QSGenericRange<int> range(piece.start, piece.end + change);
    if (!(range == GetHandle().GetRange()))
        SetRange(range);
    ShiftFollowingPieces(change);
}

void QSAVTextField::ShiftFollowingPieces(std::int32_t change)
{
    if (change == 0)
        return;
    for (QSAVField* next = GetNextField(); next && next->GetHandle().IsSameItem(GetHandle());
         next = next->GetNextField()) {
        if (!next->GetHandle().HasRange())
            continue;
        const QSGenericRange<int> range = next->GetHandle().GetRange();
        next->SetRange({range.start + change, range.end + change});
    }
}

QSGenericRange<int> QSAVTextField::GetPieceRange() const
{
    const std::int32_t length = GetHandle().GetTextLength();
    return IsPartial() ? ClipRange(GetHandle().GetRange(), length) : QSGenericRange<int>(0, length);
}

std::string QSAVTextField::GetPieceText() const { return GetHandle().GetTextPart(GetPieceRange()); }

std::string QSAVTextField::GetTextBefore() const
{
    if (!IsFirstPiece())
        return GetHandle().GetTextPart(QSGenericRange<int>(0, GetPieceRange().start));
    const QSAVField* previous = GetPreviousField();
    while (previous && (previous->GetColumnIndex() != GetColumnIndex() || previous->GetHandle().IsSameItem(GetHandle())))
        previous = previous->GetPreviousField();
    if (!previous || previous->GetElementId() != GetElementId())
        return {};
    // A blank between: the paragraphs' words stay apart.
    return previous->GetHandle().GetText() + ' ';
}

std::int32_t QSAVTextField::ToItemOffset(std::int32_t fieldOffset)
{
    const QSGenericRange<int> piece = GetPieceRange();
    return std::clamp(piece.start + fieldOffset - DecorationBefore(), piece.start, piece.end);
}

std::int32_t QSAVTextField::FromItemOffset(std::int32_t itemOffset)
{
    const QSGenericRange<int> piece = GetPieceRange();
    return DecorationBefore() + std::clamp(itemOffset, piece.start, piece.end) - piece.start;
}

std::int32_t QSAVTextField::GetTextLength() { return static_cast<std::int32_t>(GetFieldText().size()); }

QSGenericRange<int> QSAVTextField::ResolveRange(const QSRangeSpec& range)
{
    ShownTextAccessor accessor(*this, GetSelectedRange());
    return ClipRange(range.GetRange(accessor), GetTextLength());
}

QSGenericRange<int> QSAVTextField::GetSelectedRange() const
{
    // Asking is no change of what the field shows; only the stamp of what it holds is brought up to date.
    auto& self = const_cast<QSAVTextField&>(*this);
    const QSAVSelectionContext* context = self.GetSelectionContext();
    const std::uint64_t now = context ? context->GetShownGeneration() : 0;
    if (mSelectedAt < now) {
        mSelected = self.HiddenSelection();
        mSelectedAt = now;
    }
    return mSelected;
}

void QSAVTextField::KeepSelectedRange(const QSGenericRange<int>& range)
{
    (void)GetSelectedRange();
    mSelected = range;
}

void QSAVTextField::SetSelectedRange(const QSGenericRange<int>& range)
{
    if (range == GetSelectedRange())
        return;
    mSelected = range;
    InvalidateAll(0);
}

QSGenericRange<int> QSAVTextField::GetRangeOf(std::int32_t kind)
{
    return TextRangeOfKind(kind, GetTextLength());
}

QSAVDataItem QSAVTextField::CopyDataItem(const QSGenericRange<int>& range)
{
    const QSGenericRange<int> shown = ClipRange(range, GetTextLength());
    return CopyParagraphText({ToItemOffset(shown.start), ToItemOffset(shown.end)});
}

QSAVDataItem QSAVTextField::CopyParagraphText(const QSGenericRange<int>& itemRange)
{
    const QSGenericRange<int> range = ClipRange(itemRange, GetHandle().GetTextLength());
    const std::int32_t start = range.start;
    const std::int32_t length = range.end - range.start;
    const std::string text = GetHandle().GetTextPart(range);
    // The scene start goes with the copy: a scene heading that is cut and
    // pasted, or dragged elsewhere, still heads its scene.
    return QSAVDataItem(GetElementId(), text, GetHandle().IsSceneSeparator(),
                        ApplyStyleRunsFromOffset(GetHandle().GetAllStyleRuns(), start, length), 0,
                        GetHandle().GetParagraphDesc());
}

void QSAVTextField::DeleteText(const QSGenericRange<int>& range)
{
    const QSGenericRange<int> shown = ClipRange(range, GetTextLength());
    const std::int32_t start = ToItemOffset(shown.start);
    const std::int32_t end = ToItemOffset(shown.end);
    if (start >= end)
        return;
    ReplacePieceText(start, end, std::string());
    InvalidateAll(0);
}

QSGenericRange<int> QSAVTextField::ParagraphDeletionRange(const QSGenericRange<int>& itemRange, bool smart)
{
    const std::string text = GetText();
    const QSGenericRange<int> range = ClipRange(itemRange, Size(text));
    if (!smart || range.start >= range.end)
        return range;
    ShownTextAccessor accessor(text, range);
    return ClipRange(QSSmartExtendRangeSpec(false, QSRangeSpec(range)).GetRange(accessor), Size(text));
}

QSGenericRange<int> QSAVTextField::DeleteParagraphText(const QSGenericRange<int>& itemRange, bool smart)
{
    const QSGenericRange<int> range = ParagraphDeletionRange(itemRange, smart);
    if (range.start >= range.end)
        return range;
    const auto moved = [&range](std::int32_t x) {
        return x <= range.start ? x : std::max(x - (range.end - range.start), range.start);
    };
    std::vector<QSAVField*> pieces;
    for (QSAVField* piece = GetFirstPiece(); piece; piece = piece->GetNextPiece())
        pieces.push_back(piece);
    ReplaceItemText(range.start, range.end, std::string());
    for (QSAVField* piece : pieces) {
        if (piece->IsPartial()) {
            const QSGenericRange<int> shown = piece->GetHandle().GetRange();
            piece->SetRange({moved(shown.start), moved(shown.end)});
        }
        piece->InvalidateLayout(true);
        piece->InvalidateAll(0);
    }
    return range;
}

void QSAVTextField::ReplaceItemText(std::int32_t start, std::int32_t end, const std::string& text)
{
    std::string whole = GetText();
    const auto length = static_cast<std::int32_t>(whole.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (start == end && text.empty())
        return;
    const QSAVStyleRunVector runs =
        EditStyleRuns(GetHandle().GetAllStyleRuns(), start, end, static_cast<std::int32_t>(text.size()));
    const std::optional<PlaceEdit> edit = EditOfPlaces(whole, start, end, text);
    whole.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    QSAVDataItemHandle item = GetHandle();
    item.ClearRange();
    item.SetText(whole);
    item.SetStyleRuns(runs);
    DropCachedHeight();
    if (edit) {
        if (auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(GetSelectionContext()))
            context->MovePlaces(GetHandle().GetUniqueID(), edit->start, edit->end, edit->length);
    }
}

// A key stores its piece's whole text back: the edit is what differs between
// the old and the new text, so that the places before and after it stay.
std::optional<QSAVTextField::PlaceEdit> QSAVTextField::EditOfPlaces(const std::string& old, std::int32_t start,
                                                                    std::int32_t end, const std::string& text) const
{
    const std::string_view before(old.data() + start, static_cast<std::size_t>(end - start));
    const std::string_view after(text);
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t prefixCap = most;
    std::size_t suffixCap = most;
    if (mReplacing) {
        prefixCap = static_cast<std::size_t>(std::max(mReplacing->start - start, 0));
        suffixCap = static_cast<std::size_t>(std::max(end - mReplacing->end, 0));
    }
    std::size_t same = 0;
    while (same < std::min(most, prefixCap) && before[same] == after[same])
        ++same;
    std::size_t tail = 0;
    while (tail < std::min(most - same, suffixCap) &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const PlaceEdit edit{start + static_cast<std::int32_t>(same), end - static_cast<std::int32_t>(tail),
                         static_cast<std::int32_t>(after.size() - same - tail)};
    if (edit.start == edit.end && edit.length == 0)
        return std::nullopt;
    return edit;
}

void QSAVTextField::AddItemStyleRuns(const QSAVStyleRunVector& runs)
{
    if (runs.empty())
        return;
    QSAVStyleRunVector all = GetHandle().GetAllStyleRuns();
    all.insert(all.end(), runs.begin(), runs.end());
    std::sort(all.begin(), all.end(), [](const QSTextStyleRun& a, const QSTextStyleRun& b) {
        return a.GetRange().start < b.GetRange().start;
    });
    QSAVDataItemHandle item = GetHandle();
    item.ClearRange();
    item.SetStyleRuns(all);
}

void QSAVTextField::DeleteWithItem()
{
    QSAVField* first = GetFirstPiece();
    std::vector<QSAVField*> others;
    for (QSAVField* piece = first; piece; piece = piece->GetNextPiece()) {
        if (piece != this)
            others.push_back(piece);
    }
    for (QSAVField* piece : others) {
        piece->InvalidateAll(0);
        delete piece;
    }
    DeleteDataItem();
    delete this;
}

QSRect QSAVTextField::GetTextRect(const QSRect& rect)
{
    return TextRectOfField(*this, rect);
}

void QSAVTextField::RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr&)
{
    QSAVField* field = target.GetField();
    if (!field)
        return;
    if (target.GetRemoveIfEmpty()) {
        field->RemoveIfEmpty();
        return;
    }
    // A text field's context holds what the key left already, in the
    // paragraph's places: the target only names the piece that shows it.
    QSAVSelectionContext* context = field->GetSelectionContext();
    if (dynamic_cast<QSAVTextFieldSelectionContext*>(context))
        return;
    if (context)
        context->SelectRangeInField(field, QSRangeSpec(target.GetRange()));
    else
        field->SetSelectedRange(target.GetRange());
}

void QSAVTextField::ChangeCase(std::int32_t mode, const QSGenericRange<int>& range)
{
    const std::int32_t length = GetTextLength();
    ChangeParagraphCase(mode, {ToItemOffset(std::clamp(range.start, 0, length)),
                               ToItemOffset(std::clamp(range.end, 0, length))});
}

// The first character of the range counts as a word and sentence start
// wherever the range begins; an apostrophe, straight or typed as the curly
// one, does not end a word.
void QSAVTextField::ChangeParagraphCase(std::int32_t mode, const QSGenericRange<int>& itemRange)
{
    std::string text = GetText();
    const QSGenericRange<int> range = ClipRange(itemRange, Size(text));
    if (range.start >= range.end)
        return;
    const auto count = static_cast<std::size_t>(range.end - range.start);
    ChangeCaseOfBytes(mode, std::span<char>(text.data() + range.start, count));
    if (text == GetText())
        return;
    QSAVDataItemHandle item = GetHandle();
    item.ClearRange();
    item.SetText(text);
    // Letters of another case are of other widths: every piece's measured
    // height is stale, and a pass that took them for measured would leave the
    // paragraph broken where it was.
    for (QSAVField* piece = GetFirstPiece(); piece; piece = piece->GetNextPiece()) {
        if (auto* shown = dynamic_cast<QSAVTextField*>(piece))
            shown->InvalidateLayout(true);
    }
}

bool QSAVTextField::IsAtWordBoundary(std::int32_t offset)
{
    const std::string text = GetFieldText();
    if (offset <= 0 || offset >= static_cast<std::int32_t>(text.size()))
        return true;
    const QSGenericRange<int> word = WordAt(text, offset);
    return word.start == offset || word.end == offset;
}

QSAVTextField* QSAVTextField::GetPreviousTextField() const { return dynamic_cast<QSAVTextField*>(GetPreviousField()); }

QSAVTextField* QSAVTextField::GetNextTextField() const { return dynamic_cast<QSAVTextField*>(GetNextField()); }

bool QSAVTextField::IsCaretAtStart()
{
    const QSGenericRange<int> selected = GetSelectedRange();
    return selected.start >= selected.end && selected.start == 0;
}

bool QSAVTextField::IsCaretAtEnd()
{
    const QSGenericRange<int> selected = GetSelectedRange();
    return selected.start >= selected.end && selected.end >= GetTextLength();
}

const QSAVTextFieldRules* QSAVTextField::GetTextRules() const
{
    return dynamic_cast<const QSAVTextFieldRules*>(GetRules());
}

QSFontSpec QSAVTextField::GetElementFontSpec() const
{
    const QSAVTextFieldRules* rules = GetTextRules();
    return rules ? rules->GetFontSpec() : MakeDefaultAVFontSpec();
}

QSParagraphDesc QSAVTextField::GetRulesParagraphDesc() { return RulesParagraphDesc(*this); }

std::vector<QSTabStop> QSAVTextField::GetTabStops() const
{
    const QSAVTextFieldRules* rules = GetTextRules();
    return rules ? rules->GetTabStops() : std::vector<QSTabStop>();
}

QSParagraphDesc QSAVTextField::GetDisplayParagraphDesc()
{
    QSParagraphDesc desc = GetRulesParagraphDesc();
    const QSParagraphDesc own = GetHandle().GetParagraphDesc();
    if (own.IsAlignmentValid())
        desc.SetAlignment(own.GetAlignment());
    return desc;
}

std::string QSAVTextField::GetPageNumberText() const
{
    const QSAVPage* page = GetPage();
    return page ? page->GetPageNumberText() : std::string("0");
}

void QSAVTextField::RefreshPageNumberEmbeds(QSAVStyleRunVector& runs) const
{
    for (QSTextStyleRun& run : runs) {
        if (run.GetEmbedType() != kPageEmbedType || !dynamic_cast<QSCoreStringEmbeddedRef*>(run.GetEmbeddedRef().get()))
            continue;
        run = QSTextStyleRun(run.GetFontDesc(), run.GetRange(),
                             std::make_shared<QSCoreStringEmbeddedRef>(GetPageNumberText(), kPageEmbedType));
    }
}

QSAVStyleRunVector QSAVTextField::GetDisplayStyleRuns()
{
    const std::int32_t length = GetTextLength();
    QSAVStyleRunVector runs{QSTextStyleRun(QSFontDesc::FromFontSpec(GetElementFontSpec()), {0, length})};
    const QSAVStyleRunVector own = MoveRuns(GetHandle().GetStyleRuns(), DecorationBefore(), length);
    runs.insert(runs.end(), own.begin(), own.end());
    RefreshPageNumberEmbeds(runs);
    return runs;
}

void QSAVTextField::LoadIntoTextObject(QSTextCalculate& text)
{
    ApplyTextAndStyleRuns(text, GetFieldText(), GetDisplayStyleRuns(), GetDisplayParagraphDesc(), GetTabStops(),
                          GetTextRect(GetWindowBounds()));
    text.SetSelection(QSRangeSpec(GetSelectedRange()), false);
}

void QSAVTextField::LoadParagraphIntoTextObject(QSTextCalculate& text)
{
    ApplyTextAndStyleRuns(text, GetText(), {}, GetDisplayParagraphDesc(), GetTabStops(),
                          GetTextRect(GetWindowBounds()));
    text.SetSelection(QSRangeSpec(0, 0), false);
}

void QSAVTextField::StoreFromTextObject(QSTextCalculate& text)
{
    std::string shown;
    QSAVStyleRunVector runs;
    ExtractTextAndStyleRuns(text, shown, runs, GetElementFontSpec());
    const std::int32_t decorationBefore = DecorationBefore();
    if (shown != GetFieldText())
        SetFieldText(shown);
    StoreStyleRuns(runs, decorationBefore);
    StoreAlignment(text);
    KeepSelectedRange(ClipRange(text.GetSelectionRange(), GetTextLength()));
    InvalidateLayout(true);
}

// Only runs that differ from what the item holds are stored, so a key that
// changed nothing leaves the item, and the document, untouched.
void QSAVTextField::StoreStyleRuns(const QSAVStyleRunVector& runs, std::int32_t decorationBefore)
{
    const std::int32_t length = Size(GetPieceText());
    const QSAVStyleRunVector piece = MoveRuns(runs, -decorationBefore, length);
    QSAVStyleRunVector stored = GetHandle().GetStyleRuns();
    ShowOverBase(stored, GetElementFontSpec());
    ReduceStyleRunsToDifferences(stored, GetElementFontSpec());
    if (!StoredRunsEqual(piece, stored))
        Handle().SetStyleRuns(piece);
}

// The item keeps an alignment of its own only while it differs from the element's.
void QSAVTextField::StoreAlignment(QSTextCalculate& text)
{
    const std::int32_t alignment = text.GetParagraphDesc(WholeText()).GetAlignment();
    QSParagraphDesc desc = GetHandle().GetParagraphDesc();
    const bool own = alignment != GetRulesParagraphDesc().GetAlignment();
    if (own == desc.IsAlignmentValid() && (!own || desc.GetAlignment() == alignment))
        return;
    // The value changes with the flag: the item's comparison looks at values only.
    desc.SetAlignment(alignment);
    desc.SetAlignmentValid(own);
    Handle().SetParagraphDesc(desc);
}

QSPoint QSAVTextField::PointToTextCoordinates(const QSPoint& documentPoint)
{
    const QSPoint local = PointFromDocument(documentPoint);
    const QSRect window = GetWindowBounds();
    return QSPoint(local.x + window.left, local.y + window.top);
}

std::int32_t QSAVTextField::GetOffsetAtPoint(const QSPoint& textPoint)
{
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    return lease->GetOffsetAtPoint(textPoint);
}

QSRect QSAVTextField::GetCaretRect(std::int32_t offset)
{
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    return lease->GetCharRect(QSPositionSpec(offset), true, true);
}

QSRect QSAVTextField::GetLineEndCaretRect(std::int32_t offset)
{
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    if (offset <= 0)
        return lease->GetCharRect(QSPositionSpec(offset), true, true);
    // Just after the line's last character, blank or not, on that character's line.
    const QSRect last = lease->GetCharRect(QSPositionSpec(offset - 1), true, true);
    const QSRect character = lease->GetRangeRect(QSRangeSpec(offset - 1, offset), true, true);
    return QSRect(character.GetRight(), last.top, last.width, last.height);
}

QSGenericRange<int> QSAVTextField::GetWordRangeAt(std::int32_t offset)
{
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    return lease->GetWordBoundsAt(offset);
}

bool QSAVTextField::IsPointInSelection(const QSPoint& point)
{
    // Paragraphs selected together are selected whole; a range of one
    // paragraph over a page break lies on each piece only as far as it goes.
    if (IsInSeveralFieldSelection() && !IsInOneParagraphRange())
        return true;
    const QSGenericRange<int> selected = GetSelectedRange();
    if (selected.start < selected.end && selected.start <= 0 && selected.end >= GetTextLength())
        return true;
    // In a paragraph broken over pages the range's ends are places in the
    // paragraph: the end of a page's part is the place where the next part
    // begins, in the range where the range begins or ends there, as the same
    // place within one page is.
    if (GetPreviousPiece() || GetNextPiece()) {
        const auto* context = dynamic_cast<const QSAVTextFieldSelectionContext*>(GetSelectionContext());
        if (const std::optional<QSGenericRange<int>> range = RangeInParagraphOf(context, *this)) {
            const std::int32_t at = ToItemOffset(GetOffsetAtPoint(PointToTextCoordinates(point)));
            return range->start < range->end && range->start <= at && at <= range->end;
        }
    }
    if (selected.start >= selected.end)
        return false;
    const std::int32_t offset = GetOffsetAtPoint(PointToTextCoordinates(point));
    return selected.start <= offset && offset <= selected.end;
}

std::optional<QSGenericRange<int>> QSAVTextField::GetParagraphRangeOverPieces()
{
    const auto* context = dynamic_cast<const QSAVTextFieldSelectionContext*>(GetSelectionContext());
    if (!context || !context->HasSeveralRanges())
        return std::nullopt;
    return RangeInParagraphOf(context, *this);
}

bool QSAVTextField::IsInOneParagraphRange()
{
    const auto* context = dynamic_cast<const QSAVTextFieldSelectionContext*>(GetSelectionContext());
    return context && context->GetParagraphRange().has_value();
}

std::int32_t QSAVTextField::GetCursorKind(const QSMouseEvent& event)
{
    return IsPointInSelection(event.GetPoint()) ? 1 : 3;
}

void QSAVTextField::Draw(QSGraphics& graphics, const QSRect&)
{
    DrawStyledText(graphics, GetFieldText(), GetDisplayStyleRuns(), GetDisplayParagraphDesc(), GetTabStops(),
                   GetTextRect(GetWindowBounds()), true, GetSelectedRange());
}

void QSAVTextField::Print(QSGraphics& graphics)
{
    const QSRect frame = GetFrame();
    DrawStyledTextToDevice(graphics, GetFieldText(), GetDisplayStyleRuns(), GetDisplayParagraphDesc(), GetTabStops(),
                           GetTextRect(QSRect(0, 0, frame.width, frame.height)), true);
}

std::int32_t QSAVTextField::GetContextMenu(std::vector<QSContextMenuItem>&) { return 102; }

namespace {

constexpr std::int32_t kContextMenuRequest = 5;

} // namespace

// Below the field's text, beside a paragraph its row goes on with in another
// column, the writer clicks in the blank beside that paragraph: the body
// takes the click, as anywhere in that blank.
QSMouseListener* QSAVTextField::HandleMouseDown(QSMouseEvent& event)
{
    auto* body = dynamic_cast<QSMouseListener*>(GetParent());
    if (body && IsInBlankBesideRow(*this, event.GetPoint()))
        return body->HandleMouseDown(event);
    QSAVTextFieldMouseEvent message(this, event);
    QSAVDocumentMessenger::Post(message, this);
    return GetSelectionContext();
}

void QSAVTextField::HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice)
{
    auto* body = dynamic_cast<QSMouseListener*>(GetParent());
    if (body && IsInBlankBesideRow(*this, event.GetPoint())) {
        body->HandleContextMenu(event, screenPoint, choice);
        return;
    }
    QSGenericRange<int> range = GetSelectedRange();
    bool selected = false;
    if (!IsPointInSelection(event.GetPoint())) {
        const std::int32_t at = GetOffsetAtPoint(PointToTextCoordinates(event.GetPoint()));
        range = GetWordRangeAt(at);
        selected = SelectParagraphWordOverBreak(at);
    } else {
        // A range of the paragraph over a page break stays whole, as a
        // selection within one page does: only this piece's part of it would
        // be selected again.
        selected = GetParagraphRangeOverPieces().has_value();
    }
    if (!selected) {
        QSAVSetSelectionThenFocusMessage message(this, range);
        QSAVDocumentMessenger::Post(message, this);
    }
    InvalidateAll(0);
    if (event.GetExtraValue() != kContextMenuRequest)
        return;
    std::vector<QSContextMenuItem> items;
    const std::int32_t menu = GetContextMenu(items);
    // At the pointer, as the menus of a scene marker and of a selection open.
    choice = QSContextMenu().TrackMenu(menu, items, screenPoint);
}

bool QSAVTextField::SelectParagraphWordOverBreak(std::int32_t offset)
{
    if (!GetPreviousPiece() && !GetNextPiece())
        return false;
    QSGenericRange<int> word;
    {
        QSAVTextObjectLease paragraph;
        LoadParagraphIntoTextObject(paragraph.Get());
        word = paragraph->GetWordBoundsAt(ToItemOffset(offset));
    }
    const QSGenericRange<int> piece = GetPieceRange();
    if (word.start >= piece.start && word.end <= piece.end)
        return false;
    QSAVEditingWindowInterface* window = GetEditingWindow();
    auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(GetSelectionContext());
    if (!window || !context)
        return false;
    QSAVFocusMgr& focusMgr = window->GetEditingFocusMgr();
    focusMgr.ClearFocus();
    QSAVField* moving = context->SelectParagraphRange(*GetFirstPiece(), word.start, word.end);
    if (!moving)
        return false;
    moving->TakeFocus(focusMgr, false);
    return true;
}

QSAVEditingWindowInterface* QSAVTextField::GetEditingWindow() const
{
    const QSAVDocumentContainer* container = GetDocumentContainer();
    QSAVContainerWindowInterface* window = container ? container->GetWindow() : nullptr;
    return window ? window->GetEditingWindow() : nullptr;
}

QSTextCalculate* QSAVTextField::FindFocusedTextObject()
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    QSAVContainerWindowInterface* window = container ? container->GetWindow() : nullptr;
    QSAVFocusMgr* focusMgr = window ? window->GetFocusMgr() : nullptr;
    if (!focusMgr)
        return nullptr;
    QSAVTextFocusLocator locator(*focusMgr);
    return locator.GetFocusedTextObject(*this);
}

// A text object loaded with a field's text lays its lines out, and a search
// through a long script asked it of thousands of fields: without an embed,
// whose marks the object's text leaves out, the search text is the piece's own.
std::string QSAVTextField::GetSearchText()
{
    const QSAVStyleRunVector runs = GetDisplayStyleRuns();
    if (std::none_of(runs.begin(), runs.end(), [](const QSTextStyleRun& run) { return run.GetEmbedType() != kCoreNoEmbed; }))
        return GetPieceText();
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    const std::int32_t start = DecorationBefore();
    return lease->GetText(QSRangeSpec(start, start + Size(GetPieceText())), false, true);
}

// The replacement goes into the writer's own text where the found text stood,
// as pasted text goes in: a field that decorates its text then shows a bracket
// the replacement brings once, as it shows a pasted one. Storing the decorated
// line back instead took "(loudly)" put over a Parenthetical's "softly" for the
// writer's own brackets inside the element's: "((loudly))". The text object,
// which keeps the replaced words' format for the new ones, gives only the formats.
bool QSAVTextField::ReplaceSearchText(const QSGenericRange<int>& range, const std::string& replacement)
{
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    const std::int32_t height = lease->GetTextHeight();
    const QSGenericRange<int> own = ClipRange(range, Size(GetPieceText()));
    const std::int32_t start = DecorationBefore();
    lease->ReplaceText(replacement, QSRangeSpec(own.start + start, own.end + start), true, false);
    std::string shown;
    QSAVStyleRunVector runs;
    ExtractTextAndStyleRuns(lease.Get(), shown, runs, GetElementFontSpec());
    const std::int32_t pieceStart = GetPieceRange().start;
    if (GetPieceText().compare(static_cast<std::size_t>(own.start), static_cast<std::size_t>(own.end - own.start),
                               replacement) != 0) {
        mReplacing = QSGenericRange<int>(pieceStart + own.start, pieceStart + own.end);
        ReplacePieceText(mReplacing->start, mReplacing->end, replacement);
        mReplacing.reset();
    }
    StoreStyleRuns(runs, start);
    InvalidateLayout(true);
    InvalidateAll(0);
    // The text object shows the old decoration around the new words; the height is that of the line the field shows.
    if (shown != GetFieldText())
        LoadIntoTextObject(lease.Get());
    return lease->GetTextHeight() != height;
}

void QSAVTextField::UseTextObject(const std::function<void(QSTextInterface& text)>& use)
{
    if (QSTextCalculate* focused = FindFocusedTextObject()) {
        use(*focused);
        return;
    }
    QSAVTextObjectLease lease;
    LoadIntoTextObject(lease.Get());
    use(lease.Get());
    StoreFromTextObject(lease.Get());
}

void QSAVTextField::ShowChangedMarks()
{
    if (QSTextCalculate* focused = FindFocusedTextObject())
        StoreFromTextObject(*focused);
    InvalidateAll(0);
}
