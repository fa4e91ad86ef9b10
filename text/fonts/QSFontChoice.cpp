// Runs the font dialog on a font description and answers what the user chose.
#include "QSFontChoice.h"

#include "QSCommonDialogFactory.h"

QSFontChoice ChooseFontDesc(const QSFontDesc& desc)
{
    QSCommonDialogFactory* factory = QSCommonDialogFactory::GetInstance();
    QSFontDesc edited = desc;
    if (factory && factory->RunFontDialog(edited))
        return QSFontChoice{true, edited};
    return QSFontChoice();
}
