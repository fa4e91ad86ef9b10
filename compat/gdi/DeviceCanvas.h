// Qt side: what a device draws on (its target) and the painter opened on it for one operation.
#pragma once

#include "DeviceContext.h"
#include "GdiQt.h"

#include <QPainter>
#include <optional>

namespace gdi {

struct DeviceTarget {
    enum class Kind { Memory, Display, Window, Painter };
    Kind kind = Kind::Memory;
    WindowHost* host = nullptr;
    QPainter* painter = nullptr;
    DeviceCaps caps;
    QRect dirty;  // back-buffer pixels drawn since the device was made
};

// Opened for one drawing operation: gives device pixels, the painter (made on first
// use, identity transform, aliased, clipped to the device's clip) and records what
// was drawn for the host window.
class DeviceCanvas {
public:
    explicit DeviceCanvas(const DeviceContext& dc);
    DeviceCanvas(const DeviceCanvas&) = delete;
    DeviceCanvas& operator=(const DeviceCanvas&) = delete;
    ~DeviceCanvas();

    // False when there is nothing to draw on (a memory device without bitmap).
    bool Usable() const { return image_ != nullptr || foreign_ != nullptr; }
    bool IsRaster() const { return image_ != nullptr; }
    QImage* Image() const { return image_; }
    QPainter& Painter();
    // The device pixels an operation may change: the surface bounds and the clip.
    const QRegion& Drawable() const { return drawable_; }
    // Sets the painter's composition for a mix mode; false when nothing is to be drawn
    // (R2_NOP, or a raster-only mix on a printed page). May replace the colour.
    bool ApplyMix(int rop2, QColor& color);
    void Touch(const QRect& deviceRect);

private:
    const DeviceContext& dc_;
    DeviceTarget& target_;
    Bitmap pixels_;  // keeps a window's back buffer alive while drawing
    QImage* image_ = nullptr;
    QPainter* foreign_ = nullptr;
    std::optional<QPainter> own_;
    QRegion drawable_;
    bool painterReady_ = false;
};

// The pixels of a device rectangle given corner to corner in any order, without
// its right column and bottom row.
QRect DeviceBox(const Rect& device);

// Device pixels of the device's surface; an unbounded area for a printed page.
QRect SurfaceBounds(const DeviceTarget& target, const QImage* image);

} // namespace gdi
