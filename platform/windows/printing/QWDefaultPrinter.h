// The default printer as the print code asks for it, injectable; and printer device contexts on Qt's printers.
#pragma once

#include "DeviceContext.h"
#include "PrinterDC.h"

#include <memory>

class QPrinter;

// Where the default printer's measurements come from. The program installs
// the system's; tests install their own. With no source installed, or a source
// without a printer, printing and pagination measure US Letter, so a script
// paginates the same on every machine.
class QWPrinterSource {
public:
    virtual ~QWPrinterSource();
    // False when there is no default printer.
    virtual bool GetDefaultPrinterCaps(gdi::DeviceCaps& caps) = 0;
};

// Not owned; none uninstalls. The default printer is measured again after a change.
void SetPrinterSource(QWPrinterSource* source);
QWPrinterSource* GetPrinterSource();
bool GetDefaultPrinterCaps(gdi::DeviceCaps& caps);

// The system's default printer through Qt's print support, measured at its
// highest resolution.
class QWSystemPrinterSource : public QWPrinterSource {
public:
    bool GetDefaultPrinterCaps(gdi::DeviceCaps& caps) override;
};

// A printer's measurements in full-page coordinates: the device origin is the
// paper corner, so the printable offset is 0 and the drawable size the paper.
gdi::DeviceCaps CapsOfPrinter(QPrinter& printer);

// A device context printing on the printer (set up by the caller, from the
// print dialog for example); the printer must outlive it. A document's output
// name, when given, prints to that file. Abandoning a document aborts the job.
std::unique_ptr<pdfdriver::PrinterDC> NewPrinterDC(QPrinter& printer, bool preview = false);
