// The questions a range specifier asks of the text it is resolved against.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>

class QSPositionSpec;
class QSRangeSpec;

// Every text object answers these; specifiers hold no text of their own and
// are turned into offsets only when used.
class QSRangeSpecAccessor {
public:
    virtual ~QSRangeSpecAccessor() = default;

    // The paragraph containing the offset, its closing carriage return included.
    virtual QSGenericRange<int> GetParagraphBoundsAt(std::int32_t offset) = 0;
    virtual QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) = 0;
    // The laid-out line containing the offset.
    virtual QSGenericRange<int> GetLineBoundsAt(std::int32_t offset) = 0;
    // The text laid out in page area number index.
    virtual QSGenericRange<int> GetContainerRange(std::int32_t index) = 0;
    virtual QSGenericRange<int> GetSelectionRange() = 0;
    // 0 to the text length.
    virtual QSGenericRange<int> GetTextRange() = 0;
    virtual std::int32_t ResolvePosition(const QSPositionSpec& position);
    // The character at a point of the text's coordinates.
    virtual std::int32_t GetOffsetAtPoint(const QSPoint& point) = 0;
    virtual QSGenericRange<int> GetVisibleRange() = 0;
    virtual char GetCharAt(std::int32_t offset) = 0;

    QSGenericRange<int> ResolveRange(const QSRangeSpec& spec);
    // The character at the offset, or 0 outside the text, so that the rules
    // may look one past either end without asking for a character that is not there.
    char GetCharInText(std::int32_t offset);
};
