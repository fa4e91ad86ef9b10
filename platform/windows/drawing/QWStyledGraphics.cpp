// The graphics implementation on the device of an engine document's drawing target, for engine callbacks that draw with the core's operations.
#include "QWStyledGraphics.h"

#include "DeviceContext.h"
#include "QSFontSpec.h"
#include "QSStyledConversions.h"
#include "QSStyledWrapper.h"
#include "TeDeviceDrawing.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"
#include "TeGlobals.h"

#include <cmath>
#include <limits>

QWStyledGraphics::QWStyledGraphics(TeMemHandle document)
{
    QSStyledDocLock d(document);
    // The engine makes the document's fonts at this resolution: its units are pixels of it.
    const std::int32_t dotsPerInch = static_cast<std::int32_t>(static_cast<std::uint32_t>(d->resolution) >> 16);
    mDocumentDotsPerInch = dotsPerInch > 0 ? dotsPerInch : d->globals->defaultResolution;
    mTarget = &d->target;
    mPrinting = (d->attributes & kTeAttrPrinting) != 0;
    if (gdi::DeviceContext* device = te_acquire_dc(mTarget))
        AttachDevice(*device);
}

QWStyledGraphics::~QWStyledGraphics()
{
    // The graphics lets go of the device (giving its state back) before the engine
    // releases it: the last release may delete a window's device.
    DetachDevice();
    te_release_dc(mTarget);
}

bool QWStyledGraphics::IsPrinting()
{
    return mPrinting || QWGraphicsImp::IsPrinting();
}

std::int32_t QWStyledGraphics::GetFontSizeTenths(const QSFontSpec& font)
{
    gdi::DeviceContext* device = GetCDC();
    const int dotsPerInch = device ? device->GetDeviceCaps(gdi::LOGPIXELSY) : 0;
    if (dotsPerInch <= 0 || mDocumentDotsPerInch <= 0)
        return QWGraphicsImp::GetFontSizeTenths(font);
    const double tenths = GetScale() * font.GetSize() * 10 * mDocumentDotsPerInch / dotsPerInch;
    if (!(std::fabs(tenths) < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return tenths < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(tenths);
}

void QWStyledGraphics::DrawTextDocument(TeMemHandle document, const QSRect& rect)
{
    const TeRect area = QSRectToTeRect(rect);
    const double scale = GetScale();
    const auto percent = static_cast<std::int32_t>(scale * 100);
    TeScale saved{};
    te_get_scale(document, &saved);
    const TeScale drawn{0, 0, (percent << 16) + 100};
    te_set_scale(document, &drawn, 0);
    try {
        te_draw_into_device(document, nullptr, &area, &area, 3);
    } catch (...) {
        te_set_scale(document, &saved, 0);
        SetScale(scale);
        throw;
    }
    te_set_scale(document, &saved, 0);
    SetScale(scale);
}
