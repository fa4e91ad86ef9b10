// Tests of the well-known folders, folder operations and folder listing.
#include "PlatformTestEnvironment.h"
#include "FileBytes.h"
#include "QSDirectory.h"
#include "QSDirectoryFactory.h"
#include "QSDirectoryImp.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileSpec.h"
#include "QSSpellingFolders.h"
#include "QWDirectory.h"
#include "QWDirectoryFactory.h"
#include "QWDirectorySpec.h"
#include "QWFileSystemFactory.h"
#include "QWPlatformServices.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FolderTest : public ::testing::Test {
protected:
    // Removes the tree but does not make it again. Tests either create it or let WriteTestFile do
    // so, and one relies on it being absent at first.
    void SetUp() override
    {
        ResetTestFolders();
        QDir(QString::fromStdString(Root())).removeRecursively();
    }

    QSDirectoryFactory& Folders() { return QSDirectoryFactory::Get(); }
    std::string Root() const { return TestFolders().root + "tree/"; }

    // Each entry of a walk as its path below the root, folders with a trailing '/'.
    std::vector<std::string> Walk(const std::string& folder, bool recursive) const
    {
        std::vector<std::string> seen;
        const QSDirectory directory = MakeDirectory(folder);
        // Both iterators must come from the same directory object, because iterators of different
        // objects are never equal and the loop would not end.
        for (auto it = directory.GetIterator(recursive), end = directory.GetEndIterator(); it.IsNotEqual(end);
             it.Advance()) {
            std::string path = it.GetCurrent()->GetPath();
            // Cuts off the start folder, which must therefore end with '/': with the root as
            // start, its "sub/one.txt" is seen as just that.
            seen.push_back(path.substr(folder.size()));
        }
        return seen;
    }

    QWPlatformServices mServices;
};

} // namespace

TEST_F(FolderTest, ProgramFoldersLieBesideTheProgram)
{
    const std::string program = TestFolders().programDir;
    struct Row { const char* name; QSDirectorySpec spec; std::string want; };
    // The first rows hang off the program folder, the later ones off the test's own temp, home and
    // common data folders. Each wanted path ends with a separator, as the specs give it.
    const Row rows[] = {
        {"application", Folders().GetApplicationFolder(), program},
        {"data", Folders().GetDataFolder(), program + "Data/"},
        {"resources", Folders().GetResourcesFolder(), program + "Data/Resources/"},
        {"help", Folders().GetHelpFolder(), program + "Data/Help/"},
        {"misc", Folders().GetMiscFolder(), program + "Data/Misc/"},
        {"templates", Folders().GetTemplatesFolder(), program + "Templates/"},
        {"tutorial", Folders().GetTutorialFolder(), program + "Tutorial/"},
        {"temp", Folders().GetTempFolder(), TestFolders().root + "temp/"},
        {"user data", Folders().GetUserAppDataFolder(), TestFolders().root + "home/.local/share/"},
        {"documents", Folders().GetDocumentsFolder(), TestFolders().root + "home/Documents/"},
        {"common data", Folders().GetCommonAppDataFolder(), TestFolders().commonData},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.spec.GetPath(), r.want);
    }
    // This function answers the path without the trailing separator, unlike the specs above.
    EXPECT_EQ(GetProgramFolderPath() + "/", program);
}

TEST_F(FolderTest, SpellingFolderNeedsAllThreeFolders)
{
    const std::string spelling = TestFolders().commonData + "Tavrin/Spelling and Thesaurus/";
    QDir().mkpath(QString::fromStdString(spelling));
    // The two outer folders alone are not enough. Until the folder "1" exists the answer is an
    // empty spec, and the language list is empty too instead of an error.
    EXPECT_TRUE(Folders().GetSpellingFolder().IsEmpty());
    EXPECT_TRUE(ListLanguageFolders().empty());

    QDir().mkpath(QString::fromStdString(spelling + "1/English (United States)"));
    QDir().mkpath(QString::fromStdString(spelling + "1/Deutsch"));
    // A plain file among the languages, which the list must leave out.
    WriteTestFile(spelling + "1/notes.txt", "x");
    EXPECT_EQ(Folders().GetSpellingFolder().GetPath(), spelling + "1/");
    // The list is sorted by name: "Deutsch" was made second but comes first.
    EXPECT_EQ(ListLanguageFolders(), (std::vector<std::string>{"Deutsch", "English (United States)"}));
}

TEST_F(FolderTest, UserProductFolderIsCreated)
{
    // Asking for the folder makes it on disk, with its parent, so callers can use it straight
    // away.
    const QSDirectory product = Folders().GetUserProductFolder();
    EXPECT_EQ(product.GetPath(), TestFolders().root + "home/.local/share/Tavrin/Tavrin AV 2/");
    EXPECT_TRUE(product.GetSpec().Exists());
    EXPECT_EQ(product.GetName(), "Tavrin AV 2");
}

TEST_F(FolderTest, SubFoldersAndFiles)
{
    // A directory object may name a folder that does not exist yet; making the object creates
    // nothing.
    const QSDirectory root = MakeDirectory(Root());
    EXPECT_FALSE(root.GetSpec().Exists());
    QDir().mkpath(QString::fromStdString(Root()));

    try {
        root.GetSubDirectory("missing");
        FAIL() << "no exception";
    } catch (const QSPathNotFoundException& e) {
        // The message gives the full path that was looked for, with its trailing separator.
        EXPECT_EQ(e.GetMessage(), "Directory " + Root() + "missing/ not found");
    }
    const QSDirectory made = root.CreateSubDirectory("made");
    EXPECT_TRUE(made.GetSpec().Exists());
    // Creating a folder that is already there is no error and answers that same folder.
    EXPECT_TRUE(root.CreateSubDirectory("made").IsSame(made));
    EXPECT_TRUE(root.GetSubDirectory("made").IsSame(made));

    WriteTestFile(Root() + "kept.txt", "content");
    const QSFile kept = root.CreateFile("kept.txt");
    // CreateFile on an existing file keeps its content; only a file that was not there starts out
    // empty.
    EXPECT_EQ(testsupport::ReadAll(kept.GetPath()), "content");
    EXPECT_EQ(root.CreateFile("new.txt").GetKind(), 17);
    EXPECT_EQ(testsupport::ReadAll(Root() + "new.txt"), "");
    // CreateFile makes the file but not the missing folders above it.
    EXPECT_THROW(MakeDirectory(Root() + "no/such/").CreateFile("x.txt"), QSFileException);

    EXPECT_TRUE(root.DeleteFile("kept.txt"));
    EXPECT_FALSE(QSFileSpec(root.GetSpec(), "kept.txt").Exists());
    // Deleting reports failure by its result and does not throw, both for a missing file and for a
    // folder, which is left in place.
    EXPECT_FALSE(root.DeleteFile("kept.txt")) << "no longer there";
    EXPECT_FALSE(root.DeleteFile("made")) << "a folder is not a file";
    EXPECT_TRUE(made.GetSpec().Exists());
}

TEST_F(FolderTest, Listing)
{
    // Written out of order on purpose of the check below, which expects the names sorted.
    for (const char* file : {"b.txt", "a.txt", "sub/one.txt", "sub/deeper/two.txt", "z/last.txt"})
        WriteTestFile(Root() + file, "x");
    QDir().mkpath(QString::fromStdString(Root() + "empty"));
    QDir().mkpath(QString::fromStdString(Root() + "sub/nothing"));
    // Kept to show that the walks leave the current folder of the process as it was, which
    // relative paths elsewhere in the program depend on.
    const QString before = QDir::currentPath();

    EXPECT_EQ(Walk(Root(), false), (std::vector<std::string>{"a.txt", "b.txt", "empty/", "sub/", "z/"}));
    // A folder comes directly before its own content, and the walk then goes on with the folder's
    // next neighbour: after "sub/deeper/two.txt" comes "sub/nothing/".
    EXPECT_EQ(Walk(Root(), true),
              (std::vector<std::string>{"a.txt", "b.txt", "empty/", "sub/", "sub/deeper/", "sub/deeper/two.txt",
                                        "sub/nothing/", "sub/one.txt", "z/", "z/last.txt"}));
    EXPECT_TRUE(Walk(Root() + "empty/", true).empty());
    EXPECT_EQ(QDir::currentPath(), before);
}

// A link to a folder is listed as a folder but not entered: a link to a folder above
// would otherwise make the walk go round until the system refuses, losing the listing.
TEST_F(FolderTest, RecursiveListingDoesNotEnterLinks)
{
    WriteTestFile(Root() + "sub/one.txt", "x");
    WriteTestFile(Root() + "z/last.txt", "x");
    // The link inside "sub" points up to the root, which makes a loop for a walk that follows it.
    ASSERT_TRUE(QFile::link(QString::fromStdString(Root()), QString::fromStdString(Root() + "sub/up")));
    ASSERT_TRUE(QFile::link(QString::fromStdString(Root() + "z"), QString::fromStdString(Root() + "to-z")));
    // Both links show up with a trailing '/', but nothing below them: "last.txt" is listed once,
    // under "z/".
    EXPECT_EQ(Walk(Root(), true),
              (std::vector<std::string>{"sub/", "sub/one.txt", "sub/up/", "to-z/", "z/", "z/last.txt"}));
    EXPECT_EQ(Walk(Root() + "to-z/", true), (std::vector<std::string>{"last.txt"})) << "a walk may start at a link";
}

TEST_F(FolderTest, ListingAMissingFolderThrows)
{
    // The error comes when the iterator is asked for, so a missing folder is not mistaken for an
    // empty one.
    EXPECT_THROW(MakeDirectory(Root() + "gone/").GetIterator(false), QSFileException);
}

// Iterators compare by the folder object they came from, then by their entry,
// or, at the end, by their depth.
TEST_F(FolderTest, IteratorsCompareByFolderObjectAndEntry)
{
    for (const char* file : {"a.txt", "b.txt"})
        WriteTestFile(Root() + file, "x");
    QDir().mkpath(QString::fromStdString(Root() + "empty"));
    const QSDirectory root = MakeDirectory(Root());
    // Has the same path as the first object but is a separate one, which is enough to make their
    // iterators differ.
    const QSDirectory sameFolder = MakeDirectory(Root());

    auto walk = root.GetIterator(false);
    auto other = root.GetIterator(false);
    EXPECT_FALSE(walk.IsNotEqual(other)) << "both on a.txt";
    EXPECT_TRUE(walk.IsNotEqual(root.GetEndIterator()));
    EXPECT_TRUE(walk.IsNotEqual(sameFolder.GetIterator(false))) << "another folder object";
    walk.Advance();
    EXPECT_TRUE(walk.IsNotEqual(other));
    // The entries are a.txt, b.txt and the folder "empty", so the third step in all reaches the
    // end.
    walk.Advance();
    walk.Advance();
    EXPECT_FALSE(walk.IsNotEqual(root.GetEndIterator()));
    // The rule about the folder object holds at the end as well, so a loop needs the end iterator
    // of its own directory.
    EXPECT_TRUE(walk.IsNotEqual(sameFolder.GetEndIterator()));
    walk.Advance();
    EXPECT_FALSE(walk.IsNotEqual(root.GetEndIterator())) << "advancing past the end stays at the end";

    const QSDirectory empty = root.GetSubDirectory("empty");
    // With nothing to list, the first iterator is already at the end, even for a recursive walk.
    EXPECT_FALSE(empty.GetIterator(true).IsNotEqual(empty.GetEndIterator()));

    const QSFile file = root.GetFile("later.txt");
    EXPECT_EQ(file.GetPath(), Root() + "later.txt");
    EXPECT_FALSE(QSFileSpec(root.GetSpec(), "later.txt").Exists()) << "GetFile creates nothing";
}

namespace {

// A factory that moves the Data folder: Help and Misc must follow it.
class MovedDataFactory : public QWDirectoryFactory {
public:
    // Given without a trailing separator; the paths built from it below must still come out with
    // one between the parts.
    QSDirectorySpec GetDataFolder() override { return MakeDirectorySpec("/elsewhere/Data"); }
};

} // namespace

TEST(FolderFactory, HelpAndMiscFollowTheDataFolderOfTheFactoryInUse)
{
    QWFileSystemFactory files;
    MovedDataFactory factory;
    // Making the factory is enough to put it in use; no separate call registers it.
    ASSERT_EQ(QSDirectoryFactory::GetInstance(), &factory);
    // Only the data folder is overridden, so Help must be worked out from it when asked and not
    // from a fixed program path.
    EXPECT_EQ(factory.GetHelpFolder().GetPath(), "/elsewhere/Data/Help/");
    EXPECT_EQ(factory.GetMiscFolder().GetPath(), "/elsewhere/Data/Misc/");
}
