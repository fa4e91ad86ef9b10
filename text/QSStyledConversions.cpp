// Conversions between the core's geometry and colour types and the engine's, and the zoom of an engine scale.
#include "QSStyledConversions.h"

#include "TeDocument.h"
#include "TePlatformUtils.h"
#include "TeScaling.h"

#include <algorithm>
#include <limits>

namespace {

// Translates values at the border between core and engine. Core rectangles hold a corner with
// width and height, engine rectangles hold four edges, so sizes are added or subtracted on the
// way. Scaling by a document takes its scale into a local copy, converts the rectangle to edges,
// scales it and converts it back.
constexpr std::int64_t kEngineUnitsPerInch = 96;
constexpr std::int64_t kPointsPerInch = 72;

std::int32_t ToEngineUnits(std::int32_t points)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The product is formed in 64 bits and divided toward zero: 10 points give 960 / 72 = 13
    // units, -10 give -13. Results beyond int32 stop at its limits.
    return static_cast<std::int32_t>(std::clamp(std::int64_t{points} * kEngineUnitsPerInch / kPointsPerInch, kMin, kMax));
}

} // namespace

TeRect QSRectToTeRect(const QSRect& rect)
{
    return TeRect{rect.top, rect.left, rect.GetBottom(), rect.GetRight()};
}

QSRect TeRectToQSRect(const TeRect& rect)
{
    return QSRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The engine's point takes the vertical coordinate first, hence the swapped order.
TePoint QSPointToTePoint(const QSPoint& point) { return TePoint{point.y, point.x}; }

QSPoint TePointToQSPoint(const TePoint& point) { return QSPoint(point.h, point.v); }

TeColor QSColorToTeColor(const QSColor& color)
{
    const QSColorRef ref = color.ToColorRef();
    TeColor out{};
    te_rgb_to_color(static_cast<std::uint8_t>(ref & 0xFF), static_cast<std::uint8_t>((ref >> 8) & 0xFF),
                    static_cast<std::uint8_t>((ref >> 16) & 0xFF), &out);
    return out;
}

QSColor TeColorToQSColor(const TeColor& color) { return QSColor::FromColorRef(te_color_to_colorref(&color)); }

QSRect PointsToEngineUnits(const QSRect& points)
{
    // Width and height are rounded on their own: left 2 and width 2 become 2 and 2, an edge at 4,
    // though 4 points alone convert to 5.
    return QSRect(ToEngineUnits(points.left), ToEngineUnits(points.top), ToEngineUnits(points.width),
                  ToEngineUnits(points.height));
}

std::int32_t ScalePercentOf(std::int32_t factor)
{
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    if (!te_scale_ratio(factor, &numerator, &denominator) || numerator <= 0 || denominator <= 0)
        return 100;
    // Whole percents, cut off: 2/3 gives 66. A ratio such as 1/200 would give 0 and is reported as
    // 100, so callers get a positive zoom.
    const std::int32_t percent = numerator * 100 / denominator;
    return percent > 0 ? percent : 100;
}

QSRect ScaleRectByDocument(TeMemHandle document, const QSRect& rect)
{
    TeScale scale{};
    te_get_scale(document, &scale);
    TeRect r = QSRectToTeRect(rect);
    te_scale_rect(&scale, nullptr, &r);
    return TeRectToQSRect(r);
}

QSRect UnscaleRectByDocument(TeMemHandle document, const QSRect& rect)
{
    TeScale scale{};
    te_get_scale(document, &scale);
    // The inverse ratio is the negated factor.
    scale.factor = -scale.factor;
    TeRect r = QSRectToTeRect(rect);
    te_scale_rect(&scale, nullptr, &r);
    return TeRectToQSRect(r);
}
