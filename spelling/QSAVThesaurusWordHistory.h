// The words looked up in the thesaurus during this run, shared by every Thesaurus dialog.
#pragma once

#include <set>
#include <string>

// Sorted, each word once; never saved.
class QSAVThesaurusWordHistory {
public:
    static bool Contains(const std::string& word);
    static void Add(const std::string& word);
    static const std::set<std::string>& GetWords();
    static void Clear();
};
