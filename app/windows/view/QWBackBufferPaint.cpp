// Painting a host window's back buffer to the screen, and choosing what to redraw into it.
#include "QWBackBufferPaint.h"

#include "Caret.h"
#include "GdiQt.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cstdint>

void PaintBackBuffer(QWidget& widget, const gdi::WindowHost& host, const gdi::Bitmap& buffer, const QRegion& region,
                     bool caretOn)
{
    QPainter painter(&widget);
    for (const QRect& rect : region)
        painter.drawImage(rect, gdi::ImageOf(buffer), rect);
    const gdi::CaretView caret = gdi::CaretOf(&host);
    if (caretOn && caret.visible) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(gdi::ToQRect(caret.rect), Qt::white);
    }
}

namespace {

// Past this many rectangles, pairing them up costs more than drawing around them all.
constexpr int kMostRectsToPair = 32;
// A merged rectangle may cover twice what its parts do, and a small area more.
constexpr std::int64_t kSpareArea = 128 * 128;

std::int64_t AreaOf(const QRect& rect) { return std::int64_t(rect.width()) * rect.height(); }

struct RedrawGroup {
    QRect bounds;
    std::int64_t covered; // the area of the region's rectangles inside bounds
};

bool WorthMerging(const RedrawGroup& a, const RedrawGroup& b)
{
    return AreaOf(a.bounds.united(b.bounds)) <= 2 * (a.covered + b.covered) + kSpareArea;
}

// Merges one pair that is worth it; false when no pair is.
bool MergeOnePair(std::vector<RedrawGroup>& groups)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            if (!WorthMerging(groups[i], groups[j]))
                continue;
            groups[i].bounds = groups[i].bounds.united(groups[j].bounds);
            groups[i].covered += groups[j].covered;
            groups.erase(groups.begin() + std::ptrdiff_t(j));
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<QRect> RectsToRedraw(const QRegion& region)
{
    if (region.isEmpty())
        return {};
    if (region.rectCount() > kMostRectsToPair)
        return {region.boundingRect()};
    std::vector<RedrawGroup> groups;
    for (const QRect& rect : region)
        groups.push_back(RedrawGroup{rect, AreaOf(rect)});
    while (MergeOnePair(groups)) {
    }
    std::vector<QRect> rects;
    for (const RedrawGroup& group : groups)
        rects.push_back(group.bounds);
    return rects;
}
