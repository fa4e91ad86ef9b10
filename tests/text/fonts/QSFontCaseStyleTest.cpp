// Tests of applying a font's capitals or lower-case style to a text.
#include "QSFontCaseStyle.h"
#include "QSFontSpec.h"

#include <gtest/gtest.h>

TEST(QSFontCaseStyle, AppliesTheCaseStyle)
{
    struct Row {
        const char* name;
        std::uint32_t style;
        const char* want;
    };
    // The accented letters are single Windows-1252 bytes, E9 small and C9 capital, so a change
    // that handled ASCII letters alone would fail here. Neither t nor T is a hex digit, so each
    // escape ends before it.
    const Row rows[] = {
        {"no case style", kStyleBold, "Mixed \xe9t\xe9 Text"},
        {"all capitals", kStyleAllCaps, "MIXED \xc9T\xc9 TEXT"},
        {"all lower case", kStyleAllLower, "mixed \xe9t\xe9 text"},
        {"both: capitals win", kStyleAllCaps | kStyleAllLower, "MIXED \xc9T\xc9 TEXT"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSFontSpec spec("Arial", 12, r.style, QSColor(), QSColor(), 0, 0);
        EXPECT_EQ(ApplyFontCaseStyle("Mixed \xe9t\xe9 Text", spec), r.want);
    }
}
