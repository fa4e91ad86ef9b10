// The spelling engine object: word checks and look-ups, the user's spelling options and the chosen languages.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSStreamObject.h"
#include "QSThesaurusMeaning.h"

#include <set>
#include <string>
#include <vector>

class QSUserDictionary;

// Answers of CheckWord.
enum QSSpellCheckResult : int {
    kSpellMisspelled = 0,
    kSpellRepeatedWord = 1,
    kSpellCapitalization = 2,
    kSpellNoProblem = 3,
};

// What the text around a checked word tells the sentence checks. The caller
// reads it off the characters before the word, which the word itself never
// holds.
struct QSSpellWordContext {
    // The first word of a text, or of a range checked by itself: it repeats nothing.
    bool startOfText = false;
    // The paragraph's first word, or the first after ".", "!" or "?": the only
    // place where a word may need a capital.
    bool sentenceStart = false;
    // The sentence before ended with "!" or "?": repeating its last word is
    // meant ("Go! Go!"), not a slip.
    bool afterExclamationOrQuestion = false;
};

// The one engine object, made with new at start-up after the platform services
// (the preferences data store among them). It registers its deletion at exit, which
// the platform services run before the store goes, so the options it writes then
// are kept. Its options persist as the stored object "SpeL"; the languages as the
// preferences "Spelling Language" and "Thesaurus Language". The lexical work is the
// implementation's, over the linguistic engine.
class QSSpellCheckEngineImp : public QSAbstractSingleton<QSSpellCheckEngineImp>, public QSStreamObject {
public:
    // All three options on, then the stored "SpeL" over them. A damaged stored
    // value is ignored (the defaults stay) and replaced when the engine is destroyed.
    // Registers the engine's deletion at exit (QSAtExit).
    QSSpellCheckEngineImp();
    // Writes "SpeL" while the data store exists; a subclass's destructor has already
    // run and must leave the store alone.
    ~QSSpellCheckEngineImp() override;

    virtual bool IsUserDictionaryAvailable() = 0;
    virtual QSUserDictionary* GetUserDictionary() = 0;
    virtual bool IgnoreWord(const std::string& word) = 0;
    virtual void Open() {}
    virtual void Close() {}
    virtual bool IsSpellingAvailable() = 0;
    virtual bool IsThesaurusAvailable() = 0;
    virtual std::vector<std::string> GetSuggestions(const std::string& word) = 0;
    virtual int CheckWord(const std::string& word, const QSSpellWordContext& context) = 0;
    // The installed thesaurus languages.
    virtual std::set<std::string> ListLanguages() = 0;
    virtual std::vector<QSThesaurusMeaning> LookUpThesaurus(const std::string& word) = 0;
    virtual std::set<std::string> ListRelatedEntries(const std::string& word) = 0;

    // The options, in the stored order: an empty text, capitalisation,
    // repeated words, automatic checking.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    bool IsAutomaticSpellCheckingOn() const { return mAutomaticSpellChecking; }
    bool IsCheckRepeatedWordsOn() const { return mCheckRepeatedWords; }
    bool IsCheckCapitalizationOn() const { return mCheckCapitalization; }
    // Each stores the flag and posts "Spelling Options Changed".
    void SetAutomaticSpellChecking(bool on);
    void SetCheckRepeatedWords(bool on);
    void SetCheckCapitalization(bool on);

    // The stored spelling language, else "English (United States)". A stored
    // language that is no longer installed is answered as stored: spelling is
    // then unavailable rather than silently done in another language.
    std::string GetSpellingLanguage() const;
    // Accepts only the name of an installed language folder: closes the
    // engine, stores the name, opens again and posts "Spelling Options
    // Changed". False, with nothing changed, for a language not installed.
    bool SetSpellingLanguage(const std::string& name);
    // The stored thesaurus language, else "English (United States)"; when that
    // is not installed and another is, the first installed one.
    std::string GetThesaurusLanguage();
    // Only when the name differs from the current one: close, store, open.
    void SetThesaurusLanguage(const std::string& name);

private:
    void SetDefaultOptions();

    bool mAutomaticSpellChecking = true;
    bool mCheckRepeatedWords = true;
    bool mCheckCapitalization = true;
};

// Posts "Spelling Options Changed" with no sender on the global centre.
void PostSpellingOptionsChanged();
