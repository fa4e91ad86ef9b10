// The machine's hunspell-en-us behind the spelling service, as the program's installed dictionary.
#pragma once

#include "QSSpellCheckService.h"
#include "SpellCheckEngineDouble.h"
#include "SpellDictionary.h"

#include <memory>
#include <string>

namespace testsupport {

// Opens the dictionary once, at construction, and answers from it afterwards.
class InstalledEnglishEngine : public SpellCheckEngineDouble {
public:
    InstalledEnglishEngine()
        : mDictionary(linguistic::SpellDictionary::Open("/usr/share/hunspell/en_US.aff",
                                                        "/usr/share/hunspell/en_US.dic"))
    {
    }
    // A null dictionary means it could not be opened; tests can ask here first.
    bool IsSpellingAvailable() override { return mDictionary != nullptr; }
    int CheckWord(const std::string& word, const QSSpellWordContext&) override
    {
        // Without a dictionary every word passes as kSpellNoProblem. The word's context plays no
        // part.
        return mDictionary && !mDictionary->Check(word) ? kSpellMisspelled : kSpellNoProblem;
    }

private:
    std::unique_ptr<linguistic::SpellDictionary> mDictionary;
};

} // namespace testsupport
