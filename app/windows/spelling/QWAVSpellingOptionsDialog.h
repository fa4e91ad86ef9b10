// The modal Spelling Options dialog: the spelling language and the three spelling options.
#pragma once

#include "QWAVSpellingOptions.h"
#include "QWContextHelpDialog.h"

class QSSpellCheckEngineImp;

// Acts only when closed with OK. Without an engine it shows the defaults and OK changes nothing.
class QWAVSpellingOptionsDialog : public QWContextHelpDialog {
public:
    enum ControlId {
        kLanguage = 6567,
        kCheckCapitalization = 1094,
        kCheckRepeatedWords = 1066,
        kAutomaticSpellChecking = 1327,
    };
    static constexpr int kDialogId = 137;

    QWAVSpellingOptionsDialog();
    ~QWAVSpellingOptionsDialog() override;

    const QWAVSpellingOptions& GetOptions() const { return mOptions; }
    const mfc::HelpTable& GetHelpIDs() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QSSpellCheckEngineImp* mEngine;
    QWAVSpellingOptions mOptions;
};
