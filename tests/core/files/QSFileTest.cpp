// Tests of the file, folder and spec handles and of the well-known folders, on an in-memory file system.
#include "MemoryFileSystem.h"
#include "QSDirectoryFactory.h"
#include "QSFileSpec.h"
#include "QSFileTypeTable.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Checks file and folder handles, path specs and the folders built from base locations, all
// against an in-memory disk so that no real file is touched. A directory factory with fixed
// answers maps each base folder to a path on that disk, and its inherited methods build the
// product, dictionary and spelling folders from these. The fixture owns the disk, the factory and
// the file helper share it, and a test prepares a case by adding entries to its file map or folder
// set.
class TestFolders : public QSDirectoryFactory {
public:
    explicit TestFolders(memfs::Disk& disk) : mDisk(disk) {}
    QSDirectorySpec GetApplicationFolder() override { return Folder("/app/"); }
    QSDirectorySpec GetDataFolder() override { return Folder("/app/Data/"); }
    QSDirectorySpec GetTemplatesFolder() override { return Folder("/app/Data/Templates/"); }
    QSDirectorySpec GetResourcesFolder() override { return Folder("/app/Data/Resources/"); }
    QSDirectorySpec GetTempFolder() override { return Folder("/tmp/"); }
    QSDirectorySpec GetTestDataFolder() override { return Folder("/test/"); }
    QSDirectorySpec GetUserAppDataFolder() override { return Folder("/home/"); }
    QSDirectorySpec GetDocumentsFolder() override { return Folder("/docs/"); }
    QSDirectorySpec GetCommonAppDataFolder() override { return Folder("/common/"); }
    QSDirectorySpec GetHelpFolder() override { return Folder("/app/Help/"); }
    QSDirectorySpec GetSpellingFolder() override { return Folder("/common/Spelling/"); }
    QSDirectorySpec GetTutorialFolder() override { return Folder("/app/Tutorial/"); }
    QSDirectorySpec GetMiscFolder() override { return Folder("/app/misc/"); }

private:
    QSDirectorySpec Folder(const std::string& path) { return memfs::Spec(mDisk, path); }
    memfs::Disk& mDisk;
};

class QSFileTest : public ::testing::Test {
protected:
    QSFile File(const std::string& folder, const std::string& name)
    {
        return QSFile(QSDirectory(memfs::Spec(fs.disk, folder)), name);
    }

    // Declared before the factory, since members are initialised in declaration order and the
    // factory keeps a reference to this disk.
    memfs::FileSystem fs;
    TestFolders folders{fs.disk};
};

} // namespace

TEST_F(QSFileTest, KindComesFromTheLowerCasedExtension)
{
    const std::string documentExtension = GetExtensionForFileKind(kFileKindAVDocument);
    std::string upper = documentExtension;
    // The cast to unsigned char is needed: std::toupper is undefined for a negative value other
    // than EOF, which a plain char may hold.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(File("/", "Script." + upper).GetKind(), kFileKindAVDocument);
    EXPECT_EQ(File("/", "README").GetKind(), kFileKindUnknown);
    EXPECT_EQ(QSDirectory(memfs::Spec(fs.disk, "/")).GetKind(), kFileKindFolder);
}

TEST_F(QSFileTest, SamenessIgnoresCaseAndNeverMatchesAFolder)
{
    EXPECT_TRUE(File("/a/", "Script.txt").IsSame(File("/a/", "SCRIPT.TXT")));
    EXPECT_FALSE(File("/a/", "Script.txt").IsSame(File("/b/", "Script.txt")));
    // The file's name equals the folder's own last name here, which still gives no match.
    EXPECT_FALSE(File("/a/", "a").IsSame(QSDirectory(memfs::Spec(fs.disk, "/a/"))));
}

TEST_F(QSFileTest, EmptySpecsAnswerNothing)
{
    const QSFileSpec empty;
    EXPECT_EQ(empty.GetFullPath(), "");
    EXPECT_FALSE(empty.Exists());
    EXPECT_TRUE(empty.GetDirectorySpec().IsEmpty());
    EXPECT_FALSE(QSDirectorySpec().Exists());
    // Two empty specs do not count as the same place, so this comparison cannot serve as a test
    // for emptiness.
    EXPECT_FALSE(QSDirectorySpec().IsSameAs(QSDirectorySpec()));

    // An entry with empty contents is enough for the file to exist; existence does not depend on
    // size.
    fs.disk.files["/a/x.txt"] = "";
    const QSFileSpec spec(memfs::Spec(fs.disk, "/a/"), "x.txt");
    EXPECT_EQ(spec.GetFullPath(), "/a/x.txt");
    EXPECT_TRUE(spec.Exists());
    EXPECT_EQ(QSFile(spec).GetPath(), "/a/x.txt");
}

TEST_F(QSFileTest, ProductAndDictionaryFoldersAreMadeWhenMissing)
{
    // Only the base /home/ comes from the factory above; the getter appends two levels and creates
    // the parent level too, as the check on the folder set shows.
    EXPECT_EQ(folders.GetUserProductFolder().GetPath(), "/home/Tavrin/Tavrin AV 2/");
    EXPECT_TRUE(fs.disk.folders.count("/home/Tavrin/"));
    EXPECT_EQ(folders.GetCommonProductFolder().GetPath(), "/common/Tavrin/Tavrin AV 2/");
    // The dictionary's extension is dropped to name its folder, English.qsict giving English,
    // while a name without one, such as Medical, is used whole.
    EXPECT_EQ(folders.GetDictionaryUserFolder("English.qsict").GetPath(), "/home/Tavrin/Tavrin AV 2/English/");
    EXPECT_EQ(folders.GetDictionaryUserFolder("Medical").GetPath(), "/home/Tavrin/Tavrin AV 2/Medical/");
}

TEST_F(QSFileTest, SpellingLanguageIsFoundOnlyWhenInstalled)
{
    EXPECT_TRUE(folders.GetSpellingLanguageFolder("English").IsEmpty());
    // The spelling folder now exists but holds no language, a separate case from the missing
    // folder above.
    fs.disk.folders.insert("/common/Spelling/");
    EXPECT_TRUE(folders.GetSpellingLanguageFolder("English").IsEmpty());
    fs.disk.folders.insert("/common/Spelling/Deutsch/");
    fs.disk.folders.insert("/common/Spelling/Francais/");
    EXPECT_EQ(folders.GetSpellingLanguageFolder("Francais").GetName(), "Francais");
    EXPECT_TRUE(folders.GetSpellingLanguageFolder("English").IsEmpty());
}
