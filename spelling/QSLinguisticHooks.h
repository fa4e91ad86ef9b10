// What the core asks of the linguistic layer: the installed languages and the character-set conversion of words.
#pragma once

#include "LanguageCatalog.h"
#include "QSLexiconText.h"
#include "QSSpellingFolders.h"

#include <cstdint>
#include <string>
#include <vector>

// The installed languages: the language folders of the program's spelling
// folder and the system's shared Hunspell and MyThes dictionaries (or only
// the folder TAVRIN_AV_SPELLING names). Read anew on every call, so a
// dictionary installed while the program runs is found.
linguistic::LanguageCatalog InstalledLanguageCatalog();

// Lists the spelling languages of InstalledLanguageCatalog for the core.
class QSInstalledLanguageSource : public QSSpellingLanguageSource {
public:
    std::vector<std::string> ListLanguages() const override;
};

// Converts words to and from a lexicon's character set; the language code is
// the character set's number.
class QSLinguisticCharsetConverter : public QSLexiconCharsetConverter {
public:
    std::string ToLexicon(const std::string& text, std::int32_t language) const override;
    std::string FromLexicon(const std::string& text, std::int32_t language) const override;
};
