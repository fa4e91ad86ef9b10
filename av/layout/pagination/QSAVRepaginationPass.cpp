// One repagination pass over the field chain: fields placed one after another until the layout settles or the chain ends.
#include "QSAVRepaginationPass.h"

#include "QSAVFieldRulesMgr.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVPage.h"
#include "QSAVPaginatedField.h"
#include "QSAVPaginatedScriptInterface.h"
#include "QSAVSingleTextFieldPaginationController.h"
#include "QSException.h"
#include "QSMessage.h"
#include "QSMessageDispatcher.h"

#include <algorithm>

namespace {

constexpr std::int32_t kProgressStep = 10;

} // namespace

QSAVRepaginationPass::QSAVRepaginationPass(QSAVPaginatedScriptInterface& container, std::int32_t mode)
    : mContainer(container), mMode(mode)
{
}

bool QSAVRepaginationPass::MayStopEarly(std::int32_t mode)
{
    return mode == kAVRepaginateAfterEdit || mode == kAVRepaginateAhead;
}

void QSAVRepaginationPass::ReportProgress(QSAVPaginatedField& field)
{
    if (mMoved % kProgressStep == 0) {
        // The layout ahead knows where it stands in the script; other passes count their fields.
        auto message = mMode == kAVRepaginateAhead
                           ? QSProgressMessages::QSIncrementProgressMessage::Position(field.GetHandle().GetIndex(), "")
                           : QSProgressMessages::QSIncrementProgressMessage(kProgressStep, "");
        QSProgressMessages::PostStep(message);
    }
    ++mMoved;
}

void QSAVRepaginationPass::LeaveToIdle(QSAVPaginatedField& current, QSAVPaginatedField* next)
{
    mContainer.SetIdleFrom(next);
    if (QSMessageDispatcher* dispatcher = current.GetMessageDispatcher())
        dispatcher->Dispatch(QSAVIdlePaginationNextFieldMessage(next));
}

QSAVPaginatedField* QSAVRepaginationPass::StartOf(QSAVPaginatedField& field) const
{
    const QSAVFieldRulesMgr* rules = mContainer.GetFieldRulesMgr();
    QSAVPaginatedField* previous = field.GetPreviousField();
    if (!rules || !field.IsBodyField() || !previous || previous->IsPartial())
        return &field;
    return FindKeepWithGroupStart(*previous, *rules);
}

bool QSAVRepaginationPass::IsSettled(QSAVPaginatedField& field, const QSAVPage* pageBefore, const QSRect& frameBefore) const
{
    const QSAVPage* page = field.GetPage();
    return MayStopEarly() && pageBefore && page == pageBefore && field.GetFrame() == frameBefore &&
           !field.IsPartial() && page->GetPageNumber() > mReached;
}

bool QSAVRepaginationPass::IsBeyondView(const QSAVPaginatedField& field, const QSAVPaginatedField* next) const
{
    const auto beyond = [this](const QSAVPaginatedField& placed) {
        const QSAVPage* page = placed.GetPage();
        return !page || page->GetPageNumber() > mNeeded;
    };
    return mNeeded >= 0 && next && beyond(field) && field.GetPage() && beyond(*next);
}

QSAVRepaginationPass::End QSAVRepaginationPass::Run(QSAVPaginatedField* field)
{
    End end;
    if (!field)
        return end;
    if (mMode == kAVRepaginateAfterEdit)
        mNeeded = mContainer.LastPageInView();
    // A field deleted since the last pass may have held a later field down on its page.
    mReached = mContainer.TakeRemovedFieldPage();
    // The change may lie right after the field asked for (a paragraph deleted
    // below it), so nothing up to it settles the layout.
    bool pastAsked = false;
    QSAVPaginatedField* from = StartOf(*field);
    QSAVPaginatedField* stale = mContainer.GetIdleFrom();
    if (stale && stale->GetHandle().GetIndex() < from->GetHandle().GetIndex())
        from = stale;
    mContainer.SetIdleFrom(nullptr);
    for (QSAVPaginatedField* current = from; current;) {
        current->InvalidateAll(0);
        mReached = std::max(mReached, current->LastPageIndex());
        const QSRect frameBefore = current->GetFrame();
        const QSAVPage* pageBefore = current->GetPage();
        QSAVPaginatedField* next = current->Paginate();
        if (next != current) {
            try {
                ReportProgress(*current);
            } catch (const QSCancelledException&) {
                // Stopped by the writer (Cancel): the rest of the chain is
                // laid out on idle turns, from this field on.
                LeaveToIdle(*current, current);
                throw;
            }
        }
        // Pieces deleted on the way were on pages the pass touched too.
        mReached = std::max(mReached, mContainer.TakeRemovedFieldPage());
        if (current == field && mNeeded >= 0)
            mNeeded = std::max(mNeeded, current->LastPageIndex());
        const bool settled = pastAsked && IsSettled(*current, pageBefore, frameBefore);
        if (pastAsked && (settled || IsBeyondView(*current, next))) {
            end = End{next, !settled};
            LeaveToIdle(*current, next);
            break;
        }
        pastAsked = pastAsked || current == field;
        mReached = std::max(mReached, current->LastPageIndex());
        current = mGuard.Next(*current, next);
    }
    mContainer.RemoveEmptyPages();
    return end;
}
