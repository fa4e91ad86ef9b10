// Finding the installed dictionaries and thesauri by language name.
#include "LanguageCatalog.h"

#include "Cp1252.h"
#include "FolderListing.h"
#include "KnownFolders.h"
#include "NativePath.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>

namespace linguistic {
namespace {

// Builds the list of installed languages by scanning folders and pairing Hunspell and MyThes files
// that share a stem. Installed picks the roots: the environment variable's alone, or the given
// root followed by the system folders. Both scans store what they find through Entry, which keeps
// one record per name in a single vector, so the order of the scans decides which files win. The
// two name queries leave out records without a full pair, while Find returns a record as it
// stands.
constexpr char kSpellingVariable[] = "TAVRIN_AV_SPELLING";
constexpr char kSystemHunspellFolder[] = "/usr/share/hunspell/";
constexpr char kSystemMythesFolder[] = "/usr/share/mythes/";

struct FolderFiles {
    std::vector<std::string> names;  // plain files, in name order
    // The binary search needs the names sorted, so a name must not be appended out of order.
    bool Has(const std::string& name) const { return std::binary_search(names.begin(), names.end(), name); }
};

FolderFiles ListFiles(const std::string& folder)
{
    FolderFiles files;
    std::vector<kernel::FolderEntry> entries;
    // A folder that cannot be listed counts as an empty one, so callers need no error path.
    if (kernel::ListFolder(folder, entries).Failed())
        return files;
    for (const kernel::FolderEntry& entry : entries)
        if (!entry.isFolder)
            files.names.push_back(entry.name);
    return files;
}

// The name must be longer than the suffix, so a file called just ".dic" is refused and a cut stem
// is never empty. On false the name is unchanged.
bool CutSuffix(std::string& name, const std::string& suffix)
{
    if (name.size() <= suffix.size() || !name.ends_with(suffix))
        return false;
    name.resize(name.size() - suffix.size());
    return true;
}

// "th_en_US_v2" and "th_en_US" give "en_US".
std::string ThesaurusCode(std::string stem)
{
    // An empty code makes LanguageNameOfCode return an empty name, which AddSystemFolders skips.
    if (!stem.starts_with("th_"))
        return std::string();
    stem.erase(0, 3);
    CutSuffix(stem, "_v2");
    return stem;
}

void ReadLanguageFolder(const std::string& folder, LanguageFiles& language)
{
    const FolderFiles files = ListFiles(folder);
    for (std::string stem : files.names) {
        if (!CutSuffix(stem, ".dic"))
            continue;
        // With a.dic, b.aff, b.dic and c.dic, a has no affix file and becomes an extra, b becomes
        // the main pair, and c is an extra because wordsFile is already set.
        if (language.wordsFile.empty() && files.Has(stem + ".aff")) {
            language.affixFile = folder + stem + ".aff";
            language.wordsFile = folder + stem + ".dic";
        } else {
            language.extraWordsFiles.push_back(folder + stem + ".dic");
        }
    }
    // Extra word files seen before the main pair was chosen.
    std::erase(language.extraWordsFiles, language.wordsFile);
    // Each complete pair overwrites the one before, so of th_en and th_en_v2 the second stays.
    for (std::string stem : files.names) {
        if (CutSuffix(stem, ".idx") && files.Has(stem + ".dat")) {
            language.thesaurusIndex = folder + stem + ".idx";
            language.thesaurusData = folder + stem + ".dat";
        }
    }
}

} // namespace

std::string LanguageNameOfCode(const std::string& code)
{
    const QLocale locale(QString::fromStdString(code));
    // QLocale falls back to the C locale for a code it does not know, so that answer counts as no
    // language.
    if (code.empty() || locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return std::string();
    QString name = QLocale::languageToString(locale.language());
    // QLocale fills in a default country; name one only when the code does.
    if (code.find_first_of("_-") != std::string::npos && locale.territory() != QLocale::AnyTerritory)
        name += " (" + QLocale::territoryToString(locale.territory()) + ")";
    return cp1252::FromQString(name);
}

LanguageCatalog LanguageCatalog::Installed(const std::string& languageFolderRoot)
{
    LanguageCatalog catalog;
    if (const char* folder = std::getenv(kSpellingVariable); folder && *folder) {
        catalog.AddLanguageFolders(kernel::WithTrailingSeparator(folder));
        // Returning here keeps the system folders out, so the result depends on this root alone.
        return catalog;
    }
    if (!languageFolderRoot.empty())
        catalog.AddLanguageFolders(kernel::WithTrailingSeparator(languageFolderRoot));
    catalog.AddSystemFolders(kSystemHunspellFolder, kSystemMythesFolder);
    return catalog;
}

// The reference points into mLanguages, and adding another name may move the vector's storage, so
// callers finish with it before they call Entry again.
LanguageFiles& LanguageCatalog::Entry(const std::string& name)
{
    for (LanguageFiles& language : mLanguages)
        if (language.name == name)
            return language;
    mLanguages.push_back(LanguageFiles{name, {}, {}, {}, {}, {}});
    return mLanguages.back();
}

void LanguageCatalog::AddLanguageFolders(const std::string& root)
{
    std::vector<kernel::FolderEntry> entries;
    if (kernel::ListFolder(root, entries).Failed())
        return;
    for (const kernel::FolderEntry& entry : entries) {
        if (!entry.isFolder)
            continue;
        // The folder's name is the language's, as the writer reads it: text, while its files keep their path.
        const std::string name = cp1252::FromUtf8(entry.name);
        LanguageFiles found{name, {}, {}, {}, {}, {}};
        ReadLanguageFolder(root + entry.name + kernel::kPathSeparator, found);
        LanguageFiles& language = Entry(name);
        // The find is taken whole or not at all: a name that already has a spelling or thesaurus
        // pair keeps its record, and the two are not mixed.
        if (!language.HasSpelling() && !language.HasThesaurus())
            language = found;
    }
}

void LanguageCatalog::AddSystemFolders(const std::string& hunspellFolder, const std::string& mythesFolder)
{
    const FolderFiles words = ListFiles(hunspellFolder);
    for (std::string stem : words.names) {
        if (!CutSuffix(stem, ".dic") || !words.Has(stem + ".aff"))
            continue;
        const std::string name = LanguageNameOfCode(stem);
        if (name.empty())
            continue;
        LanguageFiles& language = Entry(name);
        // Spelling and thesaurus are filled separately here, so a language folder that brought
        // only a thesaurus can still take its spelling files from the system.
        if (!language.HasSpelling()) {
            language.affixFile = hunspellFolder + stem + ".aff";
            language.wordsFile = hunspellFolder + stem + ".dic";
        }
    }
    const FolderFiles thesauri = ListFiles(mythesFolder);
    for (std::string stem : thesauri.names) {
        if (!CutSuffix(stem, ".idx") || !thesauri.Has(stem + ".dat"))
            continue;
        // Only the copy passed to ThesaurusCode loses its prefix and version; the paths below need
        // the full stem.
        const std::string name = LanguageNameOfCode(ThesaurusCode(stem));
        if (name.empty())
            continue;
        LanguageFiles& language = Entry(name);
        if (!language.HasThesaurus()) {
            language.thesaurusIndex = mythesFolder + stem + ".idx";
            language.thesaurusData = mythesFolder + stem + ".dat";
        }
    }
}

std::vector<std::string> LanguageCatalog::SpellingLanguages() const
{
    std::vector<std::string> names;
    // Entry also makes records for folders without a usable pair, and those are left out here.
    for (const LanguageFiles& language : mLanguages)
        if (language.HasSpelling())
            names.push_back(language.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LanguageCatalog::ThesaurusLanguages() const
{
    std::vector<std::string> names;
    for (const LanguageFiles& language : mLanguages)
        if (language.HasThesaurus())
            names.push_back(language.name);
    std::sort(names.begin(), names.end());
    return names;
}

// The pointer looks into mLanguages, so it lasts only until the catalog gains a language or is
// destroyed. The record may lack either pair.
const LanguageFiles* LanguageCatalog::Find(const std::string& name) const
{
    for (const LanguageFiles& language : mLanguages)
        if (language.name == name)
            return &language;
    return nullptr;
}

} // namespace linguistic
