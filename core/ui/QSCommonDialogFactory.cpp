// The application shell's common dialogs that the text layer asks for (the font dialog).
#include "QSCommonDialogFactory.h"

QSCommonDialogFactory::~QSCommonDialogFactory() = default;
