// The spelling options the Spelling Options dialog edits, read from and given back to the engine.
#pragma once

#include <string>

class QSSpellCheckEngineImp;

struct QWAVSpellingOptions {
    bool checkCapitalization = true;
    bool checkRepeatedWords = true;
    bool automaticSpellChecking = true;

    static QWAVSpellingOptions Read(const QSSpellCheckEngineImp& engine);
    // Sets the three options, then the language, which reopens the engine even
    // when it is unchanged (the words of Skip All are forgotten). With no
    // language chosen the engine keeps its language and stays open.
    void Apply(QSSpellCheckEngineImp& engine, const std::string& language) const;
};
