// Listing the language folders of the spelling folder.
#include "QSSpellingFolders.h"

#include "QSDirectory.h"
#include "QSDirectoryFactory.h"
#include "QSException.h"

namespace {

// Supplies the names of the spelling languages, either from an installed source or from the
// subfolders of the spelling folder. The pointer is shared by the program and not owned; a source
// clears it when destroyed.
QSSpellingLanguageSource* gLanguageSource = nullptr;

} // namespace

QSSpellingLanguageSource::~QSSpellingLanguageSource()
{
    // A source that has been replaced must not remove its successor.
    if (gLanguageSource == this)
        gLanguageSource = nullptr;
}

QSSpellingLanguageSource* QSSpellingLanguageSource::GetInstalled() { return gLanguageSource; }

void QSSpellingLanguageSource::Install(QSSpellingLanguageSource* source) { gLanguageSource = source; }

std::vector<std::string> ListLanguageFolders()
{
    // An installed source decides alone: even its empty list is returned without a look at the
    // folder.
    if (gLanguageSource)
        return gLanguageSource->ListLanguages();
    std::vector<std::string> names;
    QSDirectoryFactory* factory = QSDirectoryFactory::GetInstance();
    // An empty list here makes SetSpellingLanguage refuse each name.
    if (!factory)
        return names;
    const QSDirectorySpec spelling = factory->GetSpellingFolderSpec();
    if (!spelling.Exists())
        return names;
    try {
        const QSDirectory folder(spelling);
        for (auto it = folder.GetIterator(false), end = folder.GetEndIterator(); it.IsNotEqual(end); it.Advance()) {
            // Plain files beside the language folders are passed over.
            if (!it.GetCurrent()->IsFile())
                names.push_back(it.GetCurrent()->GetName());
        }
    } catch (const QSException&) {
        // A folder that vanished while it was listed has no languages.
        names.clear();
    }
    // The names keep the order of the folder's iterator; they are not sorted here.
    return names;
}
