// Tests of the buffered file stream and of the streams over it, on an in-memory file system.
#include "MemoryFileSystem.h"
#include "QSFileStream.h"
#include "QSITextStream.h"
#include "QSOTextStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace streamtest;

namespace {

// Runs the file stream on an in-memory disk that logs platform reads and writes, so that tests can
// tell buffered access from direct access. A test stores bytes with MakeFile, opens a stream on
// the returned file and compares what was read or what Stored holds. Small writes reach Stored
// when the stream is flushed or destroyed.
class QSFileStreamTest : public ::testing::Test {
protected:
    QSFile MakeFile(const std::string& bytes)
    {
        // Replaces the old contents, or creates the file if it is not there yet.
        fs.disk.files["/doc.tav"] = bytes;
        return QSFile(QSDirectory(memfs::Spec(fs.disk, "/")), "doc.tav");
    }
    const std::string& Stored() { return fs.disk.files.at("/doc.tav"); }

    memfs::FileSystem fs;
};

} // namespace

TEST_F(QSFileStreamTest, ReadsThroughOneBufferAndNeverPastTheEnd)
{
    std::string bytes(25000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    QSFileStream file(MakeFile(bytes), QSFileStream::kRead);
    std::string read;
    char c = 0;
    while (file.Read(&c, 1) == 1)
        read.push_back(c);
    EXPECT_EQ(read, bytes);
    // 25000 is 10240 + 10240 + 4520: single-byte reads fill the buffer three times, and the last
    // one, at the end, adds no platform read.
    EXPECT_EQ(fs.disk.platformReads, (std::vector<std::int32_t>{10240, 10240, 4520}));

    SCOPED_TRACE("a read across the end copies only what is there");
    file.SetPosition(24998);
    // The dashes show which bytes were touched: two are left at 24998, so the third must stay a
    // dash.
    char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    EXPECT_EQ(file.Read(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 3), bytes.substr(24998, 2) + "-");
    EXPECT_EQ(file.GetPosition(), 25000);

    SCOPED_TRACE("large reads bypass the buffer");
    fs.disk.platformReads.clear();
    file.SetPosition(0);
    // More than the 10240 bytes of one buffer fill, so it is fetched in a single platform read.
    std::string large(12000, '\0');
    EXPECT_EQ(file.Read(large.data(), 12000), 12000);
    EXPECT_EQ(large, bytes.substr(0, 12000));
    EXPECT_EQ(fs.disk.platformReads, (std::vector<std::int32_t>{12000}));
}

TEST_F(QSFileStreamTest, WritesAreBufferedUntilFlushed)
{
    QSFile target = MakeFile("old contents");
    {
        QSFileStream file(target, QSFileStream::kWrite);
        // Takes effect on the disk at once, unlike the writes below.
        file.SetSize(0);
        EXPECT_EQ(Stored(), "");
        file.Write("abcd", 4);
        file.SetPosition(2);
        file.Write("X", 1);
        EXPECT_TRUE(fs.disk.platformWrites.empty());
        EXPECT_EQ(file.GetSize(), 4);
        // After X the position is 3; without this move, ef would overwrite d.
        file.SetPosition(4);
        file.Write("ef", 2);
        file.Flush();
        EXPECT_EQ(Stored(), "abXdef");
        // Not flushed, so it reaches the disk only when the stream is destroyed.
        file.Write("gh", 2);
    }
    EXPECT_EQ(Stored(), "abXdefgh");
}

TEST_F(QSFileStreamTest, BinaryAndTextStreamsRoundTripThroughAFile)
{
    QSFile target = MakeFile("");
    Outer outer;
    outer.a = 1;
    outer.inner.s = std::string(30000, 'q');
    outer.b = 2;
    {
        QSFileStream file(target, QSFileStream::kWrite);
        QSOStream out(file);
        out.WriteObject(outer).WriteString("end");
        file.Flush();
    }
    {
        QSFileStream file(target, QSFileStream::kRead);
        QSIStream in(file);
        Outer read;
        std::string end;
        in.ReadObject(read).ReadString(end);
        EXPECT_EQ(read.inner.s, outer.inner.s);
        EXPECT_EQ(read.b, 2);
        EXPECT_EQ(end, "end");
    }
    {
        // The file still holds the long binary data; the comparison below shows that none of it
        // remains behind the new text.
        QSFileStream file(target, QSFileStream::kWrite);
        QSOTextStream out(file);
        // With true the line ends in \r\n, with false in \r alone.
        out.WriteLine("first", true);
        out.WriteInt32(std::int32_t{-7});
        out.WriteLine("", false);
    }
    EXPECT_EQ(Stored(), "first\r\n-7\r");
    QSFileStream file(target, QSFileStream::kRead);
    QSITextStream in(file);
    std::string line;
    in.ReadLine(line);
    EXPECT_EQ(line, "first");
    std::int32_t number = 0;
    in.ReadInt32(number);
    EXPECT_EQ(number, -7);
}

TEST_F(QSFileStreamTest, FailuresReachTheCaller)
{
    EXPECT_THROW(QSFileStream(QSFile(QSDirectory(memfs::Spec(fs.disk, "/")), "missing"), QSFileStream::kRead),
                 QSFileException);
    QSFile target = MakeFile("");
    QSFileStream file(target, QSFileStream::kWrite);
    // Buffered, so the full disk shows only at Flush.
    file.Write("abc", 3);
    fs.disk.folders.insert("full/");
    EXPECT_THROW(file.Flush(), QSDiskFullException);
}
