// PDF page content from painter calls and glyph runs, with the graphics state written only where it changes.
#include "PdfPaintEngine.h"

#include "Cp1252.h"
#include "FontFace.h"
#include "PdfDocument.h"
#include "PdfFont.h"
#include "PdfSyntax.h"

#include <QImage>
#include <QPixmap>
#include <QTextItem>

#include <cmath>

namespace pdfdriver {
namespace {

// Turns painter calls and glyph runs into the operators of a PDF content stream, one page at a
// time. State updates from the painter are only remembered; a drawing call then brings clip,
// colours and line style up to date, appends its geometry and ends with a painting operator. A
// record of what the page already holds is compared before writing, so it must follow each
// operator that changes the graphics state, including q and Q. The clip comes first, since
// changing it can discard the rest. A finished page is handed to the document as one string.
int CapOf(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::RoundCap:
        return 1;
    case Qt::SquareCap:
        return 2;
    default:
        return 0;
    }
}

// The results are the operands of PDF's j operator. Miter joins, and styles without a case here,
// give 0, which is also the value a page starts with.
int JoinOf(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::RoundJoin:
        return 1;
    case Qt::BevelJoin:
        return 2;
    default:
        return 0;
    }
}

} // namespace

// Only the member that the kind selects is compared, so a region or path left over from an earlier
// clip does not make two clips differ.
bool PdfPaintEngine::Clip::operator==(const Clip& other) const
{
    if (kind != other.kind)
        return false;
    if (kind == Kind::Region)
        return region == other.region;
    if (kind == Kind::Path)
        return path == other.path;
    return true;
}

// AllFeatures keeps QPainter from emulating operations before they reach the engine. The document
// is held by reference and must outlive the engine. No page is open until begin.
PdfPaintEngine::PdfPaintEngine(PdfDocument& document, double pageHeight, int dotsPerInch)
    : QPaintEngine(AllFeatures), mDocument(document), mPageHeight(pageHeight), mScale(72.0 / dotsPerInch)
{
}

// The engine lives as long as its device and may serve several painters, so the remembered pen,
// brush, transform and clip go back to defaults before the first page starts.
bool PdfPaintEngine::begin(QPaintDevice*)
{
    mPen = QPen();
    mBrush = QBrush();
    mTransform = QTransform();
    mIdentity = true;
    mClip = Clip{};
    mClipEnabled = false;
    StartPage();
    return true;
}

bool PdfPaintEngine::end()
{
    FinishPage();
    return true;
}

// Pen, brush, transform and clip carry over to the new page; only the record of what was written
// is reset, so the next drawing call writes again whatever it needs.
void PdfPaintEngine::NewPage()
{
    FinishPage();
    StartPage();
}

// The opening matrix scales pixels to points and flips the y axis, as PDF counts upwards from the
// bottom. At 600 dpi and a height of 842 it is 0.12 0 0 -0.12 0 842: pixel row 0 lands at 842
// points, row 600 at 770.
void PdfPaintEngine::StartPage()
{
    mContent.clear();
    mWritten = Written{};
    mWrittenClip = Clip{};
    pdf::AppendReal(mContent, mScale, 6);
    mContent += " 0 0 ";
    pdf::AppendReal(mContent, -mScale, 6);
    mContent += " 0 ";
    pdf::AppendReal(mContent, mPageHeight, 3);
    mContent += " cm\n";
    mPageOpen = true;
}

// Does nothing when no page is open, so a second call adds no empty page. A clip still in force
// has an open q, which needs its Q before the content is handed over.
void PdfPaintEngine::FinishPage()
{
    if (!mPageOpen)
        return;
    if (mWrittenClip.kind != Clip::Kind::None)
        mContent += "Q\n";
    mDocument.AddPage(mContent);
    mContent.clear();
    mPageOpen = false;
}

// Nothing is written to the page here. The transform is taken first because a clip arriving in the
// same update is mapped through it.
void PdfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) {
        mTransform = state.transform();
        mIdentity = mTransform.isIdentity();
    }
    if (flags & DirtyPen)
        mPen = state.pen();
    if (flags & DirtyBrush)
        mBrush = state.brush();
    if (flags & DirtyClipEnabled)
        mClipEnabled = state.isClipEnabled();
    if (flags & DirtyClipRegion) {
        Clip clip;
        // A region consists of upright whole-pixel rectangles, so it can follow a translation but
        // not a rotation or shear; under anything beyond a translation the clip becomes a path.
        if (mIdentity || mTransform.type() <= QTransform::TxTranslate) {
            clip.kind = Clip::Kind::Region;
            clip.region = mIdentity ? state.clipRegion() : mTransform.map(state.clipRegion());
        } else {
            clip.kind = Clip::Kind::Path;
            QPainterPath path;
            path.addRegion(state.clipRegion());
            clip.path = mTransform.map(path);
        }
        UpdateClip(clip, state.clipOperation());
    }
    if (flags & DirtyClipPath) {
        Clip clip;
        clip.kind = Clip::Kind::Path;
        clip.path = mIdentity ? state.clipPath() : mTransform.map(state.clipPath());
        UpdateClip(clip, state.clipOperation());
    }
}

// Combines a new clip with the remembered one. Replacing, or having no clip yet, takes the new one
// as it is; otherwise the two are intersected. Setting a clip also enables clipping.
void PdfPaintEngine::UpdateClip(const Clip& clip, Qt::ClipOperation operation)
{
    if (operation == Qt::NoClip) {
        mClip = Clip{};
        return;
    }
    mClipEnabled = true;
    if (operation == Qt::ReplaceClip || mClip.kind == Clip::Kind::None) {
        mClip = clip;
        return;
    }
    // Two regions stay a region, which keeps the clip a plain list of rectangles. As soon as one
    // side is a path, both are turned into paths and intersected as such.
    if (mClip.kind == Clip::Kind::Region && clip.kind == Clip::Kind::Region) {
        mClip.region = mClip.region.intersected(clip.region);
        return;
    }
    QPainterPath current = mClip.path;
    if (mClip.kind == Clip::Kind::Region) {
        current = QPainterPath();
        current.addRegion(mClip.region);
    }
    QPainterPath added = clip.path;
    if (clip.kind == Clip::Kind::Region) {
        added = QPainterPath();
        added.addRegion(clip.region);
    }
    mClip.kind = Clip::Kind::Path;
    mClip.path = current.intersected(added);
}

// PDF can only narrow a clip, never widen it, so a different clip needs the Q of the old one
// before a new q. A disabled clip counts as none, and an unchanged one writes nothing.
void PdfPaintEngine::WriteClip()
{
    static const Clip kNone;
    const Clip& wanted = mClipEnabled ? mClip : kNone;
    if (wanted == mWrittenClip)
        return;
    if (mWrittenClip.kind != Clip::Kind::None) {
        mContent += "Q\n";
        mWritten = Written{};
    }
    mWrittenClip = wanted;
    if (wanted.kind == Clip::Kind::None)
        return;
    mContent += "q\n";
    if (wanted.kind == Clip::Kind::Region) {
        // An empty region means that nothing may show. The rectangle of no size gives W a path to
        // clip with, and that path encloses no area.
        if (wanted.region.isEmpty())
            mContent += "0 0 0 0 re\n";
        for (const QRect& r : wanted.region) {
            AppendRect(QRectF(r));
            mContent += '\n';
        }
        // The rectangles form one path, and W with the nonzero rule clips to their union. The n
        // ends the path without painting it.
        mContent += "W n\n";
    } else {
        AppendPath(wanted.path);
        mContent += wanted.path.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }
}

void PdfPaintEngine::AppendColor(QRgb color)
{
    pdf::AppendReal(mContent, qRed(color) / 255.0, 3);
    mContent += ' ';
    pdf::AppendReal(mContent, qGreen(color) / 255.0, 3);
    mContent += ' ';
    pdf::AppendReal(mContent, qBlue(color) / 255.0, 3);
}

// Alpha is forced to opaque so that the comparison looks at red, green and blue alone. The record
// starts at opaque black, PDF's own default, so black text on a fresh page needs no colour
// operator.
void PdfPaintEngine::WriteFill(const QColor& color)
{
    const QRgb rgb = color.rgb() | 0xFF000000u;
    if (rgb == mWritten.fill)
        return;
    mWritten.fill = rgb;
    AppendColor(rgb);
    mContent += " rg\n";
}

// Each attribute is compared and written separately. The values are those in force under the
// current matrix, so within a shape BeginShape must have written its cm first.
void PdfPaintEngine::WriteStroke(const QPen& pen)
{
    const QRgb rgb = pen.color().rgb() | 0xFF000000u;
    if (rgb != mWritten.stroke) {
        mWritten.stroke = rgb;
        AppendColor(rgb);
        mContent += " RG\n";
    }
    // A zero width is the thinnest line the device shows: one device pixel.
    double width = pen.widthF();
    if (width <= 0)
        width = 1;
    else if (!pen.isCosmetic() && !mIdentity)
        width *= std::sqrt(std::abs(mTransform.determinant()));
    if (width != mWritten.width) {
        mWritten.width = width;
        pdf::AppendReal(mContent, width, 3);
        mContent += " w\n";
    }
    const int cap = CapOf(pen.capStyle());
    if (cap != mWritten.cap) {
        mWritten.cap = cap;
        pdf::AppendInt(mContent, cap);
        mContent += " J\n";
    }
    const int join = JoinOf(pen.joinStyle());
    if (join != mWritten.join) {
        mWritten.join = join;
        pdf::AppendInt(mContent, join);
        mContent += " j\n";
    }
    // An empty dash array stands for a solid line. Because lengths are multiplied by the width, a
    // pattern of 4 and 2 at width 3 is written as [12 6], and a change of width alone also
    // rewrites the dashes.
    std::vector<double> dash;
    double offset = 0;
    if (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen) {
        // Qt gives the pattern in pen widths.
        for (const qreal d : pen.dashPattern())
            dash.push_back(d * width);
        offset = pen.dashOffset() * width;
    }
    if (dash != mWritten.dash || offset != mWritten.dashOffset) {
        mWritten.dash = dash;
        mWritten.dashOffset = offset;
        mContent += '[';
        for (std::size_t i = 0; i < dash.size(); ++i) {
            if (i != 0)
                mContent += ' ';
            pdf::AppendReal(mContent, dash[i], 3);
        }
        mContent += "] ";
        pdf::AppendReal(mContent, offset, 3);
        mContent += " d\n";
    }
}

// Only a fully transparent brush is treated as absent; a partly transparent one fills with its
// opaque colour.
bool PdfPaintEngine::Fills() const
{
    return mBrush.style() != Qt::NoBrush && mBrush.color().alpha() != 0;
}

bool PdfPaintEngine::Strokes() const
{
    return mPen.style() != Qt::NoPen && mPen.color().alpha() != 0;
}

// The painting operator also ends the current path, so n is written even when neither pen nor
// brush applies. An open shape is not filled, whatever the brush.
void PdfPaintEngine::Paint(bool evenOdd, bool closed)
{
    const bool fill = closed && Fills();
    const bool stroke = Strokes();
    if (fill && stroke)
        mContent += evenOdd ? "B*\n" : "B\n";
    else if (fill)
        mContent += evenOdd ? "f*\n" : "f\n";
    else if (stroke)
        mContent += "S\n";
    else
        mContent += "n\n";
}

void PdfPaintEngine::AppendPoint(const QPointF& point)
{
    const QPointF p = mIdentity ? point : mTransform.map(point);
    pdf::AppendReal(mContent, p.x());
    mContent += ' ';
    pdf::AppendReal(mContent, p.y());
}

// The re operator describes an upright rectangle, which a translation or scaling preserves. With
// rotation or shear the four corners are mapped one by one and h closes the outline.
void PdfPaintEngine::AppendRect(const QRectF& rect)
{
    if (mIdentity || mTransform.type() <= QTransform::TxScale) {
        const QRectF r = mIdentity ? rect : mTransform.mapRect(rect);
        pdf::AppendReal(mContent, r.x());
        mContent += ' ';
        pdf::AppendReal(mContent, r.y());
        mContent += ' ';
        pdf::AppendReal(mContent, r.width());
        mContent += ' ';
        pdf::AppendReal(mContent, r.height());
        mContent += " re";
        return;
    }
    AppendPoint(rect.topLeft());
    mContent += " m ";
    AppendPoint(rect.topRight());
    mContent += " l ";
    AppendPoint(rect.bottomRight());
    mContent += " l ";
    AppendPoint(rect.bottomLeft());
    mContent += " l h";
}

// Qt stores a curve as three elements: the first control point, then two data elements with the
// second control point and the end. They become one c operator and the index skips the two; a
// curve cut short at the end of the path is left out.
void PdfPaintEngine::AppendPath(const QPainterPath& path)
{
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = e;
            AppendPoint(e);
            mContent += " m\n";
            break;
        case QPainterPath::LineToElement:
            AppendPoint(e);
            mContent += " l\n";
            // A subpath back at its start is closed, so a stroke joins its ends.
            if (QPointF(e) == start && (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo()))
                mContent += "h\n";
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                AppendPoint(e);
                mContent += ' ';
                AppendPoint(path.elementAt(i + 1));
                mContent += ' ';
                AppendPoint(path.elementAt(i + 2));
                mContent += " c\n";
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

// A pen that is not cosmetic is drawn in the painter's own coordinates, so a transform that
// scales unevenly or shears shapes the line as it shapes everything else: the geometry goes
// out untransformed under a cm of the transform, between q and Q, and what the pair sets is
// forgotten after it. Otherwise the geometry is transformed here.
void PdfPaintEngine::BeginShape(bool fill, bool stroke)
{
    // The clip has to be settled before the q below: its own Q would otherwise close the shape's
    // pair instead of the clip's.
    WriteClip();
    mInShapeTransform = stroke && !mIdentity && !mPen.isCosmetic() && mPen.widthF() > 0;
    if (mInShapeTransform) {
        // The record is saved to match what q saves on the page, so EndShape can put both back
        // together.
        mSavedWritten = mWritten;
        mContent += "q ";
        for (const double v : {mTransform.m11(), mTransform.m12(), mTransform.m21(), mTransform.m22(),
                               mTransform.dx(), mTransform.dy()}) {
            pdf::AppendReal(mContent, v, 4);
            mContent += ' ';
        }
        mContent += "cm\n";
        // The cm now does the mapping. Without this flag the Append methods would apply the
        // transform a second time.
        mIdentity = true;
    }
    if (fill)
        WriteFill(mBrush.color());
    if (stroke)
        WriteStroke(mPen);
}

// Must follow each BeginShape. After Q the page has its earlier colours and line style again, so
// the saved record is valid once more; without a shape transform there is nothing to undo.
void PdfPaintEngine::EndShape()
{
    if (!mInShapeTransform)
        return;
    mContent += "Q\n";
    mWritten = mSavedWritten;
    mIdentity = false;
    mInShapeTransform = false;
}

void PdfPaintEngine::drawRects(const QRect* rects, int count)
{
    std::vector<QRectF> converted(rects, rects + count);
    drawRects(converted.data(), count);
}

void PdfPaintEngine::drawRects(const QRectF* rects, int count)
{
    if (!Fills() && !Strokes())
        return;
    BeginShape(Fills(), Strokes());
    for (int i = 0; i < count; ++i) {
        AppendRect(rects[i]);
        mContent += '\n';
    }
    // All the rectangles share one path and one painting operator. The nonzero rule keeps areas
    // where they overlap filled, where even-odd would leave holes.
    Paint(false, true);
    EndShape();
}

void PdfPaintEngine::drawLines(const QLine* lines, int count)
{
    std::vector<QLineF> converted(lines, lines + count);
    drawLines(converted.data(), count);
}

void PdfPaintEngine::drawLines(const QLineF* lines, int count)
{
    if (!Strokes() || count <= 0)
        return;
    // The brush plays no part in lines. Each line starts with its own m, so each has its own caps
    // and no join to the next.
    BeginShape(false, true);
    for (int i = 0; i < count; ++i) {
        AppendPoint(lines[i].p1());
        mContent += " m ";
        AppendPoint(lines[i].p2());
        mContent += " l\n";
    }
    mContent += "S\n";
    EndShape();
}

void PdfPaintEngine::drawPoints(const QPoint* points, int count)
{
    std::vector<QPointF> converted(points, points + count);
    drawPoints(converted.data(), count);
}

// A point covers the device pixel it names (a square of the pen's width for a wide pen).
// Neighbouring points along a row or a column become one rectangle: a thin line the device
// draws pixel by pixel is then a single rectangle on the page.
void PdfPaintEngine::drawPoints(const QPointF* points, int count)
{
    if (!Strokes() || count <= 0)
        return;
    const double size = mPen.widthF() <= 1 ? 1.0 : mPen.widthF();
    // Centres a wide pen on the named pixel: width 3 gives an inset of 1, so a point at 10 covers
    // 10 - 1 = 9 up to 12. Widths up to 1 cover exactly one pixel.
    const double inset = (size - 1) / 2;
    std::vector<QRectF> rects;
    for (int i = 0; i < count; ++i) {
        const QPointF p = mIdentity ? points[i] : mTransform.map(points[i]);
        const QRectF pixel(p.x() - inset, p.y() - inset, size, size);
        // Only the latest rectangle can grow, so merging depends on the order of the points.
        // Points at x 10, 11 and 12 in one row become a single rectangle from 10 to 13. The height
        // and width checks stop a rectangle that has grown along a column from being extended
        // sideways, and the reverse.
        if (!rects.empty()) {
            QRectF& last = rects.back();
            const bool sameRow = last.top() == pixel.top() && last.height() == size;
            const bool sameColumn = last.left() == pixel.left() && last.width() == size;
            if (sameRow && last.right() == pixel.left()) {
                last.setRight(pixel.right());
                continue;
            }
            if (sameColumn && last.bottom() == pixel.top()) {
                last.setBottom(pixel.bottom());
                continue;
            }
        }
        rects.push_back(pixel);
    }
    FillPixels(rects, mPen.color());
}

// Expects rectangles already in device pixels and fills them in the given colour without a stroke.
// The identity flag is raised only while they are appended and then restored, as later drawing
// still needs the transform.
void PdfPaintEngine::FillPixels(const std::vector<QRectF>& rects, const QColor& color)
{
    WriteClip();
    WriteFill(color);
    const bool identity = mIdentity;
    mIdentity = true;  // already mapped
    for (const QRectF& r : rects) {
        AppendRect(r);
        mContent += '\n';
    }
    mIdentity = identity;
    mContent += "f\n";
}

void PdfPaintEngine::drawPath(const QPainterPath& path)
{
    if ((!Fills() && !Strokes()) || path.isEmpty())
        return;
    BeginShape(Fills(), Strokes());
    AppendPath(path);
    Paint(path.fillRule() == Qt::OddEvenFill, true);
    EndShape();
}

void PdfPaintEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode)
{
    std::vector<QPointF> converted(points, points + count);
    drawPolygon(converted.data(), count, mode);
}

// A polyline is neither closed nor filled, so with no visible pen it writes nothing. The other
// modes get h, which lets the stroke include the edge from the last point to the first. Only
// OddEvenMode uses the even-odd rule.
void PdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    const bool closed = mode != PolylineMode;
    if (count <= 0 || (!Strokes() && !(closed && Fills())))
        return;
    BeginShape(closed && Fills(), Strokes());
    for (int i = 0; i < count; ++i) {
        AppendPoint(points[i]);
        mContent += i == 0 ? " m\n" : " l\n";
    }
    if (closed)
        mContent += "h\n";
    Paint(mode == OddEvenMode, closed);
    EndShape();
}

void PdfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void PdfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags)
{
    if (image.isNull() || target.isEmpty())
        return;
    // Fractional source edges are widened to whole pixels and limited to the image, so the copy
    // below never reaches outside it.
    const QRect part = source.toAlignedRect().intersected(image.rect());
    if (part.isEmpty())
        return;
    WriteClip();
    const std::string& name = mDocument.ImageOf(part == image.rect() ? image : image.copy(part));
    // The image fills the unit square, its first row at the top.
    const QTransform placed =
        QTransform(target.width(), 0, 0, -target.height(), target.x(), target.y() + target.height()) * mTransform;
    // For a target at 10,20 sized 100 by 50, the unit square's top-left corner (0,1) maps to 10,20
    // and its bottom-left (0,0) to 10,70, before the painter's transform. The q and Q confine this
    // matrix to the image, so the written state stays valid.
    mContent += "q ";
    for (const double v : {placed.m11(), placed.m12(), placed.m21(), placed.m22(), placed.dx(), placed.dy()}) {
        pdf::AppendReal(mContent, v, 3);
        mContent += ' ';
    }
    mContent += "cm ";
    pdf::AppendName(mContent, name);
    mContent += " Do Q\n";
}

// Text a painter draws itself (not through the device's text output) is rare on a printed
// page; it prints as its outline.
void PdfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    if (item.text().isEmpty() || mPen.style() == Qt::NoPen) {
        QPaintEngine::drawTextItem(origin, item);
        return;
    }
    // The outline is filled in the pen's colour, since that is the colour Qt gives text. Winding
    // fill matches the f operator below.
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addText(origin, item.font(), item.text());
    if (outline.isEmpty())
        return;
    WriteClip();
    WriteFill(mPen.color());
    AppendPath(outline);
    mContent += "f\n";
}

// Positions are device pixels and do not pass through the painter's transform. The run's clip
// replaces the remembered one, and a run without a clip turns clipping off.
void PdfPaintEngine::DrawGlyphs(const gdi::GlyphRun& run)
{
    if (run.count == 0 || !run.face)
        return;
    if (run.clip) {
        mClip.kind = Clip::Kind::Region;
        mClip.region = *run.clip;
        mClip.path = QPainterPath();
        mClipEnabled = true;
    } else {
        mClipEnabled = false;
    }
    // Clip and colour go out before BT, because q and Q are not allowed inside a text object.
    WriteClip();
    WriteFill(run.color);

    PdfFont& font = mDocument.FontOf(*run.face);
    const int size = run.face->pixelSize;
    mContent += "BT\n";
    // Font and size belong to the graphics state and outlast ET, so runs in the same face and size
    // need Tf only once until the state is reset.
    if (&font != mWritten.font || size != mWritten.fontSize) {
        mWritten.font = &font;
        mWritten.fontSize = size;
        pdf::AppendName(mContent, font.ResourceName());
        mContent += ' ';
        pdf::AppendInt(mContent, size);
        mContent += " Tf\n";
    }
    // BT resets the text matrix, so each run sets its own. The -1 turns the glyphs upright again
    // under the page's flipped y axis.
    mContent += "1 0 0 -1 ";
    pdf::AppendInt(mContent, run.x[0]);
    mContent += ' ';
    pdf::AppendInt(mContent, run.baseline);
    mContent += " Tm\n[<";
    // Where the device placed a glyph elsewhere than the font's advance puts it (whole
    // pixels, justification, widths given by the caller), an adjustment in thousandths of
    // the em (positive moving back) says so; the text stays one string between them.
    double pen = run.x[0];
    for (std::size_t i = 0; i < run.count; ++i) {
        // At size 20, an advance of 500 moves the pen from 100 to 110. If the next glyph belongs
        // at 112, the adjustment is (110 - 112) * 1000 / 20 = -100, which moves forward by 2
        // pixels. The pen then follows the rounded adjustment, not the wanted position, so
        // rounding errors do not add up. A size of 0 would divide by zero and gets no adjustment.
        const long long adjustment = size > 0 ? std::llround((pen - run.x[i]) * 1000.0 / size) : 0;
        if (i != 0 && adjustment != 0) {
            mContent += "> ";
            pdf::AppendInt(mContent, adjustment);
            mContent += " <";
            pen -= adjustment * size / 1000.0;
        }
        const unsigned glyph = run.glyphs[i];
        pdf::AppendHex4(mContent, glyph);
        // Recorded as it is shown, so that the font written at the end of the document covers this
        // glyph and can map it back to its character.
        font.Use(glyph, cp1252::ToUnicode(static_cast<unsigned char>(run.text[i])));
        pen += font.Advance(glyph) * size / 1000.0;
    }
    mContent += ">] TJ\nET\n";
}

} // namespace pdfdriver
