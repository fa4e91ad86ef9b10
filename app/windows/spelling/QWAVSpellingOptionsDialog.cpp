// The Spelling Options dialog.
#include "QWAVSpellingOptionsDialog.h"

#include "Cp1252.h"
#include "MfcConstants.h"
#include "QSSpellCheckEngineImp.h"
#include "QSSpellingFolders.h"
#include "QWComboSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows the engine's spelling options and writes them back on OK. The constructor copies the
// options out of the engine, OnInitDialog puts them into the controls, and OnOK reads the controls
// into mOptions before applying them. kChecks ties a check box's id and label to a member of
// QWAVSpellingOptions; building, filling and reading the boxes all loop over it, so a row added
// there reaches all three steps.
const struct {
    int id;
    const char* text;
    bool QWAVSpellingOptions::*value;
} kChecks[] = {
    {QWAVSpellingOptionsDialog::kCheckCapitalization, "&Check capitalization", &QWAVSpellingOptions::checkCapitalization},
    {QWAVSpellingOptionsDialog::kCheckRepeatedWords, "Check &repeated words", &QWAVSpellingOptions::checkRepeatedWords},
    {QWAVSpellingOptionsDialog::kAutomaticSpellChecking, "A&utomatic spell checking",
     &QWAVSpellingOptions::automaticSpellChecking},
};

} // namespace

QWAVSpellingOptionsDialog::QWAVSpellingOptionsDialog() : mEngine(QSSpellCheckEngineImp::GetInstance())
{
    SetWindowText("Spelling Options");
    if (mEngine)
        mOptions = QWAVSpellingOptions::Read(*mEngine);
}

QWAVSpellingOptionsDialog::~QWAVSpellingOptionsDialog() = default;

const mfc::HelpTable& QWAVSpellingOptionsDialog::GetHelpIDs()
{
    // Built on the first call and kept, because the caller receives a reference that must outlive
    // the call.
    static const mfc::HelpTable table = {
        {kLanguage, kSpellingHelpBase + 23},          {kCheckCapitalization, kSpellingHelpBase + 24},
        {kCheckRepeatedWords, kSpellingHelpBase + 26}, {mfc::IDOK, kSpellingHelpBase + 0},
        {mfc::IDCANCEL, kSpellingHelpBase + 1},       {0, 0},
    };
    return table;
}

void QWAVSpellingOptionsDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* form = new QFormLayout;
    auto* language = new QComboBox(&window);
    form->addRow(QStringLiteral("&Language:"), language);
    layout->addLayout(form);
    AddControl(kLanguage, language);
    for (const auto& check : kChecks) {
        auto* box = new QCheckBox(QString::fromLatin1(check.text), &window);
        layout->addWidget(box);
        AddControl(check.id, box);
    }
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
}

bool QWAVSpellingOptionsDialog::OnInitDialog()
{
    auto* language = GetItem<QComboBox>(kLanguage);
    for (const std::string& name : ListDictionaryFiles())
        language->addItem(cp1252::ToQString(name));
    language->model()->sort(0);
    // Qt selects the first entry added to an empty box by itself. Without this reset, a language
    // nobody picked could be applied on OK; at index -1 OnOK passes an empty name and the engine
    // keeps its language.
    language->setCurrentIndex(-1);
    if (mEngine)
        SelectComboBoxString(*language, mEngine->GetSpellingLanguage());
    for (const auto& check : kChecks)
        GetItem<QCheckBox>(check.id)->setChecked(mOptions.*check.value);
    return QWContextHelpDialog::OnInitDialog();
}

void QWAVSpellingOptionsDialog::OnOK()
{
    for (const auto& check : kChecks)
        mOptions.*check.value = GetItem<QCheckBox>(check.id)->isChecked();
    const auto* language = GetItem<QComboBox>(kLanguage);
    const std::string chosen = language->currentIndex() >= 0 ? cp1252::FromQString(language->currentText()) : "";
    // The boxes and the language have been copied out by now, so Apply needs no control once the
    // dialog has ended.
    EndDialog(mfc::IDOK);
    if (mEngine)
        mOptions.Apply(*mEngine, chosen);
}
