// Tests of the input stream of the older data files: signatures, the 128-byte prefix and object words.
#include "AppDouble.h"
#include "QSApp.h"
#include "QSIDataStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

using SignatureApp = testsupport::AppDouble;

// The signature and the version word, stored most significant byte first, make up an eight-byte
// header.
const std::string kSignature = Bytes({0xFA, 0xFA, 0xFA, 0xFA});
const std::string kVersion = Bytes({0, 0, 0, 3});

} // namespace

TEST(QSIDataStream, FindsTheSignatureAtTheStartOrAfterThePrefix)
{
    SignatureApp app;
    struct Row {
        const char* name;
        std::string bytes;
        bool found;
        std::int32_t position;
    };
    // After a hit the position is just behind the header: 0 + 8 = 8, or 128 + 8 = 136 after a
    // prefix. A miss in these longer inputs also ends at 8, while "ab", too short for one word,
    // leaves the position at 0.
    const Row rows[] = {
        {"at the start", kSignature + kVersion + "rest", true, 8},
        {"after a prefix", std::string(128, 'p') + kSignature + kVersion + "rest", true, 136},
        {"exactly 128 bytes without one", std::string(128, 'p'), false, 8},
        {"none in a longer file", std::string(200, 'p'), false, 8},
        {"too short for a word", "ab", false, 0},
        {"prefix cut inside the signature", std::string(128, 'p') + "\xFA\xFA", false, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.bytes);
        QSIDataStream in(memory);
        EXPECT_EQ(in.CheckSignature(), r.found);
        EXPECT_EQ(in.GetPosition(), r.position);
        if (r.found) {
            EXPECT_EQ(in.GetVersion(), 3);
        }
    }
}

TEST(QSIDataStream, ProbesLeaveTheStreamAfterTheHeader)
{
    SignatureApp app;
    // One input has the signature and the other does not, so position 8 holds for both outcomes.
    // The second probe ends at 8 again and does not go on from where the first stopped.
    for (const std::string& bytes : {kSignature + kVersion, std::string(12, 'x')}) {
        QSMemObject memory;
        Fill(memory, bytes);
        QSIDataStream in(memory);
        in.HasSignature();
        EXPECT_EQ(in.GetPosition(), 8);
        in.HasAltSignature();
        EXPECT_EQ(in.GetPosition(), 8);
    }
}

TEST(QSIDataStream, ObjectsCarryTwoExtraWords)
{
    SignatureApp app;
    QSMemObject memory;
    // Behind the header come the extra words 1 and 2, then the object length 9: 4 bytes for x = 5,
    // 4 for the string length 1 and 1 for 'z'. The final 6 shows that reading stopped exactly at
    // the object's end.
    Fill(memory, kSignature + kVersion + Bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0, 1, 'z'}) +
                     Bytes({0, 0, 0, 6}));
    QSIDataStream in(memory);
    // No signature check is called here: after Rewind the version is known and the next read
    // starts at the first object.
    in.Rewind();
    EXPECT_EQ(in.GetVersion(), 3);
    Inner inner;
    std::int32_t after = 0;
    in.ReadObject(inner).ReadInt32(after);
    EXPECT_EQ(inner.x, 5);
    EXPECT_EQ(inner.s, "z");
    EXPECT_EQ(after, 6);
}
