// What a paste or drop of a scrap took of it, and the alert that says text was cut to fit.
#include "QSAVPasteOutcome.h"

#include "QSDialogFactory.h"

void ShowCutAlert(const QSAVPasteOutcome& outcome)
{
    if (outcome.cutIn.empty())
        return;
    ShowAlert("The text is too large to fit in the " + outcome.cutIn, "It has been truncated to fit.", kAlertOK,
              QSDialogType::Information, 0, "", "");
}
