// The platform's print factory and print spec.
#include "QWPrintFactory.h"

#include "QWPrintArea.h"
#include "QWPrintContext.h"

// Makes print specs, and through them print contexts on a borrowed device. The factory's own specs
// carry no device, so their NewPrintContext answers null; a spec constructed with a device makes a
// new context at each call.
QWPrintSpec::QWPrintSpec(const std::string& name, pdfdriver::PrinterDC* device)
    : QSPrintSpecImp(name), mDevice(device)
{
}

QWPrintSpec::~QWPrintSpec() = default;

QSPrintContextImp* QWPrintSpec::NewPrintContext() { return mDevice ? new QWPrintContext(mDevice) : nullptr; }

QWPrintFactory::~QWPrintFactory() = default;

std::shared_ptr<QSPrintAreaImp> QWPrintFactory::NewPrintArea() { return std::make_shared<QWPrintArea>(); }

std::shared_ptr<QSPrintSpecImp> QWPrintFactory::NewPrintSpec() { return MakePrintSpec(); }

std::shared_ptr<QSPrintSpecImp> QWPrintFactory::MakePrintSpec() { return std::make_shared<QWPrintSpec>("", nullptr); }
