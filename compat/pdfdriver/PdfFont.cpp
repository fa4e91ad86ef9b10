// Composite TrueType fonts of a PDF document, written with their subset once the pages are done.
#include "PdfFont.h"

#include "PdfDocument.h"
#include "PdfSyntax.h"

namespace pdfdriver {
namespace {

// The name without the spaces a PostScript name may not hold.
std::string Compact(const QString& text)
{
    std::string name;
    // Keeps the characters 0x21 to 0x7E, so "Arial Bold" becomes "ArialBold". A name wholly
    // outside that range comes out empty.
    for (const QChar c : text)
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            name += static_cast<char>(c.unicode());
    return name;
}

// Writes a character as UTF-16 in hex, the form the ToUnicode map needs.
void AppendCodeUnits(std::string& out, char32_t character)
{
    // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper part 0x3D
    // gives D83D and lower ten bits 0x200 give DE00.
    if (character >= 0x10000) {
        const char32_t v = character - 0x10000;
        pdf::AppendHex4(out, 0xD800 + (v >> 10));
        pdf::AppendHex4(out, 0xDC00 + (v & 0x3FF));
    } else {
        pdf::AppendHex4(out, character);
    }
}

} // namespace

PdfFont::PdfFont(const QRawFont& raw, int objectId, std::string resourceName)
    : mFont(raw), mFamily(Compact(raw.familyName())), mStyle(Compact(raw.styleName())), mObjectId(objectId),
      mResourceName(std::move(resourceName))
{
    // An invalid font gets empty tables, so the loops over glyphs further down do nothing for it.
    const int count = mFont.IsValid() ? mFont.GlyphCount() : 0;
    mAdvances.resize(static_cast<std::size_t>(count));
    // Widths are held in thousandths of the em, as PDF wants them: 1024 units in a font of 2048 to
    // the em become 500.
    for (int g = 0; g < count; ++g)
        mAdvances[static_cast<std::size_t>(g)] = mFont.Advance(static_cast<unsigned>(g)) * 1000.0 / mFont.UnitsPerEm();
    // One slot per glyph id; 0 means the glyph is not used, and the subset, the widths and the map
    // all go by it.
    mCharacters.assign(static_cast<std::size_t>(count), 0);
}

double PdfFont::Advance(unsigned glyph) const
{
    return glyph < mAdvances.size() ? mAdvances[glyph] : 0.0;
}

// Six capitals taken from the glyphs used, so different subsets of a face get different
// names and the same document always gets the same ones.
std::string PdfFont::SubsetName() const
{
    // An FNV-1a style hash over the used glyph ids, not their characters; the unsigned overflow is
    // part of it.
    quint32 hash = 2166136261u;
    for (std::size_t g = 0; g < mCharacters.size(); ++g)
        if (mCharacters[g] != 0)
            hash = (hash ^ static_cast<quint32>(g)) * 16777619u;
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // Takes base 26 digits, lowest first, so a hash of 27 would give BBAAAA.
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag + "+" + mFamily + (mStyle.empty() ? std::string() : "-" + mStyle);
}

// Runs of consecutive glyphs share one array: "first [w1 w2 ...]".
std::string PdfFont::Widths() const
{
    std::string out = "[";
    std::size_t g = 0;
    while (g < mCharacters.size()) {
        if (mCharacters[g] == 0) {
            ++g;
            continue;
        }
        pdf::AppendInt(out, static_cast<long long>(g));
        out += '[';
        // Walks on with the outer loop's index, so that loop resumes behind the run. Used glyphs
        // 3, 4 and 7 give an array starting at 3 with two widths and another starting at 7 with
        // one.
        for (bool first = true; g < mCharacters.size() && mCharacters[g] != 0; ++g, first = false) {
            if (!first)
                out += ' ';
            pdf::AppendReal(out, mAdvances[g], 3);
        }
        out += "]\n";
    }
    out += ']';
    return out;
}

// Maps glyph ids back to characters so that text can be searched and copied, since the page
// content holds glyph ids. The codes are two bytes wide, matching the Identity-H encoding of the
// font.
std::string PdfFont::ToUnicodeMap() const
{
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::size_t> used;
    for (std::size_t g = 0; g < mCharacters.size(); ++g)
        if (mCharacters[g] != 0)
            used.push_back(g);
    // At most 100 entries a block.
    for (std::size_t i = 0; i < used.size(); i += 100) {
        // With 250 used glyphs the blocks hold 100, 100 and 50; the number before "beginbfchar"
        // must match the lines that follow.
        const std::size_t end = std::min(used.size(), i + 100);
        pdf::AppendInt(out, static_cast<long long>(end - i));
        out += " beginbfchar\n";
        for (std::size_t j = i; j < end; ++j) {
            out += '<';
            pdf::AppendHex4(out, static_cast<unsigned>(used[j]));
            out += "> <";
            AppendCodeUnits(out, mCharacters[used[j]]);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// Writes the font as a chain of objects: the Type0 font names the CID font and the ToUnicode map,
// the CID font names the descriptor, and the descriptor names the embedded file. It must run after
// the last text is drawn, as the name, widths, map and subset all come from the glyphs marked by
// then.
void PdfFont::Write(PdfDocument& document) const
{
    const std::string name = SubsetName();
    // The ids are taken up front so each dictionary can refer to objects written after it.
    const int cidFont = document.NewObjectId();
    const int descriptor = document.NewObjectId();
    const int fontFile = document.NewObjectId();
    const int toUnicode = document.NewObjectId();
    // For an invalid font the scale is 1, because the stand-by values 800 and -200 below are
    // already in thousandths of the em.
    const double scale = mFont.IsValid() ? 1000.0 / mFont.UnitsPerEm() : 1.0;

    std::string type0 = "<< /Type /Font /Subtype /Type0 /BaseFont ";
    pdf::AppendName(type0, name);
    type0 += " /Encoding /Identity-H /DescendantFonts [";
    pdf::AppendRef(type0, cidFont);
    type0 += "] /ToUnicode ";
    pdf::AppendRef(type0, toUnicode);
    type0 += " >>";
    // This id was given at construction and is the one the shared resources point to, so it must
    // be used here.
    document.WriteObject(mObjectId, type0);

    std::string cid = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont ";
    pdf::AppendName(cid, name);
    cid += " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    pdf::AppendRef(cid, descriptor);
    // Codes pass unchanged from text to CID to glyph, so the embedded subset has to keep the
    // original glyph ids. Glyphs missing from the width array count as 1000 wide.
    cid += " /CIDToGIDMap /Identity /DW 1000 /W ";
    cid += Widths();
    cid += " >>";
    document.WriteObject(cidFont, cid);

    const TrueTypeSubset::Box box = mFont.IsValid() ? mFont.BoundingBox() : TrueTypeSubset::Box{};
    const double italic = mFont.IsValid() ? mFont.ItalicAngle() : 0.0;
    std::string desc = "<< /Type /FontDescriptor /FontName ";
    pdf::AppendName(desc, name);
    // Symbolic: the glyphs are reached by id, not through a standard encoding.
    desc += " /Flags ";
    // An italic font adds the italic bit, 64, making 68.
    pdf::AppendInt(desc, italic != 0.0 ? 4 + 64 : 4);
    desc += " /FontBBox [";
    for (const int v : {box.xMin, box.yMin, box.xMax, box.yMax}) {
        pdf::AppendReal(desc, v * scale, 0);
        desc += ' ';
    }
    desc += "] /ItalicAngle ";
    pdf::AppendReal(desc, italic, 2);
    desc += " /Ascent ";
    pdf::AppendReal(desc, (mFont.IsValid() ? mFont.Ascender() : 800) * scale, 0);
    desc += " /Descent ";
    pdf::AppendReal(desc, (mFont.IsValid() ? mFont.Descender() : -200) * scale, 0);
    desc += " /CapHeight ";
    pdf::AppendReal(desc, (mFont.IsValid() ? mFont.Ascender() : 800) * scale, 0);
    desc += " /StemV 80";
    // Without a valid font there is no file to embed; the reference is left out and the reserved
    // id ends as a free entry in the table.
    if (mFont.IsValid()) {
        desc += " /FontFile2 ";
        pdf::AppendRef(desc, fontFile);
    }
    desc += " >>";
    document.WriteObject(descriptor, desc);

    if (mFont.IsValid()) {
        // Flags stand at the glyph's own id, the same indexing as the character table.
        std::vector<bool> used(mCharacters.size());
        for (std::size_t g = 0; g < used.size(); ++g)
            used[g] = mCharacters[g] != 0;
        const std::string file = mFont.Build(std::move(used));
        // Length1 is the size of the font file before deflating, while the stream's own length is
        // counted after it.
        std::string extra = "/Length1 ";
        pdf::AppendInt(extra, static_cast<long long>(file.size()));
        document.WriteStream(fontFile, extra, file);
    }
    // Written for an invalid font too, with no entries, because the Type0 dictionary already
    // refers to it.
    document.WriteStream(toUnicode, "", ToUnicodeMap());
}

} // namespace pdfdriver
