// The progress of a print run's pages.
#include "QSPrintProgress.h"

#include "QSStringResource.h"

namespace {

// Keeps a progress updater in step with a print run, counting the finished pages and handing it
// each new count.
const std::int32_t kPrintingText = 65028;

} // namespace

QSPrintProgress::QSPrintProgress(const std::string& title, std::int32_t pageCount, bool quiet)
{
    mUpdater.Begin(GetNumberedText(kPrintingText, "Printing") + " " + title, 1, pageCount, quiet);
}

QSPrintProgress::~QSPrintProgress() { End(); }

void QSPrintProgress::PageDone() { mUpdater.SetPosition(++mPagesDone); }

void QSPrintProgress::End()
{
    // The destructor calls this too, and after an explicit End it stops here.
    if (mEnded)
        return;
    mEnded = true;
    mUpdater.End();
}
