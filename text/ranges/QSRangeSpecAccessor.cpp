// The questions a range specifier asks of the text it is resolved against.
#include "QSRangeSpecAccessor.h"

#include "QSPositionSpec.h"
#include "QSRangeSpec.h"

std::int32_t QSRangeSpecAccessor::ResolvePosition(const QSPositionSpec& position)
{
    return position.Resolve(*this);
}

QSGenericRange<int> QSRangeSpecAccessor::ResolveRange(const QSRangeSpec& spec) { return spec.GetRange(*this); }

char QSRangeSpecAccessor::GetCharInText(std::int32_t offset)
{
    const QSGenericRange<int> text = GetTextRange();
    if (offset < text.start || offset >= text.end)
        return '\0';
    return GetCharAt(offset);
}
