// Out-of-line destructors of the interfaces through which the core runs the platform's small dialogs.
#include "QSAskBeforeAutosaveDlgImp.h"
#include "QSChooseDirectoryDialogImp.h"

QSAskBeforeAutosaveDlgImp::~QSAskBeforeAutosaveDlgImp() = default;

QSChooseDirectoryDialogImp::~QSChooseDirectoryDialogImp() = default;
