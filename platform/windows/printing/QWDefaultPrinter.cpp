// The injectable default printer and printer device contexts over QPrinter.
#include "QWDefaultPrinter.h"

#include "PathText.h"
#include "QWPrintArea.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Reports the default printer's measures through a replaceable source, and connects print runs to
// a QPrinter. NewPrinterDC joins the measures of a printer with a sink that draws on the same
// printer. The sink keeps only a reference, so the printer must outlive the device context.
QWPrinterSource* gSource = nullptr;

// The pages of one print run on a QPrinter.
class PrinterSink : public pdfdriver::PageSink {
public:
    explicit PrinterSink(QPrinter& printer) : mPrinter(printer) {}

    QPaintDevice* Open(const pdfdriver::DocInfo& info, std::string& error) override
    {
        if (!mPrinter.isValid()) {
            error = "The printer is not available.";
            return nullptr;
        }
        // Puts the painter's origin at the corner of the paper, which fits measures that cover the
        // whole sheet.
        mPrinter.setFullPage(true);
        mPrinter.setDocName(kernel::TextToQString(info.docName));
        if (!info.output.empty())
            mPrinter.setOutputFileName(kernel::PathToQString(info.output));
        return &mPrinter;
    }

    bool NewPage() override { return mPrinter.newPage(); }

    void Abandon() override { mPrinter.abort(); }

    bool Close(bool keep, std::string& error) override
    {
        // A run that is not kept answers false and leaves the error text untouched.
        if (keep && mPrinter.printerState() == QPrinter::Error) {
            error = "The printer reported an error.";
            return false;
        }
        return keep;
    }

private:
    QPrinter& mPrinter;
};

} // namespace

QWPrinterSource::~QWPrinterSource() = default;

// The source is not owned: it must stay alive until another one, or null, is set.
void SetPrinterSource(QWPrinterSource* source)
{
    gSource = source;
    QWPrintArea::ForgetDefaultPrinter();
}

QWPrinterSource* GetPrinterSource() { return gSource; }

bool GetDefaultPrinterCaps(gdi::DeviceCaps& caps) { return gSource && gSource->GetDefaultPrinterCaps(caps); }

bool QWSystemPrinterSource::GetDefaultPrinterCaps(gdi::DeviceCaps& caps)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Qt gives a null info when the system has no default printer; the caps are then left
    // unchanged.
    if (info.isNull())
        return false;
    // The mode decides the printer's resolution, and all the pixel measures follow from that.
    QPrinter printer(info, QPrinter::HighResolution);
    caps = CapsOfPrinter(printer);
    return true;
}

gdi::DeviceCaps CapsOfPrinter(QPrinter& printer)
{
    const int resolution = printer.resolution();
    const QRect paper = printer.pageLayout().fullRectPixels(resolution);
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = resolution;
    // Paper and printable area are given as equal, in dots: Letter paper of 8.5 by 11 inches at
    // 600 dpi gives 5100 by 6600.
    caps.physicalWidth = caps.horzRes = paper.width();
    caps.physicalHeight = caps.vertRes = paper.height();
    caps.bitsPixel = 24;
    return caps;
}

std::unique_ptr<pdfdriver::PrinterDC> NewPrinterDC(QPrinter& printer, bool preview)
{
    printer.setFullPage(true);
    return std::make_unique<pdfdriver::PrinterDC>(CapsOfPrinter(printer), std::make_unique<PrinterSink>(printer),
                                                  preview);
}
