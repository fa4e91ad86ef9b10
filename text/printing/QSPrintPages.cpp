// The page loop of every print run: each page started, drawn and ended in turn, the progress moved on.
#include "QSPrintPages.h"

#include "QSException.h"
#include "QSPrintContext.h"
#include "QSPrintProgress.h"

void PrintEachPage(QSPrintContextImp& context, const std::vector<std::int32_t>& pages,
                   const std::function<bool(std::int32_t index)>& drawPage, QSPrintProgress& progress)
{
    for (const std::int32_t index : pages) {
        context.StartPage(index);
        const bool last = drawPage(index);
        if (context.EndPage() <= 0)
            throw QSException("The page could not be printed", 0);
        progress.PageDone();
        if (last)
            return;
    }
}
