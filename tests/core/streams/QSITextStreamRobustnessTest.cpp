// Damaged plain text read every way an importer reads it: each read ends and moves forward, nothing throws.
#include "MutationSweep.h"
#include "QSITextStream.h"
#include "QSOTextStream.h"
#include "QSStringStreamIMP.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace streamtest;

namespace {

// Runs QSITextStream over intact, shortened, altered and hand-made texts and checks that reading
// reaches the end. WriteSample builds one text through QSOTextStream with both line endings,
// numbers at the edge of their range and bytes above 0x7F. ReadEveryWay then reads a given text
// from the start once per step, on a fresh copy and stream, and two of the tests feed it. The last
// test looks at values instead: a number that does not fit 32 bits is consumed and reads as -1.
std::string WriteSample()
{
    std::string text;
    QSStringStreamIMP imp(text);
    {
        QSOTextStream out(imp);
        out.WriteLine("SCRIPT\tTavrin", true);
        out.WriteInt32(std::int32_t{-2147483647});
        out.WriteString(" ");
        out.WriteInt16(std::int16_t{-32768});
        out.WriteLine("", true);
        out.WriteString("Narrator  +12 -0 7x");
        out.WriteLine("", false);
        out.WriteLine("\x93quoted\x94 \xFF", false);
        out.WriteInt32(std::int32_t{2147483647});
    }
    return text;
}

using Step = std::function<void(QSITextStream&)>;

// Each way of reading, repeated until the end. A step that reads nothing is
// followed by one character, as an importer skips what it cannot use.
void ReadEveryWay(const std::string& name, const std::string& text)
{
    SCOPED_TRACE(name);
    const Step steps[] = {
        [](QSITextStream& in) { std::string line; in.ReadLine(line); },
        [](QSITextStream& in) { std::string token; in.ReadByteString(token); },
        [](QSITextStream& in) { std::int32_t n = 0; in.ReadInt32(n); },
        [](QSITextStream& in) { std::int16_t n = 0; in.ReadInt16(n); },
        [](QSITextStream& in) {
            std::int32_t n = 0;
            std::string token;
            char c = 0;
            // Each read starts where the one before stopped. When the number reaches the end of
            // the text, the two calls after it run at the end, which must do no harm either.
            in.ReadInt32(n);
            in.ReadChar(c);
            in.ReadByteString(token);
        },
    };
    for (const Step& step : steps) {
        // QSStringStreamIMP works on the caller's string, so it gets a writable copy of the const
        // text.
        std::string bytes = text;
        QSStringStreamIMP imp(bytes);
        QSITextStream in(imp);
        try {
            // Every pass moves at least one byte, so the size bounds the passes.
            for (std::size_t passes = 0; !in.IsAtEnd(); ++passes) {
                // A failed ASSERT leaves ReadEveryWay at once, so a stuck read shows as a failure
                // and not as an endless loop.
                ASSERT_LE(passes, bytes.size()) << "no progress at " << in.GetPosition();
                const std::int32_t before = in.GetPosition();
                step(in);
                if (in.GetPosition() == before) {
                    char c = 0;
                    in.ReadChar(c);
                }
                // Also catches a read that moves backwards, since the skip above covers an
                // unchanged position alone.
                ASSERT_GT(in.GetPosition(), before);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected exception: " << e.what();
        }
    }
}

} // namespace

TEST(QSITextStreamRobustness, TruncationsAndByteChangesReadToTheEnd)
{
    const std::string sample = WriteSample();
    ReadEveryWay("the sample itself", sample);
    testsupport::ForEachMutation(sample, ReadEveryWay);
}

TEST(QSITextStreamRobustness, HandMadeTexts)
{
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"a hundred thousand digits", std::string(100000, '9')},
        {"signs without digits", "+ - +- -+ ++5 --5"},
        {"smallest and beyond the 32-bit range", "-2147483648 2147483648 -2147483649"},
        {"a line of 16 KB without an end", std::string(1 << 14, 'x')},
        {"only line ends", std::string(5000, '\r') + std::string(5000, '\n')},
        {"only white space", std::string(3000, ' ') + "\t\v\f"},
        {"NUL bytes", std::string(64, '\0')},
        {"every byte value", [] {
             std::string all;
             // The counter is an int because an 8-bit char cannot reach 256 and the loop would not
             // end.
             for (int b = 0; b < 256; ++b)
                 all.push_back(static_cast<char>(b));
             return all;
         }()},
    };
    for (const Row& r : rows)
        ReadEveryWay(r.name, r.text);
}

TEST(QSITextStreamRobustness, NumbersOutOfRangeReadAsNone)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t want;
    };
    const Row rows[] = {
        {"a hundred thousand digits", std::string(100000, '9'), -1},
        {"one past the largest", "2147483648", -1},
        {"the smallest", "-2147483648", -2147483647 - 1},
        {"a sign alone", "-", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string bytes = r.text;
        QSStringStreamIMP imp(bytes);
        QSITextStream in(imp);
        // 5 is not a wanted value in these rows, so a read that leaves n untouched fails.
        std::int32_t n = 5;
        in.ReadInt32(n);
        EXPECT_EQ(n, r.want);
        EXPECT_TRUE(in.IsAtEnd());
    }
}
