// The PDF page engine under a plain QPainter: what painters draw besides the device layer's own operations
// (text outlines, dashes, clips by path, transforms, images with transparency) looks as on a QImage.
#include "PdfDocument.h"
#include "PdfPaintDevice.h"
#include "RenderedPage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace pdfdriver;

namespace {

// Draws each row twice with the same function, once on a QImage and once through the PDF device,
// and compares the pictures. The PDF side is finished to bytes, written to a temporary file and
// rendered back to an image of the same size. Image, document and device share kWidth and kHeight,
// so coordinates mean the same on both sides. A new drawing case needs only another row.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

// Squares of 5 pixels, the top left one coloured. qRgb gives full alpha, so in the transparent
// variant the coloured squares are opaque and only the gaps let the background through.
QImage Checkers(bool transparent)
{
    QImage image(20, 20, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x / 5 + y / 5) % 2 == 0)
                image.setPixel(x, y, qRgb(200, 0, 100));
    return image;
}

} // namespace

TEST(PdfPaintEngine, PainterDrawingLooksAsOnAnImage)
{
    if (!testsupport::HasProgram("pdftoppm"))
        GTEST_SKIP() << "poppler-utils is not installed";
    struct Row {
        const char* name;
        std::function<void(QPainter&)> draw;
    };
    const Row rows[] = {
        {"text drawn by the painter prints as outlines",
         [](QPainter& p) {
             // The size is set in pixels because a point size would depend on the resolution of
             // the device painted on.
             QFont font(QStringLiteral("Liberation Sans"));
             font.setPixelSize(40);
             // Print is not hinted to the pixel grid.
             font.setHintingPreference(QFont::PreferNoHinting);
             p.setFont(font);
             p.setPen(QColor(0, 0, 150));
             p.drawText(QPointF(10, 60), QStringLiteral("Hello"));
         }},
        {"dashed wide line",
         [](QPainter& p) {
             // Flat caps end each dash at its exact length; square or round ones would reach into
             // the gaps.
             p.setPen(QPen(QColor(200, 0, 0), 6, Qt::DashLine, Qt::FlatCap));
             p.drawLine(QPointF(10, 50), QPointF(190, 50));
         }},
        {"round caps and joins of a polyline",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             const QPointF points[] = {{20, 120}, {60, 30}, {100, 120}, {140, 30}};
             p.drawPolyline(points, 4);
         }},
        {"clipped by an ellipse, then by a rectangle",
         [](QPainter& p) {
             QPainterPath ellipse;
             ellipse.addEllipse(QRectF(20, 20, 100, 100));
             p.setClipPath(ellipse);
             p.fillRect(QRect(0, 0, 200, 150), QColor(0, 160, 0));
             // setClipRect replaces the clip unless told otherwise. The ellipse ends at x 120 and
             // this rectangle starts at 130, so an engine that intersected the two would lose the
             // blue square.
             p.setClipRect(QRect(130, 20, 50, 50));
             p.fillRect(QRect(0, 0, 200, 150), QColor(0, 0, 200));
             p.setClipping(false);
             // This square lies outside both earlier clips and appears only if clipping is really
             // off.
             p.fillRect(QRect(150, 100, 40, 40), QColor(200, 100, 0));
         }},
        {"a saved clip comes back on restore",
         [](QPainter& p) {
             p.setClipRect(QRect(0, 0, 100, 150));
             p.save();
             p.setClipRect(QRect(0, 0, 50, 50), Qt::IntersectClip);
             p.fillRect(QRect(0, 0, 200, 150), QColor(0, 100, 200));
             p.restore();
             // The restored clip is 100 wide, so the red band must stop at x 100. Under the inner
             // 50 by 50 clip it would be missing, and with no clip it would run to 200.
             p.fillRect(QRect(0, 100, 200, 50), QColor(200, 0, 0));
         }},
        {"scaled and rotated shapes",
         [](QPainter& p) {
             p.translate(100, 75);
             p.rotate(30);
             // The last transform set is applied to the shapes first: they are stretched, then
             // turned, then moved to the centre. The 60 by 40 rectangle becomes 120 by 40 before
             // it turns, and its outline is stretched with it.
             p.scale(2, 1);
             p.setPen(QPen(Qt::black, 2));
             p.setBrush(QColor(250, 200, 0));
             p.drawRect(QRectF(-30, -20, 60, 40));
             p.drawEllipse(QPointF(0, 0), 10, 10);
         }},
        {"images opaque and transparent, one scaled",
         [](QPainter& p) {
             // The background is coloured so that gaps in the transparent image differ from white
             // paper.
             p.fillRect(QRect(0, 0, 200, 150), QColor(0, 200, 200));
             p.drawImage(QPoint(10, 10), Checkers(false));
             // Scaling from 20 to 80 pixels turns each 5 pixel square into one of 20.
             p.drawImage(QRect(50, 10, 80, 80), Checkers(true));
             p.drawPixmap(QPoint(150, 100), QPixmap::fromImage(Checkers(false)));
         }},
        {"points, lines and polygons",
         [](QPainter& p) {
             // A pen of width 0 is cosmetic: it stays one device pixel wide under any transform.
             p.setPen(QPen(QColor(100, 0, 100), 0));
             for (int x = 10; x < 190; x += 2)
                 p.drawPoint(x, 10);
             for (int y = 20; y < 140; ++y)
                 p.drawPoint(10, y);
             p.setPen(QPen(Qt::black, 3));
             p.drawLine(QLine(30, 30, 180, 140));
             p.setBrush(QColor(0, 120, 0));
             const QPoint star[] = {{100, 20}, {130, 110}, {50, 50}, {150, 50}, {70, 110}};
             // The star's outline crosses itself, and the odd-even rule leaves its middle
             // unfilled.
             p.drawPolygon(star, 5, Qt::OddEvenFill);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QImage expected(kWidth, kHeight, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            r.draw(painter);
        }
        PdfDocument document(kWidth, kHeight);
        {
            // The inner scope ends the painter first and the device after it, both before Finish
            // collects the document's bytes.
            PdfPaintDevice device(document, kWidth, kHeight, 72);
            QPainter painter(&device);
            painter.setRenderHint(QPainter::Antialiasing);
            r.draw(painter);
        }
        QTemporaryDir folder;
        const std::string pdf = folder.path().toStdString() + "/page.pdf";
        // The temporary stream closes with this statement, so the file is complete when it is
        // rendered.
        std::ofstream(pdf, std::ios::binary) << document.Finish();
        const QImage page = pdftest::RenderedPage(pdf, kWidth, kHeight);
        // A size mismatch stops the test here, before two pictures of unequal size are compared
        // block by block.
        ASSERT_EQ(page.size(), expected.size());
        EXPECT_EQ(pdftest::DifferingBlocks(page, expected), "");
    }
}
