// The paper, margin and printable rectangles of printing, in points, and the handle that asks the print factory for them.
#pragma once

#include "QSGenericRect.h"

#include <memory>

class QSPrintContextImp;

// Rectangles of the default printer are read once and kept for the run; a
// context's rectangles come from that context's own device.
class QSPrintAreaImp {
public:
    QSPrintAreaImp() = default;
    QSPrintAreaImp(const QSPrintAreaImp&) = delete;
    QSPrintAreaImp& operator=(const QSPrintAreaImp&) = delete;
    virtual ~QSPrintAreaImp();

    virtual QSRect GetDefaultPaperRect() = 0;
    virtual QSRect GetDefaultMarginRect() = 0;
    virtual QSRect GetDefaultPrintableRect() = 0;
    virtual QSRect GetPaperRect(QSPrintContextImp& context) = 0;
    virtual QSRect GetMarginRect(QSPrintContextImp& context) = 0;
    virtual QSRect GetPrintableRect(QSPrintContextImp& context) = 0;
    virtual void ReadDefaultPrinter() = 0;

    // US Letter with half-inch margins: the page when no printer answers.
    static QSRect LetterPaperRect() { return QSRect(0, 0, 612, 792); }
    static QSRect LetterMarginRect() { return QSRect(36, 36, 540, 720); }
};

// A print area made by the print factory. Without a factory (a run without
// the platform) the answers are those of US Letter.
class QSPrintAreaInfo {
public:
    QSPrintAreaInfo();

    QSRect GetPrintableRect() const;

private:
    std::shared_ptr<QSPrintAreaImp> mArea;
};
