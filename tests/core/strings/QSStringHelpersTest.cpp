// Case changes, word bounds, numbers and substrings of the core's string helpers.
#include "QSStringHelpers.h"

#include <gtest/gtest.h>

namespace {

// Checks the string helpers against tables of inputs, with text held as Windows-1252 bytes. Ranges
// run from a first index up to but not including a last one, are clamped to the string, and take
// -1 as last index for the end of the string. Helpers that change a string do so in place, which
// is why Changed takes its text by value and returns it. The last test converts bytes to Qt text
// and back.
std::string Changed(std::int32_t mode, std::string text)
{
    ChangeCaseOfBytes(mode, text);
    return text;
}

} // namespace

TEST(ChangeCaseOfBytes, Modes)
{
    struct Row { const char* name; std::int32_t mode; std::string text; std::string want; };
    // Mode 0 capitalizes words and lowers the rest, 1 lowers, 2 raises, 3 capitalizes sentences,
    // and the other numbers tried here toggle. A digit can open a word, so "3rd" keeps its small
    // r, and a sentence can start right after "?" without a blank. "\xDF" "e" is split because a
    // hex escape would take the e as another digit.
    const Row rows[] = {
        {"words, apostrophe stays inside",  0, "the cat's hat", "The Cat's Hat"},
        {"words, curly apostrophe too",     0, "it\x92s here", "It\x92s Here"},
        {"words from mixed case",           0, "hELLO wORLD", "Hello World"},
        {"words after leading digit",       0, "3rd place", "3rd Place"},
        {"words after hyphen",              0, "well-known", "Well-Known"},
        {"sentences",                       3, "one. two! three", "One. Two! Three"},
        {"sentences lower the rest",        3, "HELLO THERE. BYE", "Hello there. Bye"},
        {"sentence after question mark",    3, "why?no", "Why?No"},
        {"comma does not start sentence",   3, "a, b", "A, b"},
        {"upper leaves digits and signs",   2, "a1-b2 c!", "A1-B2 C!"},
        {"lower",                           1, "MiXeD 42", "mixed 42"},
        {"toggle",                          4, "aBc", "AbC"},
        {"unknown mode toggles",            -7, "aBc", "AbC"},
        {"empty",                           0, "", ""},
        // Windows-1252 letters above 0x7F have case partners of their own.
        {"upper accented",                  2, "\xE9t\xE9", "\xC9T\xC9"},
        {"lower accented",                  1, "\xC0\xD6\xDE", "\xE0\xF6\xFE"},
        {"upper S caron, OE, Y diaeresis",  2, "\x9A\x9C\xFF", "\x8A\x8C\x9F"},
        {"sharp s has no capital",          2, "stra\xDF" "e", "STRA\xDF" "E"},
        {"multiplication sign is no letter", 2, "\xF7\xD7", "\xF7\xD7"},
        {"title with accented word start",  0, "\xE9t\xC9 \xE0", "\xC9t\xE9 \xC0"},
        {"toggle accented",                 4, "\xE9\xC9", "\xC9\xE9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Changed(r.mode, r.text), r.want);
    }
}

TEST(ChangeCaseOfByte, UsesTheFlagOfItsMode)
{
    // The third argument marks the start of a word, the fourth the start of a sentence; these two
    // modes heed their own flag and ignore the other. So 'a' in sentence mode with just the word
    // flag set stays small.
    EXPECT_EQ(ChangeCaseOfByte('a', kCaseCapitalizeWords, true, false), 'A');
    EXPECT_EQ(ChangeCaseOfByte('A', kCaseCapitalizeWords, false, true), 'a');
    EXPECT_EQ(ChangeCaseOfByte('a', kCaseCapitalizeSentences, true, false), 'a');
    EXPECT_EQ(ChangeCaseOfByte('a', kCaseCapitalizeSentences, false, true), 'A');
    EXPECT_EQ(ChangeCaseOfByte('1', kCaseUpper, true, true), '1');
}

TEST(MakeRangeCase, RangesAreClampedToTheString)
{
    struct Row { const char* name; bool upper; std::int32_t from, to; std::string want; };
    // From 1 to 3 changes indexes 1 and 2. A negative start counts as 0, and a start beyond the
    // end, or a reversed range, changes nothing.
    const Row rows[] = {
        {"middle",            true, 1, 3, "aBCdef"},
        {"to end by -1",      true, 2, -1, "abCDEF"},
        {"whole",             true, 0, -1, "ABCDEF"},
        {"to beyond end",     true, 4, 100, "abcdEF"},
        {"from beyond end",   true, 10, -1, "abcdef"},
        {"negative from",     true, -5, 2, "ABcdef"},
        {"reversed is empty", true, 4, 2, "abcdef"},
        {"lower",             false, 0, 3, "abcdef"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text = r.upper ? "abcdef" : "ABCdef";
        if (r.upper)
            MakeRangeUpperCase(text, r.from, r.to);
        else
            MakeRangeLowerCase(text, r.from, r.to);
        EXPECT_EQ(text, r.want);
    }
}

TEST(CompareCaseInsensitive, Sign)
{
    EXPECT_EQ(CompareCaseInsensitive("abc", "ABC"), 0);
    EXPECT_EQ(CompareCaseInsensitive("\xE9t\xE9", "\xC9T\xC9"), 0);
    EXPECT_LT(CompareCaseInsensitive("abc", "ABD"), 0);
    EXPECT_GT(CompareCaseInsensitive("abcd", "ABC"), 0);
    EXPECT_LT(CompareCaseInsensitive("", "a"), 0);
    // Bytes order as unsigned, as the upper-cased strings would.
    EXPECT_GT(CompareCaseInsensitive("\xE9", "z"), 0);
    EXPECT_LT(CompareCaseInsensitive("z", "\xE9t"), 0);
}

TEST(GetWordRange, Bounds)
{
    struct Row { const char* name; std::string text; std::int32_t position; bool keepPeriods; int start, end; };
    // The position lies between characters, so 2 in "it's", just before the apostrophe, finds the
    // word on its left, 0 to 2, while 4 finds the s. Positions outside the text are pulled to its
    // nearest end. With no word touching the position or following it, the range is empty at the
    // end of the text: three blanks give 3 to 3.
    const Row rows[] = {
        {"second word",                 "Hello world", 8, false, 6, 11},
        {"position 0",                  "Hello world", 0, false, 0, 5},
        {"negative position",           "Hello world", -4, false, 0, 5},
        {"after the blank",             "Hello world", 6, false, 6, 11},
        {"at the end",                  "Hello world", 11, false, 6, 11},
        {"one past the end",            "Hello world", 12, false, 6, 11},
        {"far beyond the end",          "Hello world", 1000, false, 6, 11},
        {"Mr. keeping periods",         "Mr. Smith", 2, true, 0, 3},
        {"Mr. without periods",         "Mr. Smith", 2, false, 0, 2},
        {"Smith after Mr.",             "Mr. Smith", 7, true, 4, 9},
        {"apostrophe ends a word",      "it's", 4, false, 3, 4},
        {"apostrophe before the s",     "it's", 2, false, 0, 2},
        {"empty text",                  "", 0, false, 0, 0},
        {"empty text beyond",           "", 5, false, 0, 0},
        {"only blanks",                 "   ", 2, false, 3, 3},
        {"trailing blank at end",       "word ", 5, false, 5, 5},
        {"leading punctuation skipped", "(abc)", 1, false, 1, 4},
        {"accented letters are word",   "caf\xE9 ol\xE9", 6, false, 5, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSGenericRange<int> range = GetWordRange(r.text, r.position, r.keepPeriods);
        EXPECT_EQ(range.start, r.start);
        EXPECT_EQ(range.end, r.end);
    }
}

TEST(NumberToString, DecimalAndHexadecimal)
{
    EXPECT_EQ(NumberToString(255, true), "FF");
    EXPECT_EQ(NumberToString(-5, false), "-5");
    EXPECT_EQ(NumberToString(0, true), "0");
    // Hexadecimal shows the 32-bit pattern, so -1 is eight F digits without a sign.
    EXPECT_EQ(NumberToString(-1, true), "FFFFFFFF");
    EXPECT_EQ(NumberToString(-2147483647 - 1, false), "-2147483648");
}

TEST(ParseInteger, ReadsTheFirstNumber)
{
    struct Row { const char* name; std::string text; std::int32_t want; };
    // -1 stands for no number, so a written -1 cannot be told from it. Values out of range
    // saturate here, whereas QSITextStream::ReadInt32 gives -1 for them. "\0" "5" is split because
    // "\05" would be one octal escape.
    const Row rows[] = {
        {"plain",                  "42", 42},
        {"leading white space",    " \t\r\n 17", 17},
        {"digits then letters",    "12abc", 12},
        {"negative",               "-8", -8},
        {"plus sign",              "+8", 8},
        {"no number",              "abc", -1},
        {"empty",                  "", -1},
        {"sign alone",             "-", -1},
        {"blank after sign",       "- 5", -1},
        {"stops at NUL",           std::string("\0" "5", 2), -1},
        {"largest",                "2147483647", 2147483647},
        {"smallest",               "-2147483648", -2147483647 - 1},
        {"too large saturates",    "99999999999999999999", 2147483647},
        {"too small saturates",    "-99999999999999999999", -2147483647 - 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ParseInteger(r.text), r.want);
    }
}

TEST(EraseAndSubstringRange, ClampedRanges)
{
    struct Row { const char* name; std::int32_t from, to; std::string erased, part; };
    const Row rows[] = {
        {"middle",          1, 3, "adef", "bc"},
        {"to end by -1",    4, -1, "abcd", "ef"},
        {"to beyond end",   4, 99, "abcd", "ef"},
        {"from beyond end", 9, -1, "abcdef", ""},
        {"reversed",        3, 1, "abcdef", ""},
        {"negative from",   -3, 2, "cdef", "ab"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text = "abcdef";
        // Read before EraseRange changes text. The two results complement each other: 1 to 3
        // yields "bc" and leaves "adef".
        EXPECT_EQ(SubstringRange(text, r.from, r.to), r.part);
        EraseRange(text, r.from, r.to);
        EXPECT_EQ(text, r.erased);
    }
}

TEST(SubstringRange, CutAtFirstNul)
{
    const std::string text("ab\0cd", 5);
    EXPECT_EQ(SubstringRange(text, 0, -1), "ab");
    // The cut counts from the start of the range, so a range that begins behind the NUL keeps its
    // text.
    EXPECT_EQ(SubstringRange(text, 3, -1), "cd");
}

TEST(CStringConversion, RoundTripsEveryByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // Bytes such as 0x81, to which Windows-1252 gives no character, must come back unchanged as
    // well.
    EXPECT_EQ(StringFromCString(ToCString(all)), all);
    EXPECT_EQ(ToCString("\x93hi\x94"), QString::fromUtf8("\u201Chi\u201D"));
}
