// The new content of a file written beside it: permissions, links, and nothing left behind by a failure.
#include "AtomicFile.h"
#include "FileBytes.h"
#include "PosixFile.h"
#include "SafeSaveFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Saves files through SafeSaveFile in a temporary folder and looks at content, permissions, links
// and leftover entries. A save runs Begin, Write and Commit in that order, and the target changes
// only at Commit; an object destroyed before then drops what was written. The helpers make the
// starting file, perform a whole save, and read back what the folder holds afterwards.
class SafeSaveFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return mFolder.path().toStdString() + "/" + name; }

    // The mode is set by chmod after writing because the umask would cut bits from a mode given at
    // creation.
    std::string MakeFile(const std::string& name, const std::string& content, mode_t mode = 0644) const
    {
        testsupport::WriteAll(Path(name), content);
        ::chmod(Path(name).c_str(), mode);
        return Path(name);
    }

    std::string Read(const std::string& path) const
    {
        std::string bytes;
        kernel::ReadWholeFile(path, bytes);
        return bytes;
    }

    // The System flag adds entries Qt otherwise leaves out, such as broken links and sockets, so a
    // leftover of an unusual kind is still seen.
    QStringList Entries() const
    {
        return QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    // Keeps the set-user-ID, set-group-ID and sticky bits along with the nine permission bits, so
    // an unexpected one fails the comparison.
    static mode_t ModeOf(const std::string& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    // Stops at the first step that fails, so Commit is not reached after a failed Write. The
    // object is destroyed on return either way.
    static bool Save(const std::string& path, const std::string& bytes)
    {
        kernel::SafeSaveFile file;
        return !file.Begin(path).Failed() && !file.Write(bytes.data(), static_cast<std::int64_t>(bytes.size())).Failed() &&
               !file.Commit().Failed();
    }

    QTemporaryDir mFolder;
};

} // namespace

TEST_F(SafeSaveFileTest, ReplacesTheContentAndKeepsThePermissions)
{
    const std::string path = MakeFile("script.qvx", "old", 0640);
    ASSERT_TRUE(Save(path, "new content"));
    EXPECT_EQ(Read(path), "new content");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Entries(), QStringList{"script.qvx"});
}

TEST_F(SafeSaveFileTest, NewFileGetsWhatTheUmaskAllows)
{
    // The umask belongs to the whole process, so it is put back after the save. With 022, the
    // usual 0666 for new files becomes 0644.
    const mode_t old = ::umask(022);
    ASSERT_TRUE(Save(Path("new.qvx"), "x"));
    ::umask(old);
    EXPECT_EQ(ModeOf(Path("new.qvx")), 0644u);
}

TEST_F(SafeSaveFileTest, ALinkKeepsPointingAtTheSavedFile)
{
    const std::string real = MakeFile("real.qvx", "old");
    ASSERT_EQ(::symlink(real.c_str(), Path("link.qvx").c_str()), 0);
    ASSERT_TRUE(Save(Path("link.qvx"), "new"));
    struct stat st {};
    // lstat examines the link itself; stat would follow it and report a regular file even if the
    // link were intact.
    ASSERT_EQ(::lstat(Path("link.qvx").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Read(real), "new");
}

TEST_F(SafeSaveFileTest, UncommittedOrFailedContentLeavesNothingBehind)
{
    const std::string path = MakeFile("script.qvx", "old");
    {
        kernel::SafeSaveFile file;
        ASSERT_FALSE(file.Begin(path).Failed());
        ASSERT_FALSE(file.Write("partial", 7).Failed());
        EXPECT_EQ(Entries(), QStringList{"script.qvx"}) << "the content has no name while it is written";
    }
    EXPECT_EQ(Read(path), "old");

    // The rename fails when the target is a folder: the folder stays, the content goes.
    ASSERT_FALSE(kernel::MakeFolder(Path("folder")).Failed());
    EXPECT_FALSE(Save(Path("folder"), "x"));
    EXPECT_TRUE(kernel::IsFolder(Path("folder")));
    // The two entries are script.qvx from the first part and the folder; a third would be content
    // left by the failed commit.
    EXPECT_EQ(Entries().size(), 2);
}

TEST_F(SafeSaveFileTest, AMissingFolderFailsAtTheStart)
{
    kernel::SafeSaveFile file;
    EXPECT_EQ(file.Begin(Path("missing/script.qvx")).code, ENOENT);
    EXPECT_EQ(file.GetDescriptor(), -1);
}
