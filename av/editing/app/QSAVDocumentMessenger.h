// Names the notification centre of the editing window that was built or focused last, for window-level notifications.
#pragma once

#include "QSAbstractSingleton.h"

class QSMessage;
class QSNotificationCenter;
class QSSubject;

// Made once at start-up and deleted at exit. The centre is not owned: the
// window that made it current clears it before the centre goes.
class QSAVDocumentMessenger : public QSAbstractSingleton<QSAVDocumentMessenger> {
public:
    QSAVDocumentMessenger() = default;
    ~QSAVDocumentMessenger() override;

    void SetNotificationCenter(QSNotificationCenter* center) { mCenter = center; }
    // Forgets the current centre only when it is this one.
    void ClearNotificationCenter(const QSNotificationCenter* center);
    // The current window's centre, else the global one.
    QSNotificationCenter& GetNotificationCenter() const;
    // The same, also before the messenger is made or after it is gone.
    static QSNotificationCenter& CurrentNotificationCenter();
    // Posts the message there, where the window's observers listen.
    static void Post(QSMessage& message, QSSubject* sender = nullptr);

private:
    QSNotificationCenter* mCenter = nullptr;
};
