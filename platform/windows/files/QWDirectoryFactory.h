// The well-known folders of the installation and of the user on this platform.
#pragma once

#include "QSDirectoryFactory.h"

#include <string>

// Folder names shared by the program.
inline constexpr char kResourcesFolderName[] = "Resources";
inline constexpr char kTutorialFolderName[] = "Tutorial";
inline constexpr char kMiscFolderName[] = "Misc";
inline constexpr char kTemplatesFolderName[] = "Templates";
inline constexpr char kSpellingFolderName[] = "Spelling and Thesaurus";
inline constexpr char kCompanyFolderName[] = "Tavrin";
inline constexpr int kSpellingDataVersion = 1;

// Program data (Data with its Resources, Help and Misc, Templates, Tutorial)
// lies beside the executable, so the build tree runs as installed; user data
// comes from the XDG locations. Every place can be moved by an environment
// variable (see KnownFolders.h); the test-data folder by TAVRIN_AV_TEST_DATA.
// Folders are computed anew on every call.
class QWDirectoryFactory : public QSDirectoryFactory {
public:
    QWDirectoryFactory() = default;
    ~QWDirectoryFactory() override;

    QSDirectorySpec GetApplicationFolder() override;
    QSDirectorySpec GetDataFolder() override;
    QSDirectorySpec GetTemplatesFolder() override;
    QSDirectorySpec GetResourcesFolder() override;
    QSDirectorySpec GetTempFolder() override;
    QSDirectorySpec GetTestDataFolder() override;
    QSDirectorySpec GetUserAppDataFolder() override;
    QSDirectorySpec GetDocumentsFolder() override;
    QSDirectorySpec GetCommonAppDataFolder() override;
    QSDirectorySpec GetHelpFolder() override;
    // "Tavrin/Spelling and Thesaurus/1/" in the all-users data folder; an
    // empty spec when any of the three folders is missing.
    QSDirectorySpec GetSpellingFolder() override;
    QSDirectorySpec GetTutorialFolder() override;
    QSDirectorySpec GetMiscFolder() override;
};

// The process's current folder.
QSDirectory GetCurrentFolder();
// The program folder, without its trailing separator.
std::string GetProgramFolderPath();
