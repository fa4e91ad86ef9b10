// The PDF printer driver: its six functions, whole PDF files written at the end of the document, and its refusals.
#include "CommandOutput.h"
#include "PdfDriver.h"
#include "PosixFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace pdfdriver;
using testsupport::CommandOutput;
using testsupport::ShellQuoted;

namespace {

// Takes the driver through its whole life: initialise, enable, make a device, print pages, end the
// document. The fixture keeps one enabled handle per test and a temporary folder for output. Tests
// make their printers from that handle with CDICreateDC, then check the files left on disk and the
// codes returned. Calls have an order: StartDoc, then StartPage and EndPage for each page, then
// EndDoc, which writes the file.
class PdfDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHandle = DriverInit(kPdfPrinterName);
        ASSERT_NE(mHandle, 0);
        ASSERT_NE(EnablePrinter(mHandle, PdfPrinterSettings()), 0);
        // The replace option is on by default here because some tests print to a path where a file
        // already exists.
        SetFileNameOptions(mHandle, kFileNameFromDocument | kReplaceExistingFile);
    }
    // Runs after the test body, so printers held there as locals are gone before their driver is
    // ended.
    void TearDown() override { DriverEnd(mHandle); }

    std::string Path(const std::string& name) const { return mFolder.path().toStdString() + "/" + name; }

    static std::string Read(const std::string& path)
    {
        std::string bytes;
        kernel::ReadWholeFile(path, bytes);
        return bytes;
    }

    // Pages with a line of text each, in device pixels (600 to the inch).
    static void PrintPages(PrinterDC& printer, const std::vector<std::string>& lines)
    {
        gdi::LogFont face;
        // 100 device pixels at 600 to the inch are a sixth of an inch, or 12 points.
        face.height = -100;
        face.faceName = "Arial";
        for (const std::string& line : lines) {
            ASSERT_GT(printer.StartPage(), 0);
            // The font is selected afresh for each page, so the text does not depend on a
            // selection surviving from the page before.
            printer.DC().SelectFont(gdi::Font::Create(face));
            printer.DC().TextOut(600, 600, line);
            ASSERT_GT(printer.EndPage(), 0);
        }
    }

    DriverHandle mHandle = 0;
    QTemporaryDir mFolder;
};

} // namespace

TEST_F(PdfDriverTest, ThreePagesMakeAThreePageLetterPdfWithTheirText)
{
    if (!testsupport::HasProgram("pdfinfo") || !testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    auto printer = CDICreateDC(mHandle);
    ASSERT_TRUE(printer);
    EXPECT_TRUE(printer->DC().IsPrinting());
    // Letter paper is 8.5 inches wide: 8.5 x 600 = 5100 device pixels here, and 8.5 x 72 = 612
    // points in the finished file.
    EXPECT_EQ(printer->DC().GetDeviceCaps(gdi::PHYSICALWIDTH), 5100);
    const std::string path = Path("script.pdf");
    ASSERT_GT(printer->StartDoc({"script.pdf AV Script", path}), 0);
    PrintPages(*printer, {"First page", "Second page", "Third page"});
    ASSERT_GT(printer->EndDoc(), 0) << printer->GetLastError();

    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(path));
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const std::string text = CommandOutput("pdftotext " + ShellQuoted(path) + " -");
    const auto first = text.find("First page");
    const auto third = text.find("Third page");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(third, std::string::npos) << text;
    // Finding both texts is not enough; their positions show that the pages kept their printing
    // order.
    EXPECT_LT(first, third);
}

TEST_F(PdfDriverTest, NothingIsWrittenUnlessTheDocumentEnds)
{
    const std::string path = Path("kept.pdf");
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before a document starts.
    std::ofstream(path) << "the old file";
    struct Row {
        const char* name;
        std::vector<std::string> pages;
        bool abort;  // abandoned, else ended
    };
    const Row rows[] = {
        {"aborted after a page", {"page"}, true},
        {"ended without pages", {}, false},
        {"dropped with the device while open", {"page"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto printer = CDICreateDC(mHandle);
        ASSERT_GT(printer->StartDoc({"doc", path}), 0);
        PrintPages(*printer, r.pages);
        if (r.abort) {
            EXPECT_GT(printer->AbortDoc(), 0);
        } else if (r.pages.empty()) {
            EXPECT_EQ(printer->EndDoc(), SP_ERROR);
        }
        // The last row neither aborts nor ends its document, so destroying the printer is its
        // test. The reset must come before the read, or that row would check the file while the
        // document was still open.
        printer.reset();
        EXPECT_EQ(Read(path), "the old file");
    }
}

TEST_F(PdfDriverTest, AFileThatCannotBeWrittenFailsTheEndWithItsReason)
{
    auto printer = CDICreateDC(mHandle);
    // The folder does not exist, yet starting succeeds: the path is first written to at the end,
    // so EndDoc is where the failure shows.
    ASSERT_GT(printer->StartDoc({"doc", Path("no folder/script.pdf")}), 0);
    PrintPages(*printer, {"page"});
    EXPECT_EQ(printer->EndDoc(), SP_ERROR);
    EXPECT_NE(printer->GetLastError().find("could not be written"), std::string::npos) << printer->GetLastError();
}

TEST_F(PdfDriverTest, RefusalsOfTheDriver)
{
    EXPECT_EQ(DriverInit("Another Printer"), 0);
    EXPECT_NE(GetLastErrorMsg().find("Another Printer"), std::string::npos);
    // The page size is the same 612 by 792 as in the Letter test; the zero in the third setting is
    // what gets this refused.
    EXPECT_EQ(EnablePrinter(mHandle, PdfPrinterSettings{612, 792, 0}), 0);
    EXPECT_EQ(EnablePrinter(12345, PdfPrinterSettings()), 0);

    const DriverHandle disabled = DriverInit(kPdfPrinterName);
    EXPECT_FALSE(CDICreateDC(disabled)) << "a driver that was never enabled makes no device";
    // TearDown ends only mHandle, so this second handle is ended here.
    DriverEnd(disabled);

    // Without the replace option an existing file is refused before anything is printed.
    const std::string path = Path("existing.pdf");
    std::ofstream(path) << "keep";
    // Replaces the options from SetUp, dropping the replace flag.
    SetFileNameOptions(mHandle, kFileNameFromDocument);
    auto printer = CDICreateDC(mHandle);
    EXPECT_EQ(printer->StartDoc({"doc", path}), SP_ERROR);
    EXPECT_EQ(printer->StartDoc({"doc", ""}), SP_ERROR) << "no output file";
    EXPECT_EQ(Read(path), "keep");
}

TEST_F(PdfDriverTest, DocumentCallsOutOfOrderAreRefused)
{
    auto printer = CDICreateDC(mHandle);
    // With no document open, each of the page and end calls is refused.
    EXPECT_EQ(printer->StartPage(), SP_ERROR);
    EXPECT_EQ(printer->EndPage(), SP_ERROR);
    EXPECT_EQ(printer->EndDoc(), SP_ERROR);
    ASSERT_GT(printer->StartDoc({"doc", Path("a.pdf")}), 0);
    // The refused second start leaves the first document open, as the StartPage after it shows.
    EXPECT_EQ(printer->StartDoc({"doc", Path("b.pdf")}), SP_ERROR);
    ASSERT_GT(printer->StartPage(), 0);
    EXPECT_EQ(printer->StartPage(), SP_ERROR);
}
