// The platform's makers of print areas, print specs and print-to-PDF contexts.
#pragma once

#include "QSAbstractSingleton.h"

#include <memory>

class QSDocument;
class QSFileSpec;
class QSPrintAreaImp;
class QSPrintContextImp;
class QSPrintSpecImp;

// Made by the platform layer before the main work starts.
class QSPrintFactory : public QSAbstractSingleton<QSPrintFactory> {
public:
    ~QSPrintFactory() override;

    virtual std::shared_ptr<QSPrintAreaImp> NewPrintArea() = 0;
    virtual std::shared_ptr<QSPrintSpecImp> NewPrintSpec() = 0;
};

class QSPDFFactory : public QSAbstractSingleton<QSPDFFactory> {
public:
    ~QSPDFFactory() override;

    // A context whose document is written as a PDF file at the given file's path,
    // owned by the caller (hold it in a QSPrintContext).
    virtual QSPrintContextImp* NewPrintToPDFContext(QSDocument* document, const QSFileSpec& spec) = 0;
};
