// The platform's maker of print-to-PDF contexts.
#pragma once

#include "QSPrintFactory.h"

class QWPDFFactory : public QSPDFFactory {
public:
    ~QWPDFFactory() override;

    // The document is not needed: the PDF is what the job prints.
    QSPrintContextImp* NewPrintToPDFContext(QSDocument* document, const QSFileSpec& spec) override;
};
