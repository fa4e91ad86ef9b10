// Repeated words and capitalisation over the words of one text.
#include "CheckContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace linguistic;

TEST(CheckContext, FiresOverWordSequences)
{
    struct Row {
        const char* name;
        std::vector<std::string> words;
        unsigned lastFired;  // of the last word
    };
    const Row rows[] = {
        {"lower case at text start", {"hello"}, kFiredCapitalization},
        {"capital at text start", {"Hello"}, kFiredNothing},
        {"apostrophe before the first letter", {"'tis"}, kFiredCapitalization},
        {"no letter at all", {"--"}, kFiredNothing},
        {"middle of a sentence", {"The", "cat"}, kFiredNothing},
        {"after a full stop", {"end.", "next"}, kFiredCapitalization},
        {"after a question mark", {"why?", "because"}, kFiredCapitalization},
        {"repeat ignores case", {"The", "the"}, kFiredRepeatedWord},
        {"repeat across a full stop is only a repeat", {"end.", "end"}, kFiredRepeatedWord},
        {"repeat across an exclamation mark", {"Go!", "Go"}, kFiredRepeatedWord},
        {"different word", {"The", "cat", "sat"}, kFiredNothing},
        {"digits", {"The", "3rd"}, kFiredContainsDigit},
        {"repeated number", {"The", "42", "42"}, kFiredContainsDigit | kFiredRepeatedWord},
        {"accented capital", {"\xC3\x89t\xC3\xA9"}, kFiredNothing},
        {"accented lower case", {"\xC3\xA9t\xC3\xA9"}, kFiredCapitalization},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CheckContext context(kCharsetUtf8);
        context.StartText();
        unsigned fired = 0;
        for (const std::string& word : r.words)
            fired = context.Feed(word);
        EXPECT_EQ(fired, r.lastFired);
    }
}

TEST(CheckContext, StartTextAndInterruptForgetThePreviousWord)
{
    CheckContext context(kCharsetUtf8);
    context.StartText();
    context.Feed("The");
    context.Interrupt();
    EXPECT_EQ(context.Feed("the"), kFiredNothing);
    context.StartText();
    EXPECT_EQ(context.Feed("the"), kFiredCapitalization);
}
