// Conversions between the core's geometry and colour types and the engine's, and the zoom of an engine scale.
#pragma once

#include "QSColor.h"
#include "QSGenericRect.h"
#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

// Engine rectangles are top, left, bottom, right; ours left, top, width, height.
TeRect QSRectToTeRect(const QSRect& rect);
QSRect TeRectToQSRect(const TeRect& rect);
// Engine points hold the vertical coordinate first.
TePoint QSPointToTePoint(const QSPoint& point);
QSPoint TePointToQSPoint(const TePoint& point);
TeColor QSColorToTeColor(const QSColor& color);
QSColor TeColorToQSColor(const TeColor& color);

// The engine lays text out in the pixels of a 96-dpi device, while a printed
// page's logical unit is the point: a page rectangle in engine units (each
// coordinate truncated, as the page layout measures widths).
QSRect PointsToEngineUnits(const QSRect& points);
std::int32_t PointsToEngineUnits(std::int32_t points);
// Back from engine units to points, to the nearest point: a rectangle taken to
// engine units and back is the one given.
std::int32_t EngineUnitsToPoints(std::int32_t units);
QSRect EngineUnitsToPoints(const QSRect& units);
// The engine's scale factor that draws engine units at a zoom of points.
std::int32_t ScreenScaleFactorOf(std::int32_t zoom);

// The zoom percent of a scale factor (numerator over denominator, 16 bits each). A factor
// of 0, or a zero or negative percent or denominator, is no zoom: 100.
std::int32_t ScalePercentOf(std::int32_t factor);
// The rectangle scaled by the document's scale.
QSRect ScaleRectByDocument(TeMemHandle document, const QSRect& rect);
// The same by the inverse of the document's scale (window units back to document units).
QSRect UnscaleRectByDocument(TeMemHandle document, const QSRect& rect);
