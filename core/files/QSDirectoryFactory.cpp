// The well-known folders of the installation and of the user, made by the platform layer.
#include "QSDirectoryFactory.h"

#include "QSException.h"
#include "QSFileTypeTable.h"

namespace {

QSDirectory ProductFolderIn(const QSDirectorySpec& appData)
{
    return QSDirectory(appData).CreateSubDirectory("Tavrin").CreateSubDirectory("Tavrin AV 2");
}

} // namespace

QSDirectoryFactory::~QSDirectoryFactory() = default;

QSDirectoryFactory& QSDirectoryFactory::Get()
{
    QSDirectoryFactory* factory = GetInstance();
    if (!factory)
        throw QSException("No folders", 0);
    return *factory;
}

QSDirectory QSDirectoryFactory::GetUserProductFolder() { return ProductFolderIn(GetUserAppDataFolder()); }

QSDirectory QSDirectoryFactory::GetCommonProductFolder()
{
    return ProductFolderIn(GetCommonAppDataFolder());
}

QSDirectory QSDirectoryFactory::GetSpellingLanguageFolder(const std::string& language)
{
    const QSDirectorySpec spelling = GetSpellingFolder();
    if (!spelling.Exists())
        return QSDirectory();
    const QSDirectory folder(spelling);
    // A missing language is answered with an empty folder so the caller can
    // report it; quietly checking words against another language would look
    // like a working spell check that flags the wrong words.
    QSDirectory found;
    try {
        found = folder.GetSubDirectory(language);
    } catch (const QSPathNotFoundException&) {
        return QSDirectory();
    }
    return found.GetSpec().Exists() ? found : QSDirectory();
}

QSDirectory QSDirectoryFactory::GetDictionaryUserFolder(const std::string& dictionaryFileName)
{
    const std::string suffix = "." + GetExtensionForFileKind(kFileKindMainLexicon);
    std::string name = dictionaryFileName;
    const std::size_t at = name.rfind(suffix);
    if (at != std::string::npos)
        name.erase(at);
    return GetUserProductFolder().CreateSubDirectory(name);
}
