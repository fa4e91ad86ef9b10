// The notification centre: observers subscribe to names, optionally for one sender.
#pragma once

#include "QSPeriodicAction.h"

#include <cstdint>
#include <string>
#include <vector>

class QSMessage;

// Base of every object that can send notifications; it is identified by the
// address of this part.
class QSSubject {
public:
    QSSubject() = default;
    virtual ~QSSubject();
};

// A notification as an observer receives it. The message is borrowed for the
// duration of the delivery.
struct QSNotification {
    QSMessage* message = nullptr;
    QSSubject* sender = nullptr;

    std::string GetName() const;
};

// Destroying an observer does not unsubscribe it: its destructor must remove
// its subscriptions from every centre it subscribed to.
class QSObserver {
public:
    QSObserver() = default;
    virtual ~QSObserver();

    virtual void Notify(QSNotification& notification) = 0;
};

// Delivery is synchronous. Subscriptions changed during a delivery are queued
// and take effect when the outermost delivery on this centre ends, also when
// an observer throws out of it.
class QSNotificationCenter : public QSPeriodicAction {
public:
    QSNotificationCenter();
    QSNotificationCenter(const QSNotificationCenter&) = delete;
    QSNotificationCenter& operator=(const QSNotificationCenter&) = delete;
    ~QSNotificationCenter() override;

    // The global centre, made on first use.
    static QSNotificationCenter& GetCenter();

    // A subscription without sender replaces the observer's sender-specific
    // ones for the name; a sender-specific one is ignored when a subscription
    // without sender, or for that sender, exists already.
    void AddObserver(QSObserver* observer, const std::string& name, QSSubject* sender);
    // An empty name removes every subscription of the observer.
    void RemoveObserver(QSObserver* observer, const std::string& name);

    void Post(QSNotification& notification);
    void PostByName(const std::string& name, QSSubject* sender);

    // The centre has no periodic work.
    void Perform() override;
    bool IsReady() override;

    std::size_t GetSubscriptionCount() const { return mSubscriptions.size(); }

private:
    struct Subscription {
        QSSubject* sender;
        std::string name;
        QSObserver* observer;
    };
    enum ChangeKind : std::int32_t { kAdd = 0, kRemove = 1 };
    struct Change {
        ChangeKind kind;
        Subscription subscription;
    };
    class DeliveryScope;

    void ApplyAdd(const Subscription& added);
    void ApplyRemove(QSObserver* observer, const std::string& name);
    void ApplyQueuedChanges();
    bool IsRemovalQueued(const QSObserver* observer) const;
    void Deliver(QSNotification& notification);

    // Kept sorted by observer address, then name, then sender address.
    std::vector<Subscription> mSubscriptions;
    std::vector<Change> mQueuedChanges;
    std::int32_t mDeliveryDepth = 0;
};
