// Tests of the POSIX file calls: errno reporting, locking, disk full, atomic replacement and temporary files.
#include "AtomicFile.h"
#include "FileBytes.h"
#include "PosixFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using kernel::OpenMode;
using kernel::PosixFile;

namespace {

// Exercises the kernel file calls on real files in a temporary folder, which each test gets afresh
// and which goes when the fixture does. Tests create their input through MakeFile, then open,
// lock, read, truncate or replace it and compare the returned code with errno values, 0 standing
// for success. Locks last as long as a PosixFile stays open, so Close calls and the ends of scopes
// decide what the next Open meets.
class PosixFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return mFolder.path().toStdString() + "/" + name; }

    // Returns the full path so that a call can stand directly as the argument of Open. A name may
    // contain a folder, as in "a folder/inside", but that folder has to be made first.
    std::string MakeFile(const std::string& name, const std::string& content) const
    {
        testsupport::WriteAll(Path(name), content);
        return Path(name);
    }

    QTemporaryDir mFolder;
};

} // namespace

TEST_F(PosixFileTest, MissingFileReportsErrno)
{
    PosixFile file;
    EXPECT_EQ(file.Open(Path("missing"), OpenMode::ReadShared).code, ENOENT);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(PosixFileTest, WriterExcludesOthersAndReadersShare)
{
    const std::string path = MakeFile("doc.qvx", "abc");
    {
        // Both objects live in one process and still exclude each other, so the lock has to belong
        // to the open file. Classic fcntl record locks belong to the process and would let the
        // second open through.
        PosixFile writer, other;
        ASSERT_FALSE(writer.Open(path, OpenMode::WriteExclusive).Failed());
        EXPECT_EQ(other.Open(path, OpenMode::ReadShared).code, EWOULDBLOCK);
        EXPECT_EQ(other.Open(path, OpenMode::WriteExclusive).code, EWOULDBLOCK);
    }
    // The block above has ended and released its writer; otherwise the first shared open here
    // would get EWOULDBLOCK too.
    PosixFile reader1, reader2, writer;
    ASSERT_FALSE(reader1.Open(path, OpenMode::ReadShared).Failed());
    EXPECT_FALSE(reader2.Open(path, OpenMode::ReadShared).Failed());
    EXPECT_EQ(writer.Open(path, OpenMode::WriteExclusive).code, EWOULDBLOCK);
    reader1.Close();
    reader2.Close();
    // The same writer object that was refused is used again, so a failed Open must leave it fit
    // for another try once both readers are closed.
    EXPECT_FALSE(writer.Open(path, OpenMode::WriteExclusive).Failed());
}

TEST_F(PosixFileTest, ReadStopsAtTheEndWithoutFailing)
{
    PosixFile file;
    ASSERT_FALSE(file.Open(MakeFile("t.txt", "hello"), OpenMode::ReadShared).Failed());
    char buffer[16] = {};
    // Starts at -1 so that a Read which never sets the count cannot pass. Sixteen bytes are asked
    // for and five exist, so a short count is how the end of the file shows.
    std::int64_t done = -1;
    EXPECT_FALSE(file.Read(buffer, sizeof buffer, done).Failed());
    EXPECT_EQ(done, 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
}

TEST_F(PosixFileTest, FullDiskIsTheDiskFullCase)
{
    // /dev/full is a Linux device on which each write fails with ENOSPC, which gives a full disk
    // without filling one. Systems without it skip the test.
    if (!kernel::PathExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    PosixFile file;
    ASSERT_FALSE(file.Open("/dev/full", OpenMode::WriteExclusive).Failed());
    const kernel::FileError e = file.Write("abc", 3);
    EXPECT_TRUE(e.diskFull);
    EXPECT_EQ(e.code, ENOSPC);
}

TEST_F(PosixFileTest, TruncateAndLength)
{
    const std::string path = MakeFile("t.bin", "0123456789");
    PosixFile file;
    ASSERT_FALSE(file.Open(path, OpenMode::WriteExclusive).Failed());
    ASSERT_FALSE(file.Truncate(4).Failed());
    std::int64_t length = 0;
    ASSERT_FALSE(file.Length(length).Failed());
    EXPECT_EQ(length, 4);
}

TEST_F(PosixFileTest, ReplaceFileAtomicallyWritesNewContentPrivately)
{
    const std::string path = MakeFile("store", "old");
    ASSERT_FALSE(kernel::ReplaceFileAtomically(path, "new content").Failed());
    std::string bytes;
    ASSERT_FALSE(kernel::ReadWholeFile(path, bytes).Failed());
    EXPECT_EQ(bytes, "new content");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. Replacing gives the owner-only
    // mode 0600; SafeSaveFile, by contrast, keeps the mode of the file it replaces.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Hidden entries are counted as well, so a temporary file left beside the store would make
    // this 2, even under a dot name.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(PosixFileTest, FailedReplacementKeepsTheOldFile)
{
    // The target is a folder: the rename fails and the old entry must survive.
    const std::string target = Path("a folder");
    ASSERT_FALSE(kernel::MakeFolder(target).Failed());
    MakeFile("a folder/inside", "keep");
    EXPECT_TRUE(kernel::ReplaceFileAtomically(target, "x").Failed());
    EXPECT_TRUE(kernel::IsFolder(target));
    // Only the folder itself is counted, since the listing does not descend to "inside". A second
    // entry would be the temporary file left by the failed rename.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(PosixFileTest, PrivateTempFilesAreUniqueAndMode0600)
{
    const std::string folder = mFolder.path().toStdString() + "/";
    std::string first, second;
    ASSERT_FALSE(kernel::CreatePrivateTempFile(folder, "QS6", first).Failed());
    ASSERT_FALSE(kernel::CreatePrivateTempFile(folder, "QS6", second).Failed());
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(first.rfind(folder + "QS6", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(first.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PosixFileTest, TouchKeepsContentAndMakeFolderAcceptsExisting)
{
    const std::string path = MakeFile("kept.txt", "content");
    ASSERT_FALSE(kernel::TouchFile(path).Failed());
    std::string bytes;
    kernel::ReadWholeFile(path, bytes);
    EXPECT_EQ(bytes, "content");

    ASSERT_FALSE(kernel::MakeFolder(Path("sub")).Failed());
    EXPECT_FALSE(kernel::MakeFolder(Path("sub")).Failed());
    // An existing folder counts as success, but a regular file of that name does not: the caller
    // could not put anything in it.
    EXPECT_EQ(kernel::MakeFolder(Path("kept.txt")).code, EEXIST);
}

// A name that is not a regular file is refused at once: opening a FIFO waited for a writer (or,
// for writing, a reader) on the user-interface thread, and a device gives bytes without end.
TEST_F(PosixFileTest, OnlyARegularFileOpensByName)
{
    const std::string regular = MakeFile("script.qvx", "abc");
    ASSERT_EQ(::symlink(regular.c_str(), Path("link.qvx").c_str()), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.qvx").c_str(), 0600), 0);
    ASSERT_FALSE(kernel::MakeFolder(Path("folder.qvx")).Failed());
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket.qvx");
    // Strictly less, because the copy below adds no terminator; the zeroed address supplies it
    // only if at least one byte remains.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder. No listen call is needed, as
    // opening the name is to be refused anyway.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct Row {
        const char* name;
        std::string path;
        // This is also the code expected from ReadWholeFile. A non-blocking read open of a FIFO
        // without a writer would succeed by POSIX rules, so ENXIO there comes from a check of the
        // file type.
        int read;   // 0: it opens
        int write;
    } rows[] = {
        {"a regular file", regular, 0, 0},
        {"a link to one", Path("link.qvx"), 0, 0},
        {"a FIFO nothing writes to", Path("pipe.qvx"), ENXIO, ENXIO},
        {"a folder", Path("folder.qvx"), EISDIR, EISDIR},
        {"a socket", socketPath, ENXIO, ENXIO},
        // Written to, a device neither waits nor answers.
        {"a device", "/dev/zero", ENXIO, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PosixFile reader;
        EXPECT_EQ(reader.Open(r.path, OpenMode::ReadShared).code, r.read);
        EXPECT_EQ(reader.IsOpen(), r.read == 0);
        // The reader must let go of its shared lock first, or the writer below would get
        // EWOULDBLOCK instead of the code in the row.
        reader.Close();
        PosixFile writer;
        EXPECT_EQ(writer.Open(r.path, OpenMode::WriteExclusive).code, r.write);
        EXPECT_EQ(writer.IsOpen(), r.write == 0);
        writer.Close();
        std::string bytes;
        EXPECT_EQ(kernel::ReadWholeFile(r.path, bytes).code, r.read);
        // TouchFile is tried only where writing is refused, and must be refused with the same
        // code.
        if (r.write != 0) {
            EXPECT_EQ(kernel::TouchFile(r.path).code, r.write);
        }
    }
    // An opened file reads as one opened without the refusal: nothing is left non-blocking.
    PosixFile file;
    ASSERT_FALSE(file.Open(regular, OpenMode::ReadShared).Failed());
    EXPECT_EQ(::fcntl(file.GetDescriptor(), F_GETFL) & O_NONBLOCK, 0);
    ::close(listening);
}
