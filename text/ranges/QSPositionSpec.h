// One text offset: fixed, or the start or end of a range specifier resolved when used.
#pragma once

#include "QSNestedRangeSpec.h"

#include <cstdint>

class QSRangeSpecAccessor;

class QSPositionSpec {
public:
    // A fixed offset.
    explicit QSPositionSpec(std::int32_t offset);
    // The start or end of another specifier; a copy is kept.
    explicit QSPositionSpec(const QSRangeSpecStartOrEnd& spec);

    std::int32_t Resolve(QSRangeSpecAccessor& accessor) const;

    bool IsBySpecifier() const { return mBySpecifier; }
    std::int32_t GetOffset() const { return mOffset; }
    const QSRangeSpecStartOrEnd& GetSpecifier() const { return mSpecifier; }

private:
    bool mBySpecifier;
    // Not consulted for a fixed offset.
    QSRangeSpecStartOrEnd mSpecifier;
    std::int32_t mOffset;
};
