// One embedded font of a PDF document: the glyphs its text uses, their characters, and the font objects.
#pragma once

#include "TrueTypeSubset.h"

#include <QRawFont>

#include <string>
#include <vector>

namespace pdfdriver {

class PdfDocument;

// A composite font with two-byte glyph ids as character codes, so the text of a page
// holds the face's glyph indexes directly; widths, the subset and the map back to
// Unicode cover the glyphs used, and are written when the document ends.
class PdfFont {
public:
    PdfFont(const QRawFont& raw, int objectId, std::string resourceName);

    int ObjectId() const { return mObjectId; }
    // The name the pages' resources give the font ("F1").
    const std::string& ResourceName() const { return mResourceName; }
    // The glyph's advance in thousandths of the em.
    double Advance(unsigned glyph) const;
    // Records a glyph shown for a character (the first character shown with a glyph is
    // the one text extraction gives for it).
    void Use(unsigned glyph, char32_t character)
    {
        if (glyph < mCharacters.size() && mCharacters[glyph] == 0)
            mCharacters[glyph] = character == 0 ? 0xFFFD : character;
    }

    void Write(PdfDocument& document) const;

private:
    std::string SubsetName() const;
    std::string Widths() const;
    std::string ToUnicodeMap() const;

    TrueTypeSubset mFont;
    std::string mFamily;
    std::string mStyle;
    int mObjectId;
    std::string mResourceName;
    std::vector<double> mAdvances;
    std::vector<char32_t> mCharacters;  // per glyph; 0 for a glyph not used
};

} // namespace pdfdriver
