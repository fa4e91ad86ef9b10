// The platform-neutral half of the Thesaurus dialog: look-ups, the meanings text, the clicked word, the language.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class QSAVMeaningsView;

// The Windows dialog derives from it and supplies the controls.
class QSAVThesaurusDlg {
public:
    explicit QSAVThesaurusDlg(const std::string& initialWord);
    virtual ~QSAVThesaurusDlg();

    // Fills the language list and the word history and shows the initial
    // word's meanings; the word box starts empty.
    void InitDialog();
    // Joins the history when new, then shows the word's meanings.
    void LookUp(const std::string& word);
    void LookUpEnteredWord();
    // Takes the word under the view's caret into the word box; the look-up
    // follows on a double click or Enter.
    void LookUpClickedWord();
    // Takes the next (or the previous) word of the shown word lists after the
    // one selected into the word box, as a click on it does: the arrow keys
    // step through the words as through a list.
    void PickListedWord(bool forward);
    // Switches the thesaurus and looks up the word box's word again, or the
    // last word looked up when the box is empty.
    void ChangeLanguage(const std::string& language);

    // Writes the numbered meanings of the word, or "Query not found." with
    // the entries near it. An empty word changes nothing.
    void ShowMeanings(const std::string& word, QSAVMeaningsView& view);
    // The word around the caret between list separators, selected in the view.
    std::string GetClickedWord(QSAVMeaningsView& view);

    // The replacement the dialog hands back.
    const std::string& GetCurrentWord() const { return mCurrentWord; }
    const std::string& GetInitialWord() const { return mInitialWord; }

protected:
    virtual void AddHistoryWord(const std::string& word) = 0;
    virtual void SetWordText(const std::string& text) = 0;
    virtual void AddLanguage(const std::string& language) = 0;
    // Selects the list entry that starts with the text.
    virtual void SelectLanguage(const std::string& language) = 0;
    virtual std::string GetWordText() = 0;
    virtual void RefreshMeaningsView() = 0;
    virtual QSAVMeaningsView& GetMeaningsView() = 0;

private:
    void ApplyPlainStyle(QSAVMeaningsView& view);
    void WriteWordList(QSAVMeaningsView& view, const std::set<std::string>& words);
    void WriteMeanings(QSAVMeaningsView& view, const std::string& word);
    void WriteNotFound(QSAVMeaningsView& view, const std::string& word);
    void AddToHistory(const std::string& word);

    std::string mCurrentWord;
    std::string mInitialWord;
    std::string mShownWord;
    // Where the words of the shown lists stand in the view, in order.
    std::vector<QSGenericRange<std::int32_t>> mListedWords;
};
