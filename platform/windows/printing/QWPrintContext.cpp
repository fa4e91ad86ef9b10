// Documents, pages and the page set-up of a print context.
#include "QWPrintContext.h"

#include "PrinterDC.h"
#include "QSException.h"
#include "QWGraphicsImp.h"
#include "QWPrintArea.h"
#include "QWPrinterMetrics.h"

namespace {
// Passes document and page calls to a borrowed printer device and maps each page so that drawing
// is in points from the paper corner. A job runs StartDoc, then StartPage and EndPage around each
// page, then EndDoc or AbortDoc; GetGraphics draws on the device context that StartPage has
// mapped. Without a device, StartDoc and EndDoc answer false, StartPage and GetGraphics throw, and
// the printable area and page offset come from the default printer.
const int kPointsPerInch = 72;
} // namespace

QWPrintContext::QWPrintContext(pdfdriver::PrinterDC* device) : mDevice(device) {}

QWPrintContext::~QWPrintContext() = default;

bool QWPrintContext::IsPreview() const { return mDevice && mDevice->IsPreview(); }

bool QWPrintContext::StartDoc(const std::string& documentName)
{
    return mDevice && mDevice->StartDoc(pdfdriver::DocInfo{documentName, ""}) >= 0;
}

bool QWPrintContext::EndDoc() { return mDevice && mDevice->EndDoc() >= 0; }

void QWPrintContext::AbortDoc()
{
    if (mDevice)
        mDevice->AbortDoc();
}

void QWPrintContext::StartPage(std::int32_t)
{
    if (!mDevice)
        throw QSException("There is no printer to print on", 0);
    // An answer of 0 is a failure here, unlike in StartDoc and EndDoc, where 0 passes.
    if (mDevice->StartPage() <= 0)
        throw QSException(mDevice->GetLastError(), 0);
    QSPoint offset;
    GetPageOffset(offset);
    gdi::DeviceContext& dc = mDevice->DC();
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetWindowExt(kPointsPerInch, kPointsPerInch);
    // Logical (offset.x, offset.y) lands on the viewport origin, where the drawable area starts.
    // With an offset of 18 points, logical 0 lies 18 points before it, at the paper edge.
    dc.SetWindowOrg(offset.x, offset.y);
    // 72 logical units span one inch of pixels on each axis, so at 600 dpi one point is about 8.33
    // pixels.
    dc.SetViewportExt(dc.GetDeviceCaps(gdi::LOGPIXELSX), dc.GetDeviceCaps(gdi::LOGPIXELSY));
}

std::int32_t QWPrintContext::EndPage() { return mDevice ? mDevice->EndPage() : pdfdriver::SP_ERROR; }

QSGraphics QWPrintContext::GetGraphics()
{
    if (!mDevice)
        throw QSException("There is no printer to print on", 0);
    return QSGraphics(new QWGraphicsImp(mDevice->DC()));
}

void QWPrintContext::GetPrintableRect(QSRect& rect)
{
    if (!mDevice || IsPreview()) {
        rect = QWPrintArea().GetDefaultPrintableRect();
        return;
    }
    const QSSize size = PrintableSizeInPoints(ReadDeviceCaps(mDevice->DC()));
    rect = QSRect(0, 0, size.width, size.height);
}

void QWPrintContext::GetPageOffset(QSPoint& offset)
{
    if (!mDevice || IsPreview()) {
        offset = QWPrintArea::DefaultPrinterOffsetInPoints();
        return;
    }
    offset = PrintableOffsetInPoints(ReadDeviceCaps(mDevice->DC()));
}

void QWPrintContext::GetViewportExtent(QSSize& extent)
{
    if (!mDevice) {
        extent = QSSize(0, 0);
        return;
    }
    const gdi::Size size = mDevice->DC().GetViewportExt();
    extent = QSSize(size.cx, size.cy);
}
