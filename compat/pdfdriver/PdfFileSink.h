// The pages of the PDF printer: a PDF document built in memory that replaces its output file whole.
#pragma once

#include "PdfDriver.h"
#include "PrinterDC.h"

#include <memory>
#include <string>

namespace pdfdriver {

class PdfDocument;
class PdfPaintDevice;

// The pages go to memory; the file is written once the document is complete, so a
// failing job never leaves a half-written PDF under the document's name.
class PdfFileSink : public PageSink {
public:
    PdfFileSink(const PdfPrinterSettings& settings, unsigned options);
    ~PdfFileSink() override;

    QPaintDevice* Open(const DocInfo& info, std::string& error) override;
    bool NewPage() override;
    bool Close(bool keep, std::string& error) override;

private:
    PdfPrinterSettings mSettings;
    unsigned mOptions;
    std::string mOutput;
    std::unique_ptr<PdfDocument> mDocument;
    std::unique_ptr<PdfPaintDevice> mDevice;
};

} // namespace pdfdriver
