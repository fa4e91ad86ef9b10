// The application shell's common dialogs that the text layer asks for (the font dialog).
#pragma once

#include "QSAbstractSingleton.h"

class QSFontDesc;

// Made by the application shell before the main work starts.
class QSCommonDialogFactory : public QSAbstractSingleton<QSCommonDialogFactory> {
public:
    ~QSCommonDialogFactory() override;

    // Shows the font dialog started from the description. True with the
    // description changed to the user's choice when confirmed; false with it
    // unchanged when cancelled.
    virtual bool RunFontDialog(QSFontDesc& description) = 0;
};
