// The range and rectangle arithmetic that every text field of the editing window shares.
#include "QSAVTextRanges.h"

#include "QSAVField.h"

#include <algorithm>

// Stateless arithmetic on offsets and rectangles; lengths must not be negative, since the clamp
// needs ordered bounds.
QSGenericRange<int> ClipRange(const QSGenericRange<int>& range, std::int32_t length)
{
    const std::int32_t start = std::clamp(range.start, 0, length);
    // Clamping the end from the clipped start makes a reversed range empty: 8 to 3 in a text of 10
    // gives 8 to 8.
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
    QSRect text = rect;
    text.left += field.GetLeftIndent();
    text.width -= field.GetLeftIndent() + field.GetRightIndent();
    // A field at the very top of its frame coordinates gets no space before.
    if (field.GetFrame().top != 0) {
        text.top += field.GetSpaceBefore();
        text.height -= field.GetSpaceBefore();
    }
    text.height -= field.GetSpaceAfter();
    return field.AdjustTextRect(text);
}
