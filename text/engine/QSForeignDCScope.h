// The scopes in which an engine document draws on a device that is not its own: a device given
// directly (a graphics' bitmap, window or page), or the device of a QSGraphics, with the graphics'
// zoom given back at the end.
#pragma once

#include "TeMemory.h"

#include <cstdint>
#include <optional>

namespace gdi {
class DeviceContext;
} // namespace gdi

class QSGraphics;

// At the document's own scale; the document's device is put back at the end.
class QSForeignDeviceScope {
public:
    QSForeignDeviceScope(TeMemHandle document, gdi::DeviceContext& device);
    QSForeignDeviceScope(const QSForeignDeviceScope&) = delete;
    QSForeignDeviceScope& operator=(const QSForeignDeviceScope&) = delete;
    ~QSForeignDeviceScope();

private:
    TeMemHandle mDocument;
    gdi::DeviceContext* mPrevious = nullptr;
};

// Engine drawing procedures that run inside the scope may change the graphics'
// zoom; the end restores it. A graphics without a device (its implementation is
// no QSDeviceContextGraphics, or has no device yet) cannot host engine drawing:
// the scope then does nothing at either end and IsActive answers false.
class QSForeignDCScope {
public:
    QSForeignDCScope(TeMemHandle document, QSGraphics& graphics);
    QSForeignDCScope(const QSForeignDCScope&) = delete;
    QSForeignDCScope& operator=(const QSForeignDCScope&) = delete;
    ~QSForeignDCScope();

    bool IsActive() const { return mDevice.has_value(); }

private:
    std::int32_t mZoom;
    QSGraphics& mGraphics;
    std::optional<QSForeignDeviceScope> mDevice;
};
