// Devices on painters that Qt owns, and the capabilities of printers and PDF pages.
#include "GdiQt.h"

#include "DeviceCanvas.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace gdi {

// Describes a Qt paint device as a DeviceCaps and wraps a caller's QPainter in a DeviceContext.
// The two steps are independent: the wrapper stores the caps it is handed and does not ask the
// painter for them.
DeviceCaps CapsOfPaintDevice(const QPaintDevice& device)
{
    DeviceCaps caps;
    caps.dpiX = device.logicalDpiX();
    caps.dpiY = device.logicalDpiY();
    caps.horzRes = device.width();
    caps.vertRes = device.height();
    caps.physicalWidth = caps.horzRes;
    caps.physicalHeight = caps.vertRes;
    caps.bitsPixel = 24;
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device)) {
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(caps.dpiX);
        const QRect paint = layout.paintRectPixels(caps.dpiX);
        caps.physicalWidth = full.width();
        caps.physicalHeight = full.height();
        // The printable area starts inside the margins, so a half-inch left margin at 600 dpi
        // gives an offset of 300.
        caps.physicalOffsetX = paint.left();
        caps.physicalOffsetY = paint.top();
    }
    return caps;
}

std::unique_ptr<DeviceContext> CreatePainterDevice(QPainter& painter, const DeviceCaps& caps)
{
    auto target = std::make_unique<DeviceTarget>();
    target->kind = DeviceTarget::Kind::Painter;
    // Only the pointer is kept, so the painter has to outlive the device.
    target->painter = &painter;
    target->caps = caps;
    return std::make_unique<DeviceContext>(std::move(target));
}

} // namespace gdi
