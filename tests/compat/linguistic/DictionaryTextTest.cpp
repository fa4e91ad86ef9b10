// Words crossing from Windows-1252 to a dictionary's character set and back.
#include "DictionaryText.h"

#include <gtest/gtest.h>

using namespace linguistic;

// Checks how a dictionary's character set is recognised by name and how words are converted
// between Windows-1252 and that set. Text goes through ToDictionaryText and back through
// FromDictionaryText, and a character the target lacks becomes a question mark, which cannot be
// undone on the way back.
TEST(DictionaryText, CharsetNames)
{
    const struct Row {
        const char* name;
        Charset want;
    } rows[] = {
        {"UTF-8", kCharsetUtf8},          {"utf8", kCharsetUtf8},           {"ISO8859-1", kCharsetLatin1},
        {"ISO-8859-1", kCharsetLatin1},   {"ISO8859-15", kCharsetLatin9},   {"microsoft-cp1252", kCharsetCp1252},
        {"KOI8-R", kCharsetUnsupported},  {"", kCharsetUnsupported},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CharsetFromName(r.name), r.want);
    }
}

TEST(DictionaryText, ConversionEachWay)
{
    // The same byte can mean different characters: A4 is the currency sign in Windows-1252 but the
    // euro in Latin-9. So the euro, 80, becomes A4 and returns as 80, while the currency sign must
    // become "?" and not pass through as A4.
    const struct Row {
        const char* name;
        std::string cp1252;
        Charset charset;
        std::string dictionary;
        std::string back;  // what returns when the set lacks a character
    } rows[] = {
        {"ascii in utf-8", "cat", kCharsetUtf8, "cat", "cat"},
        {"accent in utf-8", "caf\xE9", kCharsetUtf8, "caf\xC3\xA9", "caf\xE9"},
        {"euro and curly quote in utf-8", "\x80\x92", kCharsetUtf8, "\xE2\x82\xAC\xE2\x80\x99", "\x80\x92"},
        {"accent in latin-1", "caf\xE9", kCharsetLatin1, "caf\xE9", "caf\xE9"},
        {"euro lacking in latin-1", "\x80x", kCharsetLatin1, "?x", "?x"},
        {"euro in latin-9", "\x80", kCharsetLatin9, "\xA4", "\x80"},
        {"currency sign lacking in latin-9", "\xA4", kCharsetLatin9, "?", "?"},
        {"oe ligature in latin-9", "\x9C", kCharsetLatin9, "\xBD", "\x9C"},
        {"unknown set passes", "caf\xE9", static_cast<Charset>(77), "caf\xE9", "caf\xE9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string there = ToDictionaryText(r.cp1252, r.charset);
        EXPECT_EQ(there, r.dictionary);
        EXPECT_EQ(FromDictionaryText(there, r.charset), r.back);
    }
}

TEST(DictionaryText, MalformedUtf8BecomesReplacement)
{
    // C3 opens a two-byte UTF-8 sequence that ends here, so the lone byte gives one question mark.
    EXPECT_EQ(FromDictionaryText("a\xC3", kCharsetUtf8), "a?");
    // EncodeText takes code points directly, so it can encode characters that Windows-1252 has no
    // byte for.
    EXPECT_EQ(EncodeText(U"\U0001F600", kCharsetUtf8), "\xF0\x9F\x98\x80");
}
