// Makes graphics implementations and paint surfaces, and answers questions about the display for code with no device at hand.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"
#include "QSGraphicsTypes.h"

#include <cstdint>
#include <string>

class QSFontSpec;
class QSGraphicsImp;
class QSPaintSurfaceImp;
class QSPaintWindow;

// Made by the platform layer at start-up. What it makes belongs to the caller.
class QSGraphicsFactory : public QSAbstractSingleton<QSGraphicsFactory> {
public:
    ~QSGraphicsFactory() override;

    // An implementation without a device, for offscreen drawing.
    virtual QSGraphicsImp* NewGraphicsImp() = 0;
    virtual std::int32_t GetScreenBitsPerPixel() = 0;
    virtual QSFontMetrics GetScreenFontMetrics(const QSFontSpec& font) = 0;
    virtual QSRect GetScreenWorkArea() = 0;
    virtual QSSize MeasureTextInWidthOnScreen(const std::string& text, const QSFontSpec& font, const QSRect& rect) = 0;
    virtual QSSize MeasureTextOnScreen(const std::string& text, const QSFontSpec& font) = 0;
    virtual std::string AbbreviateTextOnScreen(const std::string& text, std::int32_t width, const QSFontSpec& font,
                                               bool isPath) = 0;
    virtual QSPaintSurfaceImp* NewPaintSurface(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin,
                                               double scale) = 0;
    // No window, empty rectangle, origin (0, 0), scale 1.
    virtual QSPaintSurfaceImp* NewEmptyPaintSurface() = 0;
};
