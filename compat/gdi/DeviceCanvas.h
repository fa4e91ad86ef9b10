// Qt side: what a device draws on (its target) and the painter opened on it for one operation.
#pragma once

#include "DeviceContext.h"
#include "GdiQt.h"

#include <QPainter>
#include <optional>

namespace gdi {

// A painter that only its device draws with while it is set (a printer's own painter, from the
// start of a page to its end): its state is saved and prepared on the first operation and kept
// between operations, each of which changes only what differs. A save and restore around every
// operation reached the PDF engine as a whole new graphics state for each line of text, written
// into the page and compressed with it.
struct KeptPainterState {
    QPainter* painter = nullptr;  // the painter saved and prepared, none before the first operation
    bool clipped = false;
    QRegion clip;  // the painter's clip while clipped
};

struct DeviceTarget {
    enum class Kind { Memory, Display, Window, Painter };
    Kind kind = Kind::Memory;
    WindowHost* host = nullptr;
    QPainter* painter = nullptr;
    // Whether the painter is the device's alone while set (see KeptPainterState); else it is saved
    // and restored around each operation, so its owner finds it as it left it.
    bool keepsPainterState = false;
    KeptPainterState kept;
    DeviceCaps caps;
    QRect dirty;  // back-buffer pixels drawn since the device was made
};

// Gives a kept painter its state back (the page ends, or the painter is taken from the device).
void ReleaseKeptPainter(DeviceTarget& target);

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
    // Clips the painter to the region for the rest of the operation.
    void ClipTo(const QRegion& region);
    // The device pixels an operation may change: the surface bounds and the clip.
    const QRegion& Drawable() const { return drawable_; }
    // Sets the painter's composition for a mix mode; false when nothing is to be drawn
    // (R2_NOP, or a raster-only mix on a printed page). May replace the colour.
    bool ApplyMix(int rop2, QColor& color);
    void Touch(const QRect& deviceRect);

private:
    void PrepareKeptPainter();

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
