// The scope in which an engine document draws on a device that is not its own (a graphics' bitmap, window or page).
#include "QWForeignDeviceScope.h"

#include "QSStyledWrapper.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"

QWForeignDeviceScope::QWForeignDeviceScope(TeMemHandle document, gdi::DeviceContext& device) : mDocument(document)
{
    TeScale scale{};
    te_get_scale(document, &scale);
    QSStyledDocLock d(document);
    mPrevious = te_begin_foreign_dc(d.Get(), &device, &scale);
}

QWForeignDeviceScope::~QWForeignDeviceScope()
{
    QSStyledDocLock d(mDocument);
    te_end_foreign_dc(d.Get(), mPrevious);
}
