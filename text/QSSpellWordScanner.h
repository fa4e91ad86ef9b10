// Cuts a text into the words the spelling engine checks.
#pragma once

#include <cstdint>
#include <string>

class QSTextInterface;

struct QSSpellWord {
    std::string word;
    std::int32_t start = 0;
    // One past the last character scanned into the word.
    std::int32_t end = 0;
    // The character that ended the word (or its last one) is a blank or a tab.
    bool blankAfter = false;
    bool found = false;
};

// Reads the text as it is shown (all-capitals and all-lower-case styles applied).
// Periods, exclamation and question marks stay inside a word (abbreviations,
// a word at a sentence end) unless two of them follow each other.
class QSSpellWordScanner {
public:
    // Words longer than this are cut; the next scan at the cut continues inside the word.
    static constexpr std::size_t kMaxWordLength = 255;

    // Fills the process-wide delimiter table.
    explicit QSSpellWordScanner(QSTextInterface& text);

    // The word at or after the offset.
    void GetWordAt(QSSpellWord& word, std::int32_t offset);

    static bool IsDelimiter(char c);

private:
    QSTextInterface& mText;
};
