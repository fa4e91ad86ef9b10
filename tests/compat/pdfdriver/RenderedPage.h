// A PDF page rendered by poppler at device-pixel size, and where it looks different from an image. Header only.
#pragma once

#include "CommandOutput.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>

namespace pdftest {

// The first page of the PDF file (of a 72 dpi device) rendered at four times the size and
// brought down to width x height, so the renderer's own rounding of image edges and anti-aliasing stay
// within a pixel. Null when it cannot be rendered.
inline QImage RenderedPage(const std::string& pdf, int width, int height)
{
    const std::string root = pdf + "-page";
    testsupport::CommandOutput("pdftoppm -r 288 -png -singlefile -f 1 -l 1 " + testsupport::ShellQuoted(pdf) + " " +
                               testsupport::ShellQuoted(root));
    const QImage large(QString::fromStdString(root + ".png"));
    if (large.isNull())
        return large;
    return large.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The 4 x 4 blocks whose average colour differs clearly, as " (x,y)" each: the edges of
// anti-aliased text and shapes may differ, no shape, clip or image may.
inline std::string DifferingBlocks(const QImage& a, const QImage& b)
{
    constexpr int kBlock = 4;
    constexpr int kMostPerChannel = 48 * kBlock * kBlock / 2;
    std::string wrong;
    for (int by = 0; by + kBlock <= a.height(); by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width(); bx += kBlock) {
            int d[3] = {0, 0, 0};
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    d[0] += qRed(p) - qRed(q);
                    d[1] += qGreen(p) - qGreen(q);
                    d[2] += qBlue(p) - qBlue(q);
                }
            }
            if (std::abs(d[0]) > kMostPerChannel || std::abs(d[1]) > kMostPerChannel ||
                std::abs(d[2]) > kMostPerChannel)
                wrong += " (" + std::to_string(bx) + "," + std::to_string(by) + ")";
        }
    }
    return wrong;
}

} // namespace pdftest
