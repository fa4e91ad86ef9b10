// The checks that look at a word in its sentence, which Hunspell leaves to its callers: repeated words and capitalisation.
#pragma once

#include "DictionaryText.h"

#include <string>

namespace linguistic {

// What Feed found; several may fire at once.
enum CheckFired : unsigned {
    kFiredNothing = 0,
    kFiredContainsDigit = 0x0002,     // numbers and codes are not spelt
    kFiredCapitalization = 0x4000,    // a sentence starts in lower case
    kFiredRepeatedWord = 0x8000,      // the word repeats the word before it
};

// Fed the words of one text in order, in the dictionary's character set.
class CheckContext {
public:
    explicit CheckContext(Charset charset) : mCharset(charset) {}

    // A new text: the next word starts a sentence and repeats nothing.
    void StartText();
    // A word that was not fed (too long to check) stands between the last
    // word and the next, so the next one repeats nothing.
    void Interrupt() { mPrevious.clear(); }
    // The checks that fire for the word. A repeated word is only that: a
    // repeat of the last word of a sentence ("end. End") is not also a
    // capitalisation problem.
    unsigned Feed(const std::string& word);

private:
    Charset mCharset;
    std::u32string mPrevious;  // lower case, without a sentence-ending mark
    bool mSentenceStart = true;
};

} // namespace linguistic
