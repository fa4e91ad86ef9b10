// Well-known folders from the program's location and the user's XDG folders.
#include "QWDirectoryFactory.h"

#include "KnownFolders.h"
#include "QSException.h"
#include "QWDirectory.h"
#include "QWDirectorySpec.h"

#include <cstdlib>
#include <string>

// Computes the well-known folders by adding fixed names to a few base paths. Program folders start
// from kernel::ProgramFolder(), user and shared ones from their own kernel calls. The specs are
// made without creating the folders, and only GetSpellingFolder checks that its folder is there.
QWDirectoryFactory::~QWDirectoryFactory() = default;

QSDirectorySpec QWDirectoryFactory::GetApplicationFolder()
{
    return MakeDirectorySpec(kernel::ProgramFolder());
}

QSDirectorySpec QWDirectoryFactory::GetDataFolder()
{
    // The parts are joined as text, so the program folder must already end in a separator.
    return MakeDirectorySpec(kernel::ProgramFolder() + kernel::WithTrailingSeparator("Data"));
}

QSDirectorySpec QWDirectoryFactory::GetTemplatesFolder()
{
    return MakeDirectorySpec(kernel::ProgramFolder() + kernel::WithTrailingSeparator(kTemplatesFolderName));
}

QSDirectorySpec QWDirectoryFactory::GetResourcesFolder()
{
    // GetDataFolder() is virtual, so a subclass that overrides it moves Resources as well.
    return MakeDirectorySpec(GetDataFolder().GetPath() + kernel::WithTrailingSeparator(kResourcesFolderName));
}

QSDirectorySpec QWDirectoryFactory::GetTempFolder()
{
    return MakeDirectorySpec(kernel::TempFolder());
}

QSDirectorySpec QWDirectoryFactory::GetTestDataFolder()
{
    // A variable set to nothing counts as unset; otherwise the spec would hold an empty path.
    if (const char* folder = std::getenv("TAVRIN_AV_TEST_DATA"); folder && *folder)
        return MakeDirectorySpec(folder);
    return MakeDirectorySpec(kernel::ProgramFolder() + "Test/Unit/Data/");
}

QSDirectorySpec QWDirectoryFactory::GetUserAppDataFolder()
{
    return MakeDirectorySpec(kernel::UserAppDataFolder());
}

QSDirectorySpec QWDirectoryFactory::GetDocumentsFolder()
{
    return MakeDirectorySpec(kernel::DocumentsFolder());
}

QSDirectorySpec QWDirectoryFactory::GetCommonAppDataFolder()
{
    return MakeDirectorySpec(kernel::CommonAppDataFolder());
}

// Through the Data folder of the factory in use, so a subclass that moves
// the Data folder moves Help and Misc with it.
QSDirectorySpec QWDirectoryFactory::GetHelpFolder()
{
    return MakeDirectorySpec(QSDirectoryFactory::GetDataDirectory().GetPath() + "Help/");
}

QSDirectorySpec QWDirectoryFactory::GetMiscFolder()
{
    return MakeDirectorySpec(QSDirectoryFactory::GetDataDirectory().GetPath() +
                             kernel::WithTrailingSeparator(kMiscFolderName));
}

QSDirectorySpec QWDirectoryFactory::GetTutorialFolder()
{
    return MakeDirectorySpec(kernel::ProgramFolder() + kernel::WithTrailingSeparator(kTutorialFolderName));
}

QSDirectorySpec QWDirectoryFactory::GetSpellingFolder()
{
    try {
        // GetSubDirectory throws at the first missing level, which ends the chain and leads to the
        // empty spec below. The base folder is not checked itself, but when it is missing the
        // first step fails.
        const QSDirectory folder = MakeDirectory(GetCommonAppDataFolder().GetPath())
                                       .GetSubDirectory(kCompanyFolderName)
                                       .GetSubDirectory(kSpellingFolderName)
                                       .GetSubDirectory(std::to_string(kSpellingDataVersion));
        return MakeDirectorySpec(folder.GetPath());
    } catch (const QSException&) {
        return QSDirectorySpec();
    }
}

QSDirectory GetCurrentFolder()
{
    return MakeDirectory(kernel::CurrentFolder());
}

std::string GetProgramFolderPath()
{
    std::string path = kernel::ProgramFolder();
    // Drops the trailing separator, "/opt/app/" becoming "/opt/app", while the root "/" is kept
    // whole.
    if (path.size() > 1)
        path.pop_back();
    return path;
}
