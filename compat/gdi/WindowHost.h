// What a window that devices draw on offers the device layer: its back buffer and a way to be told about changes.
#pragma once

#include "Bitmap.h"
#include "GdiTypes.h"

namespace gdi {

// Implemented by the host widget. Devices draw on the back buffer at any time; the
// widget's paint only copies the buffer to the screen and draws the caret over it.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The pixels devices on this window draw on (client coordinates are its pixels).
    virtual Bitmap BackBuffer() = 0;
    // A device on this window was released after drawing into this rectangle of the
    // back buffer; the widget should repaint it.
    virtual void BackBufferChanged(const Rect& deviceRect) = 0;
    // The caret of this window was made, moved, shown, hidden or destroyed.
    virtual void CaretChanged() = 0;
};

} // namespace gdi
