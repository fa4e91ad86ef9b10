// The alternate-font question.
#include "QSAltFontDialog.h"

// Virtual destructors let base pointers delete the concrete dialog and factory.
QSAltFontDialog::~QSAltFontDialog() = default;

QSAltFontDialogFactory::~QSAltFontDialogFactory() = default;
