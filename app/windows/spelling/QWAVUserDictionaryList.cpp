// The User Dictionary dialog's entries.
#include "QWAVUserDictionaryList.h"

#include <algorithm>

// Keeps the entries and the index of the one being edited. mCurrent is either -1 or a valid
// position in mEntries. Select and AddNew commit the edit text before they move the index, so the
// text lands in the entry it was typed for. The constructor reads mEntries to set mCurrent, which
// needs mEntries to stay declared first.
QWAVUserDictionaryList::QWAVUserDictionaryList(std::vector<std::string> words)
    : mEntries(std::move(words)), mCurrent(mEntries.empty() ? -1 : 0)
{
}

std::string QWAVUserDictionaryList::GetCurrentEntry() const
{
    return mCurrent < 0 ? std::string() : mEntries[static_cast<std::size_t>(mCurrent)];
}

void QWAVUserDictionaryList::CommitEdit(const std::string& editText)
{
    if (mCurrent >= 0) {
        mEntries[static_cast<std::size_t>(mCurrent)] = editText;
    } else if (!editText.empty()) {
        mEntries.push_back(editText);
        mCurrent = static_cast<int>(mEntries.size()) - 1;
    }
}

void QWAVUserDictionaryList::Select(int index, const std::string& editText)
{
    CommitEdit(editText);
    mCurrent = index >= 0 && index < static_cast<int>(mEntries.size()) ? index : -1;
}

void QWAVUserDictionaryList::AddNew(const std::string& editText)
{
    CommitEdit(editText);
    mEntries.emplace_back(kNewWord);
    mCurrent = static_cast<int>(mEntries.size()) - 1;
}

void QWAVUserDictionaryList::DeleteCurrent()
{
    if (mCurrent < 0)
        return;
    mEntries.erase(mEntries.begin() + mCurrent);
    // Deleting the last of three entries moves the index from 2 to 1; deleting a sole entry moves
    // it from 0 to -1, which means none.
    if (mCurrent >= static_cast<int>(mEntries.size()))
        --mCurrent;
}

std::vector<std::string> QWAVUserDictionaryList::WordsToStore() const
{
    std::vector<std::string> words;
    for (const std::string& entry : mEntries) {
        if (entry.empty() || entry == kNewWord)
            continue;
        // The comparison is exact, so "Word" and "word" are both kept.
        if (std::find(words.begin(), words.end(), entry) == words.end())
            words.push_back(entry);
    }
    return words;
}
