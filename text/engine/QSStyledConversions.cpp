// Conversions between the core's geometry and colour types and the engine's, and the zoom of an engine scale.
#include "QSStyledConversions.h"

#include "Saturate.h"
#include "TeColors.h"
#include "TeDocument.h"
#include "TeScaling.h"

#include <algorithm>

namespace {

constexpr std::int64_t kEngineUnitsPerInch = 96;
constexpr std::int64_t kPointsPerInch = 72;

// Division rounded down, also below zero, so that positions left of the origin convert as those right of it.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }

std::int32_t ToEngineUnits(std::int32_t points)
{
    return SaturateToInt32(FloorDiv(std::int64_t{points} * kEngineUnitsPerInch, kPointsPerInch));
}

// The engine's scale factor holds 16-bit halves: the zoom over 400 keeps them in range.
constexpr std::int32_t kScreenScaleDenominator = 400;
constexpr std::int64_t kScreenScalePerPercent = kScreenScaleDenominator / 100 * kPointsPerInch / kEngineUnitsPerInch;
constexpr std::int32_t kMaxScreenZoom = static_cast<std::int32_t>(32767 / kScreenScalePerPercent);

} // namespace

// Edges and extents beyond the 32-bit range stop at its ends: a rectangle too large to describe stays as large
// as can be, where wrapping would turn it inside out.
TeRect QSRectToTeRect(const QSRect& rect)
{
    return TeRect{rect.top, rect.left, SaturatingAdd(rect.top, rect.height), SaturatingAdd(rect.left, rect.width)};
}

QSRect TeRectToQSRect(const TeRect& rect)
{
    return QSRect(rect.left, rect.top, SaturatingSub(rect.right, rect.left), SaturatingSub(rect.bottom, rect.top));
}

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

std::int32_t PointsToEngineUnits(std::int32_t points) { return ToEngineUnits(points); }

QSRect PointsToEngineUnits(const QSRect& points)
{
    return QSRect(ToEngineUnits(points.left), ToEngineUnits(points.top), ToEngineUnits(points.width),
                  ToEngineUnits(points.height));
}

std::int32_t EngineUnitsToPoints(std::int32_t units)
{
    return SaturateToInt32(
        FloorDiv(std::int64_t{units} * kPointsPerInch * 2 + kEngineUnitsPerInch, kEngineUnitsPerInch * 2));
}

QSRect EngineUnitsToPoints(const QSRect& units)
{
    return QSRect(EngineUnitsToPoints(units.left), EngineUnitsToPoints(units.top), EngineUnitsToPoints(units.width),
                  EngineUnitsToPoints(units.height));
}

std::int32_t ScreenScaleFactorOf(std::int32_t zoom)
{
    zoom = zoom <= 0 ? 100 : std::min(zoom, kMaxScreenZoom);
    const auto numerator = static_cast<std::int16_t>(zoom * kScreenScalePerPercent);
    return te_make_scale_factor(numerator, kScreenScaleDenominator);
}

std::int32_t ScalePercentOf(std::int32_t factor)
{
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    if (!te_scale_ratio(factor, &numerator, &denominator) || numerator <= 0 || denominator <= 0)
        return 100;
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
