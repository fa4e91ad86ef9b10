// Logical fonts realised through Qt at integer device pixel sizes.
#include "Font.h"

#include "Cp1252.h"
#include "FontFace.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace gdi {
namespace {

// The height Windows uses when a logical font asks for none: a 16-pixel cell.
constexpr int kDefaultCellHeight = 16;

using FaceKey = std::tuple<std::string, int, int, bool, bool, bool>;

std::map<FaceKey, std::unique_ptr<FontFace>>*& FaceCache()
{
    static std::map<FaceKey, std::unique_ptr<FontFace>>* cache = nullptr;
    return cache;
}

// Bumped whenever the cache is emptied, so fonts stop trusting faces they remember.
unsigned g_faceGeneration = 1;

void DropFaceCache()
{
    delete FaceCache();
    FaceCache() = nullptr;
    ++g_faceGeneration;
}

std::map<FaceKey, std::unique_ptr<FontFace>>& Faces()
{
    if (!FaceCache()) {
        FaceCache() = new std::map<FaceKey, std::unique_ptr<FontFace>>();
        // Faces hold Qt font engines, which must go before the application does.
        qAddPostRoutine(DropFaceCache);
    }
    return *FaceCache();
}

QFont MakeQFont(const LogFont& lf, int pixelSize)
{
    QFont font(cp1252::ToQString(lf.faceName));
    font.setPixelSize(std::max(1, pixelSize));
    const int weight = lf.weight <= 0 ? FW_NORMAL : std::clamp(lf.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.italic);
    font.setKerning(false);
    // Unhinted advances are the face's design widths scaled, the same on every machine.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The face's own ascent and descent in font units, as Windows takes them: the OS/2
// table's usWinAscent and usWinDescent over the em square. Qt prefers other tables
// and rounds to nearest, which makes lines a pixel or two shorter than on Windows.
struct DesignMetrics {
    int ascent = 0;
    int descent = 0;
    int unitsPerEm = 0;
};

int BigEndian16(const QByteArray& table, int offset)
{
    return (static_cast<unsigned char>(table[offset]) << 8) | static_cast<unsigned char>(table[offset + 1]);
}

DesignMetrics DesignMetricsOf(const QRawFont& raw)
{
    constexpr int kWinAscentOffset = 74;
    constexpr int kWinDescentOffset = 76;
    DesignMetrics m;
    const QByteArray os2 = raw.fontTable("OS/2");
    const int unitsPerEm = static_cast<int>(raw.unitsPerEm());
    if (os2.size() < kWinDescentOffset + 2 || unitsPerEm <= 0)
        return m;
    m.ascent = BigEndian16(os2, kWinAscentOffset);
    m.descent = BigEndian16(os2, kWinDescentOffset);
    m.unitsPerEm = m.ascent + m.descent > 0 ? unitsPerEm : 0;
    return m;
}

// Scaled to the em height and rounded up, as Windows does (Arial at 16 pixels: 15 + 4).
int ScaledUp(int designUnits, int pixelSize, int unitsPerEm)
{
    const long long scaled = static_cast<long long>(designUnits) * pixelSize;
    return static_cast<int>((scaled + unitsPerEm - 1) / unitsPerEm);
}

// The em height that gives the asked cell height (ascent + descent) in this face.
int EmForCellHeight(const LogFont& lf, int cellHeight)
{
    const QRawFont probe = QRawFont::fromFont(MakeQFont(lf, 1000));
    const DesignMetrics design = DesignMetricsOf(probe);
    const double cell = design.unitsPerEm > 0
                            ? (design.ascent + design.descent) * 1000.0 / design.unitsPerEm
                            : probe.ascent() + probe.descent();
    if (cell <= 0)
        return cellHeight;
    return std::max(1, static_cast<int>(std::lround(cellHeight * 1000.0 / cell)));
}

// Ascent and descent of a realised face; a face without the Windows metrics takes
// Qt's own, rounded up the same way.
void SetVerticalMetrics(FontFace& face)
{
    const DesignMetrics design = DesignMetricsOf(face.raw);
    if (design.unitsPerEm > 0) {
        face.ascent = ScaledUp(design.ascent, face.pixelSize, design.unitsPerEm);
        face.descent = ScaledUp(design.descent, face.pixelSize, design.unitsPerEm);
        return;
    }
    face.ascent = static_cast<int>(std::ceil(face.raw.ascent()));
    face.descent = static_cast<int>(std::ceil(face.raw.descent()));
}

// A bold the family lacks is synthesised. Qt's PDF engine does it for every such face, but its
// rasteriser leaves some of them regular (a fixed-pitch face, a large size), so the screen would
// not show the bold that prints. Whether it did is read off a glyph drawn both ways: where the
// bold looks like the regular, text output overstrikes by the face's line width (at least a pixel),
// as the PDF engine does by its line thickness.
int OverstrikeOf(const LogFont& lf, const FontFace& face)
{
    if (lf.weight < FW_BOLD || !face.raw.isValid())
        return 0;
    LogFont regular = lf;
    regular.weight = FW_NORMAL;
    const QRawFont plain = QRawFont::fromFont(MakeQFont(regular, face.pixelSize));
    if (plain.familyName() != face.raw.familyName() || plain.styleName() != face.raw.styleName())
        return 0;  // a bold face of its own
    const quint32 glyph = face.glyphs[static_cast<unsigned char>('H')];
    if (glyph == 0 || face.raw.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing) !=
                           plain.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing))
        return 0;
    return face.lineWidth;
}

std::unique_ptr<FontFace> Realise(const LogFont& lf, int pixelSize)
{
    auto face = std::make_unique<FontFace>();
    face->font = MakeQFont(lf, pixelSize);
    face->font.setUnderline(lf.underline);
    face->font.setStrikeOut(lf.strikeOut);
    face->raw = QRawFont::fromFont(face->font);
    face->pixelSize = pixelSize;
    const QFontMetrics metrics(face->font);
    SetVerticalMetrics(*face);
    face->leading = std::max(0, metrics.leading());
    face->underlinePos = metrics.underlinePos();
    face->strikeOutPos = metrics.strikeOutPos();
    face->lineWidth = std::max(1, metrics.lineWidth());

    QChar chars[256];
    for (int i = 0; i < 256; ++i)
        chars[i] = QChar(static_cast<char16_t>(cp1252::ToUnicode(static_cast<unsigned char>(i))));
    int glyphCount = 256;
    face->raw.glyphIndexesForChars(chars, 256, face->glyphs.data(), &glyphCount);
    QPointF advances[256];
    if (glyphCount == 256 && face->raw.isValid())
        face->raw.advancesForGlyphIndexes(face->glyphs.data(), advances, 256);
    int sum = 0;
    int letters = 0;
    for (int i = 0; i < 256; ++i) {
        face->widths[i] = static_cast<int>(std::lround(advances[i].x()));
        face->maxCharWidth = std::max(face->maxCharWidth, face->widths[i]);
        if ((i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z')) {
            sum += face->widths[i];
            ++letters;
        }
    }
    face->aveCharWidth = letters ? (sum + letters / 2) / letters : 0;
    face->overstrike = OverstrikeOf(lf, *face);
    return face;
}

// Qt names a family that more than one foundry makes "Family [Foundry]"; the family asked for
// without its foundry is installed all the same.
QString WithoutFoundry(const QString& family)
{
    const qsizetype at = family.lastIndexOf(QLatin1String(" ["));
    return at > 0 && family.endsWith(QLatin1Char(']')) ? family.left(at) : family;
}

} // namespace

const FontFace& FaceOf(const LogFont& lf, int deviceHeight)
{
    int pixelSize;
    if (deviceHeight < 0)
        pixelSize = -deviceHeight;
    else
        pixelSize = EmForCellHeight(lf, deviceHeight == 0 ? kDefaultCellHeight : deviceHeight);
    pixelSize = std::max(1, pixelSize);
    const FaceKey key{lf.faceName, pixelSize, lf.weight, lf.italic, lf.underline, lf.strikeOut};
    auto& faces = Faces();
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.emplace(key, Realise(lf, pixelSize)).first;
    return *it->second;
}

const FontFace& FaceOf(const Font& font, int deviceHeight)
{
    const FontData* data = font.Data();
    if (!data)
        return FaceOf(LogFont{}, deviceHeight);
    if (data->lastFace && data->lastHeight == deviceHeight && data->lastGeneration == g_faceGeneration)
        return *data->lastFace;
    const FontFace& face = FaceOf(data->logFont, deviceHeight);
    data->lastFace = &face;
    data->lastHeight = deviceHeight;
    data->lastGeneration = g_faceGeneration;
    return face;
}

Font Font::Create(const LogFont& logFont)
{
    Font font;
    font.data_ = std::make_shared<FontData>();
    font.data_->logFont = logFont;
    return font;
}

const LogFont& Font::Describe() const
{
    static const LogFont none;
    return data_ ? data_->logFont : none;
}

bool IsFontFamilyInstalled(const std::string& familyName)
{
    if (familyName.empty())
        return false;
    static const std::map<std::string, QString> twins = {
        {"arial", QStringLiteral("Liberation Sans")},
        {"times new roman", QStringLiteral("Liberation Serif")},
        {"courier new", QStringLiteral("Liberation Mono")},
    };
    const QString asked = cp1252::ToQString(familyName);
    const QString resolved = QFontInfo(QFont(asked)).family();
    if (resolved.compare(asked, Qt::CaseInsensitive) == 0 ||
        WithoutFoundry(resolved).compare(asked, Qt::CaseInsensitive) == 0)
        return true;
    const auto twin = twins.find(asked.toLower().toStdString());
    return twin != twins.end() && resolved.compare(twin->second, Qt::CaseInsensitive) == 0;
}

} // namespace gdi
