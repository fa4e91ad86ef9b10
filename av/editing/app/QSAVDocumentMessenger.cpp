// Names the notification centre of the editing window that was built or focused last, for window-level notifications.
#include "QSAVDocumentMessenger.h"

#include "QSNotificationCenter.h"

QSAVDocumentMessenger::~QSAVDocumentMessenger() = default;

void QSAVDocumentMessenger::ClearNotificationCenter(const QSNotificationCenter* center)
{
    if (center && center == mCenter)
        mCenter = nullptr;
}

QSNotificationCenter& QSAVDocumentMessenger::GetNotificationCenter() const
{
    return mCenter ? *mCenter : QSNotificationCenter::GetCenter();
}

QSNotificationCenter& QSAVDocumentMessenger::CurrentNotificationCenter()
{
    const QSAVDocumentMessenger* messenger = GetInstance();
    return messenger ? messenger->GetNotificationCenter() : QSNotificationCenter::GetCenter();
}

void QSAVDocumentMessenger::Post(QSMessage& message, QSSubject* sender)
{
    QSNotification notification{&message, sender};
    CurrentNotificationCenter().Post(notification);
}
