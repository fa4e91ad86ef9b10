// The next field idle pagination places: the window lays out a few fields from it on each idle turn.
#include "QSAVIdlePaginationCursor.h"

#include "QSAVFieldMessage.h"
#include "QSAVPaginatedField.h"
#include "QSAVPaginatedScriptInterface.h"

QSAVIdlePaginationCursor::QSAVIdlePaginationCursor()
{
    QSNotificationCenter::GetCenter().AddObserver(this, kAVFieldWillGoAwayName, nullptr);
}

QSAVIdlePaginationCursor::~QSAVIdlePaginationCursor() { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

std::int32_t QSAVIdlePaginationCursor::PlaceSome()
{
    std::int32_t placed = 0;
    while (mNext && placed < kFieldsPerTurn) {
        QSAVPaginatedField* field = mNext;
        QSAVPaginatedScriptInterface* container = field->GetPaginatedScript();
        const bool leftByAPass = container && container->GetIdleFrom() == field;
        mNext = mGuard.Next(*field, field->Paginate());
        ++placed;
        if (leftByAPass) {
            container->SetIdleFrom(mNext);
            // A pass that left the rest to idle turns left the pages a shorter script no
            // longer fills too.
            if (!mNext)
                container->RemoveEmptyPages();
        }
    }
    return placed;
}

void QSAVIdlePaginationCursor::Notify(QSNotification& notification)
{
    const auto* message = dynamic_cast<const QSAVFieldMessage*>(notification.message);
    if (!message)
        return;
    mGuard.Forget(message->GetField());
    // Out of the chain by now: going on with the field that followed it leaves no stale layout behind.
    if (message->GetField() == mNext)
        mNext = mNext->GetNextField();
}
