// Device contexts: fonts on the device, text metrics, measuring and text output.
#include "DeviceContext.h"

#include "DeviceCanvas.h"
#include "FontFace.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPaintEngine>
#include <algorithm>

namespace gdi {
namespace {

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

// Qt's PDF engine (QPdfWriter, and QPrinter's PDF and printer output) draws a bold the face
// lacks by itself; every other engine draws the glyphs as the face's rasteriser made them.
bool SynthesisesBold(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

} // namespace

const FontFace& DeviceContext::Face() const
{
    const LogFont& lf = state_.font.Describe();
    const int magnitude = DeviceLengthY(lf.height < 0 ? -lf.height : lf.height);
    return FaceOf(state_.font, lf.height < 0 ? -magnitude : magnitude);
}

// Whole device pixels per character: the face's widths plus the justification share
// of each break character.
std::vector<int> DeviceContext::DeviceAdvances(std::string_view text) const
{
    const FontFace& face = Face();
    std::vector<int> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        advances[i] = face.widths[Byte(text[i])];
    if (state_.justifyBreaks > 0 && state_.justifyExtra != 0) {
        const int extra = (state_.justifyExtra < 0 ? -1 : 1) * DeviceLengthX(std::abs(state_.justifyExtra));
        const int share = extra / state_.justifyBreaks;
        int remainder = extra % state_.justifyBreaks;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ' ')
                continue;
            advances[i] += share;
            if (remainder != 0) {
                const int step = remainder > 0 ? 1 : -1;
                advances[i] += step;
                remainder -= step;
            }
        }
    }
    return advances;
}

Size DeviceContext::GetTextExtentPoint32(std::string_view text) const
{
    const FontFace& face = Face();
    int width = 0;
    for (const int advance : DeviceAdvances(text))
        width += advance;
    return {LogicalLengthX(width), LogicalLengthY(face.ascent + face.descent)};
}

bool DeviceContext::GetCharWidth(unsigned first, unsigned last, int* widths) const
{
    if (!widths || first > last || last > 255)
        return false;
    const FontFace& face = Face();
    for (unsigned c = first; c <= last; ++c)
        widths[c - first] = LogicalLengthX(face.widths[c]);
    return true;
}

TextMetrics DeviceContext::GetTextMetrics() const
{
    const FontFace& face = Face();
    const LogFont& lf = state_.font.Describe();
    TextMetrics tm;
    tm.ascent = LogicalLengthY(face.ascent);
    tm.descent = LogicalLengthY(face.descent);
    tm.height = tm.ascent + tm.descent;
    tm.internalLeading = std::max(0, tm.height - LogicalLengthY(face.pixelSize));
    tm.externalLeading = LogicalLengthY(face.leading);
    tm.aveCharWidth = LogicalLengthX(face.aveCharWidth);
    tm.maxCharWidth = LogicalLengthX(face.maxCharWidth);
    tm.weight = lf.weight <= 0 ? FW_NORMAL : lf.weight;
    tm.italic = lf.italic;
    tm.underlined = lf.underline;
    tm.struckOut = lf.strikeOut;
    // As Windows reports it: bit 0 set for variable pitch, 4 for an outline face.
    tm.pitchAndFamily = 4 | (QFontInfo(face.font).fixedPitch() ? 0 : 1);
    tm.charSet = ANSI_CHARSET;
    return tm;
}

std::string DeviceContext::GetTextFace() const
{
    return state_.font.Describe().faceName;
}

int DeviceContext::GetTextCharset() const
{
    return ANSI_CHARSET;
}

unsigned DeviceContext::GetFontLanguageInfo() const
{
    return 0;
}

bool DeviceContext::TextOut(int x, int y, std::string_view text)
{
    return ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

bool DeviceContext::ExtTextOut(int x, int y, unsigned options, const Rect* rect, std::string_view text,
                               const int* dx)
{
    DeviceCanvas canvas(*this);
    if (!canvas.Usable())
        return false;
    QPainter& painter = canvas.Painter();
    QRect box;
    if (rect)
        box = DeviceBox(LPtoDP(*rect));
    if ((options & ETO_OPAQUE) && rect && !box.isEmpty()) {
        painter.fillRect(box, ToQColor(state_.bkColor));
        canvas.Touch(box);
    }
    if (text.empty())
        return true;

    const FontFace& face = Face();
    const LogFont& lf = state_.font.Describe();
    const Point origin = LPtoDP(Point{x, y});
    const std::size_t n = text.size();
    // Device offsets of each character from the reference point; the last is the width.
    std::vector<int> offsets(n + 1, 0);
    if (dx) {
        long long logical = x;
        for (std::size_t i = 0; i < n; ++i) {
            logical += dx[i];
            offsets[i + 1] = LPtoDP(Point{static_cast<int>(logical), y}).x - origin.x;
        }
    } else {
        const std::vector<int> advances = DeviceAdvances(text);
        for (std::size_t i = 0; i < n; ++i)
            offsets[i + 1] = offsets[i] + advances[i];
    }
    const int width = offsets[n];

    int left = origin.x;
    const unsigned horizontal = state_.textAlign & TA_HORIZONTAL_MASK;
    if (horizontal == TA_CENTER)
        left -= width / 2;
    else if (horizontal == TA_RIGHT)
        left -= width;
    int baseline = origin.y + face.ascent;
    const unsigned vertical = state_.textAlign & TA_VERTICAL_MASK;
    if (vertical == TA_BASELINE)
        baseline = origin.y;
    else if (vertical == TA_BOTTOM)
        baseline = origin.y - face.descent;

    const QRect cell(left, baseline - face.ascent, width, face.ascent + face.descent);
    if (state_.bkMode == OPAQUE && cell.isValid())
        painter.fillRect(cell, ToQColor(state_.bkColor));
    if ((options & ETO_CLIPPED) && rect)
        canvas.ClipTo(canvas.Drawable().intersected(box));

    // Control characters take their width but show nothing. The line goes to the
    // painter as one glyph run.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(n));
    positions.reserve(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i) {
        if (Byte(text[i]) < 0x20)
            continue;
        glyphs.append(face.glyphs[Byte(text[i])]);
        positions.append(QPointF(left + offsets[i], baseline));
    }
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(face.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.setPen(ToQColor(state_.textColor));
        painter.drawGlyphRun(QPointF(0, 0), run);
        // A bold the face lacks and its rasteriser left regular is struck a second time
        // beside itself, as print synthesises it, so the screen shows the bold that prints.
        if (face.overstrike > 0 && !SynthesisesBold(painter))
            painter.drawGlyphRun(QPointF(face.overstrike, 0), run);
    }
    const QColor textColor = ToQColor(state_.textColor);
    if (lf.underline && width > 0)
        painter.fillRect(QRect(left, baseline + face.underlinePos, width, face.lineWidth), textColor);
    if (lf.strikeOut && width > 0)
        painter.fillRect(QRect(left, baseline - face.strikeOutPos, width, face.lineWidth), textColor);

    // Glyphs may reach a little past their cell (italics, accents).
    const int slack = face.pixelSize / 2 + 1;
    canvas.Touch(cell.adjusted(-slack, -slack, slack, slack));
    return true;
}

} // namespace gdi
