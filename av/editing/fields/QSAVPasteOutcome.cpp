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

void ShowLettersReplacedAlert(const QSAVPasteOutcome& outcome, bool lettersReplaced)
{
    if (lettersReplaced && outcome.taken != QSAVTaken::Nothing)
        ShowLettersReplacedAlert();
}

void ShowLettersReplacedAlert()
{
    ShowAlert(kAVLettersReplacedMessage,
              "A script holds the letters and signs of Western European languages (the Windows-1252 code page).",
              kAlertOK, QSDialogType::Information, 0, "", "");
}
