// One text offset: fixed, or the start or end of a range specifier resolved when used.
#include "QSPositionSpec.h"

#include "QSRangeSpecAccessor.h"

QSPositionSpec::QSPositionSpec(std::int32_t offset) : mBySpecifier(false), mOffset(offset) {}

QSPositionSpec::QSPositionSpec(const QSRangeSpecStartOrEnd& spec) : mBySpecifier(true), mSpecifier(spec), mOffset(0)
{
}

std::int32_t QSPositionSpec::Resolve(QSRangeSpecAccessor& accessor) const
{
    // A start-or-end range is empty: its start is the position.
    return mBySpecifier ? mSpecifier.GetRange(accessor).start : mOffset;
}
