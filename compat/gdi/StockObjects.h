// The few stock pens, brushes and fonts and the system colours the program asks for.
#pragma once

#include "Font.h"
#include "PenBrush.h"

namespace gdi {

constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int DEFAULT_GUI_FONT = 17;

// A brush of WHITE_BRUSH, BLACK_BRUSH or NULL_BRUSH; any other index gives the null brush.
Brush StockBrush(int index);
// A pen of WHITE_PEN, BLACK_PEN or NULL_PEN; any other index gives the null pen.
Pen StockPen(int index);
// The font of dialogs and controls, also the font a new device starts with.
// Needs the Qt application to exist when first asked.
Font DefaultGuiFont();

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

// The system colours of a standard Windows desktop scheme, fixed so that drawing does not
// depend on the desktop the program runs on. An unknown index gives black.
ColorRef GetSysColor(int index);

} // namespace gdi
