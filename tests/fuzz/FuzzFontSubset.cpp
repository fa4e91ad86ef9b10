// Fuzzes the font subsets PDF printing embeds: any font file the system realises as a face is read
// table by table, subset and rebuilt, and what the rebuilt file says of the kept glyphs must agree.
#include "FuzzSeeds.h"
#include "TrueTypeSubset.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRawFont>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "fuzz_FontSubset";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);  // faces are realised through the application's font engine
    return app;
}

QRawFont Realise(const char* bytes, std::size_t size)
{
    return QRawFont(QByteArray(bytes, static_cast<qsizetype>(size)), 12);
}

// The glyphs of a line of script text, and a few more chosen by the input, as a document would use them.
std::vector<bool> UsedGlyphs(const QRawFont& raw, int glyphCount, const std::uint8_t* data, std::size_t size)
{
    std::vector<bool> used(static_cast<std::size_t>(glyphCount), false);
    for (const quint32 glyph : raw.glyphIndexesForString(QStringLiteral("INT. QUAY \u2013 \u201CNight\u201D caf\u00E9")))
        if (glyph < used.size())
            used[glyph] = true;
    for (std::size_t i = 0; i + 1 < size && i < 64; i += 2) {
        const unsigned glyph = (unsigned{data[i]} << 8 | data[i + 1]) % static_cast<unsigned>(glyphCount);
        used[glyph] = true;
    }
    return used;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Application();
    const QRawFont raw = Realise(reinterpret_cast<const char*>(data), size);
    if (!raw.isValid())
        return 0;
    const pdfdriver::TrueTypeSubset subset(raw);
    if (!subset.IsValid())
        return 0;
    const std::vector<bool> used = UsedGlyphs(raw, subset.GlyphCount(), data, size);
    const std::string file = subset.Build(used);
    if (file.empty())
        std::abort();
    const QRawFont rebuilt = Realise(file.data(), file.size());
    if (!rebuilt.isValid())
        return 0;
    const pdfdriver::TrueTypeSubset again(rebuilt);
    // Kept glyphs that are all without outline (spaces, an empty .notdef) leave an empty glyf table,
    // which the face reports as missing.
    if (!again.IsValid() && rebuilt.fontTable("glyf").isEmpty())
        return 0;
    if (!again.IsValid() || again.GlyphCount() != subset.GlyphCount())
        std::abort();
    for (std::size_t g = 0; g < used.size(); ++g)
        if (used[g] && again.Advance(static_cast<unsigned>(g)) != subset.Advance(static_cast<unsigned>(g)))
            std::abort();
    return 0;
}

// Subsets our writer made of the installed faces a script prints with.
void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    Application();
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(12);
        const QRawFont raw = QRawFont::fromFont(font);
        const pdfdriver::TrueTypeSubset subset(raw);
        if (!subset.IsValid())
            continue;
        std::vector<bool> used(static_cast<std::size_t>(subset.GlyphCount()), false);
        for (const quint32 glyph : raw.glyphIndexesForString(QStringLiteral("AV")))
            if (glyph < used.size())
                used[glyph] = true;
        seeds.Add(family, subset.Build(used));
    }
}
