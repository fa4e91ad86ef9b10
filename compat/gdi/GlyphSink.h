// Qt side: a paint engine that takes whole runs of positioned glyphs from text output, with their characters.
#pragma once

#include <QColor>
#include <QRegion>

#include <cstddef>
#include <string_view>

namespace gdi {

struct FontFace;

// One line of text output: glyph i shows byte text[i] (Windows-1252) at (x[i], baseline),
// device pixels. The clip is the one the device asks for at this moment; the painter may
// not have handed it to its engine yet.
struct GlyphRun {
    const FontFace* face = nullptr;
    std::string_view text;
    const unsigned* glyphs = nullptr;
    const int* x = nullptr;
    std::size_t count = 0;
    int baseline = 0;
    QColor color;
    const QRegion* clip = nullptr;  // none when the device is not clipped
};

// Offered by a paint engine that writes text as text (a PDF page): a glyph run through
// QPainter::drawGlyphRun reaches an engine one glyph at a time and without the characters
// the glyphs stand for, so text output gives such an engine the whole run instead.
class GlyphSink {
public:
    virtual void DrawGlyphs(const GlyphRun& run) = 0;

protected:
    ~GlyphSink() = default;
};

} // namespace gdi
