// Starting and finishing a PDF document through the PDF printer driver.
#include "QWPrintToPDFContext.h"

#include "QSDialogFactory.h"

namespace {

// Prints to a PDF file through a driver and device that are made on demand and kept for later
// documents. StartDoc gets the driver ready when there is no handle, makes the device when there
// is none, and opens the document with the output path; EndDoc finishes it. The device is owned
// here and lent to the base class, whose page calls then work on it.
const char kInitErrorCaption[] = "Error initializing printer";
const char kWriteError[] = "The PDF file could not be written.";

// The driver's option bits: the file named by the document, replaced when it exists.
const unsigned kFileNameOptions = pdfdriver::kFileNameFromDocument | pdfdriver::kReplaceExistingFile;

void Warn(const std::string& message, const std::string& detail)
{
    ShowAlert(message, detail, kAlertOK, QSDialogType::Warning, 0, "", "");
}

} // namespace

QWPrintToPDFContext::QWPrintToPDFContext(const std::string& outputPath, const pdfdriver::PdfPrinterSettings& settings)
    : QWPrintContext(nullptr), mOutputPath(outputPath), mSettings(settings)
{
}

QWPrintToPDFContext::~QWPrintToPDFContext()
{
    // The order matters: an open document is aborted while its device still exists, the base class
    // lets go of the pointer before the device is destroyed, and the driver the device was made
    // from ends last.
    if (mDevice && mDevice->IsDocumentOpen())
        mDevice->AbortDoc();
    SetDevice(nullptr);
    mDevice.reset();
    if (mDriver != 0)
        pdfdriver::DriverEnd(mDriver);
}

bool QWPrintToPDFContext::InitDriver()
{
    mDriver = pdfdriver::DriverInit(pdfdriver::kPdfPrinterName);
    if (mDriver != 0 && pdfdriver::EnablePrinter(mDriver, mSettings) != 0) {
        pdfdriver::SetFileNameOptions(mDriver, kFileNameOptions);
        return true;
    }
    Warn(kInitErrorCaption, pdfdriver::GetLastErrorMsg());
    return false;
}

bool QWPrintToPDFContext::StartDoc(const std::string& documentName)
{
    if (mDevice && mDevice->IsDocumentOpen())
        return true;
    if (mDriver == 0 && !InitDriver())
        return false;
    if (!mDevice)
        mDevice = pdfdriver::CDICreateDC(mDriver);
    if (!mDevice)
        return false;
    // The base class has a separate borrowed pointer, which was null since construction; until it
    // is set, StartPage and GetGraphics throw.
    SetDevice(mDevice.get());
    if (mDevice->StartDoc(pdfdriver::DocInfo{documentName, mOutputPath}) >= 0)
        return true;
    Warn(kWriteError, mDevice->GetLastError());
    return false;
}

bool QWPrintToPDFContext::EndDoc()
{
    if (!mDevice)
        return false;
    if (mDevice->EndDoc() >= 0)
        return true;
    Warn(kWriteError, mDevice->GetLastError());
    return false;
}
