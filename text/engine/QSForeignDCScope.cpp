// The scopes in which an engine document draws on a device that is not its own: a device given
// directly (a graphics' bitmap, window or page), or the device of a QSGraphics, with the graphics'
// zoom given back at the end.
#include "QSForeignDCScope.h"

#include "QSDeviceContextGraphics.h"
#include "QSGraphics.h"
#include "QSStyledWrapper.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"

QSForeignDeviceScope::QSForeignDeviceScope(TeMemHandle document, gdi::DeviceContext& device) : mDocument(document)
{
    TeScale scale{};
    te_get_scale(document, &scale);
    QSStyledDocLock d(document);
    mPrevious = te_begin_foreign_dc(d.Get(), &device, &scale);
}

QSForeignDeviceScope::~QSForeignDeviceScope()
{
    QSStyledDocLock d(mDocument);
    te_end_foreign_dc(d.Get(), mPrevious);
}

QSForeignDCScope::QSForeignDCScope(TeMemHandle document, QSGraphics& graphics)
    : mZoom(graphics.GetScalePercent()), mGraphics(graphics)
{
    auto* source = dynamic_cast<QSDeviceContextGraphics*>(graphics.GetImp());
    gdi::DeviceContext* dc = source ? source->GetCDC() : nullptr;
    if (dc)
        mDevice.emplace(document, *dc);
}

QSForeignDCScope::~QSForeignDCScope()
{
    if (!mDevice)
        return;
    mDevice.reset();
    mGraphics.SetScalePercent(mZoom);
}
