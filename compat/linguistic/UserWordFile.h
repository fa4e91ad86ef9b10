// The words a writer taught: a file of UTF-8 text, one word a line, shared by every run.
#pragma once

#include "DictionaryText.h"
#include "WordList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace linguistic {

// The words of a user-dictionary file in file order: lines split at line
// feeds, carriage returns at a line's end and byte-order marks at its start
// dropped, empty lines and repeated words skipped. Any length, any bytes.
std::vector<std::string> ParseUserWords(std::string_view bytes);
// The file form of the words, each followed by a line feed.
std::string FormatUserWords(const std::vector<std::string>& words);

// Words cross in the dictionary's character set; the file holds UTF-8.
class UserWordFile {
public:
    // A missing file is an empty list; the file and its folders are made on
    // the first change. Null when the path exists but cannot be read.
    static std::unique_ptr<UserWordFile> Open(const std::string& path, Charset charset);

    // Each writes the whole file at once before it changes the list; false,
    // with nothing changed, when writing fails, for an empty word or one with
    // a line break, and (Remove) for a word not held. Adding a word already
    // held is true and writes nothing.
    bool Add(const std::string& word);
    bool Remove(const std::string& word);

    std::vector<std::string> GetWords() const;
    bool Accepts(std::string_view word) const { return mList.Accepts(word); }
    const std::string& GetPath() const { return mPath; }

private:
    UserWordFile(std::string path, Charset charset);
    bool Store(const std::vector<std::string>& fileWords);
    std::string ToFileText(const std::string& word) const;

    std::string mPath;
    Charset mCharset;
    std::vector<std::string> mFileWords;  // UTF-8, as stored
    WordList mList;                       // the same words in the dictionary's set
};

} // namespace linguistic
