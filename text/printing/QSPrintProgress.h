// The progress of a print run: "Printing" and the document's title, one step per page, as the core's progress updater shows it.
#pragma once

#include "QSProgressUpdater.h"

#include <cstdint>
#include <string>

// Begins when made and ends once: at End, or when the run is left without it.
// A quiet run (a print preview) shows nothing.
class QSPrintProgress {
public:
    QSPrintProgress(const std::string& title, std::int32_t pageCount, bool quiet);
    QSPrintProgress(const QSPrintProgress&) = delete;
    QSPrintProgress& operator=(const QSPrintProgress&) = delete;
    ~QSPrintProgress();

    void PageDone();
    void End();

private:
    QSProgressUpdater mUpdater;
    std::int32_t mPagesDone = 0;
    bool mEnded = false;
};
