// What a graphics implementation drawing on a device context offers the text layer: the device, so an engine document can draw on it.
#pragma once

namespace gdi {
class DeviceContext;
} // namespace gdi

// Implemented beside QSGraphicsImp by the platform's device-context graphics;
// engine drawing into a QSGraphics finds the device through it.
class QSDeviceContextGraphics {
public:
    virtual ~QSDeviceContextGraphics();
    // The device drawn on; null when there is none yet.
    virtual gdi::DeviceContext* GetCDC() = 0;
};
