// The drawing interface every graphics implementation offers: shapes, text, pixels and the mapping of logical units.
#pragma once

#include "QSGenericRect.h"
#include "QSGraphicsTypes.h"

#include <cstdint>
#include <string>

class QSFontSpec;
class QSGraphics;
class QSRegion;

// Every coordinate is a logical unit of the device. The mapping (origin, viewport
// origin, zoom) is set through the same interface.
class QSGraphicsImp {
public:
    virtual ~QSGraphicsImp();

    virtual void BlendGraphic(const QSRect& location, const QSColor& opColor, const QSColor& foreColor) = 0;
    // Gives the implementation a bitmap of the rectangle's size to draw on; false when
    // none can be made.
    virtual bool CreateOffscreenBitmap(const QSRect& rect) = 0;
    virtual void DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen) = 0;
    virtual void DrawEllipse(const QSRect& rect, const QSPen& pen, const QSBrush& brush) = 0;
    virtual void DrawGraphics(std::int32_t resourceId, const QSRect& location) = 0;
    // Copies pixels of the source at the source rectangle's corner into the destination
    // rectangle, at the destination's size.
    virtual void CopyBits(QSGraphics& source, const QSRect& sourceRect, const QSRect& destRect) = 0;
    virtual void DrawRegion(const QSRegion& region, const QSPen& pen, const QSBrush& brush) = 0;
    virtual void DrawRectangle(const QSRect& rect, const QSPen& pen, const QSBrush& brush) = 0;
    // The corner is the width and height of the ellipse that rounds each corner.
    virtual void DrawRoundRect(const QSRect& rect, const QSPoint& corner, const QSPen& pen, const QSBrush& brush) = 0;
    virtual void FillRect(const QSRect& rect, const QSColor& color) = 0;
    virtual void Draw3dRect(const QSRect& rect, const QSColor& topLeft, const QSColor& bottomRight) = 0;
    // Word-wrapped inside the rectangle; alignment 0 left, 1 centre, 2 right.
    virtual void DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t alignment,
                                const QSFontSpec& font) = 0;
    virtual void DrawString(const std::string& text, const QSPoint& point, const QSFontSpec& font) = 0;
    virtual std::int32_t GetBitsPerPixel() = 0;
    virtual QSRect GetClipRect() = 0;
    // 0 XOR, 1 merge, 2 copy.
    virtual std::int32_t GetDrawMode() = 0;
    virtual QSFontMetrics GetFontMetrics(const QSFontSpec& font) = 0;
    virtual QSPoint GetOrigin() = 0;
    virtual QSRect GetDeviceRect() = 0;
    virtual QSPoint GetViewportOrigin() = 0;
    virtual std::int32_t GetScalePercent() = 0;
    // The text shortened with "..." to fit the width: in its middle for a path, at its end otherwise.
    virtual std::string AbbreviateText(const std::string& text, std::int32_t width, const QSFontSpec& font,
                                       bool isPath) = 0;
    virtual void InvertRegion(const QSRegion& region) = 0;
    virtual bool IsPrinting() = 0;
    // Null removes the clip region.
    virtual void SetClipRegion(const QSRegion* region) = 0;
    virtual void SetDrawMode(std::int32_t mode) = 0;
    virtual void SetOrigin(const QSPoint& origin) = 0;
    virtual void SetOriginXY(std::int32_t x, std::int32_t y) = 0;
    virtual void SetViewportOrigin(const QSPoint& origin) = 0;
    virtual void SetScalePercent(std::int32_t percent) = 0;
    virtual void BeginDrawing() {}
    virtual void EndDrawing() {}
    // Word-wrapped to the rectangle's width.
    virtual QSSize MeasureTextInWidth(const std::string& text, const QSFontSpec& font, const QSRect& rect) = 0;
    // One line.
    virtual QSSize MeasureText(const std::string& text, const QSFontSpec& font) = 0;

    // The same after the font's capitals or lower-case style is applied to the text;
    // an empty text measures 0 x 0 without a font being made.
    QSSize MeasureTextWithCase(const std::string& text, const QSFontSpec& font);
    QSSize MeasureTextInWidthWithCase(const std::string& text, const QSFontSpec& font, const QSRect& rect);
};
