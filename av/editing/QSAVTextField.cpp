// The base of the editable text fields of the editing window: the piece of its item's text it shows, its shown range, and edits of that text through the item's handle.
#include "QSAVTextField.h"

#include "CharClass.h"
#include "QSAVDataItemSplit.h"
#include "QSAVEditTarget.h"
#include "QSAVFieldRules.h"
#include "QSAVParagraphSpec.h"
#include "QSAVSelectionContext.h"
#include "QSAVTextRanges.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"
#include "QSStringHelpers.h"
#include "QSStringUtils.h"

#include <algorithm>
#include <vector>

namespace {

// Reads and edits the text of one data item through fields that may each show only a piece of it.
// Callers give offsets in the shown text; these are clipped, turned into item offsets and applied
// to the whole item text, with its style runs shifted to match. Writes go through a local copy of
// the handle with its range cleared, so a piece never stores itself as the whole paragraph.
bool IsWordChar(char c) { return cp1252::IsAlphaNumeric(c); }

// The word around the offset; an empty range at the offset between words.
QSGenericRange<int> WordAt(const std::string& text, std::int32_t offset)
{
    const auto length = static_cast<std::int32_t>(text.size());
    // The scan runs both ways from the offset, so an offset just behind a word still finds it: in
    // "ab cd", offsets 1 and 2 both give 0 to 2, and offset 3 gives 3 to 5.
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
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t) override { return Whole(); }
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override { return WordAt(mText, offset); }
    QSGenericRange<int> GetLineBoundsAt(std::int32_t) override { return Whole(); }
    QSGenericRange<int> GetContainerRange(std::int32_t) override { return Whole(); }
    QSGenericRange<int> GetSelectionRange() override { return mSelected; }
    QSGenericRange<int> GetTextRange() override { return Whole(); }
    // Without a layout no point can be matched to a character, so points resolve to the start.
    std::int32_t GetOffsetAtPoint(const QSPoint&) override { return 0; }
    QSGenericRange<int> GetVisibleRange() override { return Whole(); }
    char GetCharAt(std::int32_t offset) override
    {
        return offset >= 0 && offset < Length() ? mText[static_cast<std::size_t>(offset)] : '\0';
    }

private:
    std::int32_t Length() const { return static_cast<std::int32_t>(mText.size()); }
    QSGenericRange<int> Whole() const { return {0, Length()}; }

    std::string mText;
    QSGenericRange<int> mSelected;
};

} // namespace

// Carries style runs over the replacement of start to end by inserted characters; the new text
// itself gets no run. Replacing 4 to 6 by three characters turns a run 2 to 9 into 2 to 4 and 7 to
// 10, and a run 5 to 8 into 7 to 9.
QSAVStyleRunVector EditStyleRuns(const QSAVStyleRunVector& runs, std::int32_t start, std::int32_t end,
                                 std::int32_t inserted)
{
    const std::int32_t removed = end - start;
    // Gives offsets as they stand after the removal but before the insertion; those inside the
    // removed text fall together at start.
    const auto map = [&](std::int32_t x) { return x <= start ? x : (x >= end ? x - removed : start); };
    QSAVStyleRunVector edited;
    for (const QSTextStyleRun& run : runs) {
        const std::int32_t a = map(run.GetRange().start);
        const std::int32_t b = map(run.GetRange().end);
        // A run that lay wholly in the removed text has shrunk to nothing and is dropped.
        if (a >= b)
            continue;
        QSTextStyleRun moved = run;
        // A run reaching across the insertion point is split around the new text.
        if (a < start && start < b && inserted > 0) {
            moved.SetRange({a, start});
            edited.push_back(moved);
            moved.SetRange({start + inserted, b + inserted});
        } else if (a >= start) {
            // This includes a run that begins exactly at the insertion point: it moves behind the
            // new text and does not grow over it.
            moved.SetRange({a + inserted, b + inserted});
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

// Replaces only this field's piece; the item's text before and after it stays.
void QSAVTextField::SetFieldText(const std::string& text)
{
    const QSGenericRange<int> piece = GetPieceRange();
    ReplaceItemText(piece.start, piece.end, text);
}

QSGenericRange<int> QSAVTextField::GetPieceRange() const
{
    // The handle's range is clipped to the current text, which keeps the substring taken from it
    // within bounds.
    const auto length = static_cast<std::int32_t>(GetText().size());
    return IsPartial() ? ClipRange(GetHandle().GetRange(), length) : QSGenericRange<int>(0, length);
}

std::string QSAVTextField::GetPieceText() const
{
    const QSGenericRange<int> piece = GetPieceRange();
    return GetText().substr(static_cast<std::size_t>(piece.start), static_cast<std::size_t>(piece.end - piece.start));
}

// Takes off the shown characters that are not in the item and holds the result inside the piece.
// With a piece 10 to 20 and one character of decoration, offset 0 gives 10, offset 5 gives 14 and
// offset 30 gives 20.
std::int32_t QSAVTextField::ToItemOffset(std::int32_t fieldOffset)
{
    const QSGenericRange<int> piece = GetPieceRange();
    return std::clamp(piece.start + fieldOffset - DecorationBefore(), piece.start, piece.end);
}

std::int32_t QSAVTextField::GetTextLength() { return static_cast<std::int32_t>(GetFieldText().size()); }

QSGenericRange<int> QSAVTextField::ResolveRange(const QSRangeSpec& range)
{
    ShownTextAccessor accessor(GetFieldText(), mSelected);
    return ClipRange(range.GetRange(accessor), GetTextLength());
}

void QSAVTextField::SetSelectedRange(const QSGenericRange<int>& range)
{
    // Setting the same range again costs no redraw.
    if (range == mSelected)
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
    const std::int32_t start = ToItemOffset(shown.start);
    const std::int32_t length = ToItemOffset(shown.end) - start;
    const std::string text = GetText().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    // The copy is never marked as a scene start, whatever the source paragraph is.
    return QSAVDataItem(GetElementId(), text, false, ApplyStyleRunsFromOffset(GetHandle().GetAllStyleRuns(), start, length),
                        0, GetHandle().GetParagraphDesc());
}

void QSAVTextField::DeleteText(const QSGenericRange<int>& range)
{
    const QSGenericRange<int> shown = ClipRange(range, GetTextLength());
    const std::int32_t start = ToItemOffset(shown.start);
    const std::int32_t end = ToItemOffset(shown.end);
    // A range that covers only decoration maps to two equal item offsets and deletes nothing.
    if (start < end)
        ReplaceItemText(start, end, std::string());
}

// Every offset here counts in the whole item text, not in the piece. Out-of-range values are
// clamped, and an end before start becomes an empty range at start, which makes the call a plain
// insertion.
void QSAVTextField::ReplaceItemText(std::int32_t start, std::int32_t end, const std::string& text)
{
    std::string whole = GetText();
    const auto length = static_cast<std::int32_t>(whole.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (start == end && text.empty())
        return;
    // Worked out before the text changes, because start, end and the stored runs all refer to the
    // old text.
    const QSAVStyleRunVector runs =
        EditStyleRuns(GetHandle().GetAllStyleRuns(), start, end, static_cast<std::int32_t>(text.size()));
    whole.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    QSAVDataItemHandle item = GetHandle();
    item.ClearRange();
    item.SetText(whole);
    // Stored after the text, as these runs count in the new text.
    item.SetStyleRuns(runs);
    // The cached height was measured for the old text.
    DropCachedHeight();
}

// The runs must already count in the item's text. They are merged by start offset only:
// overlapping runs stay separate, and runs with equal starts may end up in either order.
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
    // Gathered first, since the walk could not go on from a piece that has been deleted.
    std::vector<QSAVField*> others;
    for (QSAVField* piece = first; piece; piece = piece->GetNextPiece()) {
        if (piece != this)
            others.push_back(piece);
    }
    for (QSAVField* piece : others) {
        piece->InvalidateAll(0);
        delete piece;
    }
    // The item goes while this field still exists to reach it, and the field goes last. It must
    // have been allocated with new, and callers must not use it or its other pieces afterwards.
    DeleteDataItem();
    delete this;
}

QSRect QSAVTextField::GetTextRect(const QSRect& rect)
{
    return TextRectOfField(*this, rect);
}

void QSAVTextField::RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr&)
{
    // The field to select in may be another than this one; without one the selection stays as it
    // is.
    QSAVField* field = target.GetField();
    if (!field)
        return;
    if (QSAVSelectionContext* context = field->GetSelectionContext())
        context->SelectRangeInField(field, QSRangeSpec(target.GetRange()));
    else
        field->SetSelectedRange(target.GetRange());
}

// The first character of the range counts as a word and sentence start
// wherever the range begins; an apostrophe does not end a word.
void QSAVTextField::ChangeCase(std::int32_t mode, const QSGenericRange<int>& range)
{
    const std::int32_t length = GetTextLength();
    const std::int32_t start = ToItemOffset(std::clamp(range.start, 0, length));
    const std::int32_t end = ToItemOffset(std::clamp(range.end, 0, length));
    if (start >= end)
        return;
    std::string text = GetText();
    bool wordStart = true;
    bool sentenceStart = true;
    for (std::int32_t i = start; i < end; ++i) {
        char& c = text[static_cast<std::size_t>(i)];
        const bool alnum = cp1252::IsAlphaNumeric(c);
        if (!alnum && c != '\'')
            wordStart = true;
        // The mark stays set over spaces and quotes until a letter or digit uses it up: in "ok.
        // yes" the full stop sets it, the space leaves it, and the y is taken as a sentence start.
        if (c == '!' || c == '.' || c == '?')
            sentenceStart = true;
        c = ChangeCharCase(c, mode, mode == kCaseCapitalizeSentences ? sentenceStart : wordStart);
        if (alnum)
            wordStart = sentenceStart = false;
    }
    // Text that already has the wanted case is not stored again.
    if (text == GetText())
        return;
    QSAVDataItemHandle item = GetHandle();
    item.ClearRange();
    // Each character was changed in place, so the length is the same and the style runs still fit.
    item.SetText(text);
}

bool QSAVTextField::IsAtWordBoundary(std::int32_t offset)
{
    const std::string text = GetFieldText();
    // Both ends of the text, and offsets beyond them, count as boundaries.
    if (offset <= 0 || offset >= static_cast<std::int32_t>(text.size()))
        return true;
    const QSGenericRange<int> word = WordAt(text, offset);
    // Between two spaces the word is empty and starts at the offset, so that counts too; in "ab
    // cd" only offset 1 and offset 4 do not.
    return word.start == offset || word.end == offset;
}

// Answers none when the neighbour is not a text field, without looking past it for one.
QSAVTextField* QSAVTextField::GetPreviousTextField() const { return dynamic_cast<QSAVTextField*>(GetPreviousField()); }

QSAVTextField* QSAVTextField::GetNextTextField() const { return dynamic_cast<QSAVTextField*>(GetNextField()); }
