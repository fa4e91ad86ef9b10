// The platform's maker of print-to-PDF contexts.
#include "QWPDFFactory.h"

#include "QSFileSpec.h"
#include "QWPrintToPDFContext.h"

QWPDFFactory::~QWPDFFactory() = default;

QSPrintContextImp* QWPDFFactory::NewPrintToPDFContext(QSDocument*, const QSFileSpec& spec)
{
    return new QWPrintToPDFContext(spec.GetFullPath());
}
