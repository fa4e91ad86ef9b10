// A named print specification: the device a print context is made on.
#include "QSPrintSpec.h"

QSPrintSpecImp::~QSPrintSpecImp() = default;
