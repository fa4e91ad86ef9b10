// Cuts a text into the words the spelling engine checks.
#include "QSSpellWordScanner.h"

#include "QSTextInterface.h"

#include <algorithm>
#include <array>

namespace {

// Each call to GetWordAt cuts one word out of the text, reading it character by character, and
// passing the returned end as the next offset continues the scan. What separates words comes from
// one static table shared by all scanners. The table starts all false and is filled by the
// constructor, so IsDelimiter finds no delimiters until a first scanner has been built.
std::array<bool, 256>& DelimiterTable()
{
    static std::array<bool, 256> table{};
    return table;
}

void FillDelimiterTable()
{
    static constexpr unsigned char kDelimiters[] = {
        ' ', '\n', '\r', '\t', '/', '`', '~', '@', '#', '^', '&', '*', '(', ')', '=',
        '+', ';', ':', '"', '{', '}', '[', ']', '|', ',', 0x93, 0x94, 0x96, 0x97,
    };
    std::array<bool, 256>& table = DelimiterTable();
    table.fill(false);
    for (unsigned char c : kDelimiters)
        table[c] = true;
}

bool IsSentenceMark(char c)
{
    return c == '.' || c == '!' || c == '?';
}

} // namespace

QSSpellWordScanner::QSSpellWordScanner(QSTextInterface& text) : mText(text)
{
    FillDelimiterTable();
}

bool QSSpellWordScanner::IsDelimiter(char c)
{
    // Where char is signed, codes from 0x80 up are negative; without the cast, 0x93 would index
    // before the table.
    return DelimiterTable()[static_cast<unsigned char>(c)];
}

void QSSpellWordScanner::GetWordAt(QSSpellWord& word, std::int32_t offset)
{
    const std::int32_t length = mText.GetLength();
    std::int32_t at = std::clamp(offset, 0, length);
    auto charAt = [&](std::int32_t position) { return GetTextCharacterAt(mText, position); };

    while (at < length && (IsDelimiter(charAt(at)) || IsSentenceMark(charAt(at))))
        ++at;
    word = QSSpellWord();
    word.start = at;
    word.end = at;
    if (at >= length)
        return;
    word.found = true;
    char lastRead = 0;
    while (word.word.size() < kMaxWordLength && at < length) {
        const char c = charAt(at);
        lastRead = c;
        if (IsDelimiter(c))
            break;
        // "Wait..." yields "Wait" with end 4, while "etc." keeps its single period.
        if (IsSentenceMark(c) && at + 1 < length && IsSentenceMark(charAt(at + 1)))
            break;
        word.word.push_back(c);
        ++at;
    }
    word.end = at;
    word.blankAfter = lastRead == ' ' || lastRead == '\t';
}
