// What a paste or drop of a scrap took of it, and the alert that says text was cut to fit or did not fit at all.
#include "QSAVPasteOutcome.h"

#include "QSDialogFactory.h"

void ShowCutAlert(const QSAVPasteOutcome& outcome)
{
    if (outcome.cutIn.empty())
        return;
    // A field with no room left took none of it: it was not truncated.
    const char* detail = outcome.taken == QSAVTaken::Nothing ? "There is no room left for any of it."
                                                             : "It has been truncated to fit.";
    ShowAlert("The text is too large to fit in the " + outcome.cutIn, detail, kAlertOK, QSDialogType::Information, 0,
              "", "");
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
