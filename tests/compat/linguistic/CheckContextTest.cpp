// Repeated words and capitalisation over the words of one text.
#include "CheckContext.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace linguistic;

// Feeds words to a CheckContext one at a time and checks the flags it returns for repeats, missing
// capitals and digits. The context remembers the previous word between calls, so the order of Feed
// calls matters, and StartText or Interrupt clears that memory. The caller decides whether a word
// starts a sentence and passes this in.
TEST(CheckContext, FiresOverWordSequences)
{
    // Each word with whether it starts a sentence, as the caller read it off the text.
    using Words = std::vector<std::pair<std::string, bool>>;
    struct Row {
        const char* name;
        Words words;
        unsigned lastFired;  // of the last word
    };
    // A repeat takes the place of the capital check: "end", "end" at a sentence start fires only
    // the repeat although it is lower case. Digits do combine, so the second "42" returns both
    // flags.
    const Row rows[] = {
        {"lower case at a sentence start", {{"hello", true}}, kFiredCapitalization},
        {"lower case in mid-sentence", {{"hello", false}}, kFiredNothing},
        {"capital at a sentence start", {{"Hello", true}}, kFiredNothing},
        {"apostrophe before the first letter", {{"'tis", true}}, kFiredCapitalization},
        {"no letter at all", {{"--", true}}, kFiredNothing},
        {"middle of a sentence", {{"The", true}, {"cat", false}}, kFiredNothing},
        {"a second sentence", {{"end", false}, {"next", true}}, kFiredCapitalization},
        {"repeat ignores case", {{"The", true}, {"the", false}}, kFiredRepeatedWord},
        {"repeat across a sentence start is only a repeat", {{"end", false}, {"end", true}}, kFiredRepeatedWord},
        {"a sentence mark kept on a word does not hide a repeat", {{"Go!", false}, {"Go", true}},
         kFiredRepeatedWord},
        {"different word", {{"The", true}, {"cat", false}, {"sat", false}}, kFiredNothing},
        {"digits", {{"The", true}, {"3rd", false}}, kFiredContainsDigit},
        {"repeated number", {{"The", true}, {"42", false}, {"42", false}}, kFiredContainsDigit | kFiredRepeatedWord},
        {"accented capital", {{"\xC3\x89t\xC3\xA9", true}}, kFiredNothing},
        {"accented lower case", {{"\xC3\xA9t\xC3\xA9", true}}, kFiredCapitalization},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CheckContext context(kCharsetUtf8);
        context.StartText();
        unsigned fired = 0;
        // Each Feed overwrites the result, so earlier words only set up the memory for the last
        // one.
        for (const auto& [word, sentenceStart] : r.words)
            fired = context.Feed(word, sentenceStart);
        EXPECT_EQ(fired, r.lastFired);
    }
}

TEST(CheckContext, StartTextAndInterruptForgetThePreviousWord)
{
    CheckContext context(kCharsetUtf8);
    context.StartText();
    context.Feed("The", true);
    context.Interrupt();
    // Without the Interrupt this pair would fire as a repeat, because case is ignored.
    EXPECT_EQ(context.Feed("the", false), kFiredNothing);
    context.StartText();
    // The "the" fed two lines up is now the previous word, so StartText must forget it for this to
    // stay silent.
    EXPECT_EQ(context.Feed("the", false), kFiredNothing);
}
