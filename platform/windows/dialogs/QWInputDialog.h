// A question that asks for a text, checked by the caller's input spec before the dialog ends.
#pragma once

#include "Dialog.h"

#include <string>

class QSInputSpec;

class QWInputDialog : public mfc::Dialog {
public:
    enum : int { kPrompt = 6507, kEdit = 6506 };

    // The input rules must outlive the dialog.
    QWInputDialog(const std::string& prompt, const std::string& caption, const std::string& initialText,
                  const std::string& okLabel, const QSInputSpec& spec);
    ~QWInputDialog() override;

    const std::string& GetText() const { return mText; }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;
    // A text the input rules refuse keeps the dialog open with the focus in the field.
    void OnOK() override;

private:
    std::string mPrompt;
    std::string mText;
    std::string mOKLabel;
    const QSInputSpec& mSpec;
};
