// The selection of the detailed-header cells of an editing window.
#include "QSAVComplexHeaderSelectionContext.h"

QSAVComplexHeaderSelectionContext::~QSAVComplexHeaderSelectionContext() = default;
