// Word lists: the form a word joins in, the case forms a listed word covers, the capacity.
#include "WordList.h"

#include <gtest/gtest.h>

using namespace linguistic;

TEST(WordList, TrimListWord)
{
    // At most one closing mark comes off, then the enclosing apostrophes. The order matters for
    // "dogs'.": the stop goes first, which brings the apostrophe to the end where it can go too.
    // "what?!" loses just the last mark, and "e.g." keeps its inner stop.
    const struct Row {
        const char* name;
        std::string word;
        std::string want;
    } rows[] = {
        {"plain", "word", "word"},
        {"full stop", "end.", "end"},
        {"question mark", "why?", "why"},
        {"only one mark", "what?!", "what?"},
        {"enclosing apostrophes", "'quoted'", "quoted"},
        {"apostrophe then mark", "dogs'.", "dogs"},
        {"inner apostrophe stays", "don't", "don't"},
        {"abbreviation keeps inner stops", "e.g.", "e.g"},
        {"apostrophe alone", "'", ""},
        {"empty", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TrimListWord(r.word), r.want);
    }
}

TEST(WordList, AcceptsCaseForms)
{
    WordList list(kCharsetUtf8);
    // The rows below depend on these entries, so a refused one ends the test here.
    ASSERT_TRUE(list.Add("tavrin"));
    ASSERT_TRUE(list.Add("McBride"));
    ASSERT_TRUE(list.Add("\xC3\xA9t\xC3\xA9"));  // été
    // An entry in lower case also covers its capitalised and all-capitals forms. One with capitals
    // of its own covers itself alone, so McBride accepts neither MCBRIDE nor mcbride. The accented
    // row turns C3 A9 into C3 89, so case has to be changed by character and not by byte.
    const struct Row {
        const char* name;
        std::string word;
        bool want;
    } rows[] = {
        {"as listed", "tavrin", true},
        {"capitalised", "Tavrin", true},
        {"all capitals", "TAVRIN", true},
        {"mixed case", "taVrin", false},
        {"capitalised but changed inside", "TaVrin", false},
        {"listed with capitals inside", "McBride", true},
        {"all capitals of inner capitals", "MCBRIDE", false},
        {"lower case of a capitalised entry", "mcbride", false},
        {"accented capital", "\xC3\x89t\xC3\xA9", true},
        {"unlisted", "tavrinx", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(list.Accepts(r.word), r.want);
    }
}

TEST(WordList, CapacityLimitsAndGrows)
{
    WordList list(kCharsetUtf8, 2);
    EXPECT_TRUE(list.Add("a"));
    EXPECT_TRUE(list.Add("b"));
    // The list is full with two words, yet this succeeds: a word already held needs no room.
    EXPECT_TRUE(list.Add("a"));  // already held
    EXPECT_FALSE(list.Add("c"));
    list.SetCapacity(1);         // below what it holds: not applied
    EXPECT_EQ(list.GetCapacity(), 2u);
    list.SetCapacity(3);
    EXPECT_TRUE(list.Add("c"));
    // Words stay in the order they joined, and the earlier refusal of "c" left no trace.
    EXPECT_EQ(list.GetWords(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("b"));
    EXPECT_EQ(list.GetWords(), (std::vector<std::string>{"a", "c"}));
}
