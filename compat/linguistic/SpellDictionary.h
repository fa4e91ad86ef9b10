// A Hunspell dictionary: the affix file, the main word file and any extra word files of one language.
#pragma once

#include "DictionaryText.h"

#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace linguistic {

// Words cross in the dictionary's own character set (GetCharset).
class SpellDictionary {
public:
    // Null when either file is missing or unreadable, or the affix file
    // declares a character set we cannot convert. Paths are Windows-1252.
    static std::unique_ptr<SpellDictionary> Open(const std::string& affixPath, const std::string& wordsPath);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary&) = delete;
    SpellDictionary& operator=(const SpellDictionary&) = delete;

    // More words under the same affix rules; false when the file cannot be read.
    bool AddWordFile(const std::string& wordsPath);

    Charset GetCharset() const { return mCharset; }
    bool Check(const std::string& word) const;
    std::vector<std::string> Suggest(const std::string& word) const;

private:
    SpellDictionary(std::unique_ptr<Hunspell> hunspell, Charset charset);

    std::unique_ptr<Hunspell> mHunspell;
    Charset mCharset;
};

// True when the file can be opened for reading.
bool IsReadableFile(const std::string& path);

} // namespace linguistic
