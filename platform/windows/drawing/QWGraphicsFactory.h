// The desktop's graphics factory: graphics implementations, paint surfaces, and questions about the display.
#pragma once

#include "QSGraphicsFactory.h"

// Each display question makes a measuring device, asks it and lets it go: nothing
// lives on between calls.
class QWGraphicsFactory : public QSGraphicsFactory {
public:
    ~QWGraphicsFactory() override;

    QSGraphicsImp* NewGraphicsImp() override;
    std::int32_t GetScreenBitsPerPixel() override;
    QSFontMetrics GetScreenFontMetrics(const QSFontSpec& font) override;
    QSRect GetScreenWorkArea() override;
    QSSize MeasureTextInWidthOnScreen(const std::string& text, const QSFontSpec& font, const QSRect& rect) override;
    QSSize MeasureTextOnScreen(const std::string& text, const QSFontSpec& font) override;
    std::string AbbreviateTextOnScreen(const std::string& text, std::int32_t width, const QSFontSpec& font,
                                       bool isPath) override;
    QSPaintSurfaceImp* NewPaintSurface(QSPaintWindow* window, const QSRect& rect, const QSPoint& origin,
                                       double scale) override;
    QSPaintSurfaceImp* NewEmptyPaintSurface() override;
};
