// Damaged binary images of persistent objects: every read either succeeds or fails with "Corrupted file".
#include "AppDouble.h"
#include "MutationSweep.h"
#include "PersistenceTestHelpers.h"
#include "QSApp.h"
#include "QSIDataStream.h"
#include "StreamSamples.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace streamtest;

namespace {

using testsupport::ExpectReadsOrCorrupted;

// Drops what it reads, because its caller only asks whether the read throws. Each call has its own
// memory and stream, so one damaged image cannot influence the next.
void ReadEverything(const std::string& bytes)
{
    QSMemObject memory;
    Fill(memory, bytes);
    QSIStream in(memory);
    Everything read;
    in.ReadObject(read);
}

using SignatureApp = testsupport::AppDouble;

} // namespace

// Reads the undamaged sample, which the sweeps below take as their starting image. A failure here
// means that their results say little about damage.
TEST(QSIStreamRobustness, SampleReadsBackWhole)
{
    // The creator has to be registered before reading, or the shape would be skipped like the
    // unknown object.
    RegisterShape();
    const Everything sample = MakeSample();
    QSMemObject memory;
    Fill(memory, WriteBinary(sample));
    QSIStream in(memory);
    Everything read;
    in.ReadObject(read);
    EXPECT_EQ(read.text, sample.text);
    EXPECT_EQ(read.bytes, sample.bytes);
    EXPECT_EQ(read.byteStrings, sample.byteStrings);
    EXPECT_EQ(read.names, sample.names);
    EXPECT_EQ(read.inners[1].s, "second");
    ASSERT_TRUE(read.shape);
    EXPECT_EQ(static_cast<Shape&>(*read.shape).label, "tri");
    EXPECT_FALSE(read.unknown) << "a type without a creator is skipped";
    EXPECT_EQ(read.block, "blk");
    // Being at the end shows that the bytes of the skipped object were used up too.
    EXPECT_TRUE(in.IsAtEnd());
}

// A changed image can still be well formed, for example when only a letter of a string differs, so
// a normal read passes just as the corruption error does.
TEST(QSIStreamRobustness, EveryTruncationAndByteChangeReadsOrIsCorrupted)
{
    RegisterShape();
    const std::string sample = WriteBinary(MakeSample());
    testsupport::ForEachMutation(sample, [](const std::string& name, const std::string& bytes) {
        ExpectReadsOrCorrupted(name, [&] { ReadEverything(bytes); });
    });
}

TEST(QSIStreamRobustness, DataStreamWithDamagedWordsAndObject)
{
    RegisterShape();
    SignatureApp app;
    // The header with version 3 and the two extra words that a data stream expects before an
    // object, then the sample with its own length. The mutations therefore strike the header and
    // the extra words as well as the object.
    const std::string sample = Bytes({0xFA, 0xFA, 0xFA, 0xFA, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2}) +
                               WriteBinary(MakeSample());
    testsupport::ForEachMutation(sample, [](const std::string& name, const std::string& bytes) {
        ExpectReadsOrCorrupted(name, [&] {
            QSMemObject memory;
            Fill(memory, bytes);
            QSIDataStream in(memory);
            // A change to the first bytes can destroy the signature. Returning without an
            // exception then counts as a normal read.
            if (!in.CheckSignature())
                return;
            Everything read;
            in.ReadObject(read);
        });
    });
}

TEST(QSIStreamRobustness, HandMadeLengthsAndCounts)
{
    RegisterShape();
    // Gives the four bytes of a word, most significant first, as the stream stores them: 1000 is
    // 0x3E8 and becomes 0, 0, 3, 0xE8. Negative lengths are passed as their unsigned bit patterns,
    // so the shifts bring in no sign bits.
    auto be = [](std::uint32_t v) {
        return Bytes({static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                      static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)});
    };
    struct Row {
        const char* name;
        std::function<void(QSIStream&)> read;
        std::string bytes;
        // False for input that looks extreme but is legal: the string length -1 and the rect with
        // the widest edges.
        bool corrupted;
    };
    // The length -1 means no string, but as a vector count or block length it is an error. Two
    // strings need at least 8 bytes for their lengths, so be(2) + be(0) is one string short. In
    // the nested row the parent's 12 bytes hold A, the inner length 100 and only 4 bytes more. In
    // the row after it the ten letters are in the stream, but the object's 8 bytes end right after
    // the string length: the object's end is the limit, not the stream's.
    const Row rows[] = {
        {"string of length 2^31-1", [](QSIStream& s) { std::string v; s.ReadString(v); }, be(0x7FFFFFFF) + "ab", true},
        {"string of length -2", [](QSIStream& s) { std::string v; s.ReadString(v); }, be(0xFFFFFFFE) + "ab", true},
        {"string of length -1 is none", [](QSIStream& s) { std::string v; s.ReadString(v); }, be(0xFFFFFFFF), false},
        {"byte string of the smallest length", [](QSIStream& s) { std::string v; s.ReadByteString(v); },
         be(0x80000000), true},
        {"string vector of 2^31-1 items", [](QSIStream& s) { std::vector<std::string> v; s.ReadStringVector(v); },
         be(0x7FFFFFFF) + be(0), true},
        {"string vector of -1 items", [](QSIStream& s) { std::vector<std::string> v; s.ReadStringVector(v); },
         be(0xFFFFFFFF), true},
        {"string vector whose count exceeds the bytes by one",
         [](QSIStream& s) { std::vector<std::string> v; s.ReadStringVector(v); }, be(2) + be(0), true},
        {"object vector of a billion items",
         [](QSIStream& s) { std::vector<Inner> v; QSStreamObjectVector<Inner> image(v); s.ReadObject(image); },
         be(8) + be(1000000000) + be(0), true},
        {"rect vector counted by its 16-byte items",
         [](QSIStream& s) { std::vector<QSRect> v; QSStreamObjectVector<QSRect> image(v); s.ReadObject(image); },
         be(20) + be(2) + std::string(16, '\0'), true},
        {"list of -5 names",
         [](QSIStream& s) { std::list<std::string> v; QSStreamObjectList<std::string> image(v); s.ReadObject(image); },
         be(4) + be(0xFFFFFFFB), true},
        {"object longer than the stream", [](QSIStream& s) { Inner v; s.ReadObject(v); }, be(1000) + be(1), true},
        {"object of length -7", [](QSIStream& s) { Inner v; s.ReadObject(v); }, be(0xFFFFFFF9), true},
        {"nested object longer than its parent",
         [](QSIStream& s) { Outer v; s.ReadObject(v); }, be(12) + be(1) + be(100) + be(0), true},
        {"string longer than its object, bytes beyond it",
         [](QSIStream& s) { Inner v; s.ReadObject(v); }, be(8) + be(1) + be(10) + std::string(10, 'x'), true},
        {"dynamic type name of 2^31-1 bytes", [](QSIStream& s) { ReadDynamicObject(s, "Shape"); },
         be(4) + be(0x7FFFFFFF), true},
        {"block of 2^31-1 bytes", [](QSIStream& s) { QSMemObject m; QSOStream out(m); s.ReadBlock(out); },
         be(0x7FFFFFFF) + "x", true},
        {"block of -1 bytes", [](QSIStream& s) { QSMemObject m; QSOStream out(m); s.ReadBlock(out); },
         be(0xFFFFFFFF), true},
        {"rect with edges at the ends of the range", [](QSIStream& s) { QSRect r; s.ReadRect(r); },
         be(0x80000000) + be(0x80000000) + be(0x7FFFFFFF) + be(0x7FFFFFFF), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.bytes);
        QSIStream in(memory);
        // Only the outcome is compared here; the values that legal rows read are not looked at.
        if (r.corrupted)
            ExpectCorrupted([&] { r.read(in); });
        else
            EXPECT_NO_THROW(r.read(in));
    }
}
