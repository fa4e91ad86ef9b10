// Documents whose layout is damaged (stored lengths at the ends of the 32-bit range, an area of an unknown kind):
// opened, laid out, printed and shown in every layout without overflow, each paragraph whole on the pages.
#include "WriterPass.h"

#include "FileBytes.h"
#include "QWStyledDrawerImp.h"
#include "QWStyledFactory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// A short script the program wrote in the two-column layout, the only format it stores.
std::string WrittenScript()
{
    return testsupport::ReadAll(std::string(TAVRIN_SOURCE_DIR) + "/tests/av/layout/data/TwoColumnScript.qvx");
}

// One text replaced by another, within the part of the file from the first mark to the second when they are given.
struct Edit {
    std::string from;
    std::string to;
    std::string sectionStart = {};
    std::string sectionEnd = {};
};

std::string Edited(const std::string& text, const Edit& e)
{
    const std::size_t start = e.sectionStart.empty() ? 0 : text.find(e.sectionStart);
    EXPECT_NE(start, std::string::npos) << e.sectionStart;
    const std::size_t end = e.sectionEnd.empty() ? std::string::npos : text.find(e.sectionEnd, start);
    std::string section = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t count = 0;
    for (std::size_t at = section.find(e.from); at != std::string::npos; at = section.find(e.from, at + e.to.size())) {
        section.replace(at, e.from.size(), e.to);
        ++count;
    }
    EXPECT_GT(count, 0u) << e.from;
    return text.substr(0, start) + section + (end == std::string::npos ? "" : text.substr(end));
}

} // namespace

// Fuzzing findings: each row is the written script with one kind of stored value changed, as found.
TEST(DamagedLayouts, OpenLayOutAndPrintWithEveryParagraphWhole)
{
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Row {
        const char* name;
        std::vector<Edit> edits;
    };
    // The fonts of the column labels and of the footer: the drawing of the frame and of a text field.
    const auto labelAndFooterFonts = [](const std::string& size) {
        const std::string to = "<Size>" + size + "</Size>";
        return std::vector<Edit>{{"<Size>12</Size>", to, "<ColumnLabelFontSpecVector>", "</ColumnLabelFontSpecVector>"},
                                 {"<Size>12</Size>", to, "<ID>QSFTR</ID>", "</FontSpec>"}};
    };
    const Row rows[] = {
        {"as written", {}},
        {"body top margin", {{"<TopMargin>36</TopMargin>", "<TopMargin>2147483647</TopMargin>"}}},
        {"column and label widths",
         {{"Width=\"207\"", "Width=\"2147483647\""},
          {"Width=\"288\"", "Width=\"2147483647\""},
          {"Width=\"72\"", "Width=\"2147483647\""}}},
        {"footer top", {{"Left=\"37\" Top=\"740\"", "Left=\"37\" Top=\"2147483647\""}}},
        {"label range out of all bounds",
         {{"<LabelRange End=\"81\" Start=\"0\"/>", "<LabelRange End=\"2147483647\" Start=\"-2147483648\"/>"}}},
        {"font sizes at the largest", labelAndFooterFonts("2147483647")},
        {"font sizes at the smallest", labelAndFooterFonts("-2147483648")},
        // The page body's area skipped as of no known kind: the layout has no place for the script, and shows none.
        {"page body of an unknown kind",
         {{"<Type>QSAVPaginationContextContainerSpec</Type>", "<Type>QSAVPaginationContexTContainerSpec</Type>"}}},
        // A run counted but missing keeps the range without a value; the Parenthetical's prefix moves it.
        {"style run of a parenthetical missing",
         {{"<VectorSize>0</VectorSize>", "<VectorSize>1</VectorSize>", "<Data>(pointing to the chart)</Data>",
           "</StyleRunVector>"}}},
    };
    const std::string written = WrittenScript();
    for (const Row& r : rows) {
        for (const auto host : {writerpass::Host::kEditingWindow, writerpass::Host::kContainerAlone}) {
            SCOPED_TRACE(std::string(r.name) + (host == writerpass::Host::kEditingWindow ? " in a window" : ""));
            std::string bytes = written;
            for (const Edit& e : r.edits)
                bytes = Edited(bytes, e);
            const writerpass::Outcome outcome =
                writerpass::Run(bytes, folder.path().toStdString() + "/Script.pdf", host);
            ASSERT_TRUE(outcome.opened) << outcome.refusal;
            EXPECT_TRUE(outcome.printed);
            EXPECT_EQ(outcome.faults, std::vector<std::string>{});
            ASSERT_EQ(outcome.layouts.size(), 4u) << "the file's layout and the three built-in ones it lacks";
            for (const auto& [layout, pages] : outcome.layouts)
                EXPECT_GT(pages, 0) << layout;
        }
    }
}

// Every stored length of the layout at the bounds the reader keeps it within, or beyond them: nothing overflows
// from the reading to the printed page, and every paragraph the layout has a place for is whole on the pages.
TEST(DamagedLayouts, EveryLengthAtTheBoundsOfAPage)
{
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string written = WrittenScript();
    const std::size_t formatStart = written.find("<Format_1>");
    const std::size_t formatEnd = written.find("</Format_1>");
    ASSERT_NE(formatEnd, std::string::npos);
    const std::regex attribute("(Left|Top|Width|Height|Start|End)=\"-?[0-9]+\"");
    const std::regex element("<(TopMargin|BottomMargin|RowHeight|FirstIndent|LeftIndent|RightIndent|SpaceBefore|"
                             "SpaceAfter|Object_[0-9]+)>-?[0-9]+</");
    for (const char* length : {"14400", "-14400", "0", "2147483647", "-2147483648"}) {
        const std::string format = written.substr(formatStart, formatEnd - formatStart);
        std::string changed = std::regex_replace(format, attribute, std::string("$1=\"") + length + "\"");
        changed = std::regex_replace(changed, element, std::string("<$1>") + length + "</");
        const std::string bytes = written.substr(0, formatStart) + changed + written.substr(formatEnd);
        for (const auto host : {writerpass::Host::kEditingWindow, writerpass::Host::kContainerAlone}) {
            SCOPED_TRACE(std::string(length) + (host == writerpass::Host::kEditingWindow ? " in a window" : ""));
            const writerpass::Outcome outcome =
                writerpass::Run(bytes, folder.path().toStdString() + "/Script.pdf", host);
            ASSERT_TRUE(outcome.opened) << outcome.refusal;
            EXPECT_TRUE(outcome.printed);
            EXPECT_EQ(outcome.faults, std::vector<std::string>{});
        }
    }
}
