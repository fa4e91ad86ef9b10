// Whole and trimmed ranges of a sentence.
#include "QSSentence.h"

#include <gtest/gtest.h>

// Builds sentences that start at offset 10 and compares their whole range with the trimmed one,
// which drops blanks and carriage returns from the end. "Hi. \r " has six characters, so it spans
// 10 to 16, and dropping the last three gives 13.
TEST(QSSentence, Ranges)
{
    struct Row { const char* name; std::string text; int start; int end; int trimmedEnd; };
    const Row rows[] = {
        {"no trailing blanks",           "Hi there.", 10, 19, 19},
        {"blank, return, blank dropped", "Hi. \r ", 10, 16, 13},
        {"line feed is kept",            "Hi.\n", 10, 14, 14},
        {"tab is kept",                  "Hi.\t", 10, 14, 14},
        {"only blanks and returns",      " \r \r", 10, 14, 10},
        {"empty",                        "", 10, 10, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSSentence sentence(r.text, 10);
        EXPECT_EQ(sentence.GetRange(), QSGenericRange<int>(r.start, r.end));
        EXPECT_EQ(sentence.GetTrimmedRange(), QSGenericRange<int>(r.start, r.trimmedEnd));
    }
}
