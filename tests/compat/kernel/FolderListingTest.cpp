// Tests of folder listing and of the well-known folders' overrides.
#include "FolderListing.h"
#include "KnownFolders.h"
#include "PosixFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

using kernel::FolderEntry;

TEST(FolderListing, SortedByNameWithoutDotEntriesAndWorkingFolderKept)
{
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString() + "/";
    for (const char* name : {"b.txt", "A.txt", ".hidden", "a.txt"})
        std::ofstream(root + name) << "x";
    kernel::MakeFolder(root + "sub");
    // A name that merely begins with two dots is an ordinary entry and must be listed, unlike "."
    // and "..".
    kernel::MakeFolder(root + "..x");
    ASSERT_EQ(::symlink((root + "sub").c_str(), (root + "link").c_str()), 0);
    // The link to sub is expected as a folder and the dangling one as a non-folder, so the folder
    // flag follows the target while the third flag marks the link itself.
    ASSERT_EQ(::symlink((root + "nowhere").c_str(), (root + "dangling").c_str()), 0);
    // Names come as the file system holds them, also those that are not UTF-8.
    std::ofstream(root + "caf\xc3\xa9.txt") << "x";
    std::ofstream(root + "caf\xe9.txt") << "x";

    const std::string before = QDir::currentPath().toStdString();
    std::vector<FolderEntry> entries;
    ASSERT_FALSE(kernel::ListFolder(root, entries).Failed());
    EXPECT_EQ(QDir::currentPath().toStdString(), before);

    // The order is by byte value, not by locale: '.' (0x2E) sorts before 'A' (0x41), 'A' before
    // 'a' (0x61), and the byte C3 before E9. Folders are mixed in with files.
    const std::vector<FolderEntry> want = {
        {"..x", true},   {".hidden", false}, {"A.txt", false}, {"a.txt", false},
        {"b.txt", false}, {"caf\xc3\xa9.txt", false}, {"caf\xe9.txt", false}, {"dangling", false, true},
        {"link", true, true}, {"sub", true},
    };
    EXPECT_EQ(entries, want);
    // Qt does not see the name that is not UTF-8, so the temporary folder would not go with it.
    kernel::RemoveFile(root + "caf\xe9.txt");
}

TEST(FolderListing, MissingFolderReportsErrno)
{
    // The list starts with a stale entry so that finding it empty afterwards proves a failed
    // listing clears it.
    std::vector<FolderEntry> entries{{"stale", false}};
    EXPECT_EQ(kernel::ListFolder("/nonexistent/folder/", entries).code, ENOENT);
    EXPECT_TRUE(entries.empty());
}

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope. The name is kept as a pointer, so it must
    // outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        // The old value is copied before setenv or unsetenv can invalidate getenv's pointer. The
        // flag tells a variable that was set but empty from one that was not set, so the
        // destructor restores either state.
        if (const char* old = std::getenv(name))
            mOld = old, mHadOld = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mHadOld)
            ::setenv(mName, mOld.c_str(), 1);
        else
            ::unsetenv(mName);
    }

private:
    const char* mName;
    std::string mOld;
    bool mHadOld = false;
};

} // namespace

TEST(KnownFolders, EnvironmentOverridesEachFolder)
{
    // With the user data and config variables unset, those two folders are derived from this home.
    ScopedEnv home("TAVRIN_AV_HOME", "/tmp/home-of-test");
    ScopedEnv data("TAVRIN_AV_USER_DATA", nullptr);
    ScopedEnv docs("TAVRIN_AV_DOCUMENTS", "/tmp/docs");
    ScopedEnv config("TAVRIN_AV_CONFIG", nullptr);
    // This value already ends in a slash, and the result must not gain a second one.
    ScopedEnv common("TAVRIN_AV_COMMON_DATA", "/tmp/common/");
    ScopedEnv temp("TAVRIN_AV_TEMP", "/tmp/t");
    ScopedEnv program("TAVRIN_AV_PROGRAM_DIR", "/opt/tavrin");

    EXPECT_EQ(kernel::UserAppDataFolder(), "/tmp/home-of-test/.local/share/");
    EXPECT_EQ(kernel::UserConfigFolder(), "/tmp/home-of-test/.config/");
    EXPECT_EQ(kernel::DocumentsFolder(), "/tmp/docs/");
    EXPECT_EQ(kernel::CommonAppDataFolder(), "/tmp/common/");
    EXPECT_EQ(kernel::TempFolder(), "/tmp/t/");
    EXPECT_EQ(kernel::ProgramFolder(), "/opt/tavrin/");
}

TEST(KnownFolders, ProgramFolderIsTheExecutablesFolder)
{
    // With the override unset the folder comes from the running executable, so the last check
    // depends on the test binary being named test_compat_kernel.
    ScopedEnv program("TAVRIN_AV_PROGRAM_DIR", nullptr);
    const std::string folder = kernel::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(kernel::IsFolder(folder));
    EXPECT_TRUE(kernel::PathExists(folder + "test_compat_kernel"));
}

TEST(KnownFolders, TrailingSeparator)
{
    struct Row { const char* name; const char* path; const char* want; };
    // Adding a separator to an empty path would turn it into "/", the root folder.
    const Row rows[] = {
        {"empty stays empty", "", ""},
        {"added", "/a/b", "/a/b/"},
        {"kept", "/a/b/", "/a/b/"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(kernel::WithTrailingSeparator(r.path), r.want);
    }
}
