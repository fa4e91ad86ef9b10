// The range and rectangle arithmetic that every text field of the editing window shares.
#include "QSAVTextRanges.h"

#include "QSAVField.h"
#include "Saturate.h"

#include <algorithm>

QSGenericRange<int> ClipRange(const QSGenericRange<int>& range, std::int32_t length)
{
    const std::int32_t start = std::clamp(range.start, 0, length);
    return {start, std::clamp(range.end, start, length)};
}

QSGenericRange<int> TextRangeOfKind(std::int32_t kind, std::int32_t length)
{
    switch (kind) {
    case kAVRangeTextStart:
        return {0, 0};
    case kAVRangeWholeText:
        return {0, length};
    default:
        return {length, length};
    }
}

QSRect TextRectOfField(QSAVField& field, const QSRect& rect)
{
    // Indents and spaces are stored lengths; a frame may be as large as a stored area.
    const std::int64_t before = field.GetSpaceAboveText();
    const std::int64_t left = field.GetLeftIndent();
    QSRect text = rect;
    text.left = SaturateToInt32(rect.left + left);
    text.width = SaturateToInt32(rect.width - left - field.GetRightIndent());
    text.top = SaturateToInt32(rect.top + before);
    text.height = SaturateToInt32(rect.height - before - field.GetSpaceAfter());
    return field.AdjustTextRect(text);
}
