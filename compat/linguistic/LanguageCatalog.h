// The installed languages: which Hunspell and MyThes files serve a language name such as "English (United States)".
#pragma once

#include <string>
#include <vector>

namespace linguistic {

// The files of one language; paths are Windows-1252, empty when absent.
struct LanguageFiles {
    std::string name;
    std::string affixFile;
    std::string wordsFile;
    std::vector<std::string> extraWordsFiles;
    std::string thesaurusIndex;
    std::string thesaurusData;

    bool HasSpelling() const { return !affixFile.empty() && !wordsFile.empty(); }
    bool HasThesaurus() const { return !thesaurusIndex.empty() && !thesaurusData.empty(); }
};

// Two layouts are read:
// - language folders: a folder holding one sub-folder per language, named
//   after it, with "<x>.aff" and "<x>.dic" (the first such pair is the main
//   dictionary; any other ".dic" adds words) and a thesaurus "<y>.idx" with
//   "<y>.dat" (the last such pair in name order);
// - the system's shared folders, where the files are named by locale code:
//   "en_US.aff"/"en_US.dic" in the Hunspell folders and "th_en_US_v2.idx"/
//   ".dat" in the MyThes folders; the name comes from the code.
// A name found twice keeps what was found first.
class LanguageCatalog {
public:
    // TAVRIN_AV_SPELLING, when set, names the only language-folder root (tests
    // use it). Otherwise the given language-folder root (the program's own
    // spelling folder; ignored when empty or missing), then the system folders
    // /usr/share/hunspell and /usr/share/mythes.
    static LanguageCatalog Installed(const std::string& languageFolderRoot);

    void AddLanguageFolders(const std::string& root);
    void AddSystemFolders(const std::string& hunspellFolder, const std::string& mythesFolder);

    // Language names in name order.
    std::vector<std::string> SpellingLanguages() const;
    std::vector<std::string> ThesaurusLanguages() const;
    // Null when the name is not installed.
    const LanguageFiles* Find(const std::string& name) const;

private:
    LanguageFiles& Entry(const std::string& name);

    std::vector<LanguageFiles> mLanguages;
};

// The language name of a locale code: "en_US" gives "English (United
// States)"; a code without a country gives the language alone; empty when the
// code names no language.
std::string LanguageNameOfCode(const std::string& code);

} // namespace linguistic
