// The program's common dialogs that the text layer asks for: the font dialog.
#include "QWAVCommonDialogFactory.h"

#include "QWFontDialog.h"

bool QWAVCommonDialogFactory::RunFontDialog(QSFontDesc& description)
{
    return QWFontDialog::ChooseFont(description);
}
