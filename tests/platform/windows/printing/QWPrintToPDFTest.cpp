// Printing a job to PDF through the PDF factory: the file made, and the failures that leave the target alone.
#include "CommandOutput.h"
#include "DialogFactoryDouble.h"
#include "DocumentTestSupport.h"
#include "QSFontSpec.h"
#include "QSPrintObject.h"
#include "QWFileSystemFactory.h"
#include "QWPDFFactory.h"
#include "QWPrintToPDFContext.h"

#include <gtest/gtest.h>

using testsupport::CommandOutput;
using testsupport::ShellQuoted;

namespace {

// A script of a few pages with one line of text each.
class ScriptJob : public QSPrintObject {
public:
    ScriptJob(const QSPrintContext& context, const std::string& name, std::vector<std::string> lines)
        : QSPrintObject(context, name, 0), mLines(std::move(lines))
    {
    }

    // The index counts from 0 and picks the line to draw. The result is true only for the last
    // page: with three lines, index 2 gives 2 + 1 == 3.
    bool PrintPage(std::int32_t index) override
    {
        if (index == throwAt)
            throw std::runtime_error("the layout broke");
        const QSFontSpec font("Arial", 12, 0, QSColor::Black(), QSColor::White(), 0, 0);
        // Left 72 plus width 468 ends at 540, so a page 612 points wide keeps a margin of 72 on
        // both sides.
        GetGraphics().DrawTextInRect(mLines[static_cast<std::size_t>(index)], QSRect(72, 72, 468, 40), 0, font);
        return index + 1 == GetPageCount();
    }
    std::string GetTitle() override { return "AV Script"; }
    std::int32_t GetPageCount() override { return static_cast<std::int32_t>(mLines.size()); }

    // The page index at which PrintPage throws. No page has index -1, so the default lets the
    // whole job through.
    std::int32_t throwAt = -1;

private:
    std::vector<std::string> mLines;
};

// Google Test builds a new fixture for each test, so no alert is carried from one test to the
// next; within a test the recorder is shared, which matters to the loop over rows below.
struct PrintToPDF : ::testing::Test {
    QWFileSystemFactory files;
    QWPDFFactory pdf;
    RecordingDialogFactory dialogs;
    doctest::Folder folder;

    QSPrintContext ContextFor(const std::string& name)
    {
        return QSPrintContext(pdf.NewPrintToPDFContext(nullptr, folder.Spec(name)));
    }
};

} // namespace

TEST_F(PrintToPDF, AThreePageJobMakesAThreePageLetterPdfWithItsText)
{
    if (!testsupport::HasProgram("pdfinfo") || !testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    ScriptJob job(ContextFor("script.pdf"), "script.pdf", {"INT. HARBOUR - DAWN", "ANNA waves.", "FADE OUT."});
    ASSERT_TRUE(job.Print());
    EXPECT_TRUE(dialogs.alerts.empty());

    const std::string path = folder.Path("script.pdf");
    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(path));
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("script.pdf AV Script"), std::string::npos) << "the document name is the title";
    const std::string text = CommandOutput("pdftotext " + ShellQuoted(path) + " -");
    const auto first = text.find("INT. HARBOUR - DAWN");
    const auto second = text.find("ANNA waves.");
    const auto third = text.find("FADE OUT.");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    // Each page holds one line, so rising offsets in the extracted text show that the pages come
    // out in order.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(PrintToPDF, FailuresAreReportedAndLeaveTheTargetAlone)
{
    struct Row {
        const char* name;
        pdfdriver::PdfPrinterSettings settings;
        std::int32_t throwAt;
        const char* alert;
    };
    // The first row breaks on the second of three pages, when the job is already under way, and
    // the alert is a general one instead of the exception's own text. The second row leaves
    // throwAt at -1, so its failure comes from the settings and not from a page.
    const Row rows[] = {
        {"a page throws", pdfdriver::PdfPrinterSettings(), 1, "An unknown printing error has occurred."},
        {"the driver cannot start", pdfdriver::PdfPrinterSettings{612, 792, 0}, -1, "Error initializing printer"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows share one recorder: an alert left from the first would make the count 2 in the
        // second.
        dialogs.alerts.clear();
        const std::string path = folder.Write("old.pdf", "the old PDF");
        ScriptJob job(QSPrintContext(new QWPrintToPDFContext(path, r.settings)), "old.pdf", {"one", "two", "three"});
        job.throwAt = r.throwAt;
        EXPECT_FALSE(job.Print());
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].message, r.alert);
        EXPECT_EQ(folder.Read("old.pdf"), "the old PDF");
        // The old file as the only entry also rules out a partial or temporary file left beside
        // it.
        EXPECT_EQ(folder.Entries(), QStringList{"old.pdf"});
    }
}

TEST_F(PrintToPDF, AFileThatCannotBeWrittenIsReportedWithItsReason)
{
    // The folder named missing is never created, so the path has no parent to hold the file.
    ScriptJob job(QSPrintContext(new QWPrintToPDFContext(folder.Path("missing/script.pdf"))), "script.pdf", {"one"});
    EXPECT_FALSE(job.Print());
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].message, "The PDF file could not be written.");
    EXPECT_NE(dialogs.alerts[0].detail.find("missing/script.pdf"), std::string::npos);
}

TEST_F(PrintToPDF, ASecondStartOnAnOpenDocumentChangesNothing)
{
    QWPrintToPDFContext context(folder.Path("twice.pdf"));
    ASSERT_TRUE(context.StartDoc("first"));
    pdfdriver::PrinterDC* device = context.GetDevice();
    // The second call reports success but must keep the device of the first, so a pointer already
    // taken from GetDevice stays the current one.
    EXPECT_TRUE(context.StartDoc("second"));
    EXPECT_EQ(context.GetDevice(), device);
    // Never ended: the context goes without writing anything.
}
