// The print-context handle.
#include "QSPrintContext.h"

#include "QSException.h"

// Passes the steps of a print job to the shared context, and turns a call on an empty handle into
// an exception instead of a null access.
QSPrintContextImp::~QSPrintContextImp() = default;

// The default ends the document normally and drops the result; a context able to discard its
// output overrides this.
void QSPrintContextImp::AbortDoc() { EndDoc(); }

void QSPrintContextImp::GetPrintableRectCopy(QSRect& rect) { GetPrintableRect(rect); }

QSPrintContext::QSPrintContext(QSPrintContextImp* imp) : mImp(imp) {}

QSPrintContextImp& QSPrintContext::Imp() const
{
    if (!mImp)
        throw QSException("No print context", 0);
    return *mImp;
}

bool QSPrintContext::StartDoc(const std::string& documentName) { return Imp().StartDoc(documentName); }
bool QSPrintContext::EndDoc() { return Imp().EndDoc(); }
void QSPrintContext::AbortDoc() { Imp().AbortDoc(); }
void QSPrintContext::StartPage(std::int32_t page) { Imp().StartPage(page); }
std::int32_t QSPrintContext::EndPage() { return Imp().EndPage(); }
void QSPrintContext::GetPrintableRect(QSRect& rect) { Imp().GetPrintableRect(rect); }
void QSPrintContext::GetPageOffset(QSPoint& offset) { Imp().GetPageOffset(offset); }
void QSPrintContext::GetViewportExtent(QSSize& extent) { Imp().GetViewportExtent(extent); }

QSGraphics QSPrintContext::GetGraphics()
{
    // The offset is read afresh on each call and set before the graphics is handed out, replacing
    // whatever origin it had.
    QSGraphics graphics = Imp().GetGraphics();
    QSPoint offset;
    Imp().GetPageOffset(offset);
    graphics.SetOrigin(offset);
    return graphics;
}
