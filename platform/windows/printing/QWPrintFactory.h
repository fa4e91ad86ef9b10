// The platform's print factory, and the print spec it makes: a named device to make print contexts on.
#pragma once

#include "QSPrintFactory.h"
#include "QSPrintSpec.h"

#include <memory>
#include <string>

namespace pdfdriver {
class PrinterDC;
}

class QWPrintSpec : public QSPrintSpecImp {
public:
    // The device is borrowed; none makes no contexts.
    QWPrintSpec(const std::string& name, pdfdriver::PrinterDC* device);
    ~QWPrintSpec() override;

    QSPrintContextImp* NewPrintContext() override;

private:
    pdfdriver::PrinterDC* mDevice;
};

class QWPrintFactory : public QSPrintFactory {
public:
    ~QWPrintFactory() override;

    std::shared_ptr<QSPrintAreaImp> NewPrintArea() override;
    // A spec with an empty name and no device.
    std::shared_ptr<QSPrintSpecImp> NewPrintSpec() override;

    static std::shared_ptr<QSPrintSpecImp> MakePrintSpec();
};
