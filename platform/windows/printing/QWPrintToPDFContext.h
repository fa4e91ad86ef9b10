// The print context whose device comes from the PDF printer driver: the printed document becomes a PDF file.
#pragma once

#include "PdfDriver.h"
#include "QWPrintContext.h"

#include <memory>
#include <string>

// The driver is initialised and the device made at the first StartDoc. The
// file is written, whole, when the document ends (EndDoc answers whether it
// was); a document never ended, or abandoned after a failing page, writes
// nothing, and an existing file at the path stays as it was. The user is told
// why when the driver cannot start or the file cannot be written.
class QWPrintToPDFContext : public QWPrintContext {
public:
    explicit QWPrintToPDFContext(const std::string& outputPath,
                                 const pdfdriver::PdfPrinterSettings& settings = pdfdriver::PdfPrinterSettings());
    ~QWPrintToPDFContext() override;

    // A document already open on this context answers true at once.
    bool StartDoc(const std::string& documentName) override;
    bool EndDoc() override;

    // False (after the warning) when the driver could not be made ready.
    bool InitDriver();
    const std::string& GetOutputPath() const { return mOutputPath; }

private:
    std::string mOutputPath;
    pdfdriver::PdfPrinterSettings mSettings;
    pdfdriver::DriverHandle mDriver = 0;
    std::unique_ptr<pdfdriver::PrinterDC> mDevice;
};
