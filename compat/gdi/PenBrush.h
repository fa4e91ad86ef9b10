// Pens and brushes: plain values a device selects for outlines and interiors.
#pragma once

#include "GdiTypes.h"

namespace gdi {

constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_STYLE_MASK = 0x0F;
constexpr int PS_ENDCAP_SQUARE = 0x100;
constexpr int PS_GEOMETRIC = 0x10000;

// The width is in logical units and follows the mapping; 0 is always one device pixel.
struct Pen {
    int style = PS_SOLID;
    int width = 0;
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;

struct Brush {
    int style = BS_SOLID;
    ColorRef color = 0;
    friend bool operator==(const Brush&, const Brush&) = default;
};

inline Pen SolidPen(int width, ColorRef color) { return {PS_SOLID, width, color}; }
inline Brush SolidBrush(ColorRef color) { return {BS_SOLID, color}; }

} // namespace gdi
