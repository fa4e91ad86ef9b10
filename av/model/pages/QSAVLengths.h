// Lengths of the page layout in whole points, and arithmetic on lengths that may come from files.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"
#include "Saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// 0.5 inch in points (72 to the inch).
inline constexpr std::int32_t kAVHalfInch = 36;

// The longest length a page holds, in points: 200 inches, the largest page a PDF can describe. Every stored length
// of a page layout is bounded to it, either way, when it is read: what the Layout and Elements dialogs let a writer
// make lies well inside, and sums and differences of a few such lengths stay far from the ends of 32 bits.
inline constexpr std::int32_t kAVMaxPageLength = 14400;

inline std::int32_t BoundToPage(std::int32_t length) { return std::clamp(length, -kAVMaxPageLength, kAVMaxPageLength); }

inline QSRect BoundToPage(const QSRect& rect)
{
    return QSRect(BoundToPage(rect.left), BoundToPage(rect.top), BoundToPage(rect.width), BoundToPage(rect.height));
}

// A range without a value keeps its mark.
inline QSGenericRange<int> BoundToPage(const QSGenericRange<int>& range)
{
    if (range == QSGenericRange<int>())
        return range;
    return QSGenericRange<int>(BoundToPage(range.start), BoundToPage(range.end));
}

// Whole points of a length in inches: the nearest point, halves away from
// zero; beyond the 32-bit range the ends, and NaN 0.
inline std::int32_t AVInchesToPoints(double inches)
{
    const double points = std::round(inches * 72.0);
    if (std::isnan(points))
        return 0;
    if (points >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (points <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(points);
}

inline double AVPointsToInches(std::int32_t points) { return points / 72.0; }
