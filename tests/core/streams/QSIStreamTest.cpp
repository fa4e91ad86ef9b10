// Tests of the binary streams: the stored bytes of every value kind, object framing and malformed input.
#include "QSIStream.h"
#include "QSOStream.h"
#include "QSStringStreamIMP.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

using namespace streamtest;

namespace {

// An object that writes nothing.
struct Empty : QSStreamObject {
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream&) const override {}
};

// Reads only the first member of an Outer.
struct OnlyA : QSStreamObject {
    std::int32_t a = 0;
    // Leaves the inner object and B unread, so ReadObject has to pass over them by the stored
    // length.
    void ReadFromStream(QSIStream& stream) override { ReadNamedInt(stream, "A", a); }
    void WriteToStream(QSOStream&) const override {}
};

// Reads an Outer and one more member that the stored object lacks.
struct OuterPlus : Outer {
    // Differs from the stored values 1, 2, 3 and 99, so the test can tell a kept default from a
    // number read by mistake.
    std::int32_t extra = 77;
    void ReadFromStream(QSIStream& stream) override
    {
        // The stored members are taken first and in their stored order, so Extra is asked for
        // exactly at the object's end.
        Outer::ReadFromStream(stream);
        ReadNamedInt(stream, "Extra", extra);
    }
};

} // namespace

// Each row ties a writer both to exact bytes and to the reader that takes them back. A change made
// to both sides alike would pass a round trip but fails on the bytes.
TEST(QSOStream, StoresEveryValueKindInItsBinaryForm)
{
    struct Row {
        const char* name;
        std::function<void(QSOStream&)> write;
        std::string want;
        std::function<void(QSIStream&)> check;
    };
    // The integer takes 4 bytes and "ab" takes 4 + 2, which gives the length 10 in the object row.
    Inner inner;
    inner.x = 7;
    inner.s = "ab";
    // Numbers are stored most significant byte first. A bool takes two bytes, and a long takes
    // four even where it is wider in memory. Strings, byte strings and C strings share one form: a
    // four-byte length, then the bytes without a terminator, so a zero byte inside survives. A
    // rect is given as position and size but stored as edges: {10, 20, 30, 40} has its right edge
    // at 10 + 30 = 40 and its bottom at 20 + 40 = 60.
    const Row rows[] = {
        {"int32", [](QSOStream& s) { s.WriteInt32(std::int32_t{-2}); }, Bytes({0xFF, 0xFF, 0xFF, 0xFE}),
         [](QSIStream& s) { std::int32_t v = 0; s.ReadInt32(v); EXPECT_EQ(v, -2); }},
        {"unsigned 32", [](QSOStream& s) { s.WriteInt32(std::uint32_t{0x01020304}); }, Bytes({1, 2, 3, 4}),
         [](QSIStream& s) { std::int32_t v = 0; s.ReadInt32(v); EXPECT_EQ(v, 0x01020304); }},
        {"long", [](QSOStream& s) { s.WriteLong(-3L); }, Bytes({0xFF, 0xFF, 0xFF, 0xFD}),
         [](QSIStream& s) { long v = 0; s.ReadLong(v); EXPECT_EQ(v, -3L); }},
        {"int16", [](QSOStream& s) { s.WriteInt16(std::int16_t{0x1234}); }, Bytes({0x12, 0x34}),
         [](QSIStream& s) { std::int16_t v = 0; s.ReadInt16(v); EXPECT_EQ(v, 0x1234); }},
        {"bool", [](QSOStream& s) { s.WriteBool(true).WriteBool(false); }, Bytes({0, 1, 0, 0}),
         [](QSIStream& s) { bool t = false, f = true; s.ReadBool(t).ReadBool(f); EXPECT_TRUE(t); EXPECT_FALSE(f); }},
        {"char", [](QSOStream& s) { s.WriteChar('\x93'); }, Bytes({0x93}),
         [](QSIStream& s) { char c = 0; s.ReadChar(c); EXPECT_EQ(c, '\x93'); }},
        {"raw four bytes", [](QSOStream& s) { s.WriteRaw4("WXYZ"); }, "WXYZ",
         [](QSIStream& s) { char b[4] = {}; s.ReadRaw4(b); EXPECT_EQ(std::string(b, 4), "WXYZ"); }},
        {"string", [](QSOStream& s) { s.WriteString("hi\x94"); }, Bytes({0, 0, 0, 3, 'h', 'i', 0x94}),
         [](QSIStream& s) { std::string v; s.ReadString(v); EXPECT_EQ(v, "hi\x94"); }},
        {"empty string", [](QSOStream& s) { s.WriteString(""); }, Bytes({0, 0, 0, 0}),
         [](QSIStream& s) { std::string v = "old"; s.ReadString(v); EXPECT_EQ(v, ""); }},
        {"byte string", [](QSOStream& s) { s.WriteByteString(std::string("\0\xFF", 2)); },
         Bytes({0, 0, 0, 2, 0, 0xFF}),
         [](QSIStream& s) { std::string v; s.ReadByteString(v); EXPECT_EQ(v, std::string("\0\xFF", 2)); }},
        {"C string", [](QSOStream& s) { s.WriteCString("ab"); }, Bytes({0, 0, 0, 2, 'a', 'b'}),
         [](QSIStream& s) { std::string v; s.ReadByteString(v); EXPECT_EQ(v, "ab"); }},
        {"range", [](QSOStream& s) { s.WriteRange({3, 7}); }, Bytes({0, 0, 0, 3, 0, 0, 0, 7}),
         [](QSIStream& s) { QSGenericRange<int> v; s.ReadRange(v); EXPECT_EQ(v, QSGenericRange<int>(3, 7)); }},
        {"size", [](QSOStream& s) { s.WriteSize({5, 6}); }, Bytes({0, 0, 0, 5, 0, 0, 0, 6}),
         [](QSIStream& s) { QSSize v; s.ReadSize(v); EXPECT_EQ(v, QSSize(5, 6)); }},
        {"point", [](QSOStream& s) { s.WritePoint({-1, 2}); }, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}),
         [](QSIStream& s) { QSPoint v; s.ReadPoint(v); EXPECT_EQ(v, QSPoint(-1, 2)); }},
        {"rect stores right and bottom", [](QSOStream& s) { s.WriteRect({10, 20, 30, 40}); },
         Bytes({0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 40, 0, 0, 0, 60}),
         [](QSIStream& s) { QSRect v; s.ReadRect(v); EXPECT_EQ(v, QSRect(10, 20, 30, 40)); }},
        {"string vector", [](QSOStream& s) { s.WriteStringVector({"a", ""}); },
         Bytes({0, 0, 0, 2, 0, 0, 0, 1, 'a', 0, 0, 0, 0}),
         [](QSIStream& s) {
             // ReadStringVector adds to what the vector holds, so "kept" stays in front of the two
             // strings read.
             std::vector<std::string> v = {"kept"};
             s.ReadStringVector(v);
             EXPECT_EQ(v, (std::vector<std::string>{"kept", "a", ""}));
         }},
        {"object", [&](QSOStream& s) { s.WriteObject(inner); },
         Bytes({0, 0, 0, 10, 0, 0, 0, 7, 0, 0, 0, 2, 'a', 'b'}),
         [](QSIStream& s) { Inner v; s.ReadObject(v); EXPECT_EQ(v.x, 7); EXPECT_EQ(v.s, "ab"); }},
        {"object that writes nothing", [](QSOStream& s) { s.WriteObject(Empty()); }, Bytes({0, 0, 0, 0}),
         [](QSIStream& s) { Empty v; s.ReadObject(v); EXPECT_TRUE(s.IsAtEnd()); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        {
            // The writer lives in its own block, so it is gone before the bytes are compared and
            // read.
            QSOStream out(memory);
            r.write(out);
        }
        EXPECT_EQ(Contents(memory), r.want);
        QSIStream in(memory);
        r.check(in);
        // The reader must use up exactly what the writer stored; a reader that took too little
        // would leave bytes behind here.
        EXPECT_TRUE(in.IsAtEnd());
    }
}

TEST(QSOStream, FramesNestedObjectsAndPatchesTheirLengths)
{
    Outer outer;
    outer.a = 1;
    outer.inner.x = 2;
    outer.inner.s = "z";
    outer.b = 3;
    QSMemObject memory;
    QSOStream(memory).WriteObject(outer);
    // A length does not count its own four bytes. The inner body is 4 + 4 + 1 = 9, and the outer
    // one is 4 for A, 4 for the inner length, 9 for the inner body and 4 for B, together 21.
    EXPECT_EQ(Contents(memory), Bytes({0, 0, 0, 21,                    // outer length
                                       0, 0, 0, 1,                     // A
                                       0, 0, 0, 9,                     // inner length
                                       0, 0, 0, 2, 0, 0, 0, 1, 'z',    // inner X, S
                                       0, 0, 0, 3}));                  // B
}

// The stored length is what lets a class gain or lose trailing members: a reader may take less
// than was stored or ask for more, and the stream still goes on right behind the object.
TEST(QSIStream, ReadersOfOtherVersionsStayInStep)
{
    Outer outer;
    outer.a = 1;
    outer.inner.x = 2;
    outer.inner.s = "z";
    outer.b = 3;
    QSMemObject memory;
    {
        QSOStream out(memory);
        // The 99 behind the object is a marker. Reading it back correctly shows that ReadObject
        // ended exactly at the object's end.
        out.WriteObject(outer).WriteInt32(std::int32_t{99});
    }
    {
        SCOPED_TRACE("a reader of fewer members skips the rest of the object");
        QSIStream in(memory);
        OnlyA shorter;
        std::int32_t after = 0;
        // OnlyA takes 4 of the 21 bytes in the object, and ReadObject has to skip the other 17
        // before 99 can be read.
        in.ReadObject(shorter).ReadInt32(after);
        EXPECT_EQ(shorter.a, 1);
        EXPECT_EQ(after, 99);
    }
    {
        SCOPED_TRACE("a reader of more members leaves them at their defaults");
        QSIStream in(memory);
        OuterPlus longer;
        std::int32_t after = 0;
        // When Extra is read the object is used up although the stream is not. The read must stop
        // at the object's end and leave 77 in place; taking the next four bytes would put 99 into
        // extra.
        in.ReadObject(longer).ReadInt32(after);
        EXPECT_EQ(longer.b, 3);
        EXPECT_EQ(longer.inner.s, "z");
        EXPECT_EQ(longer.extra, 77);
        EXPECT_EQ(after, 99);
    }
}

TEST(QSIStream, AbsentObjectsAndReadsAtTheEndKeepTheirTargets)
{
    QSMemObject memory;
    // These four bytes are the length -1, which marks an absent object. ReadObject uses them up
    // and leaves its target as it was, so x stays 5 and the position becomes 4.
    streamtest::Fill(memory, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    QSIStream in(memory);
    Inner inner;
    inner.x = 5;
    in.ReadObject(inner);
    EXPECT_EQ(inner.x, 5);
    EXPECT_EQ(in.GetPosition(), 4);

    // The stream now stands exactly at its end. A read that starts there leaves its target alone
    // and does not throw, while one that finds only part of its bytes fails, as the truncated rows
    // further down show. The targets hold values other than zero so that a read which cleared them
    // would be noticed.
    std::int32_t i = 8;
    std::string s = "kept";
    bool b = true;
    QSRect r(1, 2, 3, 4);
    in.ReadInt32(i).ReadString(s).ReadBool(b).ReadRect(r).ReadObject(inner);
    EXPECT_EQ(i, 8);
    EXPECT_EQ(s, "kept");
    EXPECT_TRUE(b);
    EXPECT_EQ(r, QSRect(1, 2, 3, 4));
    EXPECT_FALSE(in.CanRead());
}

TEST(QSIStream, ReadBytesTransfersOnlyWhatIsLeft)
{
    QSMemObject memory;
    streamtest::Fill(memory, "abc");
    QSIStream in(memory);
    in.SetPosition(1);
    // From position 1 two bytes are left, so "bc" is copied and the remaining dashes show that the
    // rest of the buffer is untouched. Asking for more than is left is no error here, unlike in
    // the reads of typed values.
    char buffer[6] = {'-', '-', '-', '-', '-', '-'};
    in.ReadBytes(buffer, 6);
    EXPECT_EQ(std::string(buffer, 6), "bc----");
    EXPECT_EQ(in.GetPosition(), 3);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(QSIStream, BlocksCopyBetweenStreams)
{
    QSMemObject source;
    streamtest::Fill(source, "payload");
    QSMemObject stored;
    {
        QSIStream from(source);
        // WriteBlock takes what the source stream still holds, here all 7 bytes, and puts their
        // count in front.
        QSOStream(stored).WriteBlock(from);
    }
    EXPECT_EQ(Contents(stored), Bytes({0, 0, 0, 7}) + "payload");
    QSMemObject copy;
    {
        QSIStream in(stored);
        QSOStream out(copy);
        // ReadBlock takes the count off again, so the copy receives the bare bytes and not the
        // stored form.
        in.ReadBlock(out);
    }
    EXPECT_EQ(Contents(copy), "payload");
}

TEST(QSIStream, WorksOverAStringImplementation)
{
    std::string text;
    {
        // The implementation writes into text itself, and the block ends its life before text is
        // examined.
        QSStringStreamIMP imp(text);
        QSOStream(imp).WriteString("abc").WriteInt16(std::int16_t{-1});
    }
    // The length 3, three letters and -1 as two 0xFF bytes make nine bytes, the same form that a
    // QSMemObject receives.
    EXPECT_EQ(text, Bytes({0, 0, 0, 3, 'a', 'b', 'c', 0xFF, 0xFF}));
    // A second implementation over the same string begins reading at its start, although the first
    // one ended behind the last byte written.
    QSStringStreamIMP imp(text);
    QSIStream in(imp);
    std::string s;
    std::int16_t v = 0;
    in.ReadString(s).ReadInt16(v);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(v, -1);
}

TEST(QSIStream, MalformedInputFailsAsCorruptedFile)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::function<void(QSIStream&)> read;
    };
    const auto readInt = [](QSIStream& s) { std::int32_t v = 0; s.ReadInt32(v); };
    const auto readString = [](QSIStream& s) { std::string v; s.ReadString(v); };
    const auto readStrings = [](QSIStream& s) { std::vector<std::string> v; s.ReadStringVector(v); };
    const auto readOuter = [](QSIStream& s) { Outer v; s.ReadObject(v); };
    // Three strings need 12 bytes for their lengths, and the row that claims three has 8. The
    // nested object claims 30 bytes where its parent has 12 - 8 = 4 left. The string of 9 bytes
    // would fit in the stream, but its object has 10 - 8 = 2 bytes left, so the object's end
    // decides. The same holds for the int32 in an object of 2 bytes: all four of its bytes are in
    // the stream, yet it is cut.
    const Row rows[] = {
        {"truncated int32", Bytes({0, 0}), readInt},
        {"truncated int16", Bytes({0}), [](QSIStream& s) { std::int16_t v = 0; s.ReadInt16(v); }},
        {"truncated rect", Bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0}), [](QSIStream& s) { QSRect v; s.ReadRect(v); }},
        {"string longer than what is left", Bytes({0, 0, 0, 5, 'a', 'b'}), readString},
        {"string length negative", Bytes({0xFF, 0xFF, 0xFF, 0xFB, 'a'}), readString},
        {"string length huge", Bytes({0x7F, 0xFF, 0xFF, 0xFF}), readString},
        {"string vector count huge", Bytes({0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), readStrings},
        {"string vector count negative", Bytes({0xFF, 0xFF, 0xFF, 0xF0}), readStrings},
        {"string vector count beyond its strings", Bytes({0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}), readStrings},
        {"object length past the end", Bytes({0, 0, 0, 40, 0, 0, 0, 1}), readOuter},
        {"object length negative", Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 1}), readOuter},
        {"nested object longer than its parent",
         Bytes({0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         readOuter},
        {"string running past the end of its object",
         Bytes({0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 8, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}),
         [](QSIStream& s) { Inner v; s.ReadObject(v); }},
        {"int32 cut by the end of its object", Bytes({0, 0, 0, 2, 0, 0, 0, 1}),
         [](QSIStream& s) { Inner v; s.ReadObject(v); }},
        {"block longer than what is left", Bytes({0, 0, 0, 9, 'a'}),
         [](QSIStream& s) { QSMemObject m; QSOStream out(m); s.ReadBlock(out); }},
    };
    // Each row gets its own memory and stream, so a failed read cannot disturb the next row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory;
        Fill(memory, r.bytes);
        QSIStream in(memory);
        ExpectCorrupted([&] { r.read(in); });
    }
}

// Edges far apart stop at the ends of the range, as a rectangle's edges do;
// reading a second rectangle over the first must not overflow either.
TEST(QSIStream, RectanglesWithExtremeEdgesReadWithoutOverflow)
{
    QSMemObject memory;
    {
        QSOStream out(memory);
        // Each pass stores left and top at the smallest value and right and bottom at the largest.
        // The true width is 2^32 - 1, more than a 32-bit int can hold, so the size read back is
        // held at INT32_MAX.
        for (int i = 0; i < 2; ++i)
            out.WriteInt32(std::int32_t{INT32_MIN}).WriteInt32(std::int32_t{INT32_MIN})
               .WriteInt32(std::int32_t{INT32_MAX}).WriteInt32(std::int32_t{INT32_MAX});
    }
    QSIStream in(memory);
    QSRect rect;
    in.ReadRect(rect).ReadRect(rect);
    // Edges further apart than the range holds give the widest extent, never a negative one.
    EXPECT_EQ(rect, QSRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
}
