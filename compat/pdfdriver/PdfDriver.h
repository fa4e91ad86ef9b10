// The PDF printer driver's interface library: six functions that make printer device contexts writing PDF files.
#pragma once

#include "PrinterDC.h"

#include <memory>
#include <string>

namespace pdfdriver {

// The one printer this driver offers.
inline constexpr char kPdfPrinterName[] = "Tavrin PDF Converter 2";

// File-name options: the output file is the one the document is started with,
// and an existing file there is replaced. Without the first the driver has no
// file to write; without the second it refuses to overwrite.
constexpr unsigned kFileNameFromDocument = 0x10;
constexpr unsigned kReplaceExistingFile = 0x200;

// The values the installation enables the printer with: its paper, in points,
// and its resolution.
struct PdfPrinterSettings {
    int paperWidth = 612;
    int paperHeight = 792;
    int dotsPerInch = 600;
};

// A handle of an initialised driver; 0 is none.
using DriverHandle = int;

// 0 (with the reason for GetLastErrorMsg) for a printer this driver does not offer.
DriverHandle DriverInit(const std::string& printerName);
// Non-zero on success; 0 for an unknown handle or settings without paper or resolution.
int EnablePrinter(DriverHandle handle, const PdfPrinterSettings& settings);
void SetFileNameOptions(DriverHandle handle, unsigned options);
// A device context whose documents are written as PDF files to the document's
// output file, through a temporary file beside it that replaces the file only
// when the whole document was written. None for an unknown or not enabled driver.
std::unique_ptr<PrinterDC> CDICreateDC(DriverHandle handle);
// The text of the driver's last error.
std::string GetLastErrorMsg();
void DriverEnd(DriverHandle handle);

} // namespace pdfdriver
