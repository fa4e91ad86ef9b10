// Qt side: a logical font realised at one device pixel size, with the widths and glyphs of the 256 Windows-1252 bytes.
#pragma once

#include "Font.h"

#include <QFont>
#include <QRawFont>
#include <array>

namespace gdi {

// Realised faces are shared process-wide and never change; the cache is emptied when
// the Qt application ends.
struct FontFace {
    QFont font;
    QRawFont raw;
    int pixelSize = 0;  // em height in device pixels
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePos = 0;  // below the baseline
    int strikeOutPos = 0;  // above the baseline
    int lineWidth = 1;
    // Device pixels by which text output strikes its glyphs a second time, beside themselves,
    // where the face lacks the bold asked for and the rasteriser draws it regular (0: never).
    int overstrike = 0;
    std::array<int, 256> widths{};        // whole device pixels, per byte
    std::array<quint32, 256> glyphs{};   // glyph index per byte
};

// The face of the font for a height already mapped to device pixels (the sign keeps
// the logical font's meaning: negative em height, positive cell height, 0 default).
const FontFace& FaceOf(const LogFont& logFont, int deviceHeight);

struct FontData {
    LogFont logFont;
    // The face last asked for, valid while the cache it came from lives.
    mutable const FontFace* lastFace = nullptr;
    mutable int lastHeight = 0;
    mutable unsigned lastGeneration = 0;
};

// The same through a font's own memory of the face it used last; a null font gives
// the default GUI font's face.
const FontFace& FaceOf(const Font& font, int deviceHeight);

} // namespace gdi
