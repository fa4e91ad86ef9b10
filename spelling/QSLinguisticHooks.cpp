// The installed languages and the word conversion, for the core.
#include "QSLinguisticHooks.h"

#include "DictionaryText.h"
#include "QSDirectoryFactory.h"
#include "QSException.h"

// Joins the core's language list and word conversion to the linguistic layer and keeps no state
// between calls: the list comes from a catalog built for that call, and a conversion hands the
// language number on as a Charset.
linguistic::LanguageCatalog InstalledLanguageCatalog()
{
    // Stays empty when there is no factory, the folder does not exist or finding it throws a
    // QSException; the catalog is built in each case.
    std::string spellingFolder;
    if (QSDirectoryFactory* folders = QSDirectoryFactory::GetInstance()) {
        try {
            const QSDirectorySpec spec = folders->GetSpellingFolderSpec();
            if (spec.Exists())
                spellingFolder = spec.GetPath();
        } catch (const QSException&) {
            // No program spelling folder: the system's dictionaries still serve.
        }
    }
    return linguistic::LanguageCatalog::Installed(spellingFolder);
}

std::vector<std::string> QSInstalledLanguageSource::ListLanguages() const
{
    return InstalledLanguageCatalog().SpellingLanguages();
}

std::string QSLinguisticCharsetConverter::ToLexicon(const std::string& text, std::int32_t language) const
{
    return linguistic::ToDictionaryText(text, static_cast<linguistic::Charset>(language));
}

std::string QSLinguisticCharsetConverter::FromLexicon(const std::string& text, std::int32_t language) const
{
    return linguistic::FromDictionaryText(text, static_cast<linguistic::Charset>(language));
}
