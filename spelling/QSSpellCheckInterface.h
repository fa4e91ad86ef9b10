// What the Spelling dialog asks of a spell-check session, and the result of one request.
#pragma once

#include "QSGenericRange.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

class QSAVTextField;

// One request's answer. The field is valid only until the script is edited,
// so the dialog reads only the status, the word and the suggestions.
class QSAVSpellResult {
public:
    enum Status : std::int32_t { kMisspelled = 0, kRepeatedWord = 1, kCapitalization = 2, kNoProblem = 3 };

    virtual ~QSAVSpellResult() = default;

    std::int32_t status = kNoProblem;
    std::string word;
    // No range is start = largest integer, end = 0.
    QSGenericRange<std::int32_t> range{INT32_MAX, 0};
    std::vector<std::string> suggestions;
    QSAVTextField* field = nullptr;
};

// The session walks the active script from its selection; the dialog turns
// its buttons into these calls. The dialog passes the word it shows, but a
// session works on the word of its own last result.
class QSSpellCheckInterface {
public:
    virtual ~QSSpellCheckInterface() = default;

    // Leaves the flagged word: the selection collapses behind it.
    virtual void SkipWord() = 0;
    // Ignores the word for the rest of the run, then skips it.
    virtual void SkipAll(const std::string& word) = 0;
    virtual void ReplaceWord(const std::string& replacement, const std::string& word) = 0;
    virtual void ReplaceAll(const std::string& word, const std::string& replacement) = 0;
    virtual void AddToUserDictionary(const std::string& word) = 0;
    virtual bool IsUserDictionaryAvailable() = 0;
    // Starts again from the active window's selection.
    virtual void Restart() = 0;
    // The next problem from the current selection (status kNoProblem at the end).
    virtual QSAVSpellResult FindNextProblem() = 0;
};
