// The user dictionary as the editing layer reaches it: learning a word of the spelling language.
#pragma once

#include "QSAVUserDictionaryInterface.h"

#include <string>

// Over the spelling service; learns nothing while spelling is unavailable or
// the language has no user dictionary.
class QSAVSpellUserDictionary : public QSAVUserDictionaryInterface {
public:
    bool IsSpellingAvailable() override;
    // An empty word is not learnt.
    void AddWord(const std::string& word) override;
};
