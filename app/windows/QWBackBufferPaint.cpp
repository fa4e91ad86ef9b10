// Painting a host window's back buffer to the screen.
#include "QWBackBufferPaint.h"

#include "Caret.h"
#include "GdiQt.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

// Draws each rectangle of the region from the same place in the buffer, then lays the caret over
// it on the widget alone, so the buffer never holds a caret.
void PaintBackBuffer(QWidget& widget, const gdi::WindowHost& host, const gdi::Bitmap& buffer, const QRegion& region)
{
    QPainter painter(&widget);
    for (const QRect& rect : region)
        painter.drawImage(rect, gdi::ImageOf(buffer), rect);
    const gdi::CaretView caret = gdi::CaretOf(&host);
    if (caret.visible) {
        const gdi::Rect& r = caret.rect;
        // XOR with white inverts each colour channel: 0 becomes 255, 200 becomes 55.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
    }
}
