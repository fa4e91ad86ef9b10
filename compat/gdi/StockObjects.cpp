// Stock objects and system colours.
#include "StockObjects.h"

namespace gdi {

// Maps stock and system colour indices to fixed values, without consulting the desktop's theme.
// Brushes and pens are built anew on each call, while the GUI font is created once and shared. An
// unlisted index is not an error: it gives a null brush, a null pen or black.
Brush StockBrush(int index)
{
    switch (index) {
    case WHITE_BRUSH: return SolidBrush(Rgb(255, 255, 255));
    case BLACK_BRUSH: return SolidBrush(Rgb(0, 0, 0));
    default: return {BS_NULL, 0};
    }
}

Pen StockPen(int index)
{
    switch (index) {
    case WHITE_PEN: return SolidPen(0, Rgb(255, 255, 255));
    case BLACK_PEN: return SolidPen(0, Rgb(0, 0, 0));
    default: return {PS_NULL, 0, 0};
    }
}

Font DefaultGuiFont()
{
    // Windows' dialog face is metrically close to Arial; 8 points at 96 dpi.
    static const Font font = [] {
        LogFont lf;
        // Negative asks for an em height: 8 * 96 / 72 is 10.67, rounded to 11 pixels.
        lf.height = -11;
        lf.faceName = "Arial";
        return Font::Create(lf);
    }();
    // Copies share one FontData, so they compare equal and reuse the face it remembers.
    return font;
}

ColorRef GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW: return Rgb(255, 255, 255);
    case COLOR_WINDOWTEXT: return Rgb(0, 0, 0);
    case COLOR_APPWORKSPACE: return Rgb(171, 171, 171);
    case COLOR_BTNFACE: return Rgb(240, 240, 240);
    case COLOR_BTNSHADOW: return Rgb(160, 160, 160);
    case COLOR_3DLIGHT: return Rgb(227, 227, 227);
    case COLOR_INFOTEXT: return Rgb(0, 0, 0);
    case COLOR_INFOBK: return Rgb(255, 255, 225);
    default: return Rgb(0, 0, 0);
    }
}

} // namespace gdi
