// The facade through which every part of the program reaches the one spelling engine, its options and its languages.
#pragma once

#include "QSThesaurusMeaning.h"

#include <set>
#include <string>
#include <vector>

class QSSpellCheckEngineImp;
struct QSSpellWordContext;
class QSUserDictionary;

// Forwards to the engine object made at start-up. Without one (a run with no
// spelling, a test that made none) spelling is unavailable and every question
// gets the answer of an empty lexicon.
class QSSpellCheckService {
public:
    // The first call that meets an engine opens it; nothing closes it through here.
    static QSSpellCheckService& Instance();

    bool IsSpellingAvailable();
    bool IsUserDictionaryAvailable();
    QSUserDictionary* GetUserDictionary();
    bool IgnoreWord(const std::string& word);
    // 0 misspelled, 1 repeated word, 2 capitalisation, 3 no problem.
    int CheckWord(const std::string& word, const QSSpellWordContext& context);
    std::vector<std::string> GetSuggestions(const std::string& word);
    std::vector<QSThesaurusMeaning> LookUpThesaurus(const std::string& word);
    std::set<std::string> ListRelatedEntries(const std::string& word);
    std::set<std::string> ListLanguages();
    std::vector<std::string> ListLanguageFolders();

    std::string GetSpellingLanguage();
    bool SetSpellingLanguage(const std::string& name);
    std::string GetThesaurusLanguage();
    void SetThesaurusLanguage(const std::string& name);

    bool IsAutomaticSpellCheckingOn();
    bool IsCheckRepeatedWordsOn();
    bool IsCheckCapitalizationOn();
    // Each stores the flag and posts "Spelling Options Changed".
    void SetAutomaticSpellChecking(bool on);
    void SetCheckRepeatedWords(bool on);
    void SetCheckCapitalization(bool on);

private:
    QSSpellCheckService() = default;
    // The engine, opened the first time the facade meets it.
    QSSpellCheckEngineImp* Engine();

    QSSpellCheckEngineImp* mOpened = nullptr;
};
