// The text-field operations that the page header, footer and detailed-header fields share: their text, range and copy.
#include "QSAVPlainTextField.h"

#include "QSAVDataItemSplit.h"
#include "QSAVFocusable.h"
#include "QSAVTextFieldRules.h"
#include "QSAVTextRanges.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"

#include <algorithm>

namespace {

// Resolves what a text without its text object can: the whole text and the shown range.
class PlainRangeAccessor : public QSRangeSpecAccessor {
public:
    // Holds copies of the length and the selection, so it answers for the text as it was when
    // made; ResolveRange makes a new one for each call.
    PlainRangeAccessor(std::int32_t length, const QSGenericRange<int>& selected) : mLength(length), mSelected(selected) {}
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t) override { return {0, mLength}; }
    // Words are not looked up here: an offset of 5 gives the empty range 5 to 5, while paragraph,
    // line and container give the whole text.
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override { return {offset, offset}; }
    QSGenericRange<int> GetLineBoundsAt(std::int32_t) override { return {0, mLength}; }
    QSGenericRange<int> GetContainerRange(std::int32_t) override { return {0, mLength}; }
    QSGenericRange<int> GetSelectionRange() override { return mSelected; }
    QSGenericRange<int> GetTextRange() override { return {0, mLength}; }
    // Every point maps to the start of the text, as there is no layout here to measure against.
    std::int32_t GetOffsetAtPoint(const QSPoint&) override { return 0; }
    QSGenericRange<int> GetVisibleRange() override { return {0, mLength}; }
    char GetCharAt(std::int32_t) override { return 0; }

private:
    std::int32_t mLength;
    QSGenericRange<int> mSelected;
};

} // namespace

// The rules are held by reference, so they must outlive the field.
QSAVPlainTextField::QSAVPlainTextField(const QSAVDataItemHandle& handle, QSAVTextFieldRules& rules,
                                       QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVField(handle, previous, container), mRules(rules)
{
}

QSAVPlainTextField::~QSAVPlainTextField() = default;

std::int32_t QSAVPlainTextField::GetTextLength() { return static_cast<std::int32_t>(GetText().size()); }

QSGenericRange<int> QSAVPlainTextField::ResolveRange(const QSRangeSpec& range)
{
    PlainRangeAccessor accessor(GetTextLength(), mSelected);
    // SetSelectedRange stores its range unclipped, so the result is clipped here to the current
    // text length.
    return ClipRange(range.GetRange(accessor), GetTextLength());
}

void QSAVPlainTextField::SetSelectedRange(const QSGenericRange<int>& range)
{
    // Setting the same range again causes no redraw.
    if (range == mSelected)
        return;
    mSelected = range;
    InvalidateAll(0);
}

QSGenericRange<int> QSAVPlainTextField::GetRangeOf(std::int32_t kind)
{
    return TextRangeOfKind(kind, GetTextLength());
}

QSAVDataItem QSAVPlainTextField::CopyDataItem(const QSGenericRange<int>& range)
{
    const std::string text = GetText();
    const QSGenericRange<int> part = ClipRange(range, static_cast<std::int32_t>(text.size()));
    const std::int32_t length = part.end - part.start;
    // The copy is not marked as a scene start. The style runs are taken for the same part as the
    // characters: for a range of 3 to 7 both use start 3 and length 4, so styles stay on their
    // letters.
    return QSAVDataItem(GetElementId(), text.substr(static_cast<std::size_t>(part.start), static_cast<std::size_t>(length)),
                        false, ApplyStyleRunsFromOffset(GetHandle().GetAllStyleRuns(), part.start, length), 0,
                        GetHandle().GetParagraphDesc());
}

QSRect QSAVPlainTextField::GetTextRect(const QSRect& rect)
{
    return TextRectOfField(*this, rect);
}

// No focus object is made here, so a caller such as QSAVFocusMgr must be ready to get none.
std::unique_ptr<QSAVFocusable> QSAVPlainTextField::CreateFocus(QSAVFocusMgr&) { return nullptr; }

QSAVFieldRules* QSAVPlainTextField::GetRules() const { return &mRules; }

void QSAVPlainTextField::DeleteText(const QSGenericRange<int>& range)
{
    std::string text = GetText();
    const QSGenericRange<int> part = ClipRange(range, static_cast<std::int32_t>(text.size()));
    // A range that is empty or reversed after clipping leaves the text untouched and skips
    // SetText.
    if (part.start >= part.end)
        return;
    text.erase(static_cast<std::size_t>(part.start), static_cast<std::size_t>(part.end - part.start));
    SetText(text);
}

QSAVMeasuredText QSAVPlainTextField::GetMeasuredTextStart(std::int32_t atMost) const
{
    QSAVMeasuredText measured = QSAVField::GetMeasuredTextStart(atMost);
    // The rest of the base class's result is kept; only the font is replaced with the one from the
    // rules.
    measured.font = mRules.GetFontSpec();
    return measured;
}
