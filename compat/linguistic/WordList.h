// A list of words that pass the spelling check: the words ignored for the rest of a run, or those a writer taught.
#pragma once

#include "DictionaryText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace linguistic {

// The form in which a word joins a list: a last ".", "!" or "?" dropped, then
// a last apostrophe, then a first apostrophe (a word the scanner gave as
// "'tis," or "end." is listed as "tis" and "end").
std::string TrimListWord(std::string word);

// Words in a dictionary's character set, each at most once, in the order they
// were added. A capacity of 0 means no limit.
class WordList {
public:
    explicit WordList(Charset charset, std::size_t capacity = 0);

    // False when the list is full; a word already held counts as added.
    bool Add(const std::string& word);
    bool Remove(const std::string& word);
    void Clear();
    bool Has(const std::string& word) const { return mIndex.count(word) != 0; }
    // As Has, and also a capitalised or all-capitals form of a listed word
    // ("Tavrin" and "TAVRIN" when "tavrin" is listed), so that a word taught
    // in lower case passes at the start of a sentence, as dictionary words do.
    bool Accepts(std::string_view word) const;

    bool IsFull() const { return mCapacity != 0 && mWords.size() >= mCapacity; }
    std::size_t GetCapacity() const { return mCapacity; }
    // A smaller capacity than the words held is not applied.
    void SetCapacity(std::size_t capacity);
    const std::vector<std::string>& GetWords() const { return mWords; }
    Charset GetCharset() const { return mCharset; }

private:
    Charset mCharset;
    std::size_t mCapacity;
    std::vector<std::string> mWords;
    std::unordered_set<std::string> mIndex;
};

} // namespace linguistic
