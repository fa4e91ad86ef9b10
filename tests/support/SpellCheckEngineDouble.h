// A spelling engine with no lexicon, for tests of the spelling options it stores.
// Header only, for test executables that link core.
#pragma once

#include "QSSpellCheckEngineImp.h"

#include <set>
#include <string>
#include <vector>

namespace testsupport {

// Counts Open and Close; answers the languages a test gives it.
class SpellCheckEngineDouble : public QSSpellCheckEngineImp {
public:
    int opens = 0;
    int closes = 0;
    std::set<std::string> thesaurusLanguages;

    bool IsUserDictionaryAvailable() override { return false; }
    QSUserDictionary* GetUserDictionary() override { return nullptr; }
    bool IgnoreWord(const std::string&) override { return true; }
    void Open() override { ++opens; }
    void Close() override { ++closes; }
    bool IsSpellingAvailable() override { return false; }
    bool IsThesaurusAvailable() override { return false; }
    std::vector<std::string> GetSuggestions(const std::string&) override { return {}; }
    int CheckWord(const std::string&, const QSSpellWordContext&) override { return kSpellNoProblem; }
    std::set<std::string> ListLanguages() override { return thesaurusLanguages; }
    std::vector<QSThesaurusMeaning> LookUpThesaurus(const std::string&) override { return {}; }
    std::set<std::string> ListRelatedEntries(const std::string&) override { return {}; }
};

} // namespace testsupport
