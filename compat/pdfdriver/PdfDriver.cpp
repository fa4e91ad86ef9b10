// The PDF printer driver: its printers and their device contexts writing PDF files.
#include "PdfDriver.h"

#include "MulDiv.h"
#include "PdfFileSink.h"

#include <map>

namespace pdfdriver {
namespace {

// Keeps a table of initialised drivers by handle and makes printer device contexts from their
// settings. A caller gets a handle from DriverInit, enables it with paper and resolution, sets the
// file-name options and then asks for a context. Failures leave a text in one shared string, which
// a later success does not clear.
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

// Counts up from 1 and does not reuse a number after DriverEnd, so 0 stays free to mean failure.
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
    // Points become dots: 612 points at 600 dots per inch are 612 * 600 / 72 = 5100. The printable
    // area equals the whole paper.
    caps.physicalWidth = caps.horzRes = MulDiv(settings.paperWidth, settings.dotsPerInch, 72);
    caps.physicalHeight = caps.vertRes = MulDiv(settings.paperHeight, settings.dotsPerInch, 72);
    caps.bitsPixel = 24;
    return caps;
}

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
    // Checked before anything is stored, so a refused call leaves earlier settings in force.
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
    // The sink copies the settings and options, so later changes to the driver, or its end, do not
    // reach a context already made.
    return std::make_unique<PrinterDC>(CapsOf(driver->settings),
                                       std::make_unique<PdfFileSink>(driver->settings, driver->options));
}

std::string GetLastErrorMsg() { return gLastError; }

void DriverEnd(DriverHandle handle) { Drivers().erase(handle); }

} // namespace pdfdriver
