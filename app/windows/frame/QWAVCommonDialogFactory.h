// The program's common dialogs that the text layer asks for: the font dialog.
#pragma once

#include "QSCommonDialogFactory.h"

// Made at start-up, so that every font choice of the program (the Elements
// dialog's Set Font, the Font command) finds a dialog to show.
class QWAVCommonDialogFactory : public QSCommonDialogFactory {
public:
    bool RunFontDialog(QSFontDesc& description) override;
};
