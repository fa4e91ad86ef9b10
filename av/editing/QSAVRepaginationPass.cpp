// One repagination pass over the field chain: fields placed one after another until the layout settles or the chain ends.
#include "QSAVRepaginationPass.h"

#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVPage.h"
#include "QSMessage.h"
#include "QSMessageDispatcher.h"
#include "QSNotificationCenter.h"

#include <algorithm>

namespace {

constexpr std::int32_t kProgressStep = 10;

} // namespace

QSAVRepaginationPass::QSAVRepaginationPass(QSAVDocumentContainer& container, std::int32_t mode)
    : mContainer(container), mMode(mode)
{
}

bool QSAVRepaginationPass::MayStopEarly() const
{
    return mMode == kAVRepaginateAfterEdit || mMode == kAVRepaginateAhead;
}

void QSAVRepaginationPass::ReportProgress(QSAVField& field)
{
    if (mMoved % kProgressStep == 0) {
        const std::int32_t amount = mMode == kAVRepaginateAhead ? field.GetHandle().GetIndex() : kProgressStep;
        QSProgressMessages::QSIncrementProgressMessage message(amount, "");
        QSNotification notification{&message, nullptr};
        QSNotificationCenter::GetCenter().Post(notification);
    }
    ++mMoved;
}

void QSAVRepaginationPass::Run(QSAVField* field)
{
    // The highest page any field of the pass was on, before or after it was placed.
    std::int32_t reached = -1;
    for (QSAVField* current = field; current;) {
        current->InvalidateAll(0);
        const std::int32_t lastPageBefore = current->LastPageIndex();
        const QSRect frameBefore = current->GetFrame();
        const QSAVPage* pageBefore = current->GetPage();
        QSAVField* next = current->Paginate();
        if (next != current)
            ReportProgress(*current);
        const QSAVPage* page = current->GetPage();
        if (MayStopEarly() && pageBefore && page == pageBefore && current->GetFrame() == frameBefore &&
            !current->IsPartial() && page->GetPageNumber() > reached) {
            if (QSMessageDispatcher* dispatcher = current->GetMessageDispatcher())
                dispatcher->Dispatch(QSAVIdlePaginationNextFieldMessage(next));
            break;
        }
        reached = std::max({reached, lastPageBefore, current->LastPageIndex()});
        // A controller that hands the same field back would never finish.
        current = next == current ? nullptr : next;
    }
    mContainer.RemoveEmptyPages();
}
