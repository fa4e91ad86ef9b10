// The paint engine of a PDF page: what a painter draws, written as page content with the state it needs.
#pragma once

#include "GlyphSink.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <string>
#include <vector>

namespace pdfdriver {

class PdfDocument;
class PdfFont;

// Works in device pixels: each page starts by mapping them onto points with the origin at
// the paper's top-left corner. State is written lazily: a drawing operation first writes
// only what differs from what the page already holds. A clip lives inside a q ... Q pair;
// changing it closes the pair, which also forgets colours and line style, so they are
// written again when next needed. Composition modes and opacity have no meaning on paper
// and are ignored.
class PdfPaintEngine : public QPaintEngine, public gdi::GlyphSink {
public:
    // The page height in points and the device's resolution.
    PdfPaintEngine(PdfDocument& document, double pageHeight, int dotsPerInch);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    // Ends the page being painted and starts the next one.
    void NewPage();

    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRect* rects, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPoints(const QPoint* points, int count) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    Type type() const override { return User; }

    void DrawGlyphs(const gdi::GlyphRun& run) override;

private:
    struct Clip {
        enum class Kind { None, Region, Path };
        Kind kind = Kind::None;
        QRegion region;
        QPainterPath path;
        bool operator==(const Clip& other) const;
    };
    // What the page content holds at this point (PDF's defaults after Q).
    struct Written {
        QRgb fill = qRgb(0, 0, 0);
        QRgb stroke = qRgb(0, 0, 0);
        double width = 1;
        int cap = 0;
        int join = 0;
        std::vector<double> dash;
        double dashOffset = 0;
        const PdfFont* font = nullptr;
        int fontSize = 0;
    };

    void StartPage();
    void FinishPage();
    void UpdateClip(const Clip& clip, Qt::ClipOperation operation);
    // Brings the page's clip to the one asked for.
    void WriteClip();
    void WriteFill(const QColor& color);
    void WriteStroke(const QPen& pen);
    // Around the geometry of one drawing operation.
    void BeginShape(bool fill, bool stroke);
    void EndShape();
    bool Fills() const;
    bool Strokes() const;
    // Writes the painting operator for what the current pen and brush do.
    void Paint(bool evenOdd, bool closed);
    void AppendPoint(const QPointF& point);
    void AppendRect(const QRectF& rect);
    void AppendPath(const QPainterPath& path);
    void AppendColor(QRgb color);
    void FillPixels(const std::vector<QRectF>& rects, const QColor& color);

    PdfDocument& mDocument;
    double mPageHeight;
    double mScale;  // points per device pixel
    std::string mContent;
    bool mPageOpen = false;

    QPen mPen;
    QBrush mBrush;
    QTransform mTransform;
    bool mIdentity = true;
    Clip mClip;
    bool mClipEnabled = false;

    Written mWritten;
    Clip mWrittenClip;
    bool mInShapeTransform = false;
    Written mSavedWritten;
};

} // namespace pdfdriver
