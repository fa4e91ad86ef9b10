// The print job: drives the pages of one document through a print context, with progress and one alert on failure.
#pragma once

#include "QSGraphics.h"
#include "QSPrintContext.h"

#include <cstdint>
#include <string>

class QSPrintProgress;

// A derived job supplies the title, the page count and the drawing of each
// page; Print runs the document from StartDoc to EndDoc. A job is printed
// once and destroyed by its maker.
class QSPrintObject {
public:
    // The page-count hint is kept for derived jobs; the page loop does not read it.
    QSPrintObject(const QSPrintContext& context, const std::string& name, std::int32_t pageCountHint);
    QSPrintObject(const QSPrintObject&) = delete;
    QSPrintObject& operator=(const QSPrintObject&) = delete;
    virtual ~QSPrintObject();

    virtual void BeginPrinting();
    virtual void EndPrinting();
    // Draws the page (index from 0) and answers whether it was the last one.
    virtual bool PrintPage(std::int32_t index) = 0;
    virtual std::string GetTitle() = 0;
    virtual std::int32_t GetPageCount() = 0;

    // True only when the document was started, every page printed and the
    // document ended. A document that could not start is not ended; after a
    // failing page the user is told once and the document is abandoned, so a
    // PDF or printout is never left half made under the job's name.
    bool Print();

    const std::string& GetName() const { return mName; }
    std::int32_t GetPageCountHint() const { return mPageCountHint; }

protected:
    // The graphics of the context, origin at the paper corner.
    QSGraphics GetGraphics();

private:
    // False when a page, or the work around the pages, failed.
    bool PrintPages();
    void PrintEachPage(QSPrintProgress& progress);

    std::string mName;
    QSPrintContext mContext;
    std::int32_t mPageCountHint;
};
