// The next field idle pagination places: the window lays out a few fields from it on each idle turn.
#include "QSAVIdlePaginationCursor.h"

#include "QSAVDocumentContainer.h"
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
        QSAVDocumentContainer* container = field->GetDocumentContainer();
        mNext = mGuard.Next(*field, field->Paginate());
        ++placed;
        // A pass that left the rest to idle turns left the pages a shorter script no longer
        // fills too.
        if (!mNext && container)
            container->RemoveEmptyPages();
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
