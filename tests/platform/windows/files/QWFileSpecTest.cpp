// Tests of path splitting, folder specs, file kinds and folder names.
#include "QSDirectory.h"
#include "QSFile.h"
#include "QSFileSpec.h"
#include "QSFileTypeTable.h"
#include "QWDirectory.h"
#include "QWDirectorySpec.h"
#include "QWFileSpec.h"
#include "QWFileSystemFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps a file system factory alive for the length of each test. The plain tests of path splitting
// and folder specs do without it.
class FileSpecTest : public ::testing::Test {
protected:
    QWFileSystemFactory mFactory;
};

} // namespace

TEST(SplitFullPath, FolderAndName)
{
    struct Row { const char* name; const char* path; const char* folder; const char* file; };
    // The split is at the last separator that is not the final character: "/a/b/" gives "/a/" and
    // "b/", not "/a/b/" and an empty name. In each row folder and name joined give the path back.
    const Row rows[] = {
        {"plain file", "/a/b.txt", "/a/", "b.txt"},
        {"trailing separator stays with the name", "/a/b/", "/a/", "b/"},
        {"file in the root", "/b.txt", "/", "b.txt"},
        {"no separator: a name alone", "b.txt", "", "b.txt"},
        {"empty path", "", "", ""},
        {"deep path", "/x/y/z/AV.qvxt", "/x/y/z/", "AV.qvxt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Filled beforehand so that the empty path shows whether both results are really
        // overwritten.
        std::string folder = "stale", name = "stale";
        SplitFullPath(r.path, folder, name);
        EXPECT_EQ(folder, r.folder);
        EXPECT_EQ(name, r.file);
        // A spec made from the full path must give back the same text, including a trailing
        // separator.
        const QWFileSpec spec(r.path);
        EXPECT_EQ(spec.GetFullPath(), r.path);
    }
}

TEST(QWDirectorySpec, TrailingSeparatorAndExactComparison)
{
    EXPECT_EQ(QWDirectorySpec("/a/b").GetPath(), "/a/b/");
    EXPECT_EQ(QWDirectorySpec("/a/b/").GetPath(), "/a/b/");
    // An empty path stays empty. Adding the separator here would turn it into the root folder.
    EXPECT_EQ(QWDirectorySpec("").GetPath(), "");
    // Both sides have their separator by the time they are compared. The comparison itself is
    // exact, so "B" and "b" differ.
    EXPECT_TRUE(QWDirectorySpec("/a/b").IsEqual(QWDirectorySpec("/a/b/")));
    EXPECT_FALSE(QWDirectorySpec("/a/B/").IsEqual(QWDirectorySpec("/a/b/")));
}

TEST_F(FileSpecTest, KindsOfFilesAndFolders)
{
    struct Row { const char* name; const char* folder; const char* file; std::int32_t kind; };
    // The kind comes from the extension of the name, in any case of letters. A dot in the folder,
    // as in "/docs.d/README", does not count as one.
    const Row rows[] = {
        {"document extension in capitals", "/docs/", "Script.QVX", kFileKindAVDocument},
        {"text file", "/docs/", "notes.TXT", kFileKindText},
        {"template", "/docs/", "AV.qvxt", kFileKindAVTemplate},
        {"no dot at all", "/docs/", "README", kFileKindUnknown},
        {"dot in the folder only", "/docs.d/", "README", kFileKindUnknown},
        {"unknown extension", "/docs/", "a.xyz", kFileKindUnknown},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSFile file(MakeDirectory(r.folder), r.file);
        EXPECT_EQ(file.GetKind(), r.kind);
        EXPECT_TRUE(file.IsFile());
        // The path is the folder and the name simply joined, which works because a folder path
        // ends with a separator.
        EXPECT_EQ(file.GetPath(), std::string(r.folder) + r.file);
    }
    EXPECT_EQ(MakeDirectory("/docs/").GetKind(), kFileKindFolder);
}

TEST_F(FileSpecTest, SameFileIgnoresCaseOfTheNameOnly)
{
    const QSFile a(MakeDirectory("/A/"), "Report.RTF");
    const QSFile b(MakeDirectory("/A/"), "report.rtf");
    // Differs from the second file only in the case of the folder, which is compared exactly,
    // while "Report.RTF" and "report.rtf" count as one name.
    const QSFile c(MakeDirectory("/a/"), "report.rtf");
    EXPECT_TRUE(a.IsSame(b));
    EXPECT_FALSE(a.IsSame(c));
    // A file is not the same as a folder, even the one it lies in.
    EXPECT_FALSE(a.IsSame(MakeDirectory("/A/")));
}

TEST_F(FileSpecTest, FolderNames)
{
    struct Row { const char* name; const char* path; const char* want; };
    // The name is the last part without its separator, so "/home/user/Scripts/" gives "Scripts".
    // The root has no such part and gives an empty name.
    const Row rows[] = {
        {"nested", "/home/user/Scripts/", "Scripts"},
        {"one level", "/tmp/", "tmp"},
        {"root", "/", ""},
        {"relative", "Data/", "Data"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MakeDirectory(r.path).GetName(), r.want);
    }
}

TEST_F(FileSpecTest, EmptyFileSpecAnswersNothing)
{
    const QSFileSpec empty;
    // A spec without a path can be asked without throwing: it has an empty path and does not
    // exist.
    EXPECT_EQ(empty.GetFullPath(), "");
    EXPECT_FALSE(empty.Exists());
}
