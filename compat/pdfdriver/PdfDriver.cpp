// The PDF printer driver: PDF files written by QPdfWriter into memory and replacing their target whole.
#include "PdfDriver.h"

#include "AtomicFile.h"
#include "Cp1252.h"
#include "MulDiv.h"
#include "NativePath.h"
#include "PosixFile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include <cstring>
#include <map>

namespace pdfdriver {
namespace {

struct Driver {
    bool enabled = false;
    unsigned options = 0;
    PdfPrinterSettings settings;
};

std::map<DriverHandle, Driver>& Drivers()
{
    static std::map<DriverHandle, Driver> drivers;
    return drivers;
}

DriverHandle gNextHandle = 1;
std::string gLastError;

Driver* Find(DriverHandle handle)
{
    auto it = Drivers().find(handle);
    if (it == Drivers().end()) {
        gLastError = "The PDF driver has not been initialised.";
        return nullptr;
    }
    return &it->second;
}

gdi::DeviceCaps CapsOf(const PdfPrinterSettings& settings)
{
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = settings.dotsPerInch;
    caps.physicalWidth = caps.horzRes = MulDiv(settings.paperWidth, settings.dotsPerInch, 72);
    caps.physicalHeight = caps.vertRes = MulDiv(settings.paperHeight, settings.dotsPerInch, 72);
    caps.bitsPixel = 24;
    return caps;
}

// The pages go to memory; the file is written once the document is complete,
// so a failing job never leaves a half-written PDF under the document's name.
class PdfFileSink : public PageSink {
public:
    PdfFileSink(const PdfPrinterSettings& settings, unsigned options) : mSettings(settings), mOptions(options) {}

    QPagedPaintDevice* Open(const DocInfo& info, std::string& error) override
    {
        if (!(mOptions & kFileNameFromDocument) || info.output.empty()) {
            error = "The PDF driver has no output file name.";
            return nullptr;
        }
        if (!(mOptions & kReplaceExistingFile) && kernel::PathExists(info.output)) {
            error = "The file " + info.output + " exists already.";
            return nullptr;
        }
        mOutput = info.output;
        mBuffer = std::make_unique<QBuffer>();
        mBuffer->open(QIODevice::WriteOnly);
        mWriter = std::make_unique<QPdfWriter>(mBuffer.get());
        mWriter->setResolution(mSettings.dotsPerInch);
        mWriter->setPageSize(QPageSize(QSizeF(mSettings.paperWidth, mSettings.paperHeight), QPageSize::Point,
                                       QString(), QPageSize::ExactMatch));
        mWriter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        mWriter->setTitle(cp1252::ToQString(info.docName));
        mWriter->setCreator(QStringLiteral("Tavrin AV"));
        return mWriter.get();
    }

    bool Close(bool keep, std::string& error) override
    {
        mWriter.reset();
        const QByteArray bytes = mBuffer ? mBuffer->data() : QByteArray();
        mBuffer.reset();
        if (!keep)
            return false;
        const kernel::FileError e =
            kernel::ReplaceFileAtomically(mOutput, std::string(bytes.constData(), static_cast<size_t>(bytes.size())),
                                          kernel::SafeSaveFile::Permissions::KeepTarget);
        if (!e.Failed())
            return true;
        error = "The PDF file " + mOutput + " could not be written: " +
                (e.diskFull && e.code == 0 ? std::string("the disk is full") : std::string(std::strerror(e.code)));
        return false;
    }

private:
    PdfPrinterSettings mSettings;
    unsigned mOptions;
    std::string mOutput;
    std::unique_ptr<QBuffer> mBuffer;
    std::unique_ptr<QPdfWriter> mWriter;
};

} // namespace

DriverHandle DriverInit(const std::string& printerName)
{
    if (printerName != kPdfPrinterName) {
        gLastError = "The printer " + printerName + " is not offered by the PDF driver.";
        return 0;
    }
    const DriverHandle handle = gNextHandle++;
    Drivers()[handle] = Driver{};
    return handle;
}

int EnablePrinter(DriverHandle handle, const PdfPrinterSettings& settings)
{
    Driver* driver = Find(handle);
    if (!driver)
        return 0;
    if (settings.paperWidth <= 0 || settings.paperHeight <= 0 || settings.dotsPerInch <= 0) {
        gLastError = "The PDF printer has no paper size or resolution.";
        return 0;
    }
    driver->settings = settings;
    driver->enabled = true;
    return 1;
}

void SetFileNameOptions(DriverHandle handle, unsigned options)
{
    if (Driver* driver = Find(handle))
        driver->options = options;
}

std::unique_ptr<PrinterDC> CDICreateDC(DriverHandle handle)
{
    Driver* driver = Find(handle);
    if (!driver)
        return nullptr;
    if (!driver->enabled) {
        gLastError = "The PDF printer is not enabled.";
        return nullptr;
    }
    return std::make_unique<PrinterDC>(CapsOf(driver->settings),
                                       std::make_unique<PdfFileSink>(driver->settings, driver->options));
}

std::string GetLastErrorMsg() { return gLastError; }

void DriverEnd(DriverHandle handle) { Drivers().erase(handle); }

} // namespace pdfdriver
