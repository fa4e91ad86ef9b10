// The next field idle pagination places: the window lays out a few fields from it on each idle turn.
#include "QSAVIdlePaginationCursor.h"

#include "QSAVField.h"
#include "QSAVFieldMessage.h"

QSAVIdlePaginationCursor::QSAVIdlePaginationCursor()
{
    QSNotificationCenter::GetCenter().AddObserver(this, kAVFieldWillGoAwayName, nullptr);
}

QSAVIdlePaginationCursor::~QSAVIdlePaginationCursor() { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

std::int32_t QSAVIdlePaginationCursor::PlaceSome()
{
    std::int32_t placed = 0;
    while (mNext && placed < kFieldsPerTurn) {
        QSAVField* field = mNext;
        mNext = mGuard.Next(*field, field->Paginate());
        ++placed;
    }
    return placed;
}

void QSAVIdlePaginationCursor::Notify(QSNotification& notification)
{
    const auto* message = dynamic_cast<const QSAVFieldMessage*>(notification.message);
    if (!message)
        return;
    mGuard.Forget(message->GetField());
    if (message->GetField() == mNext)
        mNext = nullptr;
}
