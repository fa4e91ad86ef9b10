// The small values that travel through the graphics interface: pens, brushes and font metrics.
#pragma once

#include "QSColor.h"

#include <cstdint>

// Width and height are logical units of the device drawn on; the style is carried
// along for the caller's sake and not interpreted by the drawing.
class QSPen {
public:
    QSPen(std::int32_t width, std::int32_t height, const QSColor& color, std::int32_t style)
        : mWidth(width), mHeight(height), mColor(color), mStyle(style) {}
    // One unit wide and high.
    QSPen(const QSColor& color, std::int32_t style) : QSPen(1, 1, color, style) {}

    std::int32_t GetWidth() const { return mWidth; }
    std::int32_t GetHeight() const { return mHeight; }
    const QSColor& GetColor() const { return mColor; }
    std::int32_t GetStyle() const { return mStyle; }

private:
    std::int32_t mWidth;
    std::int32_t mHeight;
    QSColor mColor;
    std::int32_t mStyle;
};

// A hollow brush fills nothing, so a shape drawn with it is only framed.
class QSBrush {
public:
    QSBrush(const QSColor& color, std::int32_t style) : mColor(color), mStyle(style) {}

    const QSColor& GetColor() const { return mColor; }
    bool IsHollow() const { return mHollow; }
    void SetHollow(bool hollow) { mHollow = hollow; }
    std::int32_t GetStyle() const { return mStyle; }

private:
    QSColor mColor;
    bool mHollow = false;
    std::int32_t mStyle;
};

// The shared brush that frames without filling.
const QSBrush& HollowBrush();

// Logical units of the device the font was measured on. The leading is the space
// a font asks for between lines and is not part of the height.
struct QSFontMetrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t leading = 0;

    std::int32_t GetHeight() const { return ascent + descent; }
    bool operator==(const QSFontMetrics&) const = default;
};
