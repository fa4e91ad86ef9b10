// The modal Thesaurus dialog: the word box with its history, the languages and the meanings view.
#pragma once

#include "Dialog.h"
#include "QSAVThesaurusDlg.h"

class QComboBox;
class QWMeaningsView;

// All look-up and formatting is the neutral half's; this half owns the
// controls. Replace ends with IDOK and GetCurrentWord is the replacement.
class QWAVThesaurusDlg : public mfc::Dialog, public QSAVThesaurusDlg {
public:
    enum ControlId {
        kWordBox = 6565,
        kMeanings = 6566,
        kLanguage = 6567,
        kLookUp = 6568,
    };
    static constexpr int kDialogId = 6034;

    explicit QWAVThesaurusDlg(const std::string& word);
    ~QWAVThesaurusDlg() override;

    QComboBox* GetWordBox() const;
    QComboBox* GetLanguageBox() const;
    QWMeaningsView* GetMeaningsControl() const;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;

    void AddHistoryWord(const std::string& word) override;
    void SetWordText(const std::string& text) override;
    void AddLanguage(const std::string& language) override;
    void SelectLanguage(const std::string& language) override;
    std::string GetWordText() override;
    void RefreshMeaningsView() override;
    QSAVMeaningsView& GetMeaningsView() override;

private:
    void OnLanguageChosen();
};
