// The Thesaurus command.
#include "QWAVThesaurusCommand.h"

#include "MfcConstants.h"
#include "QSDialogFactory.h"
#include "QSSpellingFolders.h"
#include "QWAVThesaurusDlg.h"

// Offers other words for the one at the caret and puts the chosen one in its place. The runner, by
// default the modal dialog, answers with a word however it was closed; only the replace flag tells
// Replace from Close.
QWAVThesaurusChoice RunThesaurusDialog(const std::string& word)
{
    QWAVThesaurusDlg dialog(word);
    QWAVThesaurusChoice choice;
    choice.replace = dialog.DoModal() == mfc::IDOK;
    choice.word = dialog.GetCurrentWord();
    return choice;
}

void RunThesaurusCommand(QWAVCaretWordTarget& target, const QWAVThesaurusRunner& run)
{
    if (ListLanguageFolders().empty()) {
        ShowAlert("Thesaurus is not available.",
                  "Please check  that the dictionary and thesaurus files are installed correctly,", kAlertOK,
                  QSDialogType::Information, 0, "", "");
        return;
    }
    const std::string word = target.GetWordAtCaret();
    const QWAVThesaurusChoice choice = run(word);
    // The dialog also runs with no word at the caret, but a Replace then changes nothing.
    if (choice.replace && !word.empty() && !choice.word.empty())
        target.ReplaceWordAtCaret(choice.word);
}
