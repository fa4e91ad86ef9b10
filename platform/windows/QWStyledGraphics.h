// The graphics implementation on the device of an engine document's drawing target, for engine callbacks that draw with the core's operations.
#pragma once

#include "QSDeviceContextGraphics.h"
#include "QSStyledFactory.h"
#include "QWGraphicsImp.h"
#include "TeMemory.h"

struct TeDrawTarget;

// Holds the target's device from construction to destruction (acquired and
// released in a pair; the engine counts nested uses). While a page prints, the
// document's own target is the printed page's, so callbacks draw there too.
class QWStyledGraphics : public QWGraphicsImp, public QSStyledGraphicsImp, public QSDeviceContextGraphics {
public:
    explicit QWStyledGraphics(TeMemHandle document);
    ~QWStyledGraphics() override;

    gdi::DeviceContext* GetCDC() override { return QWGraphicsImp::GetCDC(); }
    bool IsPrinting() override;
    // Scaled by this graphics' scale and taken at the device's vertical resolution.
    std::int32_t GetFontSizeTenths(const QSFontSpec& font) override;
    // The whole document into the rectangle at this graphics' scale; the document's scale is given back.
    void DrawTextDocument(TeMemHandle document, const QSRect& rect) override;

private:
    TeDrawTarget* mTarget = nullptr;
    bool mPrinting = false;
};
