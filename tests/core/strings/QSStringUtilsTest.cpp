// String utilities: quotes, trimming, case, word bounds, replacing, splitting, formatting, rounding.
#include "CoreServiceDoubles.h"
#include "QSStringResourceMgr.h"
#include "QSStringUtils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Checks string utilities on Windows-1252 bytes, then rounding, rectangle pinning, the font
// description and the format checker. Trimming, quote straightening and the whole-string case
// functions change the caller's string, so their tables copy a row's text first, while replacing,
// splitting and formatting return new values. DescribeFontSpec takes its words from the "Core"
// string list, which needs a source and a manager set up in that order. The format checks at the
// end are static_asserts: a wrong one stops the build rather than a test run.
TEST(StraightenQuotes, CurlyQuotesOnly)
{
    std::string text = "\x91" "a\x92 \x93" "b\x94 \x84\x8B\x9B";
    StraightenQuotes(text);
    EXPECT_EQ(text, "'a' \"b\" \x84\x8B\x9B");
}

TEST(Trim, DefaultSetAndEdgeCases)
{
    const std::string set = GetDefaultTrimCharacters();
    struct Row { const char* name; std::string text; std::string left, right; };
    // Blank, tab and carriage return are in the default set, the line feed is not. Trimming one
    // side leaves the other as it was, which is why both start from the original text.
    const Row rows[] = {
        {"blanks tabs returns",      " \t\rab c \r\t ", "ab c \r\t ", " \t\rab c"},
        {"line feed is not trimmed", "\nab\n", "\nab\n", "\nab\n"},
        {"only set characters",      " \t \r", "", ""},
        {"empty",                    "", "", ""},
        {"nothing to trim",          "abc", "abc", "abc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string left = r.text;
        TrimLeft(left, set);
        EXPECT_EQ(left, r.left);
        std::string right = r.text;
        TrimRight(right, set);
        EXPECT_EQ(right, r.right);
    }
}

TEST(Trim, SetMayHoldAnyByte)
{
    // Holds NUL, x, a, NUL. The lengths are explicit here and in the sets, since a literal taken
    // as a C string would end at its first NUL.
    std::string text("\0xa\0", 4);
    TrimLeft(text, std::string_view("\0x", 2));
    TrimRight(text, std::string_view("\0", 1));
    EXPECT_EQ(text, "a");
}

TEST(MakeUpperLower, WholeCodePage)
{
    // 0xFF pairs with 0x9F and 0x9A with 0x8A, so adding or taking away 32 would not do for them.
    // 0xDF has no capital and stays, which lets lowering restore the first text in full.
    std::string text = "abc \xE9\xFF\x9A\xDF 12";
    MakeUpper(text);
    EXPECT_EQ(text, "ABC \xC9\x9F\x8A\xDF 12");
    MakeLower(text);
    EXPECT_EQ(text, "abc \xE9\xFF\x9A\xDF 12");
}

TEST(ChangeCase, Modes)
{
    struct Row { const char* name; std::int32_t mode; std::string text; std::string want; };
    const Row rows[] = {
        {"title keeps letter after apostrophe", 0, "hello WORLD. it's", "Hello World. It's"},
        {"sentence",                            3, "ONE. two? three!four", "One. Two? Three!Four"},
        {"upper",                               2, "\xE0-b", "\xC0-B"},
        {"lower",                               1, "\xC0-B", "\xE0-b"},
        {"toggle",                              9, "aB\xE9", "Ab\xC9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text = r.text;
        ChangeCase(r.mode, text);
        EXPECT_EQ(text, r.want);
    }
    std::string title = "hello WORLD. it's";
    MakeTitleCase(title);
    EXPECT_EQ(title, "Hello World. It's");
}

TEST(ChangeCharCase, ByMode)
{
    // The flag decides in modes 0 and 3: true raises, false lowers. Mode 1 lowers even with true,
    // mode 2 raises even with false, and 7 toggles.
    EXPECT_EQ(ChangeCharCase('a', 0, true), 'A');
    EXPECT_EQ(ChangeCharCase('A', 0, false), 'a');
    EXPECT_EQ(ChangeCharCase('a', 3, true), 'A');
    EXPECT_EQ(ChangeCharCase('A', 3, false), 'a');
    EXPECT_EQ(ChangeCharCase('A', 1, true), 'a');
    EXPECT_EQ(ChangeCharCase('a', 2, false), 'A');
    EXPECT_EQ(ChangeCharCase('\xE9', 7, false), '\xC9');
    EXPECT_EQ(ChangeCharCase('\xC9', 7, false), '\xE9');
    EXPECT_EQ(ChangeCharCase('.', 2, true), '.');
}

TEST(FindWordBounds, Bounds)
{
    struct Row { const char* name; std::string text; std::int32_t position; bool period, apostrophe; int start, end; };
    // The position names a character, and the word that holds it is wanted. At the period in "Mr.
    // Smith", index 2, the word before it is found when periods do not count. At or past the end
    // the range is empty, 11 to 11, where GetWordRange would give the last word, 6 to 11. The
    // apostrophe flag covers the plain one, not 0x92.
    const Row rows[] = {
        {"inside second word",         "Hello world", 8, false, false, 6, 11},
        {"position 0",                 "Hello world", 0, false, false, 0, 5},
        {"negative position",          "Hello world", -3, false, false, 0, 5},
        {"last character",             "Hello world", 10, false, false, 6, 11},
        {"at the end",                 "Hello world", 11, false, false, 11, 11},
        {"beyond the end",             "Hello world", 50, false, false, 11, 11},
        {"empty text",                 "", 0, false, false, 0, 0},
        {"underscore joins",           "foo_bar baz", 5, false, false, 0, 7},
        {"apostrophe separates",       "don't stop", 4, false, false, 4, 5},
        {"apostrophe counts",          "don't stop", 4, false, true, 0, 5},
        {"Mr. with period",            "Mr. Smith", 2, true, false, 0, 3},
        {"Mr. without period",         "Mr. Smith", 2, false, false, 0, 2},
        {"word after blank",           "a  bc", 3, false, false, 3, 5},
        {"accented letters",           "na\xEFve caf\xE9", 8, false, false, 6, 10},
        {"curly apostrophe separates", "it\x92s", 3, false, true, 3, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSGenericRange<int> range = FindWordBounds(r.text, r.position, r.period, r.apostrophe);
        EXPECT_EQ(range.start, r.start);
        EXPECT_EQ(range.end, r.end);
    }
}

TEST(FindWordBounds, EveryPositionStaysInsideTheText)
{
    const std::string texts[] = {"", "a", " ", "Mr. Smith's cat_dog!", "...", "\xE9\xA0\xE9"};
    for (const std::string& text : texts) {
        for (std::int32_t p = -2; p <= static_cast<std::int32_t>(text.size()) + 2; ++p) {
            SCOPED_TRACE(text + " at " + std::to_string(p));
            // The flags vary with p: even positions let periods count, multiples of 3 let
            // apostrophes count. Between positions -2 and 3 the four combinations all occur.
            const QSGenericRange<int> r = FindWordBounds(text, p, p % 2 == 0, p % 3 == 0);
            EXPECT_LE(0, r.start);
            EXPECT_LE(r.start, r.end);
            EXPECT_LE(r.end, static_cast<int>(text.size()));
        }
    }
}

TEST(CompareIgnoringCase, EqualAndOrdered)
{
    EXPECT_TRUE(EqualsIgnoringCase("Tavrin", "TAVRIN"));
    EXPECT_TRUE(EqualsIgnoringCase("\xE9l\xE8ve", "\xC9L\xC8VE"));
    EXPECT_FALSE(EqualsIgnoringCase("abc", "abcd"));
    EXPECT_EQ(CompareIgnoringCase("abc", "ABC"), 0);
    EXPECT_LT(CompareIgnoringCase("abc", "ABD"), 0);
    EXPECT_GT(CompareIgnoringCase("b", "A"), 0);
}

TEST(Replace, Texts)
{
    EXPECT_EQ(RemoveAmpersands("&File && &Edit"), "File  Edit");
    // Inserted text is not searched again; otherwise replacing "a" with "aa" would go on for ever.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("one two one", "one", "1"), "1 two 1");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("abab", "ab", ""), "");
    EXPECT_EQ(ReplaceCharacters("a,b;c", ",;", ' '), "a b c");
}

TEST(ReplaceControlCharacters, KeepsBelTabLineFeedReturn)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string replaced = ReplaceControlCharacters(all);
    // A shorter result would make the loop below index past its end, so the test stops here.
    ASSERT_EQ(replaced.size(), all.size());
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const bool kept = b >= 32 || b == 7 || b == 9 || b == 10 || b == 13;
        EXPECT_EQ(replaced[b], kept ? all[b] : ' ');
    }
}

TEST(FindSubstring, Positions)
{
    EXPECT_EQ(FindSubstring("Hello World", "World", false), 6);
    EXPECT_EQ(FindSubstring("Hello World", "world", false), -1);
    EXPECT_EQ(FindSubstring("Hello World", "world", true), 6);
    EXPECT_EQ(FindSubstring("CAF\xC9", "\xE9", true), 3);
    EXPECT_EQ(FindSubstring("abc", "abcd", true), -1);
}

TEST(SplitString, DropsEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(SplitString(",a,,b;c,", {",", ";"}), (Pieces{"a", "b", "c"}));
    // Separators match as whole texts, so ",," is not found in "a,b", and an empty separator is
    // ignored rather than splitting between characters.
    EXPECT_EQ(SplitString("a,b", {",,", ""}), (Pieces{"a,b"}));
    EXPECT_EQ(SplitString(",,,", {","}), Pieces{});
    EXPECT_EQ(SplitString("", {","}), Pieces{});
}

TEST(IntConversions, Decimal)
{
    EXPECT_EQ(StringToInt("abc"), -1);
    EXPECT_EQ(StringToInt("12abc"), 12);
    EXPECT_EQ(StringToInt("  -7"), -7);
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(ConcatStrings("ab", "cd"), "abcd");
    EXPECT_EQ(ConcatCharToString("ab", '\xE9'), "ab\xE9");
}

TEST(FormatString, ValuesAndLimit)
{
    EXPECT_EQ(FormatString("%d-%s-%2.2f", 7, "x", 1.5), "7-x-1.50");
    // A conversion inside an argument is copied, not interpreted.
    EXPECT_EQ(FormatString("[%s]", "%s%n%x"), "[%s%n%x]");

    const std::string long1200(1200, 'z');
    const std::string result = FormatString("%s", long1200.c_str());
    // The output is cut to 999 characters without an error; a text of just 999 passes whole.
    EXPECT_EQ(result, long1200.substr(0, 999));
    EXPECT_EQ(FormatString("%s", std::string(999, 'y').c_str()).size(), 999u);
    EXPECT_EQ(FormatString("%s", ""), "");
}

TEST(RoundToInt, HalvesRoundUp)
{
    struct Row { const char* name; double value; std::int32_t want; };
    // A half goes towards positive infinity, so -2.5 gives -2. The value just below a half rules
    // out floor(x + 0.5), because that sum rounds to 1.0 in double arithmetic. Values out of range
    // are clamped to the nearest limit, and NaN gives 0.
    const Row rows[] = {
        {"2.5",                     2.5, 3},
        {"2.4",                     2.4, 2},
        {"-2.4",                    -2.4, -2},
        {"-2.5",                    -2.5, -2},
        {"-2.6",                    -2.6, -3},
        {"0.5",                     0.5, 1},
        {"just below a half",       0.49999999999999994, 0},
        {"whole",                   -7.0, -7},
        {"beyond the largest",      1e12, std::numeric_limits<std::int32_t>::max()},
        {"beyond the smallest",     -1e12, std::numeric_limits<std::int32_t>::min()},
        {"infinity",                INFINITY, std::numeric_limits<std::int32_t>::max()},
        {"not a number",            NAN, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RoundToInt(r.value), r.want);
    }
}

TEST(PinRectWithin, Axes)
{
    const QSRect bounds(0, 0, 100, 100);
    struct Row { const char* name; QSRect rect; QSRect want; };
    // The size is kept and just the origin moves. A start before the bounds is moved to their
    // start; otherwise an end past them is pulled back to theirs. For the height of 150 at y 10,
    // the bottom goes from 160 to 100 and the top to -50.
    const Row rows[] = {
        {"sticks out bottom right", {95, 95, 10, 10}, {90, 90, 10, 10}},
        {"starts above and left",   {-5, -20, 10, 10}, {0, 0, 10, 10}},
        {"inside stays",            {40, 40, 10, 10}, {40, 40, 10, 10}},
        {"wholly below",            {10, 300, 10, 10}, {10, 90, 10, 10}},
        {"taller than bounds",      {10, 10, 10, 150}, {10, -50, 10, 150}},
        {"taller, starting above",  {10, -10, 10, 150}, {10, 0, 10, 150}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PinRectWithin(r.rect, bounds), r.want);
    }
    EXPECT_EQ(PinRectWithin({0, 0, 5, 5}, {20, 30, 10, 10}), QSRect(20, 30, 5, 5));

    // Sums that leave the 32-bit range must not wrap the rectangle back inside.
    const int top = std::numeric_limits<int>::max();
    // The bottom would be top + 5, past the largest int. Pulled back to top, a height of 10 puts
    // the origin at top - 10.
    EXPECT_EQ(PinRectWithin({0, top - 5, 10, 10}, {0, 0, 100, top}), QSRect(0, top - 10, 10, 10));
}

TEST(GetCurrentDateString, NotEmptyAndBounded)
{
    const std::string date = GetCurrentDateString();
    // The text changes with the day, so its length is checked and not its wording.
    EXPECT_FALSE(date.empty());
    EXPECT_LE(date.size(), 255u);
}

TEST(DescribeFontSpec, StyleWordsInTableOrder)
{
    // A "Core" list whose entry N reads "wN".
    std::vector<std::string> words = {"##Core"};
    for (int i = 0; i <= 16; ++i)
        words.push_back("w" + std::to_string(i));
    FakeStringListSource source;
    source.AddFile("Core.txt", words);
    // The manager takes its files from the registered source, so the fake must be that one before
    // strings is made.
    ASSERT_EQ(QSStringListSource::GetInstance(), &source);
    QSStringResourceMgr strings;

    struct Row { const char* name; std::uint32_t style; std::string want; };
    // Words follow a fixed order and not the value of the bits: 0x8800 gives w12 for 0x8000 before
    // w11 for 0x800. A bit without a word, such as 0x40000000, adds nothing.
    const Row rows[] = {
        {"plain",                     0, "Arial 12"},
        {"bold italic",               0x3, "Arial 12, w1, w2"},
        {"underline before capitals", 0x8004, "Arial 12, w7, w12"},
        {"strike-out after capitals", 0x8800, "Arial 12, w12, w11"},
        {"lower case near the end",   0x30001, "Arial 12, w1, w13, w14"},
        {"unnamed bits ignored",      0x40000000, "Arial 12"},
        {"all", 0x3BFFF, "Arial 12, w1, w2, w7, w12, w11, w3, w4, w5, w6, w8, w9, w10, w15, w16, w13, w14"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DescribeFontSpec("Arial", 12, r.style), r.want);
    }
}

// The compile-time check of formats: each row is a format the checker must
// accept or refuse for the given values.
namespace {
using qs_format::Matches;
// %% takes no value, so an empty list of types matches.
static_assert(Matches<>("plain text, 100%% sure"));
static_assert(Matches<int, const char*, double>("%d-%s-%2.2f"));
static_assert(Matches<unsigned, char>("%08X %c"));
static_assert(Matches<long, long long, std::size_t>("%ld %lld %zu"));
// Each star takes an int before the text itself: width, then precision.
static_assert(Matches<int, int, const char*>("%-*.*s"));
static_assert(Matches<const void*>("%p"));
static_assert(Matches<float>("%g"));
static_assert(!Matches<int>("%n"), "no writing through the format");
static_assert(!Matches<int>("%s"), "an int is no text");
static_assert(!Matches<const char*>("%d"), "a text is no int");
static_assert(!Matches<std::string>("%s"), "printf cannot take a std::string");
static_assert(!Matches<int>("%ld"), "long wants a 64-bit value");
static_assert(!Matches<long double>("%f"), "long double needs L, which is refused");
static_assert(!Matches<>("%d"), "too few values");
static_assert(!Matches<int, int>("%d"), "too many values");
static_assert(!Matches<int>("%"), "a lone percent sign");
// The star claims the single value, a text where an int is wanted, and leaves none for the s.
static_assert(!Matches<const char*>("%*s"), "the width takes an int first");
} // namespace
