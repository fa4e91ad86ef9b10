// Word lists with the case forms a listed word also covers.
#include "WordList.h"

#include <QChar>
#include <algorithm>

namespace linguistic {
namespace {

// Holds accepted words twice, as a vector for their order and a hash set for quick tests; Add,
// Remove and Clear change both together. Accepts tries the exact word first and then lower-case
// forms derived through Unicode. TrimListWord is a separate step for callers, since Add stores a
// word just as given.
bool IsSentenceEnd(char c) { return c == '.' || c == '!' || c == '?'; }

char32_t Lower(char32_t c) { return QChar::toLower(c); }
bool IsUpper(char32_t c) { return QChar::isUpper(c); }

std::u32string Lowered(std::u32string text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i)
        text[i] = Lower(text[i]);
    return text;
}

} // namespace

std::string TrimListWord(std::string word)
{
    // Each step drops at most one character, and the order matters: "'end'." loses the stop, then
    // the apostrophe behind it, then the first one, giving "end". The emptiness tests repeat
    // because a step may remove the last character.
    if (!word.empty() && IsSentenceEnd(word.back()))
        word.pop_back();
    if (!word.empty() && word.back() == '\'')
        word.pop_back();
    if (!word.empty() && word.front() == '\'')
        word.erase(0, 1);
    return word;
}

WordList::WordList(Charset charset, std::size_t capacity) : mCharset(charset), mCapacity(capacity) {}

bool WordList::Add(const std::string& word)
{
    // Tested before the limit, so a word already held succeeds even in a full list.
    if (Has(word))
        return true;
    if (IsFull())
        return false;
    mWords.push_back(word);
    mIndex.insert(word);
    return true;
}

bool WordList::Remove(const std::string& word)
{
    if (mIndex.erase(word) == 0)
        return false;
    // The erase from the index has shown that the word is held, so find cannot return end here.
    mWords.erase(std::find(mWords.begin(), mWords.end(), word));
    return true;
}

void WordList::Clear()
{
    mWords.clear();
    mIndex.clear();
}

void WordList::SetCapacity(std::size_t capacity)
{
    if (capacity == 0 || capacity >= mWords.size())
        mCapacity = capacity;
}

bool WordList::Accepts(std::string_view word) const
{
    if (mIndex.count(std::string(word)))
        return true;
    const std::u32string text = DecodeText(word, mCharset);
    if (text.empty() || !IsUpper(text.front()))
        return false;
    // "Tavrin" for "tavrin"; "TAVRIN" for "tavrin" or "Tavrin".
    std::u32string capitalised = text;
    capitalised.front() = Lower(capitalised.front());
    if (mIndex.count(EncodeText(capitalised, mCharset)))
        return true;
    // Digits and hyphens are not lower case, so they do not stop a word from counting as all
    // capitals.
    const bool allCaps = std::all_of(text.begin(), text.end(), [](char32_t c) { return !QChar::isLower(c); });
    // A single letter was already tried in lower case above.
    if (!allCaps || text.size() < 2)
        return false;
    return mIndex.count(EncodeText(Lowered(text, 0), mCharset)) || mIndex.count(EncodeText(Lowered(text, 1), mCharset));
}

} // namespace linguistic
