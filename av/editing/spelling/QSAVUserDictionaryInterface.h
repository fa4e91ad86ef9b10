// The part of the spelling service the context menu uses: whether spelling is available, and learning a word.
#pragma once

#include <string>

// Implemented over the spelling service; the context menu holds none while
// the program runs without one, and then learns nothing.
class QSAVUserDictionaryInterface {
public:
    virtual ~QSAVUserDictionaryInterface() = default;

    virtual bool IsSpellingAvailable() = 0;
    // Adds the word to the user dictionary of the spelling language.
    virtual void AddWord(const std::string& word) = 0;
};
