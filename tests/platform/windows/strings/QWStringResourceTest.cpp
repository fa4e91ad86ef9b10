// Tests of the program's string table, the reading of string-list lines and the system check.
#include "QSStringResource.h"
#include "QWPlatformKind.h"
#include "QWStringListSource.h"
#include "QWStringResourceFactory.h"

#include <gtest/gtest.h>

TEST(StringTable, CoreTextsApplicationTextsAndMissingIds)
{
    QWStringResourceFactory factory({{65024, "Standard"}, {100, "Application text"}});
    struct Row { const char* name; std::int32_t id; const char* want; };
    // QSStringResource gets just a number, so the text must come from the factory above, which has
    // to live through the loop. 65024 is in both tables and the application's "Standard" wins;
    // 65009 is not among the application's texts and falls through to the core ones.
    const Row rows[] = {
        {"core text", 65009, "English (United States)"},
        {"application text", 100, "Application text"},
        {"application replaces a core text", 65024, "Standard"},
        {"missing id", 12345, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(QSStringResource(r.id).GetText(), r.want);
    }
}

// A number the table has no text for takes the caller's text: a menu entry
// such as the fields' "Learn" is never left blank.
TEST(StringTable, NumberedTextFallsBackOnlyWhereTheTableHasNone)
{
    QWStringResourceFactory factory({{100, "Application text"}});
    EXPECT_EQ(GetNumberedText(100, "fallback"), "Application text");
    // 32913 is not in the table, so the second argument comes back; for 100 above it is ignored.
    EXPECT_EQ(GetNumberedText(32913, "Learn"), "Learn");
}

TEST(StringTable, DefaultTableHasTheCoreTexts)
{
    QWStringResourceFactory factory;
    // Without application texts 65024 reads "Default", the text the first test replaces with
    // "Standard".
    EXPECT_EQ(QSStringResource(65024).GetText(), "Default");
    // The message is stored in two halves with the quotation marks inside them, so the caller adds
    // the bare file name between them.
    EXPECT_EQ(QSStringResource(65010).GetText() + "x.qvx" + QSStringResource(65011).GetText(),
              "Cannot save the file 'x.qvx'. The selected disk is full.\nSave the file to another location.");
}

TEST(StringListLines, LineEnds)
{
    struct Row { const char* name; std::string text; std::vector<std::string> want; };
    // A line end closes a line and does not open another, so "a\nb\n" gives two lines, not three.
    // CR LF counts once, but in "a\n\rb" the CR is an end of its own and leaves an empty line
    // between. The backslash and t of "A\\tB" come out unchanged: splitting does not undo escapes.
    const Row rows[] = {
        {"empty", "", {}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "##Core\r\nA\\tB\r\n\r\nx", {"##Core", "A\\tB", "", "x"}},
        {"no final line end", "only", {"only"}},
        {"lone CR ends a line", "a\rb\n", {"a", "b"}},
        {"CR only, as old Mac files", "##Core\rBold\rItalic\r", {"##Core", "Bold", "Italic"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SplitLines(r.text), r.want);
    }
}

TEST(PlatformKind, IsTheNTFamily)
{
    EXPECT_EQ(GetPlatformKind(), kPlatformKindNT);
}
