// The dialog factory: message boxes and the two-button form of alerts, questions and the dialogs it makes.
#include "QWDialogFactory.h"

#include "MessageBox.h"
#include "MfcConstants.h"
#include "QSAVConstants.h"
#include "QWAltFontDialog.h"
#include "QWAskBeforeAutosaveDialog.h"
#include "QWChooseDirectoryDialog.h"
#include "QWInputDialog.h"
#include "QWProgressDlg.h"
#include "QWProgressUpdater.h"
#include "QWThreeButtonDialog.h"
#include "QWTwoButtonDialog.h"

// Makes the small dialogs of the core and translates the buttons that close them. An alert without
// labels becomes a message box with the buttons of its type, and one with a label becomes a
// two-button dialog; both ways end in MapAlertResult, so the caller gets the same kind of answer.
// Progress dialogs are created as windows before they are returned, while the folder, autosave and
// font dialogs wait for the caller to run them. Text and three-button questions run to their end
// inside the call.
QWDialogFactory::QWDialogFactory() = default;

QWDialogFactory::~QWDialogFactory() = default;

std::unique_ptr<QSBaseProgressDialog> QWDialogFactory::NewIndeterminateProgressDialog(const std::string& title)
{
    auto dialog = std::make_unique<QWIndetProgressDlg>();
    // Create, unlike DoModal, does not wait for an answer, so the caller gets the dialog back and
    // can work while it is up.
    dialog->Create(nullptr);
    dialog->SetWindowText(title);
    return dialog;
}

std::unique_ptr<QSProgressDialog> QWDialogFactory::NewProgressDialog(const std::string& title, bool cancellable)
{
    auto dialog = std::make_unique<QWProgressDlg>(cancellable);
    dialog->Create(nullptr);
    dialog->SetWindowText(title);
    return dialog;
}

std::unique_ptr<QSChooseDirectoryDialogImp> QWDialogFactory::NewChooseDirectoryDialog(const QSDirectory& folder,
                                                                                      const std::string& prompt)
{
    return std::make_unique<QWChooseDirectoryDialog>(folder, prompt, std::string());
}

// The factory keeps no pointer to the new updater, so its deletion is up to the receiving side.
QSProgressUpdaterImp* QWDialogFactory::NewProgressUpdater() { return new QWProgressUpdater; }

std::unique_ptr<QSAskBeforeAutosaveDlgImp> QWDialogFactory::NewAskBeforeAutosaveDialog(const std::string& text,
                                                                                       const std::string& caption)
{
    return std::make_unique<QWAskBeforeAutosaveDialog>(text, caption);
}

std::unique_ptr<QSAltFontDialog> QWDialogFactory::NewAltFontDialog(const std::string& prompt,
                                                                   const std::string& proposedFont)
{
    return std::make_unique<QWAltFontDialog>(prompt, proposedFont);
}

QSInputDialogResult QWDialogFactory::AskForText(const std::string& prompt, const std::string& caption,
                                                const std::string& initialText, const std::string& okLabel,
                                                const QSInputSpec& spec)
{
    QWInputDialog dialog(prompt, caption, initialText, okLabel, spec);
    QSInputDialogResult result;
    // Every ending but OK counts as button 1, and what was typed is then dropped. The text is read
    // after the window has closed but while the dialog object still exists.
    if (dialog.DoModal() == mfc::IDOK) {
        result.button = 0;
        result.text = dialog.GetText();
    } else {
        result.button = 1;
    }
    return result;
}

std::int32_t QWDialogFactory::Alert(const std::string& message, const std::string& detail, std::int32_t alertType,
                                    const QSDialogType& dialogType, const std::string& firstLabel,
                                    const std::string& secondLabel)
{
    // One label is enough for this way, and the other is then passed on empty. The dialog type and
    // the application name are not used here, and two spaces join message and detail in place of a
    // line break.
    if (!firstLabel.empty() || !secondLabel.empty())
        return AlertWithButtons(message + "  " + detail, alertType, firstLabel, secondLabel);
    // The dialog type and the buttons share one number, so the type's code must not use the bits
    // of the buttons.
    const std::uint32_t style = static_cast<std::uint32_t>(dialogType.GetCode()) | AlertTypeToButtons(alertType);
    const int button = mfc::MessageBox(nullptr, message + "\n" + detail, kAVApplicationName, style);
    return MapAlertResult(button, alertType);
}

std::int32_t QWDialogFactory::AskThreeButtons(const std::string& caption, const std::string& text,
                                              const std::string& first, const std::string& second,
                                              const std::string& third)
{
    QWThreeButtonDialog dialog(caption, text, first, second, third);
    // The number goes to the caller as it is; it is not an alert result and must not pass through
    // MapAlertResult.
    return dialog.DoModal();
}

std::uint32_t QWDialogFactory::AlertTypeToButtons(std::int32_t alertType)
{
    switch (alertType) {
    case kAlertOKCancel: return mfc::MB_OKCANCEL;
    case kAlertYesNo: return mfc::MB_YESNO;
    case kAlertYesNoCancel: return mfc::MB_YESNOCANCEL;
    default: return mfc::MB_OK;
    }
}

std::int32_t QWDialogFactory::MapAlertResult(std::int32_t button, std::int32_t alertType)
{
    switch (button) {
    // Only this case looks at the alert type: an IDOK that ends a kAlertYesNo question answers
    // Yes. For kAlertYesNoCancel the same button still gives kAlertResultOK.
    case mfc::IDOK: return alertType == kAlertYesNo ? kAlertResultYes : kAlertResultOK;
    case mfc::IDCANCEL: return kAlertResultCancel;
    case mfc::IDYES: return kAlertResultYes;
    case mfc::IDNO: return kAlertResultNo;
    // An id not listed above, 0 included, is answered as OK.
    default: return kAlertResultOK;
    }
}

std::int32_t QWDialogFactory::AlertWithButtons(const std::string& text, std::int32_t alertType,
                                               const std::string& firstLabel, const std::string& secondLabel)
{
    // The labels alone decide what the buttons say; the alert type only serves to translate the
    // one that was pressed.
    QWTwoButtonDialog dialog(text, firstLabel, secondLabel);
    return MapAlertResult(dialog.DoModal(), alertType);
}
