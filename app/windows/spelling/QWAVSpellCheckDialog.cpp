// The Spelling dialog.
#include "QWAVSpellCheckDialog.h"

#include "MfcConstants.h"
#include "QSAVPasteOutcome.h"
#include "QSAVSpellCheck.h"
#include "QWAVSpellCheckControls.h"
#include "QWAVSpellingOptionsDialog.h"
#include "QWAVUserDictionaryDialog.h"
#include "QWSimpleComboBox.h"

#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The push buttons, in the order they stand; every one loses the default style
// before another takes it.
constexpr QWAVSpellCheckDialog::ControlId kButtons[] = {
    QWAVSpellCheckDialog::kSkip,    QWAVSpellCheckDialog::kSkipAll,        QWAVSpellCheckDialog::kLearn,
    QWAVSpellCheckDialog::kReplace, QWAVSpellCheckDialog::kReplaceAll,     QWAVSpellCheckDialog::kOptions,
    QWAVSpellCheckDialog::kUserDictionary, QWAVSpellCheckDialog::kClose,
};

} // namespace

// Runs without a parent, unlike the user dictionary dialog, which is given the Spelling window.
void RunSpellingOptionsDialog()
{
    QWAVSpellingOptionsDialog dialog;
    dialog.DoModal(nullptr);
}

void RunUserDictionaryDialog(QWidget* parent)
{
    QWAVUserDictionaryDialog dialog;
    dialog.DoModal(parent);
}

// The handlers share one cycle: act on the word in mResult through the session, then call
// FindNext, which replaces mResult and sets the controls again. The two dialog runners are held as
// callables, and the dictionary one asks for the window when it runs, since no window has been
// built yet at this point.
QWAVSpellCheckDialog::QWAVSpellCheckDialog(QSSpellCheckInterface& session)
    : mSession(session), mHelpTable(QWAVSpellCheckControls::HelpTable(false)), mRunOptions(RunSpellingOptionsDialog),
      mRunUserDictionary([this] { RunUserDictionaryDialog(GetWindow()); })
{
    SetWindowText("Spelling");
    MapCommand(kSkip, [this] { OnSkip(); });
    MapCommand(kSkipAll, [this] { OnSkipAll(); });
    MapCommand(kReplace, [this] { OnReplace(); });
    MapNotify(kCombo, mfc::Notify::DoubleClicked, [this] { OnReplace(); });
    MapCommand(kReplaceAll, [this] { OnReplaceAll(); });
    MapCommand(kLearn, [this] { OnLearn(); });
    MapCommand(kOptions, [this] { mRunOptions(); });
    MapCommand(kUserDictionary, [this] { mRunUserDictionary(); });
    // Once the writer edits the replacement, Enter should replace and not skip. UpdateControls
    // gives the default back to Skip for the next result.
    MapNotify(kCombo, mfc::Notify::EditChanged, [this] { SetDefaultButton(kReplace); });
    MapCommand(kClose, [this] { OnClose(); });
}

QWAVSpellCheckDialog::~QWAVSpellCheckDialog() = default;

void QWAVSpellCheckDialog::BuildWindow(QDialog& window)
{
    auto* grid = new QGridLayout(&window);
    auto* kind = new QLabel(&window);
    auto* word = new QLabel(&window);
    // Keeps a word with characters such as "<" from being taken as rich text.
    word->setTextFormat(Qt::PlainText);
    auto* changeTo = new QLabel(QStringLiteral("Change &to:"), &window);
    auto* combo = new QWSimpleComboBox(&window);
    changeTo->setBuddy(combo);
    // The combo box is no plain Qt control of the dialog, so its two events are sent on as
    // notifications and reach the handlers mapped in the constructor.
    combo->SetOnEditChanged([this] { SendCommand(kCombo, mfc::Notify::EditChanged); });
    combo->SetOnDoubleClick([this] { SendCommand(kCombo, mfc::Notify::DoubleClicked); });
    grid->addWidget(kind, 0, 0);
    grid->addWidget(word, 1, 0);
    grid->addWidget(changeTo, 2, 0);
    grid->addWidget(combo, 3, 0, 4, 1);

    const struct {
        int id;
        const char* text;
        int row;
        int column;
    } buttons[] = {
        {kSkip, "&Skip", 0, 1},           {kSkipAll, "Skip &All", 0, 2},
        {kLearn, "&Learn", 1, 1},         {kReplace, "&Replace", 2, 1},
        {kReplaceAll, "R&eplace All", 2, 2}, {kOptions, "&Options...", 4, 1},
        {kUserDictionary, "&User Dictionary...", 4, 2}, {kClose, "&Close", 6, 2},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), &window);
        grid->addWidget(button, b.row, b.column);
        AddControl(b.id, button);
    }
    AddControl(kKindLabel, kind);
    AddControl(kWord, word);
    AddControl(kCombo, combo);
}

bool QWAVSpellCheckDialog::OnInitDialog()
{
    // Sets the two dictionary buttons before there is a result; after that, UpdateControls decides
    // about Learn for each status.
    const bool available = mSession.IsUserDictionaryAvailable();
    EnableDlgItem(kUserDictionary, available);
    EnableDlgItem(kLearn, available);
    return QWContextHelpDialog::OnInitDialog();
}

QWSimpleComboBox* QWAVSpellCheckDialog::GetComboBox() const { return GetItem<QWSimpleComboBox>(kCombo); }

// The constructor's table is for an idle dialog, so it is built again to give Skip the topic that
// fits the present state.
void QWAVSpellCheckDialog::PrepareHelp() { mHelpTable = QWAVSpellCheckControls::HelpTable(mSessionActive); }

void QWAVSpellCheckDialog::ResetResult()
{
    mResult = QSAVSpellResult();
    UpdateControls();
    // Cleared last because UpdateControls assigns the flag itself. The next FindNext then restarts
    // the session.
    mSessionActive = false;
}

void QWAVSpellCheckDialog::FindNext()
{
    // Restarts only when no search is running; within a session the search goes on from where it
    // stands.
    if (!mSessionActive)
        mSession.Restart();
    mResult = mSession.FindNextProblem();
    // Must be set before UpdateControls, which combines it with the status. Left false, a first
    // search that finds a misspelling would show "Re&sume" and restart at the next step.
    mSessionActive = true;
    UpdateControls();
    // The check is over (the session has said so): the dialog goes as Close
    // takes it, and the script, with its caret back, has the keys.
    if (mResult.status == QSAVSpellResult::kNoProblem) {
        OnClose();
        return;
    }
    if (QWSimpleComboBox* combo = GetComboBox())
        combo->setFocus();
    // Set here and not in UpdateControls, so ResetResult leaves the button's text alone.
    SetDlgItemText(kReplace, QWAVSpellCheckControls::ReplaceTextFor(mResult.status));
}

void QWAVSpellCheckDialog::UpdateControls()
{
    const QWAVSpellCheckControls controls =
        QWAVSpellCheckControls::For(mResult.status, mSessionActive, mSession.IsUserDictionaryAvailable());
    // The decision is written back: a search that ends with no problem turns the flag off, so a
    // later search starts anew.
    mSessionActive = controls.sessionActive;
    EnableDlgItem(kSkipAll, controls.skipAll);
    EnableDlgItem(kLearn, controls.learn);
    EnableDlgItem(kReplace, controls.replace);
    EnableDlgItem(kReplaceAll, controls.replaceAll);
    EnableDlgItem(kCombo, controls.combo);
    SetDlgItemText(kWord, mResult.word);
    SetDlgItemText(kKindLabel, controls.label);
    SetDlgItemText(kSkip, controls.skipText);
    if (QWSimpleComboBox* combo = GetComboBox()) {
        // The old suggestions go even when the new status lists none, as for a repeated word.
        combo->ResetContent();
        if (controls.suggestions)
            FillSuggestions();
    }
    // Comes after the combo box is filled, so Skip ends up as the default whatever a change of its
    // text has done to the buttons.
    SetDefaultButton(kSkip);
}

// Uses the combo box without a null test, so callers must make sure that it exists.
void QWAVSpellCheckDialog::FillSuggestions()
{
    QWSimpleComboBox& combo = *GetComboBox();
    for (const std::string& suggestion : GetSpellingSuggestions(mResult.word, mResult.status))
        combo.AddString(suggestion);
    // The first suggestion is put in the edit with its text selected, so the writer can accept it
    // or type over it. Without suggestions the edit is left as ResetContent made it.
    if (combo.GetCount() > 0) {
        combo.SetText(combo.GetString(0));
        combo.SelectAllText();
    }
}

void QWAVSpellCheckDialog::SetDefaultButton(int id)
{
    for (int button : kButtons) {
        if (auto* push = GetItem<QPushButton>(button))
            push->setDefault(false);
    }
    // The dialog's own default id and Qt's default flag are kept apart, so both must be set to the
    // same button.
    SetDefaultId(id);
    if (auto* push = GetItem<QPushButton>(id))
        push->setDefault(true);
}

void QWAVSpellCheckDialog::OnSkip()
{
    // Without a session the button reads "Re&sume": there is no word to skip, and FindNext
    // restarts the search.
    if (mSessionActive)
        mSession.SkipWord();
    FindNext();
}

void QWAVSpellCheckDialog::OnSkipAll()
{
    // The word has to be passed on before FindNext, which overwrites mResult.
    mSession.SkipAll(mResult.word);
    FindNext();
}

// The replacement goes into the script as a paste does: letters it cannot
// hold go in as question marks, and the writer is told so once, before the
// search moves on.
cp1252::Converted QWAVSpellCheckDialog::Replacement() const
{
    const QWSimpleComboBox* combo = GetComboBox();
    return combo ? cp1252::ConvertQString(combo->Edit().text()) : cp1252::Converted();
}

void QWAVSpellCheckDialog::OnReplace()
{
    // Read first, because FindNext resets the combo box for the next word.
    const cp1252::Converted replacement = Replacement();
    mSession.ReplaceWord(replacement.bytes, mResult.word);
    if (replacement.replaced)
        ShowLettersReplacedAlert();
    // Steps on from the replaced word as OnSkip does, before the next search. OnReplaceAll makes
    // no such call and searches at once.
    mSession.SkipWord();
    FindNext();
}

void QWAVSpellCheckDialog::OnReplaceAll()
{
    const cp1252::Converted replacement = Replacement();
    // The word comes first here and the replacement second, the reverse of ReplaceWord. Both are
    // strings, so a swap would compile.
    mSession.ReplaceAll(mResult.word, replacement.bytes);
    if (replacement.replaced)
        ShowLettersReplacedAlert();
    FindNext();
}

void QWAVSpellCheckDialog::OnLearn()
{
    mSession.AddToUserDictionary(mResult.word);
    FindNext();
}

// Serves both the Close button and a finished check, so the dialog ends with the same result in
// either case.
void QWAVSpellCheckDialog::OnClose() { EndDialog(mfc::IDCANCEL); }
