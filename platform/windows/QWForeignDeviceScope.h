// The scope in which an engine document draws on a device that is not its own (a graphics' bitmap, window or page).
#pragma once

#include "TeMemory.h"

namespace gdi {
class DeviceContext;
} // namespace gdi

// At the document's own scale; the document's device is put back at the end.
class QWForeignDeviceScope {
public:
    QWForeignDeviceScope(TeMemHandle document, gdi::DeviceContext& device);
    QWForeignDeviceScope(const QWForeignDeviceScope&) = delete;
    QWForeignDeviceScope& operator=(const QWForeignDeviceScope&) = delete;
    ~QWForeignDeviceScope();

private:
    TeMemHandle mDocument;
    gdi::DeviceContext* mPrevious = nullptr;
};
