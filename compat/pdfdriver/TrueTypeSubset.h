// A TrueType font rebuilt from a realised face's tables with only the glyphs a document uses.
#pragma once

#include <QByteArray>
#include <QRawFont>

#include <map>
#include <string>
#include <vector>

namespace pdfdriver {

// The tables a PDF viewer needs to draw the glyphs (outlines, metrics and the hinting
// programs), read once from the face. Glyph ids stay as they are, so text written with
// the face's own glyph indexes draws from the subset unchanged; unused glyphs keep their
// place with no outline.
class TrueTypeSubset {
public:
    explicit TrueTypeSubset(const QRawFont& raw);

    // False when a table the subset needs is missing or malformed.
    bool IsValid() const { return mValid; }
    int UnitsPerEm() const { return mUnitsPerEm; }
    int GlyphCount() const { return mGlyphCount; }
    // The glyph's advance in font units (0 for a glyph the font lacks).
    int Advance(unsigned glyph) const;

    struct Box {
        int xMin = 0;
        int yMin = 0;
        int xMax = 0;
        int yMax = 0;
    };
    Box BoundingBox() const;
    int Ascender() const;
    int Descender() const;
    // Degrees, counter-clockwise from the vertical; 0 without a post table.
    double ItalicAngle() const;

    // The font file holding the glyphs marked used (and the components of composite
    // ones); glyph 0 is always kept.
    std::string Build(std::vector<bool> used) const;

private:
    // The byte offsets of each glyph's outline in glyf; one more than the glyph count.
    bool ReadLocations();
    void AddComponents(std::vector<bool>& used) const;

    std::map<std::string, QByteArray> mTables;
    std::vector<quint32> mLocations;
    int mUnitsPerEm = 0;
    int mGlyphCount = 0;
    int mMetricCount = 0;
    bool mValid = false;
};

} // namespace pdfdriver
