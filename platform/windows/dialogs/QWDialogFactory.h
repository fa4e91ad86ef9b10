// The platform's dialog factory: alerts, questions, progress dialogs and the small dialogs the core asks for.
#pragma once

#include "QSAltFontDialog.h"
#include "QSDialogFactory.h"

#include <cstdint>
#include <memory>
#include <string>

class QSAskBeforeAutosaveDlgImp;
class QSBaseProgressDialog;
class QSChooseDirectoryDialogImp;
class QSDirectory;
class QSInputSpec;
class QSProgressDialog;

// Made once by an interactive run, which also installs it as the alternate-font
// question; a run without it (tests, printing from the command line) asks
// nobody and takes the defaults.
class QWDialogFactory : public QSDialogFactory, public QSAltFontDialogFactory {
public:
    QWDialogFactory();
    ~QWDialogFactory() override;

    // Progress dialogs are returned shown and modeless, their owner disabled.
    // They need nothing of the factory: a run whose factory is another one shows them too.
    static std::unique_ptr<QSBaseProgressDialog> NewIndeterminateProgressDialog(const std::string& title);
    static std::unique_ptr<QSProgressDialog> NewProgressDialog(const std::string& title, bool cancellable);
    std::unique_ptr<QSChooseDirectoryDialogImp> NewChooseDirectoryDialog(const QSDirectory& folder,
                                                                         const std::string& prompt);
    QSProgressUpdaterImp* NewProgressUpdater() override;
    std::unique_ptr<QSAskBeforeAutosaveDlgImp> NewAskBeforeAutosaveDialog(const std::string& text,
                                                                          const std::string& caption);
    std::unique_ptr<QSAltFontDialog> NewAltFontDialog(const std::string& prompt,
                                                      const std::string& proposedFont) override;

    // Button 0 and the text on OK; button 1 and an empty text otherwise.
    QSInputDialogResult AskForText(const std::string& prompt, const std::string& caption,
                                   const std::string& initialText, const std::string& okLabel,
                                   const QSInputSpec& spec);
    // A message box, or the two-button dialog when either label is set; a QSAlertResult.
    std::int32_t Alert(const std::string& message, const std::string& detail, std::int32_t alertType,
                       const QSDialogType& dialogType, const std::string& firstLabel,
                       const std::string& secondLabel) override;
    // 1, 2 or 3: the button that ended the dialog (Escape counts as the second).
    std::int32_t AskThreeButtons(const std::string& caption, const std::string& text, const std::string& first,
                                 const std::string& second, const std::string& third);

    // The message-box buttons of an alert type; any type but 1 to 3 is OK only.
    static std::uint32_t AlertTypeToButtons(std::int32_t alertType);
    // The alert result of the button that closed a box of the alert type.
    static std::int32_t MapAlertResult(std::int32_t button, std::int32_t alertType);

private:
    std::int32_t AlertWithButtons(const std::string& text, std::int32_t alertType, const std::string& firstLabel,
                                  const std::string& secondLabel);
};
