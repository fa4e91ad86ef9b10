// The paper, margin and printable rectangles in points: of a print context's device, or of the default printer read once.
#pragma once

#include "DeviceContext.h"
#include "QSPrintArea.h"

// The default printer's rectangles are read on first use and kept until the
// printer source changes. A default printer narrower than four inches, and no
// default printer at all, give US Letter with half-inch margins.
class QWPrintArea : public QSPrintAreaImp {
public:
    QSRect GetDefaultPaperRect() override;
    QSRect GetDefaultMarginRect() override;
    QSRect GetDefaultPrintableRect() override;
    // A preview context, and a context that is not a platform print context,
    // answer the default printer's rectangles.
    QSRect GetPaperRect(QSPrintContextImp& context) override;
    QSRect GetMarginRect(QSPrintContextImp& context) override;
    QSRect GetPrintableRect(QSPrintContextImp& context) override;
    void ReadDefaultPrinter() override;

    static QSPoint DefaultPrinterOffsetInPoints();
    static void ForgetDefaultPrinter();

private:
    // The measure of the context's own device, or the default printer's rectangle.
    QSRect MeasureOr(QSPrintContextImp& context, QSRect (*measure)(const gdi::DeviceCaps*),
                     QSRect (QWPrintArea::*fallback)());
};
