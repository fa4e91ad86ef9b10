// Repeated-word and capitalisation checks over the words of one text.
#include "CheckContext.h"

#include <QChar>

namespace linguistic {
namespace {

bool IsSentenceEnd(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }

// The word as compared with its neighbour: lower case, sentence mark dropped.
std::u32string ComparisonForm(std::u32string word)
{
    while (!word.empty() && IsSentenceEnd(word.back()))
        word.pop_back();
    for (char32_t& c : word)
        c = QChar::toLower(c);
    return word;
}

bool ContainsDigit(const std::u32string& word)
{
    for (char32_t c : word)
        if (QChar::isDigit(c))
            return true;
    return false;
}

// The first letter decides; a word that starts with an apostrophe or a
// hyphen is judged by the letter after it.
bool StartsInLowerCase(const std::u32string& word)
{
    for (char32_t c : word) {
        if (QChar::isLetter(c))
            return QChar::isLower(c);
    }
    return false;
}

} // namespace

unsigned CheckContext::Feed(const std::string& word, bool sentenceStart)
{
    const std::u32string text = DecodeText(word, mCharset);
    const std::u32string compared = ComparisonForm(text);
    unsigned fired = kFiredNothing;
    if (ContainsDigit(text))
        fired |= kFiredContainsDigit;
    if (!compared.empty() && compared == mPrevious)
        fired |= kFiredRepeatedWord;
    else if (sentenceStart && StartsInLowerCase(text))
        fired |= kFiredCapitalization;
    mPrevious = compared;
    return fired;
}

} // namespace linguistic
