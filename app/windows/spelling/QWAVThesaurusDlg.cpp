// The Thesaurus dialog.
#include "QWAVThesaurusDlg.h"

#include "ControlText.h"
#include "Cp1252.h"
#include "MfcConstants.h"
#include "QWComboSelect.h"
#include "QWMeaningsView.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Owns the widgets of the Thesaurus dialog and joins them to the look-up logic in
// QSAVThesaurusDlg. The user's actions in the word box, the language box and the meanings view are
// connected to look-up methods; the overridden methods go the other way and let that logic fill
// the boxes and redraw the view. Text changes between Qt strings and code-page bytes in these
// overrides. They find their widgets by control id, so they work only after BuildWindow has
// registered the controls.
QWAVThesaurusDlg::QWAVThesaurusDlg(const std::string& word) : QSAVThesaurusDlg(word)
{
    SetWindowText("Thesaurus");
    SetDefaultId(kLookUp);
    MapCommand(kLookUp, [this] { LookUpEnteredWord(); });
}

QWAVThesaurusDlg::~QWAVThesaurusDlg() = default;

void QWAVThesaurusDlg::BuildWindow(QDialog& window)
{
    auto* grid = new QGridLayout(&window);
    auto* wordLabel = new QLabel(QStringLiteral("&Word:"), &window);
    wordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* wordBox = new QComboBox(&window);
    wordBox->setEditable(true);
    // Left to itself, Qt would add typed text to the list on Enter. Here the history grows only
    // through AddHistoryWord.
    wordBox->setInsertPolicy(QComboBox::NoInsert);
    wordLabel->setBuddy(wordBox);
    auto* meanings = new QWMeaningsView(&window);
    auto* languageLabel = new QLabel(QStringLiteral("&Language:"), &window);
    auto* language = new QComboBox(&window);
    languageLabel->setBuddy(language);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Enter looks the word up; the button itself is never seen.
    auto* lookUp = new QPushButton(QStringLiteral("Look Up"), &window);
    lookUp->hide();

    grid->addWidget(wordLabel, 0, 0);
    grid->addWidget(wordBox, 0, 1);
    grid->addWidget(meanings, 1, 0, 1, 2);
    grid->addWidget(languageLabel, 2, 0);
    grid->addWidget(language, 2, 1);
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addLayout(MakeButtonRow(window, {{mfc::IDOK, "&Replace"}, {mfc::IDCANCEL, "Close"}}), 4, 0, 1, 2);
    AddControl(kWordBox, wordBox);
    // A word is looked up and kept in the history as the code page's bytes:
    // a letter it lacks stood as a question mark in both.
    mfc::AcceptOnlyCodePageText(wordBox->lineEdit());
    AddControl(kMeanings, meanings);
    AddControl(kLanguage, language);
    AddControl(kLookUp, lookUp);

    // A list entry chosen, not the selection moving while the lists fill.
    QObject::connect(wordBox, &QComboBox::activated, &window, [this] { LookUpEnteredWord(); });
    QObject::connect(language, &QComboBox::activated, &window, [this] { OnLanguageChosen(); });
    meanings->SetOnClick([this] { LookUpClickedWord(); });
    meanings->SetOnDoubleClick([this] { LookUpEnteredWord(); });
    meanings->SetOnArrow([this](bool forward) { PickListedWord(forward); });
}

bool QWAVThesaurusDlg::OnInitDialog()
{
    // The answer comes from the mfc::Dialog step alone; InitDialog runs after it and has no
    // influence on it.
    const bool result = mfc::Dialog::OnInitDialog();
    InitDialog();
    return result;
}

QComboBox* QWAVThesaurusDlg::GetWordBox() const { return GetItem<QComboBox>(kWordBox); }

QComboBox* QWAVThesaurusDlg::GetLanguageBox() const { return GetItem<QComboBox>(kLanguage); }

QWMeaningsView* QWAVThesaurusDlg::GetMeaningsControl() const { return GetItem<QWMeaningsView>(kMeanings); }

void QWAVThesaurusDlg::AddHistoryWord(const std::string& word)
{
    QComboBox* box = GetWordBox();
    // Adding to an empty list would select the entry and fill the box.
    const QString text = box->currentText();
    box->addItem(cp1252::ToQString(word));
    // Dropping the selection can empty the edit text too, so the saved text goes back last. With
    // "glad" typed and "happy" added to an empty list, the box would hold "happy", then nothing,
    // then "glad" again.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// Changes the edit text only. Qt sends no activated signal for this, so filling the box from a
// look-up does not start another one.
void QWAVThesaurusDlg::SetWordText(const std::string& text) { GetWordBox()->setEditText(cp1252::ToQString(text)); }

std::string QWAVThesaurusDlg::GetWordText() { return cp1252::FromQString(GetWordBox()->currentText()); }

void QWAVThesaurusDlg::AddLanguage(const std::string& language)
{
    QComboBox* box = GetLanguageBox();
    box->addItem(cp1252::ToQString(language));
    // Sorting after each entry keeps the list in order however the languages arrive. Rows can move
    // with every addition, which is why a language is selected and read back by its text, not by a
    // remembered index.
    box->model()->sort(0);
}

void QWAVThesaurusDlg::SelectLanguage(const std::string& language) { SelectComboBoxString(*GetLanguageBox(), language); }

void QWAVThesaurusDlg::RefreshMeaningsView() { GetMeaningsControl()->Redraw(); }

QSAVMeaningsView& QWAVThesaurusDlg::GetMeaningsView() { return *GetMeaningsControl(); }

void QWAVThesaurusDlg::OnLanguageChosen()
{
    const QComboBox* box = GetLanguageBox();
    // At index -1 no language is chosen, and the current one stays in use.
    if (box->currentIndex() >= 0)
        ChangeLanguage(cp1252::FromQString(box->currentText()));
}
