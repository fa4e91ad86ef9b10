// The platform's makers of print areas, print specs and print-to-PDF contexts.
#include "QSPrintFactory.h"

QSPrintFactory::~QSPrintFactory() = default;

QSPDFFactory::~QSPDFFactory() = default;
