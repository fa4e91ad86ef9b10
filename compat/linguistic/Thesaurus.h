// A MyThes thesaurus: the meanings of a word with their word lists, and the entries near a word it lacks.
#pragma once

#include "DictionaryText.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MyThes;

namespace linguistic {

// The word lists of a meaning, in this order.
enum ThesaurusList { kSynonyms, kCompareTo, kRelated, kContrasting, kAntonyms, kThesaurusListCount };

// Texts in the thesaurus's character set.
struct ThesaurusMeaning {
    std::string heading;     // the part of speech, such as "noun"
    std::string qualifier;
    std::string definition;  // the word that heads the meaning's set
    std::array<std::vector<std::string>, kThesaurusListCount> lists;
};

// The entry words of a MyThes index file, in file order: the first line (the
// character set) and lines without a "|" are not entries.
std::vector<std::string> ParseThesaurusIndex(std::string_view bytes);

class Thesaurus {
public:
    // Null when a file is missing or unreadable, or its character set is one
    // we cannot convert. Paths are Windows-1252.
    static std::unique_ptr<Thesaurus> Open(const std::string& indexPath, const std::string& dataPath);
    ~Thesaurus();
    Thesaurus(const Thesaurus&) = delete;
    Thesaurus& operator=(const Thesaurus&) = delete;

    Charset GetCharset() const { return mCharset; }
    // The word is looked up in lower case, as MyThes keeps its entries.
    std::vector<ThesaurusMeaning> LookUp(const std::string& word) const;
    // For a word without meanings: the entries that begin with it, else those
    // that share its longest beginning of three or more characters; at most ten.
    std::vector<std::string> RelatedEntries(const std::string& word) const;

private:
    Thesaurus(std::unique_ptr<MyThes> thesaurus, Charset charset, std::string indexPath);
    std::string Lowered(const std::string& word) const;

    std::unique_ptr<MyThes> mThesaurus;
    Charset mCharset;
    std::string mIndexPath;
    mutable std::vector<std::string> mEntries;  // sorted, read on first need
    mutable bool mEntriesRead = false;
};

} // namespace linguistic
