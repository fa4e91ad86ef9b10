// The program's spelling engine: checks, suggestions, the ignore list, the user dictionary and the thesaurus over the linguistic layer.
#pragma once

#include "QSLinguisticHooks.h"
#include "QSSpellCheckEngineImp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QSProxUserDictionary;

namespace linguistic {
class Thesaurus;
}

// Made once at start-up after the preferences data store; unopened until
// its first use. While it exists, the core lists the installed languages and
// converts words through the linguistic layer. Missing dictionaries leave
// spelling or the thesaurus unavailable and every operation answers its
// neutral value; nothing throws.
class QSProxSpellCheckEngine : public QSSpellCheckEngineImp {
public:
    QSProxSpellCheckEngine();
    // Closes before the base stores the options.
    ~QSProxSpellCheckEngine() override;

    bool IsUserDictionaryAvailable() override;
    QSUserDictionary* GetUserDictionary() override;
    // Adds a word to the words passed for the rest of the run (until the next
    // Open), without a last sentence mark and enclosing apostrophes. False
    // only when the word could not be added.
    bool IgnoreWord(const std::string& word) override;
    // The spelling language's dictionaries, then the thesaurus language's thesaurus.
    void Open() override;
    void Close() override;
    bool IsSpellingAvailable() override;
    bool IsThesaurusAvailable() override;
    std::vector<std::string> GetSuggestions(const std::string& word) override;
    // 0 misspelled, 1 repeated word, 2 capitalisation, 3 no problem. Only a
    // word the context calls a sentence start may need a capital; a repeat
    // of the last word of a sentence that ended with "!" or "?" passes; words
    // with digits pass; a word over 100 characters is not checked and the
    // word after it repeats nothing.
    int CheckWord(const std::string& word, const QSSpellWordContext& context) override;
    // The installed languages that have a thesaurus.
    std::set<std::string> ListLanguages() override;
    std::vector<QSThesaurusMeaning> LookUpThesaurus(const std::string& word) override;
    std::set<std::string> ListRelatedEntries(const std::string& word) override;

    // Words ignored grow the list by this many places when it is full.
    static constexpr std::size_t kIgnoreListStep = 8192;

private:
    struct Spelling;

    void OpenDatabases();
    void CloseSpelling();
    void OpenThesaurus();
    void CloseThesaurus();
    bool Verify(const std::string& lexiconWord) const;
    bool GrowIgnoreList();

    QSInstalledLanguageSource mLanguageSource;
    QSLinguisticCharsetConverter mConverter;
    std::unique_ptr<Spelling> mSpelling;
    std::size_t mIgnoreCapacity = kIgnoreListStep;
    std::unique_ptr<linguistic::Thesaurus> mThesaurus;
    std::int32_t mThesaurusCode = -1;
    std::unique_ptr<QSProxUserDictionary> mUserDictionary;
};
