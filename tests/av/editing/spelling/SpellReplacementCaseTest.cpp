// A spelling replacement for a word its element shows in capitals is stored in the case the word was typed in.
#include "QSAVSpellCheck.h"

#include <gtest/gtest.h>

TEST(SpellReplacementCase, FollowsTheStoredWordOnlyWhereCapitalsComeFromTheStyle)
{
    struct Row {
        const char* name;
        const char* replacement;
        const char* stored;
        const char* shown;
        const char* want;
    };
    const Row rows[] = {
        {"typed in lower case", "FRIEND", "freind", "FREIND", "friend"},
        {"typed with a capital", "FRIEND", "Freind", "FREIND", "Friend"},
        {"typed in mixed case", "FRIEND", "fReind", "FREIND", "FRIEND"},
        {"typed in capitals", "FRIEND", "FREIND", "FREIND", "FRIEND"},
        {"shown as typed", "FRIEND", "freind", "freind", "FRIEND"},
        {"the writer's own lower-case letters", "Friend", "freind", "FREIND", "Friend"},
        {"accented capitals", "CAF\xC9", "cafe", "CAFE", "caf\xE9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ReplacementInStoredCase(r.replacement, r.stored, r.shown), r.want);
    }
}
