// File > Print and File > Print Preview in the started program: the print dialog offers the script's pages and the pages chosen are printed; the preview shows every page as printing places it.
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "CommandOutput.h"
#include "MDIFrame.h"
#include "ModalDriver.h"
#include "QSAVDocumentContainer.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "StartedProgramTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

using testsupport::CommandOutput;
using testsupport::ShellQuoted;

class PrintAndPreview : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        if (!testsupport::HasProgram("pdfinfo") || !testsupport::HasProgram("pdftotext"))
            GTEST_SKIP() << "poppler-utils is needed to read the printed pages";
        // A script of a few pages: one Video paragraph a line of the imported text.
        const std::string notes = PathOf("Scenes.txt");
        std::ofstream text(notes, std::ios::binary);
        for (int line = 1; line <= 140; ++line)
            text << "Scene line " << line << "\r\n";
        text.close();
        ASSERT_NE(app->OpenDocumentFile(notes), nullptr);
        view = app->GetMainFrame()->GetActiveAVView();
        ASSERT_NE(view, nullptr);
        container = view->GetAVWindow()->GetDocumentContainer();
        container->RepaginateAll();
        ASSERT_GE(container->GetPageCount(), 3);
    }

    std::string PathOf(const std::string& name) const
    {
        return (folder.path() + "/" + QString::fromStdString(name)).toStdString();
    }
    static int PageCountOf(const std::string& pdf)
    {
        const std::string info = CommandOutput("pdfinfo " + ShellQuoted(pdf));
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    static std::string TextOfPage(const std::string& pdf, int page)
    {
        const std::string number = std::to_string(page);
        return CommandOutput("pdftotext -f " + number + " -l " + number + " " + ShellQuoted(pdf) + " -");
    }
    // The run's printer, writing a PDF.
    QPrinter& PdfPrinter(const std::string& path)
    {
        QPrinter& printer = app->GetPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        return printer;
    }

    QTemporaryDir folder;
    CTavrinAVView* view = nullptr;
    QSAVDocumentContainer* container = nullptr;
};

TEST_F(PrintAndPreview, ThePrintDialogOffersTheScriptsPagesAndPrintsThoseChosen)
{
    const std::string all = PathOf("All.pdf");
    ASSERT_TRUE(view->PrintScript(PdfPrinter(all)));
    const int pages = PageCountOf(all);
    ASSERT_EQ(pages, container->GetPageCount());

    const std::string chosen = PathOf("Chosen.pdf");
    PdfPrinter(chosen);
    int offered = 0;
    testsupport::OnNextModal([&offered](QWidget& dialog) {
        auto* from = dialog.findChild<QSpinBox*>("from");
        auto* to = dialog.findChild<QSpinBox*>("to");
        auto* range = dialog.findChild<QRadioButton*>("printRange");
        ASSERT_TRUE(from && to && range);
        offered = to->maximum();
        EXPECT_EQ(from->minimum(), 1);
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        testsupport::FindByText<QPushButton>(dialog, "&Print")->click();
    });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
    EXPECT_EQ(offered, pages);
    ASSERT_EQ(PageCountOf(chosen), 2);
    EXPECT_EQ(TextOfPage(chosen, 1), TextOfPage(all, 2));
    EXPECT_EQ(TextOfPage(chosen, 2), TextOfPage(all, 3));
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

// Printing to a file proposes a file beside the script, named after it, while
// the run's printer has no file yet; a file chosen before stays proposed.
TEST_F(PrintAndPreview, PrintToFileProposesAFileBesideTheScript)
{
    auto* document = dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, PathOf("Harbour Promo.qvx")));
    const struct {
        const char* name;
        QString printerFile;
        std::string proposed;
    } rows[] = {
        {"no file chosen yet", QString(), PathOf("Harbour Promo.pdf")},
        {"a file chosen before", QString::fromStdString(PathOf("Earlier.pdf")), PathOf("Earlier.pdf")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        app->GetPrinter().setOutputFileName(r.printerFile);
        std::string proposed;
        testsupport::OnNextModal([&proposed](QWidget& dialog) {
            if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                proposed = file->text().toStdString();
            dialog.close();
        });
        ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
        EXPECT_EQ(proposed, r.proposed);
    }
}

TEST_F(PrintAndPreview, APrinterThatCannotPrintIsReportedAndLeavesNothing)
{
    const std::string path = PathOf("no such folder/Script.pdf");
    PdfPrinter(path);
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrintDirect));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts.front().message, "The script could not be printed.");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(PrintPages, ThePagesChosenWithinTheScript)
{
    const struct Row {
        const char* name;
        int from;  // 0: every page
        int to;
        std::vector<std::int32_t> want;
    } rows[] = {
        {"every page", 0, 0, {1, 2, 3}},
        {"one page", 2, 2, {2}},
        {"past the last page", 2, 9, {2, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QPrinter printer;
        if (r.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(r.from, r.to);
        }
        EXPECT_EQ(CTavrinAVView::ChosenPages(printer, 3), r.want);
    }
}

TEST_F(PrintAndPreview, PrintPreviewShowsEveryPageOfTheScript)
{
    QAction* item = nullptr;
    for (QAction* action : app->GetMainFrame()->menuBar()->findChildren<QAction*>()) {
        if (mfc::GetCommandId(*action) == CTavrinAVView::kPrintPreview)
            item = action;
    }
    ASSERT_NE(item, nullptr) << "File > Print Preview";
    EXPECT_EQ(item->text(), "Print Pre&view");
    app->GetMainFrame()->UpdateMenuBar();
    EXPECT_TRUE(item->isEnabled());

    // The preview shows the pages as the printer would print them.
    PdfPrinter(PathOf("Unused.pdf"));
    int shown = -1;
    testsupport::OnNextModal([&](QWidget& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        shown = preview->pageCount();
        dialog.close();
    });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrintPreview));
    EXPECT_EQ(shown, container->GetPageCount());
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

} // namespace

// File > Print takes the script's paper, whatever the printer was set to
// before: a Letter script prints on Letter, a landscape one in landscape.
TEST_F(PrintAndPreview, ThePrintJobTakesTheScriptsPaperSizeAndOrientation)
{
    struct Row {
        const char* name;
        QSRect paper; // points
        const char* want;
    };
    const Row rows[] = {
        {"Letter", QSRect(0, 0, 612, 792), "612 x 792 pts (letter)"},
        {"Letter across", QSRect(0, 0, 792, 612), "792 x 612 pts (letter)"},
    };
    QSAVPageContainerSpec* spec = container->GetPageContainerSpec();
    ASSERT_NE(spec, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        spec->SetPaperDimensions(row.paper);
        const std::string pdf = PathOf(std::string(row.name) + ".pdf");
        QPrinter& printer = PdfPrinter(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        testsupport::OnNextModal(
            [](QWidget& dialog) { testsupport::FindByText<QPushButton>(dialog, "&Print")->click(); });
        ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
        const std::string info = CommandOutput("pdfinfo " + ShellQuoted(pdf));
        EXPECT_NE(info.find(row.want), std::string::npos) << info;
    }
}
