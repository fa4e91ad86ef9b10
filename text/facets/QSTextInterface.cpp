// The abstract text every text user holds: text, character and paragraph attributes, selection, updates and drawing.
#include "QSTextInterface.h"

#include "QSRangeSpec.h"

QSTextInterface::~QSTextInterface() = default;

char GetTextCharacterAt(QSTextInterface& text, std::int32_t offset)
{
    if (offset == text.GetLength())
        return ' ';
    const std::string one = text.GetText(QSRangeSpec(offset, offset + 1), true, false);
    return one.empty() ? ' ' : one.front();
}
