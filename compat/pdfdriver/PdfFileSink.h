// The pages of the PDF printer: a PDF written by Qt's PDF engine into memory that replaces its output file whole.
#pragma once

#include "PdfDriver.h"
#include "PrinterDC.h"

#include <memory>
#include <string>

class QBuffer;
class QPdfWriter;

namespace pdfdriver {

// The pages go to memory; the file is written once the document is complete, so a
// failing job never leaves a half-written PDF under the document's name, and a file
// already there stays as it was.
//
// Qt quirk kept here: QPdfWriter writes the file's trailer only when it is destroyed
// (or its painter ends), so the writer goes before its buffer is read.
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
    std::unique_ptr<QBuffer> mBuffer;
    std::unique_ptr<QPdfWriter> mWriter;
};

} // namespace pdfdriver
