// Printing a paginated script to a real PDF: its pages, their size and the paragraphs of each page in order.
#include "CommandOutput.h"
#include "DialogFactoryDouble.h"
#include "LayoutFixture.h"
#include "QSAVConstants.h"
#include "QSAVPrintScript.h"
#include "QSFontSpec.h"
#include "QSGraphics.h"
#include "QWPrintToPDFContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using paginationtest::Para;
using testsupport::CommandOutput;
using testsupport::ShellQuoted;

// A body field that prints the text it shows on one line at its own corner,
// standing in for the text field's printing.
class PrintingField : public paginationtest::BodyField {
public:
    using BodyField::BodyField;
    void Print(QSGraphics& graphics) override
    {
        // The handle's range counts only for a field that shows part of its paragraph. For a whole
        // one the full text is printed without consulting the range. The range is half-open, so 5
        // to 9 prints four characters.
        const QSGenericRange<int> range = GetHandle().GetRange();
        const std::string text = IsPartial() ? GetText().substr(static_cast<std::size_t>(range.start),
                                                                static_cast<std::size_t>(range.end - range.start))
                                             : GetText();
        const QSFontSpec font("Arial", 10, 0, QSColor::Black(), QSColor::White(), 0, 0);
        graphics.DrawTextInRect(text, QSRect(0, 0, GetFrame().width, 15), 0, font);
    }
};

class PrintingContainer : public QSAVDocumentContainer {
public:
    using QSAVDocumentContainer::QSAVDocumentContainer;
    // Overriding this factory method is what puts PrintingField objects into the layout, so a
    // print job reaches the Print above.
    QSAVField* MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                             QSAVField* previous) override
    {
        return new PrintingField(handle, rules, previous, this);
    }
};

// Three padded digits keep names up to Line999 the same length, so a search for one cannot match
// the start of another. The buffer fits any 32-bit int: 4 letters, at most 11 characters and the
// terminator make 16.
std::string LineName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "Line%03d", n);
    return name;
}

// Dialogue paragraphs Line001 to LineNNN, enough to run over several pages.
struct PrintedScript {
    explicit PrintedScript(int lines)
    {
        for (int n = 1; n <= lines; ++n)
            fixture.document.GetDataMgr().AppendItem(
                QSAVDataItem("D", LineName(n), false, {}, 0, QSParagraphDesc()));
        // The paragraphs are already in the document here, and the format is named before
        // RebuildFields, so the fields are built once from the full text in the right layout.
        container = std::make_unique<PrintingContainer>(&fixture.document, nullptr, &measurer);
        container->SetFormatName(kAVTwoColumnFormatName);
        container->RebuildFields();
    }

    // The paragraph names each page shows, from the layout.
    std::vector<std::vector<std::string>> LinesByPage() const
    {
        // Page numbers count from zero and index this list directly. Every field must already have
        // a page, since GetPage() is dereferenced, and a number beyond the page count makes at()
        // throw.
        std::vector<std::vector<std::string>> pages(static_cast<std::size_t>(container->GetPageCount()));
        for (QSAVField* field = container->GetFirstField(); field; field = field->GetNextField())
            pages.at(static_cast<std::size_t>(field->GetPage()->GetPageNumber())).push_back(field->GetText());
        return pages;
    }

    // The container points to the document and the measurer. Declared last, it is destroyed first,
    // while both still exist.
    modeltest::DocumentFixture fixture;
    paginationtest::FixedMeasurer measurer{6, 15};
    std::unique_ptr<PrintingContainer> container;
};

} // namespace

TEST(PrintScriptPdf, APrintedScriptHasItsPagesAtLetterSizeWithEachPagesLinesInOrder)
{
    if (!testsupport::HasProgram("pdfinfo") || !testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/script.pdf";
    RecordingDialogFactory dialogs;

    PrintedScript s(120);
    const auto pages = s.LinesByPage();
    ASSERT_GE(pages.size(), 3u) << "the fixture runs over at least three pages";
    {
        // The job and its PDF context end with this block, before pdfinfo and pdftotext open the
        // file.
        QSAVPrintScript job(*s.container, QSPrintContext(new QWPrintToPDFContext(path)), "script.pdf");
        ASSERT_TRUE(job.Print());
    }
    EXPECT_TRUE(dialogs.alerts.empty());

    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(path));
    // The closing newline makes the count exact: a search for 3 pages would otherwise also accept
    // 30.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size()) + "\n"), std::string::npos) << info;
    // Letter paper is 8.5 by 11 inches, which at 72 points an inch is 612 by 792.
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::string number = std::to_string(page + 1);
        const std::string text =
            CommandOutput("pdftotext -f " + number + " -l " + number + " " + ShellQuoted(path) + " -");
        // Each search starts behind the previous match, so a line that is present but printed too
        // early fails as well.
        std::size_t at = 0;
        for (const std::string& line : pages[page]) {
            const std::size_t found = text.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n" << text;
            at = found + line.size();
        }
        // A page starting with Line046 gives "046", read as decimal 46, and so Line045 must be
        // absent. The first page looks for Line000, which no paragraph has.
        const std::string before = LineName(std::stoi(pages[page].front().substr(4)) - 1);
        EXPECT_EQ(text.find(before), std::string::npos) << "the previous page's last line is not repeated";
    }
}
