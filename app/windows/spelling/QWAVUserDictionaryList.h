// The User Dictionary dialog's entries and the one being edited, decided without widgets.
#pragma once

#include <string>
#include <vector>

// The edit box shows the entry at the current index and every keystroke is
// written back into it, so the list follows the typing.
class QWAVUserDictionaryList {
public:
    static constexpr char kNewWord[] = "<New Word>";

    explicit QWAVUserDictionaryList(std::vector<std::string> words = {});

    const std::vector<std::string>& GetEntries() const { return mEntries; }
    // -1 for none.
    int GetCurrentIndex() const { return mCurrent; }
    // The current entry, empty for none.
    std::string GetCurrentEntry() const;

    // Writes the edit box's text into the current entry. With no entry
    // current, a text typed is a new entry, made current: a word typed into
    // an empty list is kept, as one typed over an entry is.
    void CommitEdit(const std::string& editText);
    // Another entry chosen in the list (-1 for none); the edit is kept first.
    void Select(int index, const std::string& editText);
    // Appends the placeholder and makes it current; the edit is kept first.
    void AddNew(const std::string& editText);
    // Removes the current entry; the one after it becomes current, or the one
    // before it when it was the last.
    void DeleteCurrent();

    // What OK stores: each word once, in list order. Empty entries and
    // untouched placeholders are no words and are left out.
    std::vector<std::string> WordsToStore() const;

private:
    std::vector<std::string> mEntries;
    int mCurrent = -1;
};
