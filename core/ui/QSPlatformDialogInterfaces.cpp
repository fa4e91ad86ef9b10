// Out-of-line destructors of the interfaces through which the core runs the platform's small dialogs.
#include "QSAskBeforeAutosaveDlgImp.h"
#include "QSChooseDirectoryDialogImp.h"
#include "QSProgressDialog.h"

QSAskBeforeAutosaveDlgImp::~QSAskBeforeAutosaveDlgImp() = default;

QSChooseDirectoryDialogImp::~QSChooseDirectoryDialogImp() = default;

QSBaseProgressDialog::~QSBaseProgressDialog() = default;

QSProgressDialog::~QSProgressDialog() = default;
