// The print context on a printer device: documents and pages, each page set up in points from the paper corner.
#pragma once

#include "QSPrintContext.h"

#include <string>

namespace pdfdriver {
class PrinterDC;
}

// One logical unit is one point, and logical (0, 0) is the corner of the
// paper, not of the printable area. A preview places its pages by the default
// printer's offset, so preview and print put the page alike. The device is
// borrowed; a context without one refuses every document.
class QWPrintContext : public QSPrintContextImp {
public:
    explicit QWPrintContext(pdfdriver::PrinterDC* device);
    ~QWPrintContext() override;

    bool StartDoc(const std::string& documentName) override;
    bool EndDoc() override;
    void AbortDoc() override;
    // Throws QSException when the printer cannot start the page.
    void StartPage(std::int32_t page) override;
    std::int32_t EndPage() override;
    QSGraphics GetGraphics() override;
    // The printable area of this context's own device (of the default printer
    // for a preview), from (0, 0).
    void GetPrintableRect(QSRect& rect) override;
    void GetPageOffset(QSPoint& offset) override;
    void GetViewportExtent(QSSize& extent) override;

    pdfdriver::PrinterDC* GetDevice() const { return mDevice; }
    bool IsPreview() const;

protected:
    void SetDevice(pdfdriver::PrinterDC* device) { mDevice = device; }

private:
    pdfdriver::PrinterDC* mDevice;
};
