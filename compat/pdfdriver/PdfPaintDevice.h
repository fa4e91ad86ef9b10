// The paint device of a PDF document being printed: its paper in device pixels, painted by a PDF page engine.
#pragma once

#include "PdfPaintEngine.h"

#include <QPaintDevice>

#include <memory>

namespace pdfdriver {

class PdfDocument;

// Pages follow one another on the same device: the painter's begin starts the first,
// NewPage each later one, the painter's end closes the last.
class PdfPaintDevice : public QPaintDevice {
public:
    // The paper in points and the resolution of the device pixels drawn on it.
    PdfPaintDevice(PdfDocument& document, double paperWidth, double paperHeight, int dotsPerInch);
    ~PdfPaintDevice() override;

    QPaintEngine* paintEngine() const override { return mEngine.get(); }
    void NewPage() { mEngine->NewPage(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PdfPaintEngine> mEngine;
    double mPaperWidth;
    double mPaperHeight;
    int mDotsPerInch;
};

} // namespace pdfdriver
