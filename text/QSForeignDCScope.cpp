// The scope in which an engine document draws into the device of a QSGraphics, with the graphics' zoom given back at the end.
#include "QSForeignDCScope.h"

#include "QSDeviceContextGraphics.h"
#include "QSGraphics.h"
#include "QSStyledWrapper.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"

QSForeignDCScope::QSForeignDCScope(TeMemHandle document, QSGraphics& graphics)
    : mZoom(graphics.GetScalePercent()), mGraphics(graphics), mDocument(document)
{
    auto* source = dynamic_cast<QSDeviceContextGraphics*>(graphics.GetImp());
    gdi::DeviceContext* dc = source ? source->GetCDC() : nullptr;
    if (!dc)
        return;
    TeScale scale{};
    te_get_scale(document, &scale);
    QSStyledDocLock d(document);
    mSaved = te_begin_foreign_dc(d.Get(), dc, &scale);
    mActive = true;
}

QSForeignDCScope::~QSForeignDCScope()
{
    if (!mActive)
        return;
    {
        QSStyledDocLock d(mDocument);
        te_end_foreign_dc(d.Get(), mSaved);
    }
    mGraphics.SetScalePercent(mZoom);
}
