// The facade through which every part of the program reaches the one spelling engine, its options and its languages.
#include "QSSpellCheckService.h"

#include "QSSpellCheckEngineImp.h"
#include "QSSpellingFolders.h"

// Passes spelling questions, language choices and options on to the engine object, and gives a
// neutral answer when there is none. Apart from the folder list, the methods fetch the engine
// afresh through Engine, so one that was made or removed between two calls is noticed at the next.
// Engine also opens an engine it has not met before, and mOpened remembers which one that was.
QSSpellCheckService& QSSpellCheckService::Instance()
{
    static QSSpellCheckService service;
    // Runs on each access, not just the first, so an engine made after the facade is open before
    // the caller asks it anything.
    service.Engine();
    return service;
}

QSSpellCheckEngineImp* QSSpellCheckService::Engine()
{
    // Clearing mOpened while there is no engine matters because a later engine may get the same
    // address, and the comparison alone would take it for the opened one.
    QSSpellCheckEngineImp* engine = QSSpellCheckEngineImp::GetInstance();
    // An engine made again (a start-up after a shut-down) is opened again.
    if (!engine)
        mOpened = nullptr;
    else if (engine != mOpened) {
        // Recorded before Open runs, so a call from Open back into the facade would not open the
        // engine a second time.
        mOpened = engine;
        engine->Open();
    }
    return engine;
}

bool QSSpellCheckService::IsSpellingAvailable()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine && engine->IsSpellingAvailable();
}

bool QSSpellCheckService::IsUserDictionaryAvailable()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine && engine->IsUserDictionaryAvailable();
}

QSUserDictionary* QSSpellCheckService::GetUserDictionary()
{
    QSSpellCheckEngineImp* engine = Engine();
    // Null without an engine, so the caller has to test the result.
    return engine ? engine->GetUserDictionary() : nullptr;
}

bool QSSpellCheckService::IgnoreWord(const std::string& word)
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine && engine->IgnoreWord(word);
}

int QSSpellCheckService::CheckWord(const std::string& word, const QSSpellWordContext& context)
{
    QSSpellCheckEngineImp* engine = Engine();
    // Without an engine each word passes, so a check reports nothing instead of marking the whole
    // text as misspelled.
    return engine ? engine->CheckWord(word, context) : kSpellNoProblem;
}

std::vector<std::string> QSSpellCheckService::GetSuggestions(const std::string& word)
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine ? engine->GetSuggestions(word) : std::vector<std::string>();
}

std::vector<QSThesaurusMeaning> QSSpellCheckService::LookUpThesaurus(const std::string& word)
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine ? engine->LookUpThesaurus(word) : std::vector<QSThesaurusMeaning>();
}

std::set<std::string> QSSpellCheckService::ListRelatedEntries(const std::string& word)
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine ? engine->ListRelatedEntries(word) : std::set<std::string>();
}

std::set<std::string> QSSpellCheckService::ListLanguages()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine ? engine->ListLanguages() : std::set<std::string>();
}

std::vector<std::string> QSSpellCheckService::ListLanguageFolders()
{
    // The leading :: picks the free function; the bare name would find this member, which would
    // call itself without end.
    return ::ListLanguageFolders();
}

std::string QSSpellCheckService::GetSpellingLanguage()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine ? engine->GetSpellingLanguage() : std::string();
}

bool QSSpellCheckService::SetSpellingLanguage(const std::string& name)
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine && engine->SetSpellingLanguage(name);
}

std::string QSSpellCheckService::GetThesaurusLanguage()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine ? engine->GetThesaurusLanguage() : std::string();
}

void QSSpellCheckService::SetThesaurusLanguage(const std::string& name)
{
    if (QSSpellCheckEngineImp* engine = Engine())
        engine->SetThesaurusLanguage(name);
}

bool QSSpellCheckService::IsAutomaticSpellCheckingOn()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine && engine->IsAutomaticSpellCheckingOn();
}

bool QSSpellCheckService::IsCheckRepeatedWordsOn()
{
    QSSpellCheckEngineImp* engine = Engine();
    // False without an engine, which makes QSSpellCheck::IsProblemToSkip drop repeated words.
    return engine && engine->IsCheckRepeatedWordsOn();
}

bool QSSpellCheckService::IsCheckCapitalizationOn()
{
    QSSpellCheckEngineImp* engine = Engine();
    return engine && engine->IsCheckCapitalizationOn();
}

void QSSpellCheckService::SetAutomaticSpellChecking(bool on)
{
    // Without an engine the choice is dropped, not held for a later one.
    if (QSSpellCheckEngineImp* engine = Engine())
        engine->SetAutomaticSpellChecking(on);
}

void QSSpellCheckService::SetCheckRepeatedWords(bool on)
{
    if (QSSpellCheckEngineImp* engine = Engine())
        engine->SetCheckRepeatedWords(on);
}

void QSSpellCheckService::SetCheckCapitalization(bool on)
{
    if (QSSpellCheckEngineImp* engine = Engine())
        engine->SetCheckCapitalization(on);
}
