// The spelling languages installed: the sub-folders of the spelling folder.
#pragma once

#include <string>
#include <vector>

// Where the installed languages are not plain sub-folders of the spelling
// folder (the desktop's shared dictionaries, found by the linguistic layer),
// the spelling layer installs a source that lists them.
class QSSpellingLanguageSource {
public:
    // Uninstalls itself when it is the installed source.
    virtual ~QSSpellingLanguageSource();
    // The installed spelling languages, in name order.
    virtual std::vector<std::string> ListLanguages() const = 0;

    // The installed source, or null. The caller keeps ownership.
    static QSSpellingLanguageSource* GetInstalled();
    static void Install(QSSpellingLanguageSource* source);
};

// The installed source's languages; without one, the names of the
// sub-folders of the spelling folder in listing order (plain files left out),
// empty when the folder does not exist.
std::vector<std::string> ListLanguageFolders();
// The same list under the name the spelling engine's adapter uses: the
// language folders, which hold the dictionary files.
inline std::vector<std::string> ListDictionaryFiles() { return ListLanguageFolders(); }
