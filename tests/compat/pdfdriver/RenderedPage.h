// A PDF page rendered by poppler at device-pixel size, and where it looks different from an image. Header only.
#pragma once

#include "CommandOutput.h"

#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>

namespace pdftest {

// The first page of the PDF file (of a 72 dpi device) rendered at one pixel a point, the
// device's own: a line of the thinnest pen is a hairline in the PDF, which shows as one pixel
// of the rendering whatever its resolution. Null when it cannot be rendered.
inline QImage RenderedPage(const std::string& pdf)
{
    const std::string root = pdf + "-page";
    testsupport::CommandOutput("pdftoppm -r 72 -png -singlefile -f 1 -l 1 " + testsupport::ShellQuoted(pdf) + " " +
                               testsupport::ShellQuoted(root));
    return QImage(QString::fromStdString(root + ".png"));
}

// The 8 x 8 blocks whose average colour differs clearly, as " (x,y)" each: the edges of
// anti-aliased text and shapes may differ, no shape, clip or image may.
inline std::string DifferingBlocks(const QImage& a, const QImage& b)
{
    constexpr int kBlock = 8;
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
