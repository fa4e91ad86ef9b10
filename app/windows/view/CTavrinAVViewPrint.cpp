// The view's printing: the print dialog over the script's pages, the preview, and the page loop that prints the chosen pages in points from the paper corner.
#include "CTavrinAVView.h"

#include "CTavrinAVApp.h"
#include "PathText.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVMessageNames.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVWindow.h"
#include "QSDialogFactory.h"
#include "QSNotificationCenter.h"
#include "QSPrintPages.h"
#include "QSProgressDialog.h"
#include "QSPrintProgress.h"
#include "QSStringResource.h"
#include "QWAVDocument.h"
#include "QWAVPreviewPageKeys.h"
#include "QWDefaultPrinter.h"
#include "QWDialogFactory.h"
#include "QWPrintContext.h"
#include "QWPrintFileProposal.h"
#include "WinApp.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace {

// "Printing started" and "Printing finished" around the pages, however the pages end.
class PrintingAnnounced {
public:
    PrintingAnnounced() { QSNotificationCenter::GetCenter().PostByName(kAVPrintingStartedName, nullptr); }
    ~PrintingAnnounced() { QSNotificationCenter::GetCenter().PostByName(kAVPrintingFinishedName, nullptr); }
    PrintingAnnounced(const PrintingAnnounced&) = delete;
    PrintingAnnounced& operator=(const PrintingAnnounced&) = delete;
};

std::vector<std::int32_t> EveryPage(std::int32_t pageCount)
{
    std::vector<std::int32_t> pages;
    for (std::int32_t page = 1; page <= pageCount; ++page)
        pages.push_back(page);
    return pages;
}

// The run's printer, which Print Setup sets up; none without the program.
QPrinter* RunPrinter()
{
    auto* app = dynamic_cast<CTavrinAVApp*>(mfc::GetApp());
    return app ? &app->GetPrinter() : nullptr;
}

// The print job takes the script's paper: its size, and landscape where the
// paper is wider than high. A size the printer knows by name is named so.
void TakeScriptPaper(QPrinter& printer, const QSAVDocumentContainer& container)
{
    const QSAVPageContainerSpec* spec = container.GetPageContainerSpec();
    if (!spec)
        return;
    const QSRect paper = spec->GetPaperDimensions();
    if (paper.width <= 0 || paper.height <= 0)
        return;
    const bool landscape = paper.width > paper.height;
    const QSize portrait = landscape ? QSize(paper.height, paper.width) : QSize(paper.width, paper.height);
    printer.setPageSize(QPageSize(portrait, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ReportPrintingFailure()
{
    ShowAlert("The script could not be printed.", "", kAlertOK, QSDialogType::Stop, 0, "", "");
}

} // namespace

std::vector<std::int32_t> CTavrinAVView::ChosenPages(const QPrinter& printer, std::int32_t pageCount)
{
    if (printer.printRange() != QPrinter::PageRange || printer.pageRanges().isEmpty())
        return EveryPage(pageCount);
    std::vector<std::int32_t> pages;
    for (const QPageRanges::Range& chosen : printer.pageRanges().toRangeList()) {
        for (std::int32_t page = std::max(chosen.from, 1); page <= std::min(chosen.to, pageCount); ++page) {
            if (std::find(pages.begin(), pages.end(), page) == pages.end())
                pages.push_back(page);
        }
    }
    return pages;
}

std::int32_t CTavrinAVView::OnPreparePrinting()
{
    QSAVWindow* window = GetAVWindow();
    QSAVDocumentContainer* container = window ? window->GetDocumentContainer() : nullptr;
    if (!container)
        return 0;
    // The page count the dialog offers is that of the whole script laid out now.
    std::unique_ptr<QSProgressDialog> progress;
    if (auto* factory = dynamic_cast<QWDialogFactory*>(QSDialogFactory::GetInstance()))
        progress = factory->NewProgressDialog("Preparing to print.", false);
    container->RepaginateAll();
    return container->GetPageCount();
}

bool CTavrinAVView::PrintPages(QPrinter& printer, const std::vector<std::int32_t>& pages, bool preview)
{
    QSAVWindow* window = GetAVWindow();
    QSAVDocumentContainer* container = window ? window->GetDocumentContainer() : nullptr;
    if (!container || pages.empty())
        return false;
    std::unique_ptr<pdfdriver::PrinterDC> device = NewPrinterDC(printer, preview);
    QWPrintContext context(device.get());
    const PrintingAnnounced announced;
    if (!context.StartDoc(mDocument.GetTitle()))
        return false;
    QSPrintProgress progress(mDocument.GetTitle(), static_cast<std::int32_t>(pages.size()), preview);
    bool printed = true;
    std::vector<std::int32_t> indexes;
    for (const std::int32_t page : pages)
        indexes.push_back(page - 1);
    try {
        // In points from the paper corner: the device context's own graphics, not moved to the printable area.
        PrintEachPage(context, indexes, [&context, container](std::int32_t index) {
            QSGraphics graphics = context.GetGraphics();
            container->PrintPage(graphics, index);
            return false;
        }, progress);
    } catch (...) {
        // Whatever failed, the page loop ends here.
        printed = false;
    }
    progress.End();
    if (!printed) {
        // Nothing half printed goes to the printer.
        context.AbortDoc();
        return false;
    }
    return context.EndDoc();
}

bool CTavrinAVView::PrintScript(QPrinter& printer)
{
    const std::int32_t count = OnPreparePrinting();
    if (QSAVWindow* window = GetAVWindow(); window && window->GetDocumentContainer())
        TakeScriptPaper(printer, *window->GetDocumentContainer());
    return PrintPages(printer, EveryPage(count), false);
}

QPrinter* CTavrinAVView::PreparePrinter(std::int32_t& pageCount)
{
    QPrinter* printer = RunPrinter();
    pageCount = printer ? OnPreparePrinting() : 0;
    if (pageCount <= 0)
        return nullptr;
    printer->setDocName(kernel::TextToQString(mDocument.GetTitle()));
    // Not the file an earlier print of another script chose.
    if (!printer->outputFileName().isEmpty())
        printer->setOutputFileName(kernel::PathToQString(PrintFile()));
    printer->setPrintRange(QPrinter::AllPages);
    TakeScriptPaper(*printer, *GetAVWindow()->GetDocumentContainer());
    return printer;
}

void CTavrinAVView::OnFilePrint(bool direct)
{
    std::int32_t count = 0;
    QPrinter* printer = PreparePrinter(count);
    if (!printer)
        return;
    if (!direct) {
        QPrintDialog dialog(printer, window());
        const QWPrintFileProposal proposal(dialog, PrintFile());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, count);
        dialog.setFromTo(1, count);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    KeepPrintFile(*printer);
    if (!PrintPages(*printer, ChosenPages(*printer, count), false))
        ReportPrintingFailure();
}

std::string CTavrinAVView::PrintFile() const
{
    return mPrintFile.empty() ? QWPrintFileProposal::ProposedFile(mDocument.GetPathName(),
                                                                  kernel::PathFromText(mDocument.GetTitle()))
                              : mPrintFile;
}

void CTavrinAVView::KeepPrintFile(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        mPrintFile = kernel::PathFromQString(printer.outputFileName());
}

void CTavrinAVView::OnFilePrintPreview()
{
    std::int32_t count = 0;
    QPrinter* printer = PreparePrinter(count);
    if (!printer)
        return;
    // The preview shows every page; printing from it prints the pages its print dialog chose.
    QPrintPreviewDialog preview(printer, window());
    new QWAVPreviewPageKeys(preview);
    bool failed = false;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this, count, &failed](QPrinter* shown) {
        failed = !PrintPages(*shown, ChosenPages(*shown, count), true) || failed;
    });
    // Only a print made from the preview (which accepts it) chose a file;
    // looking at the pages chose none, and the script may still be renamed.
    if (preview.exec() == QDialog::Accepted)
        KeepPrintFile(*printer);
    if (failed)
        ReportPrintingFailure();
}
