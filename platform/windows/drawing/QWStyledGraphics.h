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
    // The size a font of the engine document takes on this device: the engine
    // makes its fonts in its own units, pixels at the document's resolution,
    // which the device's mapping (this graphics' scale) brings to the device.
    // So a callback's text (an embed's page number or date) is as large as
    // the text around it, on screen and on paper alike.
    std::int32_t GetFontSizeTenths(const QSFontSpec& font) override;
    // The whole document into the rectangle at this graphics' scale; the document's scale is given back.
    void DrawTextDocument(TeMemHandle document, const QSRect& rect) override;

private:
    TeDrawTarget* mTarget = nullptr;
    std::int32_t mDocumentDotsPerInch = 0;
    bool mPrinting = false;
};
