// The user dictionary: the words the writer taught, which pass the spelling check.
#pragma once

#include <string>
#include <vector>

// Every operation does nothing, answering false or nothing, while the
// dictionary is not available.
class QSUserDictionary {
public:
    virtual ~QSUserDictionary();

    // A last ".", "!" or "?" and then enclosing apostrophes are dropped first.
    virtual bool AddWord(const std::string& word) = 0;
    // Makes the dictionary hold exactly these words.
    virtual void SetWords(const std::vector<std::string>& words) = 0;
    virtual std::vector<std::string> GetWords() = 0;
    virtual bool RemoveWord(const std::string& word) = 0;
    virtual bool IsAvailable() = 0;
};
