// Tests of the POSIX file stream: errors as file exceptions, exclusive writing, lengths and a full disk.
#include "PlatformTestEnvironment.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileStream.h"
#include "QWDirectory.h"
#include "QWFileStreamImp.h"
#include "QWPlatformServices.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    // Empties the folder before each test, so that files of an earlier test or run cannot stand in
    // for missing ones.
    void SetUp() override
    {
        QDir(QString::fromStdString(Folder())).removeRecursively();
        QDir().mkpath(QString::fromStdString(Folder()));
    }

    // Ends with '/' because file names are appended to it directly.
    std::string Folder() const { return TestFolders().root + "streams/"; }
    QSFile File(const std::string& name) const { return QSFile(MakeDirectory(Folder()), name); }

    QWPlatformServices mServices;
};

} // namespace

TEST_F(FileStreamTest, MissingFileThrowsWithErrno)
{
    // Making the stream does not touch the disk. The missing file is reported by Open, with the
    // errno value as the code and a general message.
    QWFileStreamImp stream(File("missing.qvx"));
    try {
        stream.Open(QWFileStreamImp::kRead);
        FAIL() << "no exception";
    } catch (const QSFileException& e) {
        EXPECT_EQ(e.GetCode(), ENOENT);
        EXPECT_EQ(e.GetMessage(), "File error");
    }
    // A failed open must leave the stream closed, not half open.
    EXPECT_FALSE(stream.IsOpen());
}

TEST_F(FileStreamTest, WriteThenReadThroughTheBufferedStream)
{
    const QSFile file = MakeDirectory(Folder()).CreateFile("doc.qvx");
    const std::string content(25000, 'q');
    {
        // The inner scope ends the writer before the reader starts. Until then its hold would
        // refuse the reader, and the size read below needs all bytes to be in the file.
        QSFileStream out(file, QSFileStream::kWrite);
        out.Write(content.data(), static_cast<std::int32_t>(content.size()));
    }
    QSFileStream in(file, QSFileStream::kRead);
    EXPECT_EQ(in.GetSize(), 25000);
    std::string back(25000, '\0');
    // The count is checked along with the content, so a read that stops early is noticed.
    EXPECT_EQ(in.Read(back.data(), 25000), 25000);
    EXPECT_EQ(back, content);
}

TEST_F(FileStreamTest, WritingDeniesOtherOpens)
{
    const QSFile file = MakeDirectory(Folder()).CreateFile("held.qvx");
    QWFileStreamImp writer(file);
    writer.Open(QWFileStreamImp::kWrite);
    // An open writer keeps out readers as well as other writers, even within the same process.
    for (auto mode : {QWFileStreamImp::kRead, QWFileStreamImp::kWrite}) {
        SCOPED_TRACE(mode);
        QWFileStreamImp other(file);
        try {
            other.Open(mode);
            FAIL() << "no exception";
        } catch (const QSFileException& e) {
            // The refusal comes at once with this code; the second open does not wait for the
            // writer to finish.
            EXPECT_EQ(e.GetCode(), EWOULDBLOCK);
        }
    }
    // Closing ends the hold, so the same file can then be opened.
    writer.Close();
    QWFileStreamImp reader(file);
    EXPECT_NO_THROW(reader.Open(QWFileStreamImp::kRead));
}

TEST_F(FileStreamTest, SetLengthKeepsOrClampsThePosition)
{
    struct Row { const char* name; std::int32_t position; std::int32_t length; std::int32_t wantPosition; };
    // The position after the call is the smaller of the old position and the new length: 9 with
    // length 4 gives 4, while 3 with length 8 stays 3.
    const Row rows[] = {
        {"position before the new end stays", 3, 8, 3},
        {"position past the new end moves to it", 9, 4, 4},
        {"growing keeps the position", 10, 20, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts each row with ten bytes again, since the row before has changed the length of the
        // file.
        WriteTestFile(Folder() + "len.bin", "0123456789");
        QWFileStreamImp stream(File("len.bin"));
        stream.Open(QWFileStreamImp::kWrite);
        stream.SetPosition(r.position);
        stream.SetLength(r.length);
        EXPECT_EQ(stream.GetLength(), r.length);
        EXPECT_EQ(stream.GetPosition(), r.wantPosition);
        stream.Close();
    }
}

TEST_F(FileStreamTest, FullDiskIsDiskFullAndAFileException)
{
    // The device /dev/full refuses each write with ENOSPC, which gives a full disk without filling
    // one. Systems without it skip the test.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    QWFileStreamImp stream(QSFile(MakeDirectory("/dev/"), "full"));
    stream.Open(QWFileStreamImp::kWrite);
    EXPECT_THROW(stream.Write("abc", 3), QSDiskFullException);
    // Writes again to catch the same error by its base type: code that handles only file
    // exceptions must also get the full disk, with the errno value in it.
    try {
        stream.Write("abc", 3);
    } catch (const QSFileException& e) {
        EXPECT_EQ(e.GetCode(), ENOSPC);
    }
}
