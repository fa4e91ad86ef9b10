// The scope in which an engine document draws into the device of a QSGraphics, with the graphics' zoom given back at the end.
#pragma once

#include "TeMemory.h"

#include <cstdint>

namespace gdi {
class DeviceContext;
} // namespace gdi

class QSGraphics;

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

    bool IsActive() const { return mActive; }

private:
    gdi::DeviceContext* mSaved = nullptr;
    std::int32_t mZoom;
    QSGraphics& mGraphics;
    TeMemHandle mDocument;
    bool mActive = false;
};
