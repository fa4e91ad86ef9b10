// The print job's document and page loop.
#include "QSPrintObject.h"

#include "QSDialogFactory.h"
#include "QSPrintPages.h"
#include "QSPrintProgress.h"
#include "QSStringResource.h"

#include <vector>

namespace {

const char kPrintingErrorText[] = "An unknown printing error has occurred.";

void ShowPrintingError() { ShowAlert(kPrintingErrorText, "", kAlertOK, QSDialogType::Information, 0, "", ""); }

} // namespace

QSPrintObject::QSPrintObject(const QSPrintContext& context, const std::string& name, std::int32_t pageCountHint)
    : mName(name), mContext(context), mPageCountHint(pageCountHint)
{
}

QSPrintObject::~QSPrintObject() = default;

void QSPrintObject::BeginPrinting() {}

void QSPrintObject::EndPrinting() {}

QSGraphics QSPrintObject::GetGraphics() { return mContext.GetGraphics(); }

bool QSPrintObject::Print()
{
    if (!mContext.StartDoc(mName + " " + GetTitle()))
        return false;
    if (!PrintPages()) {
        mContext.AbortDoc();
        return false;
    }
    return mContext.EndDoc();
}

bool QSPrintObject::PrintPages()
{
    QSPrintProgress progress(GetTitle(), GetPageCount(), false);
    bool printed = true;
    // One alert for the job, whatever else fails after the first failure.
    auto guarded = [&printed](auto&& work) {
        try {
            work();
        } catch (...) {
            if (printed)
                ShowPrintingError();
            printed = false;
        }
    };
    guarded([&] {
        BeginPrinting();
        PrintEachPage(progress);
    });
    progress.End();
    guarded([&] { EndPrinting(); });
    return printed;
}

void QSPrintObject::PrintEachPage(QSPrintProgress& progress)
{
    // A job without pages starts none: the document is ended empty rather than
    // given a blank page. A job whose pages never say "last" stops at its page
    // count instead of printing without end.
    const std::int32_t bound = GetPageCount();
    std::vector<std::int32_t> pages;
    for (std::int32_t index = 0; index < bound; ++index)
        pages.push_back(index);
    ::PrintEachPage(*mContext.GetImp(), pages, [this](std::int32_t index) { return PrintPage(index); }, progress);
}
