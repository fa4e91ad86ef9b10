// The User Dictionary dialog.
#include "QWAVUserDictionaryDialog.h"

#include "ControlText.h"
#include "Cp1252.h"
#include "MfcConstants.h"
#include "QSSpellCheckEngineImp.h"
#include "QSUserDictionary.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Edits a copy of the user dictionary's words and hands it back on OK. mList holds the entries and
// the current index, and the widgets mirror it: a handler changes mList first, then calls
// ShowEntries for the rows and, except while typing, ShowSelectedEntry for the edit box.
// EngineDictionary serves the default constructor and answers null without an engine; the dialog
// then starts empty and OK stores nothing.
QSUserDictionary* EngineDictionary()
{
    QSSpellCheckEngineImp* engine = QSSpellCheckEngineImp::GetInstance();
    return engine ? engine->GetUserDictionary() : nullptr;
}

} // namespace

QWAVUserDictionaryDialog::QWAVUserDictionaryDialog() : QWAVUserDictionaryDialog(EngineDictionary()) {}

QWAVUserDictionaryDialog::QWAVUserDictionaryDialog(QSUserDictionary* dictionary) : mDictionary(dictionary)
{
    SetWindowText("User Dictionary");
    MapNotify(kList, mfc::Notify::SelectionChanged, [this] { OnSelectionChanged(); });
    MapCommand(kNew, [this] { OnNew(); });
    MapCommand(kDelete, [this] { OnDelete(); });
    MapNotify(kEntry, mfc::Notify::EditChanged, [this] { OnEditChanged(); });
}

QWAVUserDictionaryDialog::~QWAVUserDictionaryDialog() = default;

const mfc::HelpTable& QWAVUserDictionaryDialog::GetHelpIDs()
{
    static const mfc::HelpTable table = {
        {kEntry, kSpellingHelpBase + 19},  {kList, kSpellingHelpBase + 20},   {kNew, kSpellingHelpBase + 21},
        {kDelete, kSpellingHelpBase + 22}, {mfc::IDOK, kSpellingHelpBase + 0}, {mfc::IDCANCEL, kSpellingHelpBase + 1},
        {0, 0},
    };
    return table;
}

void QWAVUserDictionaryDialog::BuildWindow(QDialog& window)
{
    auto* grid = new QGridLayout(&window);
    auto* entry = new QLineEdit(&window);
    auto* label = new QLabel(QStringLiteral("Dictionary &entry:"), &window);
    label->setBuddy(entry);
    auto* list = new QListWidget(&window);
    auto* newButton = new QPushButton(QStringLiteral("&New"), &window);
    auto* deleteButton = new QPushButton(QStringLiteral("&Delete"), &window);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(label, 0, 0);
    grid->addWidget(entry, 1, 0);
    grid->addWidget(list, 2, 0, 3, 1);
    grid->addWidget(newButton, 2, 1);
    grid->addWidget(deleteButton, 3, 1);
    grid->addWidget(line, 5, 0, 1, 2);
    grid->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}), 6, 0, 1, 2);
    AddControl(kEntry, entry);
    AddControl(kList, list);
    AddControl(kNew, newButton);
    AddControl(kDelete, deleteButton);
}

bool QWAVUserDictionaryDialog::OnInitDialog()
{
    GetItem<QLineEdit>(kEntry)->setMaxLength(kMaxEntryLength);
    // A word of a letter the script cannot hold is never in it, and stood as question marks in the list.
    mfc::AcceptOnlyCodePageText(GetDlgItem(kEntry));
    // A new list makes its first word current, or none when there are no words, so the two calls
    // below open the dialog with that word ready to be edited.
    mList = QWAVUserDictionaryList(mDictionary ? mDictionary->GetWords() : std::vector<std::string>());
    ShowEntries();
    ShowSelectedEntry();
    return QWContextHelpDialog::OnInitDialog();
}

std::string QWAVUserDictionaryDialog::EditText() const { return cp1252::FromQString(GetItem<QLineEdit>(kEntry)->text()); }

void QWAVUserDictionaryDialog::ShowEntries()
{
    auto* list = GetItem<QListWidget>(kList);
    // Updating the rows can move the current row. If the list signalled that, OnSelectionChanged
    // would commit and select in the middle of the update.
    const QSignalBlocker quiet(list);
    const std::vector<std::string>& entries = mList.GetEntries();
    // Rows are reused and only the surplus is removed, from the end. With five rows and three
    // entries the last two go, and the loop below rewrites the other three. takeItem gives up
    // ownership of the row, hence the delete.
    while (list->count() > static_cast<int>(entries.size()))
        delete list->takeItem(list->count() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString text = cp1252::ToQString(entries[i]);
        if (QListWidgetItem* row = list->item(static_cast<int>(i)))
            row->setText(text);
        else
            list->addItem(text);
    }
    list->setCurrentRow(mList.GetCurrentIndex());
}

void QWAVUserDictionaryDialog::ShowSelectedEntry()
{
    auto* entry = GetItem<QLineEdit>(kEntry);
    if (mList.GetCurrentIndex() >= 0) {
        entry->setText(cp1252::ToQString(mList.GetCurrentEntry()));
        // With all of the text selected, the first key typed replaces it: after New, typing
        // overwrites the placeholder instead of adding to it.
        entry->selectAll();
    }
    UpdateControls();
}

// The edit box stays open with no entry: a word typed there becomes one.
// Closed, it let the keys typed before New go nowhere.
void QWAVUserDictionaryDialog::UpdateControls()
{
    const bool current = mList.GetCurrentIndex() >= 0;
    auto* entry = GetItem<QLineEdit>(kEntry);
    EnableDlgItem(kDelete, current);
    // Without a current entry, text left in the box would be taken for a new word at the next
    // commit, so a deleted last entry would come back.
    if (!current)
        entry->clear();
    entry->setFocus();
}

void QWAVUserDictionaryDialog::OnSelectionChanged()
{
    // The list has already moved to the new row while the box still shows the old entry, so Select
    // writes the text to the old index before moving. With "abc" and "def", the first edited to
    // "abx" and the second clicked, the entries become "abx" and "def" with index 1.
    mList.Select(GetItem<QListWidget>(kList)->currentRow(), EditText());
    ShowEntries();
    ShowSelectedEntry();
}

void QWAVUserDictionaryDialog::OnNew()
{
    mList.AddNew(EditText());
    ShowEntries();
    ShowSelectedEntry();
}

void QWAVUserDictionaryDialog::OnDelete()
{
    // The edit text is not committed first, since it belongs to the entry being removed.
    mList.DeleteCurrent();
    ShowEntries();
    ShowSelectedEntry();
}

void QWAVUserDictionaryDialog::OnEditChanged()
{
    mList.CommitEdit(EditText());
    // Only the rows are refreshed. ShowSelectedEntry would select the whole text after every key,
    // and the next key would then wipe out what was typed.
    ShowEntries();
    // Typing with no current entry can have just created one, so Delete may have to become
    // available here.
    EnableDlgItem(kDelete, mList.GetCurrentIndex() >= 0);
}

void QWAVUserDictionaryDialog::OnOK()
{
    // If the typing is already in the list, this writes the same text again and changes nothing.
    mList.CommitEdit(EditText());
    if (mDictionary)
        mDictionary->SetWords(mList.WordsToStore());
    EndDialog(mfc::IDOK);
}
