// The well-known folders of the installation and of the user, made by the platform layer.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSDirectory.h"
#include "QSDirectorySpec.h"

#include <string>

// Each folder operation returns a new specification; the folder may not exist.
class QSDirectoryFactory : public QSAbstractSingleton<QSDirectoryFactory> {
public:
    ~QSDirectoryFactory() override;

    // The instance; throws QSException when the platform layer has not made one.
    static QSDirectoryFactory& Get();

    virtual QSDirectorySpec GetApplicationFolder() = 0;
    virtual QSDirectorySpec GetDataFolder() = 0;
    virtual QSDirectorySpec GetTemplatesFolder() = 0;
    virtual QSDirectorySpec GetResourcesFolder() = 0;
    virtual QSDirectorySpec GetTempFolder() = 0;
    virtual QSDirectorySpec GetTestDataFolder() = 0;
    virtual QSDirectorySpec GetUserAppDataFolder() = 0;
    virtual QSDirectorySpec GetDocumentsFolder() = 0;
    virtual QSDirectorySpec GetCommonAppDataFolder() = 0;
    virtual QSDirectorySpec GetHelpFolder() = 0;
    virtual QSDirectorySpec GetSpellingFolder() = 0;
    virtual QSDirectorySpec GetTutorialFolder() = 0;
    virtual QSDirectorySpec GetMiscFolder() = 0;

    QSDirectorySpec GetDataFolderSpec() { return GetDataFolder(); }
    QSDirectorySpec GetTemplatesFolderSpec() { return GetTemplatesFolder(); }
    QSDirectorySpec GetTempFolderSpec() { return GetTempFolder(); }
    QSDirectorySpec GetUserAppDataFolderSpec() { return GetUserAppDataFolder(); }
    QSDirectorySpec GetCommonAppDataFolderSpec() { return GetCommonAppDataFolder(); }
    QSDirectorySpec GetHelpFolderSpec() { return GetHelpFolder(); }
    QSDirectorySpec GetSpellingFolderSpec() { return GetSpellingFolder(); }
    QSDirectory GetDataDirectory() { return QSDirectory(GetDataFolder()); }
    QSDirectory GetTempDirectory() { return QSDirectory(GetTempFolder()); }
    QSDirectory GetCommonAppDataDirectory() { return QSDirectory(GetCommonAppDataFolder()); }
    QSDirectory GetSpellingDirectory() { return QSDirectory(GetSpellingFolder()); }
    // "Tavrin AV 2" inside "Tavrin" inside the user's (or the common)
    // application-data folder, each created when missing.
    QSDirectory GetUserProductFolder();
    QSDirectory GetCommonProductFolder();

    // The folder of a spelling language; empty when it is not installed.
    QSDirectory GetSpellingLanguageFolder(const std::string& language);
    // The folder named after the dictionary file, without the dictionary
    // extension, inside the user product folder; created when missing.
    QSDirectory GetDictionaryUserFolder(const std::string& dictionaryFileName);

protected:
    QSDirectoryFactory() = default;
};
