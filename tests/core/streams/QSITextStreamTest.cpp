// Tests of the plain-text streams: lines, tokens, numbers and their written forms.
#include "QSITextStream.h"
#include "QSOTextStream.h"
#include "QSStringStreamIMP.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace streamtest;

namespace {

// Fixes how QSITextStream cuts text into lines, tokens and numbers, where it stops after them, and
// what QSOTextStream writes. Lines gathers ReadLine results until the end of the text; the token
// and number rows bring their own check, which runs on a fresh stream over a copy of the row's
// text. The writing test needs no reader and compares the string itself.
std::vector<std::string> Lines(std::string text)
{
    QSStringStreamIMP imp(text);
    QSITextStream in(imp);
    std::vector<std::string> lines;
    while (!in.IsAtEnd()) {
        std::string line;
        in.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(QSITextStream, ReadsLines)
{
    using L = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string text;
        L want;
    };
    const std::string longLine(250, 'x');
    // Line ends that follow a line go with it, so the blank line after "two" vanishes. A line end
    // at the very start of the text, as in "\nfirst", gives an empty line.
    const Row rows[] = {
        {"empty lines are skipped", "one\r\ntwo\r\n\r\nthree\r\n", L{"one", "two", "three"}},
        {"last line without terminator", "one\ntwo", L{"one", "two"}},
        {"line longer than a chunk", longLine + "\r" + "b", L{longLine, "b"}},
        {"leading line feed gives an empty line", "\nfirst", L{"", "first"}},
        {"carriage returns alone", "a\rb\r", L{"a", "b"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Lines(r.text), r.want);
    }
}

TEST(QSITextStream, ReadsTokensAndNumbers)
{
    struct Row {
        const char* name;
        std::string text;
        std::function<void(QSITextStream&)> check;
    };
    // A number read skips leading blanks and stops on the first character after the digits: in "
    // -42 x" that is the blank at index 5. Finding no number stores -1, while a read at the end of
    // the text leaves its target alone. 65538 is 65536 + 2, so its low 16 bits give 2.
    const Row rows[] = {
        {"number then the blank after it", "  -42 x",
         [](QSITextStream& s) {
             std::int32_t v = 0;
             s.ReadInt32(v);
             EXPECT_EQ(v, -42);
             EXPECT_EQ(s.GetPosition(), 5);
         }},
        {"number at the very end", "17",
         [](QSITextStream& s) { std::int32_t v = 0; s.ReadInt32(v); EXPECT_EQ(v, 17); EXPECT_TRUE(s.IsAtEnd()); }},
        {"no number", " abc", [](QSITextStream& s) { std::int32_t v = 0; s.ReadInt32(v); EXPECT_EQ(v, -1); }},
        {"sign only where it starts", "+5-3",
         [](QSITextStream& s) { std::int32_t v = 0; s.ReadInt32(v); EXPECT_EQ(v, 5); EXPECT_EQ(s.GetPosition(), 2); }},
        {"number too long for 32 bits reads as none", "99999999999 x",
         [](QSITextStream& s) {
             std::int32_t v = 0;
             s.ReadInt32(v);
             EXPECT_EQ(v, -1);
             // The eleven digits are consumed although the value is dropped, so the next read does
             // not start inside the number.
             EXPECT_EQ(s.GetPosition(), 11);
         }},
        {"int16 cut to 16 bits", "65538", [](QSITextStream& s) { std::int16_t v = 0; s.ReadInt16(v); EXPECT_EQ(v, 2); }},
        {"tokens append and stop at white space", " ab\tcd",
         [](QSITextStream& s) {
             std::string t = ">";
             s.ReadByteString(t);
             EXPECT_EQ(t, ">ab");
             // Index 3 is the tab, still unread; the next call skips it and appends "cd".
             EXPECT_EQ(s.GetPosition(), 3);
             s.ReadByteString(t);
             EXPECT_EQ(t, ">abcd");
         }},
        {"reads at the end keep their targets", "",
         [](QSITextStream& s) {
             std::int32_t v = 9;
             std::string t = "t";
             std::string line = "l";
             s.ReadInt32(v).ReadByteString(t);
             s.ReadLine(line);
             EXPECT_EQ(v, 9);
             EXPECT_EQ(t, "t");
             EXPECT_EQ(line, "l");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text = r.text;
        QSStringStreamIMP imp(text);
        QSITextStream in(imp);
        r.check(in);
    }
}

TEST(QSOTextStream, WritesCharactersOnly)
{
    std::string text;
    QSStringStreamIMP imp(text);
    {
        QSOTextStream out(imp);
        out.WriteLine("abc", false);
        // Checked while the stream is alive: the characters reach the string with the call and do
        // not wait for the destructor.
        EXPECT_EQ(text, "abc\r");
        out.WriteLine("abc", true);
        out.WriteInt32(std::int32_t{-7});
        out.WriteInt16(std::int16_t{12});
        out.WriteBool(true);
        out.WriteString("s");
        out.WriteCString("c");
        out.WriteChar('!');
    }
    // No separators are added: -7, 12 and true, written as 1, run together as "-7121".
    EXPECT_EQ(text, "abc\rabc\r\n-7121sc!");
}
