// Tests of the growable byte buffer and the memory and string stream implementations.
#include "QSMemObject.h"
#include "QSMemStreamIMP.h"
#include "QSStringStreamIMP.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using streamtest::Contents;

// Checks how QSMemObject grows, edits at its position and reads, and that QSStringStreamIMP treats
// a caller's string in a like way. The position is shared state: writes and reads advance it,
// inserts move it past the new bytes, and deleting or truncating leaves it where it is. Growth
// picks the largest of three sizes: capacity plus step, capacity plus half, and the size needed.
TEST(QSMemObject, GrowsByIncrementOrToWhatIsNeeded)
{
    // A capacity of 0 is raised to 1. With a step of 0 the write below grows the buffer to just
    // the 5 bytes needed.
    QSMemObject none(0, 0);
    EXPECT_EQ(none.GetCapacity(), 1);
    none.Write("abcde", 5);
    EXPECT_EQ(none.GetCapacity(), 5);
    EXPECT_EQ(Contents(none), "abcde");

    QSMemObject stepped(4, 256);
    stepped.Write("abcde", 5);
    EXPECT_EQ(stepped.GetCapacity(), 260);
    EXPECT_EQ(stepped.GetPosition(), 5);
}

// Growing by a fixed step alone makes writing a long script quadratic: once half
// the capacity is more than the step, the buffer grows by half its capacity.
TEST(QSMemObject, GrowsByHalfItsCapacityOnceThatIsMoreThanTheStep)
{
    struct Row { const char* name; std::int32_t capacity, growBy, write, want; };
    // 100 + 256 = 356 beats 150 and 101; 1000 + 500 = 1500 beats 1256 and 1001; 3000 needed beats
    // 1500 and 1256.
    const Row rows[] = {
        {"step larger than half", 100, 256, 101, 356},
        {"half larger than the step", 1000, 256, 1001, 1500},
        {"what is needed larger than both", 1000, 256, 3000, 3000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory(r.capacity, r.growBy);
        const std::string bytes(static_cast<std::size_t>(r.write), 'x');
        memory.Write(bytes.data(), r.write);
        EXPECT_EQ(memory.GetCapacity(), r.want);
    }

    QSMemObject script;
    int growths = 0;
    const std::string line(100, 'x');
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t before = script.GetCapacity();
        script.Write(line.data(), 100);
        growths += script.GetCapacity() != before;
    }
    // One million bytes would take about 3900 growths in steps of 256; growing by half from 512
    // bytes takes about 19.
    EXPECT_LT(growths, 40) << "a megabyte in 100-byte writes";
}

TEST(QSMemObject, EditsAtThePosition)
{
    struct Row {
        const char* name;
        std::int32_t position;
        std::function<void(QSMemObject&)> edit;
        std::string want;
        std::int32_t wantPosition;
    };
    const Row rows[] = {
        {"insert in the middle", 2, [](QSMemObject& m) { m.InsertAtPosition("XY", 2); }, "abXYcdef", 4},
        {"insert at the end", 6, [](QSMemObject& m) { m.InsertAtPosition("XY", 2); }, "abcdefXY", 8},
        {"delete inside", 1, [](QSMemObject& m) { m.DeleteAtPosition(2); }, "adef", 1},
        {"delete more than remains", 4, [](QSMemObject& m) { m.DeleteAtPosition(50); }, "abcd", 4},
        {"delete at the end does nothing", 6, [](QSMemObject& m) { m.DeleteAtPosition(2); }, "abcdef", 6},
        {"delete nothing", 2, [](QSMemObject& m) { m.DeleteAtPosition(0); }, "abcdef", 2},
        {"truncate at 0 empties", 0, [](QSMemObject& m) { m.TruncateAtPosition(); }, "", 0},
        {"truncate in the middle", 3, [](QSMemObject& m) { m.TruncateAtPosition(); }, "abc", 3},
        {"overwrite past the end grows", 4, [](QSMemObject& m) { m.Write("XYZ", 3); }, "abcdXYZ", 7},
        {"shrink pulls the position back", 5, [](QSMemObject& m) { m.SetSize(2); }, "ab", 2},
        {"position is clamped to the size", 0, [](QSMemObject& m) { m.SetPosition(100); }, "abcdef", 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSMemObject memory(0, 4);
        memory.Write("abcdef", 6);
        // Writing has left the position at 6, so it must be set before the edit.
        memory.SetPosition(r.position);
        r.edit(memory);
        EXPECT_EQ(Contents(memory), r.want);
        EXPECT_EQ(memory.GetPosition(), r.wantPosition);
        EXPECT_LE(memory.GetSize(), memory.GetCapacity());
    }
}

TEST(QSMemObject, ReadCopiesOnlyWhatIsLeft)
{
    QSMemObject memory;
    memory.Write("abc", 3);
    memory.SetPosition(1);
    char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    EXPECT_EQ(memory.Read(buffer, 8), 2);
    // The third byte is still the filler, so Read wrote no more than the two bytes it counted.
    EXPECT_EQ(std::string(buffer, 3), "bc-");
    EXPECT_TRUE(memory.IsAtEnd());
    EXPECT_EQ(memory.Read(buffer, 8), 0);
}

TEST(QSStringStreamIMP, ReadsAndWritesTheCallersString)
{
    std::string text = "hello";
    QSStringStreamIMP imp(text);
    char buffer[8] = {};
    EXPECT_EQ(imp.Read(buffer, 8), 5);
    EXPECT_EQ(imp.GetPosition(), 5);
    imp.SetPosition(3);
    imp.Write("LOWORLD", 7);
    // Writing 7 bytes at 3 replaces "lo" and extends the string from 5 to 10 bytes.
    EXPECT_EQ(text, "helLOWORLD");
    imp.SetSize(12);
    // Growing pads with NUL bytes; the explicit length keeps them in the expected string.
    EXPECT_EQ(text, std::string("helLOWORLD\0\0", 12));
    imp.SetSize(2);
    EXPECT_EQ(text, "he");
    imp.SetPosition(40);
    // Position 40 lies past the two bytes left, and reading there gives 0 bytes.
    EXPECT_EQ(imp.Read(buffer, 8), 0);
}
