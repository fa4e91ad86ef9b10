// Tests of character classes, double-byte text, typographic quotes, 16-bit text and text direction.
#include "TeLayoutAndFormatFlags.h"
#include "DoubleByteFont.h"
#include "TeLayoutFixture.h"

#include "TeCharClass.h"
#include "TeDirection.h"
#include "TeFormats.h"
#include "TeMultiByte.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Puts short texts into laid-out documents and checks what the engine answers about bytes, quotes,
// 16-bit units and reading direction. The class and quote tests walk a table: each row's text
// becomes a document through documentIn, one engine call is made on it, and the exact result is
// compared before the document is disposed. The reordering test and the byte conversions work on
// plain arrays. The direction test changes the process environment and relies on ScopedLanguage to
// put it back.
class TeCharClassTest : public TeLayoutTest {
protected:
    // A document of the text in a font of the character set (0: the default font).
    TeDocument* documentIn(const std::string& text, std::int32_t charSet)
    {
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 100, 400}});
        if (charSet != 0) {
            testsupport::UseDoubleByteFont(d, TeRange{0, static_cast<std::int32_t>(text.size())}, charSet);
        }
        return d;
    }
};

// The system's language is that of the user's locale settings; set for one test.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* value)
    {
        // Both values are copied before the environment changes, because the pointer getenv
        // returns may not survive a later setenv. LC_ALL then has to go, since it outranks LANG
        // and would hide the language under test.
        if (const char* old = std::getenv("LANG")) {
            old_ = old;
        }
        if (const char* all = std::getenv("LC_ALL")) {
            all_ = all;
        }
        ::unsetenv("LC_ALL");
        ::setenv("LANG", value, 1);
    }
    ~ScopedLanguage()
    {
        // LANG is unset again if it was absent before, which an empty string could not express;
        // LC_ALL, already removed, is written back only if it existed.
        old_ ? ::setenv("LANG", old_->c_str(), 1) : ::unsetenv("LANG");
        if (all_) {
            ::setenv("LC_ALL", all_->c_str(), 1);
        }
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::optional<std::string> old_;
    std::optional<std::string> all_;
};

TEST_F(TeCharClassTest, SingleByteClasses)
{
    struct Row {
        const char* name;
        std::string text;
        std::uint32_t query;
        std::uint32_t want;
    };
    // An answer is not simply the character's bits cut down to the query. The hyphen asked 0x20
    // gives 0, yet asked 0x22 it gives both bits, so splitting or merging queries can change the
    // result. The paragraph end asked 0x41 gives 0x40 alone, while the space gives 0x1.
    const Row rows[] = {
        {"a tab answers the blank query", "\t", 1, 1},
        {"a letter does not", "A", 1, 0},
        {"a paragraph end asked 0x41", "\r", 0x41, 0x40},
        {"a paragraph end asked its own bit", "\r", 0x100, 0x100},
        {"a space asked 0x41", " ", 0x41, 0x1},
        {"the hyphen is a word character only when 0x2 is asked", "-", 0x20, 0},
        {"the hyphen with 0x2 asked", "-", 0x22, 0x22},
        {"the decimal point", ".", 0x80004, 0x80004},
        {"a capital", "A", 0xC01FFFFF, 0x100030},
        {"an accented capital is upper case", "\xC9", 0x100000, 0x100000},
        {"an accented letter is a word character", "\xE9", 0x20, 0x20},
        {"a digit", "7", 0x40000, 0x40000},
        {"punctuation below 64", "?", 0x40000000, 0x40000000},
        {"a curly double quote ends a word", "\x93", 0x4, 0x4},
        // Only the space, control characters and the hyphen symbol let a line break after them.
        {"no line break after an em dash", "\x97", 0x2, 0},
        {"a line break after the hyphen", "-", 0x2, 0x2},
        {"the straight single quote", "'", 0x3C000000, 0x0C000000},
        {"the straight double quote", "\"", 0x3C000000, 0x04000000},
        {"the opening single quote", "\x91", 0x3C000000, 0x18000000},
        {"the closing double quote", "\x94", 0x3C000000, 0x20000000},
        {"the optional hyphen", "\x1F", 0x39, 0x39},
        {"a page break", "\x0C", 0x8000, 0x8000},
        {"delete", "\x7F", 0x80, 0x80},
        {"any other character", "~", 0x200000, 0x200000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentIn(r.text, 0);
        EXPECT_EQ(te_char_class_at(d, 0, r.query), r.want);
        dispose(d);
    }
}

TEST_F(TeCharClassTest, DoubleByteTextAndItsLineBreakClasses)
{
    struct Row {
        const char* name;
        std::int32_t charSet;
        std::string text;
        std::int32_t index;
        std::uint32_t query;
        std::uint32_t want;
    };
    // The query 0x30000 asks both line-break bits at once, but A3DC, though in both lists, gives
    // 0x20000 alone. The query 0x1800 asks which half of a pair a byte is: 0x0800 the first,
    // 0x1000 the second, 0 neither. In Shift-JIS 0x81 can be either half, so its place in the text
    // has to decide.
    const Row rows[] = {
        {"Shift-JIS 8175 may not end a line", 128, "\x81\x75", 0, 0x30000, 0x10000},
        {"Shift-JIS 8176 may not start one", 128, "\x81\x76", 0, 0x30000, 0x20000},
        {"their second bytes answer nothing", 128, "\x81\x76", 1, 0x30000, 0},
        {"Hangul A3DC is in both lists: no break before wins", 129, "\xA3\xDC", 0, 0x30000, 0x20000},
        {"a second byte that could lead is still a second byte", 128, "\x81\x81", 1, 0x1800, 0x1000},
        {"the first byte of the text is never a second byte", 128, "\x81\x81\x81", 0, 0x1800, 0x0800},
        {"the ideographic space is blank", 128, "\x81\x40", 0, 0x1, 0x1},
        {"a single byte among them is single", 128, "a\x81\x40", 0, 0x1800, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentIn(r.text, r.charSet);
        EXPECT_EQ(te_char_class_at(d, r.index, r.query), r.want);
        dispose(d);
    }
}

TEST_F(TeCharClassTest, TypedStraightQuotesBecomeTypographic)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t offset;
        // The class of the typed quote is handed over directly; the quote is not in the text,
        // whose character before the offset decides between opening and closing.
        std::uint32_t cls;
        std::vector<unsigned char> want;
    };
    const std::uint32_t doubleQuote = 0x04000000;
    const std::uint32_t singleQuote = 0x0C000000;
    const Row rows[] = {
        {"a double quote at the start opens", "x", 0, doubleQuote, {147}},
        {"after a space it opens", "a x", 2, doubleQuote, {147}},
        {"after a letter it closes", "ab", 1, doubleQuote, {148}},
        {"a single quote after a letter is an apostrophe", "ab", 1, singleQuote, {146}},
        {"a typed curly quote stays", "ab", 1, 0x10000000, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentIn(r.text, 0);
        unsigned char out[3] = {};
        std::int32_t length = 0;
        te_default_smart_quotes(d, r.offset, r.cls, out, &length);
        EXPECT_EQ(std::vector<unsigned char>(out, out + length), r.want);
        dispose(d);
    }
}

TEST(TeWideText, ConversionsBetweenBytesAndUnits)
{
    struct OutRow {
        const char* name;
        std::vector<std::uint16_t> units;
        std::string want;
    };
    const OutRow outRows[] = {
        {"a big-endian mark takes the high bytes", {0xFEFF, 0x4100, 0x4200}, "AB"},
        {"a swapped mark takes the low bytes", {0xFFFE, 0x0041, 0x0042}, "AB"},
        {"no mark: the low bytes", {0x0041, 0x0042}, "AB"},
    };
    for (const OutRow& r : outRows) {
        SCOPED_TRACE(r.name);
        // One byte per unit is room enough. A leading mark gives no byte, so three units return 2
        // and the unused tail is cut off before the comparison.
        std::string bytes(r.units.size(), '\0');
        const std::int32_t n = te_default_text_out(r.units.data(), reinterpret_cast<unsigned char*>(bytes.data()),
                                                   nullptr, static_cast<std::int32_t>(r.units.size()));
        EXPECT_EQ(bytes.substr(0, static_cast<std::size_t>(n)), r.want);
    }
    // FF FE would be a mark in 16-bit text, but three bytes can't be whole units, so each byte is
    // widened to a unit of its own and 3 comes back.
    const unsigned char odd[] = {0xFF, 0xFE, 0x41};
    std::uint16_t widened[3] = {};
    EXPECT_EQ(te_default_text_in(odd, widened, nullptr, 3), 3) << "an odd count is never a marked text";
    EXPECT_EQ(widened[2], 0x41);
    EXPECT_EQ(te_default_text_in(odd, nullptr, nullptr, 3), 0);
    // The text is rewritten in place: FEFF 4100 4200 becomes 0041 0042 0000, and the returned 2
    // leaves out the dropped mark.
    std::uint16_t marked[] = {0xFEFF, 0x4100, 0x4200};
    EXPECT_EQ(te_normalize_wide_text(marked, 3, false), 2);
    EXPECT_EQ(marked[0], 0x0041) << "the mark goes and the units are swapped";
    EXPECT_EQ(marked[2], 0);
}

TEST_F(TeCharClassTest, ChunkTextInSixteenBits)
{
    TeDocument* d = documentIn("AB", 0);
    const TeMemHandle wide = te_chunk_text_to_wide(d, chunkAt(d, 0));
    ASSERT_EQ(te_record_count(wide), 2);
    EXPECT_EQ(static_cast<const std::uint16_t*>(te_record_pointer(wide, 0, false))[1], 0x42);
    te_dispose_memory(wide);
    // Text read as units with a mark becomes bytes again.
    const std::uint16_t units[] = {0xFEFF, 0x4100, 0x4200};
    // The size is given because the units hold zero bytes, at which a plain C string would end; on
    // a little-endian machine the six bytes are FF FE 00 41 00 42.
    std::string bytes(reinterpret_cast<const char*>(units), sizeof(units));
    TeDocument* marked = documentIn(bytes, 0);
    EXPECT_EQ(te_chunk_text_from_wide(marked, chunkAt(marked, 0)), 2);
    EXPECT_EQ(chunkText(marked, 0), "AB");
}

TEST_F(TeCharClassTest, DirectionOfTheSystemAndItsChanges)
{
    struct Row {
        const char* language;
        std::int32_t want;
    };
    const Row rows[] = {{"he_IL.UTF-8", -1}, {"ar_EG.UTF-8", -1}, {"ar_SA", -1}, {"en_US.UTF-8", 1}, {"C", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        const ScopedLanguage language(r.language);
        EXPECT_EQ(te_system_direction(), r.want);
    }
    // Made before the Hebrew locale is set, so that there is a direction to change from. The
    // second te_update_direction, in the same locale, returns false, yet the chunk's
    // kTeChunkRedoDirection is still set after it.
    TeDocument* d = documentIn("text", 0);
    const ScopedLanguage hebrew("he_IL");
    EXPECT_TRUE(te_update_direction(d));
    EXPECT_FALSE(te_update_direction(d)) << "a change is told once";
    EXPECT_TRUE(chunkAt(d, 0)->layoutFlags & kTeChunkRedoDirection);
}

TEST(TeReordering, RightToLeftRunsAreLaidOutInReverse)
{
    // L1, R1, R2, L2 on one line, each 10 wide.
    std::vector<TeLineMark> line(5);
    // The fifth mark, 0xFFFF, lies beyond the count of 4 passed below.
    const std::uint16_t flags[] = {0x0C00, kTeMarkRightToLeft | 0x0800, kTeMarkRightToLeft | 0x0800, 0x8800, 0xFFFF};
    for (std::size_t i = 0; i < line.size(); ++i) {
        line[i].flags = flags[i];
        line[i].rect = TeRect{0, static_cast<std::int32_t>(10 * i), 10, static_cast<std::int32_t>(10 * i + 10)};
    }
    // The marks keep their places in the array and only the rectangles move: R1 goes from 10 to 20
    // and R2 from 20 to 10, while L1 and L2 stay at 0 and 30.
    te_reverse_rtl_runs(line.data(), 4);
    EXPECT_EQ(line[2].rect.left, 10) << "R2 starts where R1 started";
    EXPECT_EQ(line[1].rect.left, 20) << "R1 follows R2";
    EXPECT_EQ(line[0].rect.left, 0);
    EXPECT_EQ(line[3].rect.left, 30);

    // In a right-to-left paragraph a left-to-right line goes to the same distance from the right.
    std::vector<TeLineMark> plain(2);
    plain[0].flags = 0x8C00;
    plain[0].rect = TeRect{0, 5, 10, 45};
    plain[1].flags = 0xFFFF;
    // With a page 200 wide, the new left is 200 - 45 = 155 and the new right 200 - 5 = 195, so the
    // run keeps its width of 40 and its gap of 5 is now on the right.
    const TeRect page{0, 0, 100, 200};
    te_mirror_line_runs(&page, plain.data(), 1);
    EXPECT_EQ(plain[0].rect.left, 155);
    EXPECT_EQ(plain[0].rect.right, 195);
}

} // namespace
