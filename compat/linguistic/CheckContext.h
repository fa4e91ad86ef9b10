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
// Where sentences start is the caller's to say: it sees the punctuation
// between the words.
class CheckContext {
public:
    explicit CheckContext(Charset charset) : mCharset(charset) {}

    // A new text: the next word repeats nothing.
    void StartText() { mPrevious.clear(); }
    // A word that was not fed (too long to check) stands between the last
    // word and the next, so the next one repeats nothing.
    void Interrupt() { mPrevious.clear(); }
    // The checks that fire for the word; capitalisation only where the word
    // starts a sentence. A repeated word is only that: a repeat of the last
    // word of a sentence ("end. End") is not also a capitalisation problem.
    unsigned Feed(const std::string& word, bool sentenceStart);

private:
    Charset mCharset;
    std::u32string mPrevious;  // lower case, without a sentence-ending mark
};

} // namespace linguistic
