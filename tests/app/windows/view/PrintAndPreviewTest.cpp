// File > Print and File > Print Preview in the started program: the print dialog offers the script's pages and the pages chosen are printed; the preview shows every page as printing places it.
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "CommandOutput.h"
#include "DocTemplate.h"
#include "KnownFolders.h"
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
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QKeySequence>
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

// The writer types the file to print to into the print dialog's box.
void ChooseFile(QWidget& dialog, const std::string& path)
{
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    file->setText(QString::fromStdString(path));
}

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
    testsupport::OnNextModal([&offered, &chosen](QWidget& dialog) {
        auto* from = dialog.findChild<QSpinBox*>("from");
        auto* to = dialog.findChild<QSpinBox*>("to");
        auto* range = dialog.findChild<QRadioButton*>("printRange");
        ASSERT_TRUE(from && to && range);
        offered = to->maximum();
        EXPECT_EQ(from->minimum(), 1);
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        ChooseFile(dialog, chosen);
        testsupport::FindByText<QPushButton>(dialog, "&Print")->click();
    });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
    EXPECT_EQ(offered, pages);
    ASSERT_EQ(PageCountOf(chosen), 2);
    EXPECT_EQ(TextOfPage(chosen, 1), TextOfPage(all, 2));
    EXPECT_EQ(TextOfPage(chosen, 2), TextOfPage(all, 3));
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

// Printing to a file proposes the PDF of the script being printed: beside it
// and named after it (in the documents folder for a script never saved), or
// the file this script was printed to before in the run; never the file the
// run's printer printed another script to.
TEST_F(PrintAndPreview, PrintToFileProposesThePdfOfTheScriptBeingPrinted)
{
    auto* harbour = dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument());
    ASSERT_NE(harbour, nullptr);
    ASSERT_TRUE(harbour->SaveAsKind(QWAVSaveKind::Document, PathOf("Harbour Promo.qvx")));
    // What the dialog proposes; with a file to choose, Print prints the script to it.
    const auto print = [this](const std::string& choose = std::string()) {
        std::string proposed;
        testsupport::OnNextModal([&proposed, &choose](QWidget& dialog) {
            auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            proposed = file->text().toStdString();
            if (choose.empty()) {
                dialog.close();
                return;
            }
            ChooseFile(dialog, choose);
            testsupport::FindByText<QPushButton>(dialog, "&Print")->click();
        });
        EXPECT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
        return proposed;
    };

    EXPECT_EQ(print(), PathOf("Harbour Promo.pdf")) << "no file chosen yet";
    PdfPrinter(PathOf("Earlier.pdf"));
    EXPECT_EQ(print(PathOf("Harbour draft.pdf")), PathOf("Harbour Promo.pdf"))
        << "the run's printer prints to another script's file";
    EXPECT_EQ(PageCountOf(PathOf("Harbour draft.pdf")), container->GetPageCount());
    EXPECT_EQ(print(), PathOf("Harbour draft.pdf")) << "the file this script was printed to";

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(kernel::DocumentsFolder())));
    app->OnFileNew();
    auto* untitled = dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument());
    ASSERT_NE(untitled, harbour);
    EXPECT_EQ(print(), kernel::DocumentsFolder() + untitled->GetTitle() + ".pdf") << "a script never saved";
    ASSERT_TRUE(untitled->SaveAsKind(QWAVSaveKind::Document, PathOf("Road Trip.qvx")));
    EXPECT_EQ(print(PathOf("Road Trip.pdf")), PathOf("Road Trip.pdf")) << "another script, printed after the first";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(PathOf("Road Trip.pdf"))));

    mfc::DocTemplate::ActivateDocument(*harbour);
    ASSERT_EQ(app->GetMainFrame()->GetActiveDocument(), harbour);
    EXPECT_EQ(print(), PathOf("Harbour draft.pdf")) << "the first script again";
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
}

// A PDF that cannot be written (the folder of the script it goes beside is
// gone) is reported, and nothing is left behind.
TEST_F(PrintAndPreview, APrinterThatCannotPrintIsReportedAndLeavesNothing)
{
    auto* document = dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(QDir(folder.path()).mkpath("gone"));
    ASSERT_TRUE(document->SaveAsKind(QWAVSaveKind::Document, PathOf("gone/Script.qvx")));
    ASSERT_TRUE(QDir(QString::fromStdString(PathOf("gone"))).removeRecursively());
    PdfPrinter(PathOf("Earlier.pdf"));
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrintDirect));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts.front().message, "The script could not be printed.");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("gone/Script.pdf"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("Earlier.pdf")))) << "another script's file";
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

// Page Down, Page Up, Home and End turn the preview's pages, also while the
// keys are in its page box, which took Home and End for its own cursor.
TEST_F(PrintAndPreview, ThePageKeysTurnThePreviewsPages)
{
    PdfPrinter(PathOf("Unused.pdf"));
    const int count = container->GetPageCount();
    struct Step {
        Qt::Key key;
        int want;
    };
    const Step steps[] = {
        {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_End, count},
        {Qt::Key_PageDown, count}, {Qt::Key_Home, 1}, {Qt::Key_PageUp, 1},
    };
    std::vector<std::string> seen;
    testsupport::OnNextModal([&](QWidget& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        // The page box; the zoom box is a line edit too, inside its combo box.
        QLineEdit* pageBox = nullptr;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                pageBox = edit;
        }
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(pageBox, nullptr);
        for (QWidget* keys : {static_cast<QWidget*>(preview), static_cast<QWidget*>(pageBox)}) {
            preview->setCurrentPage(1);
            for (const Step& step : steps) {
                QTest::keyClick(keys, step.key);
                seen.push_back(std::string(keys == pageBox ? "page box" : "pages") + " " +
                               QKeySequence(step.key).toString().toStdString() + " -> " +
                               std::to_string(preview->currentPage()) + " want " + std::to_string(step.want));
                EXPECT_EQ(preview->currentPage(), step.want) << seen.back();
                EXPECT_EQ(pageBox->text().toInt(), step.want) << "the page box shows it too";
            }
        }
        dialog.close();
    });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrintPreview));
    EXPECT_EQ(seen.size(), 2 * std::size(steps));
}

// Looking at the pages is no print: a script previewed and then saved under
// a name is proposed the PDF of that name, not one of its untitled name.
TEST_F(PrintAndPreview, APreviewChoosesNoFileToPrintTo)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(kernel::DocumentsFolder())));
    app->OnFileNew();
    auto* letter = dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument());
    ASSERT_NE(letter, nullptr);
    PdfPrinter(PathOf("Earlier.pdf"));
    testsupport::OnNextModal([](QWidget& dialog) { dialog.close(); });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrintPreview));
    ASSERT_TRUE(letter->SaveAsKind(QWAVSaveKind::Document, PathOf("letter2.qvx")));
    std::string proposed;
    testsupport::OnNextModal([&proposed](QWidget& dialog) {
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            proposed = file->text().toStdString();
        dialog.close();
    });
    ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
    EXPECT_EQ(proposed, PathOf("letter2.pdf"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("Earlier.pdf"))));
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
        testsupport::OnNextModal([&pdf](QWidget& dialog) {
            ChooseFile(dialog, pdf);
            testsupport::FindByText<QPushButton>(dialog, "&Print")->click();
        });
        ASSERT_TRUE(app->GetMainFrame()->GetRouter().Execute(CTavrinAVView::kPrint));
        const std::string info = CommandOutput("pdfinfo " + ShellQuoted(pdf));
        EXPECT_NE(info.find(row.want), std::string::npos) << info;
    }
}
