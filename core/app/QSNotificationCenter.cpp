// The notification centre: observers subscribe to names, optionally for one sender.
#include "QSNotificationCenter.h"

#include "QSMessage.h"

#include <algorithm>
#include <functional>

QSSubject::~QSSubject() = default;

QSObserver::~QSObserver() = default;

std::string QSNotification::GetName() const { return message ? message->GetName() : std::string(); }

// Raises the delivery depth for one delivery and lowers it however the
// delivery ends, so a throwing observer cannot leave changes queued for ever.
class QSNotificationCenter::DeliveryScope {
public:
    explicit DeliveryScope(QSNotificationCenter& center) : mCenter(center) { ++mCenter.mDeliveryDepth; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    ~DeliveryScope() {
        if (--mCenter.mDeliveryDepth == 0)
            mCenter.ApplyQueuedChanges();
    }

private:
    QSNotificationCenter& mCenter;
};

namespace {

template <class Record>
bool SortsBefore(const Record& a, const Record& b) {
    const std::less<const void*> before;
    if (a.observer != b.observer)
        return before(a.observer, b.observer);
    if (a.name != b.name)
        return a.name < b.name;
    return before(a.sender, b.sender);
}

} // namespace

QSNotificationCenter::QSNotificationCenter() = default;

QSNotificationCenter::~QSNotificationCenter() = default;

QSNotificationCenter& QSNotificationCenter::GetCenter() {
    static QSNotificationCenter center;
    return center;
}

void QSNotificationCenter::AddObserver(QSObserver* observer, const std::string& name, QSSubject* sender) {
    const Subscription added{sender, name, observer};
    if (mDeliveryDepth > 0)
        mQueuedChanges.push_back({kAdd, added});
    else
        ApplyAdd(added);
}

void QSNotificationCenter::RemoveObserver(QSObserver* observer, const std::string& name) {
    if (mDeliveryDepth > 0)
        mQueuedChanges.push_back({kRemove, Subscription{nullptr, name, observer}});
    else
        ApplyRemove(observer, name);
}

void QSNotificationCenter::ApplyAdd(const Subscription& added) {
    const auto sameObserverAndName = [&](const Subscription& s) {
        return s.observer == added.observer && s.name == added.name;
    };
    if (!added.sender) {
        std::erase_if(mSubscriptions, sameObserverAndName);
    } else {
        const bool covered = std::any_of(mSubscriptions.begin(), mSubscriptions.end(), [&](const Subscription& s) {
            return sameObserverAndName(s) && (!s.sender || s.sender == added.sender);
        });
        if (covered)
            return;
    }
    const auto at = std::upper_bound(mSubscriptions.begin(), mSubscriptions.end(), added,
                                     SortsBefore<Subscription>);
    mSubscriptions.insert(at, added);
}

void QSNotificationCenter::ApplyRemove(QSObserver* observer, const std::string& name) {
    std::erase_if(mSubscriptions, [&](const Subscription& s) {
        return s.observer == observer && (name.empty() || s.name == name);
    });
}

void QSNotificationCenter::ApplyQueuedChanges() {
    // Applying cannot post, so no change is queued while the queue is emptied.
    std::vector<Change> changes;
    changes.swap(mQueuedChanges);
    for (const Change& change : changes) {
        if (change.kind == kAdd)
            ApplyAdd(change.subscription);
        else
            ApplyRemove(change.subscription.observer, change.subscription.name);
    }
}

bool QSNotificationCenter::IsRemovalQueued(const QSObserver* observer) const {
    return std::any_of(mQueuedChanges.begin(), mQueuedChanges.end(), [&](const Change& c) {
        return c.kind == kRemove && c.subscription.observer == observer;
    });
}

void QSNotificationCenter::Post(QSNotification& notification) {
    DeliveryScope scope(*this);
    Deliver(notification);
}

// The subscription set cannot change during a delivery (every change is
// queued), so walking it by index is safe even when observers post again.
void QSNotificationCenter::Deliver(QSNotification& notification) {
    const std::string name = notification.GetName();
    for (std::size_t i = 0; i < mSubscriptions.size(); ++i) {
        const Subscription& s = mSubscriptions[i];
        // The name first: most subscriptions are for other names, and a cut of a whole script
        // posts for every paragraph and field.
        if (s.name != name)
            continue;
        const bool senderMatches = !s.sender || !notification.sender || s.sender == notification.sender;
        if (senderMatches && !IsRemovalQueued(s.observer))
            s.observer->Notify(notification);
    }
}

void QSNotificationCenter::PostByName(const std::string& name, QSSubject* sender) {
    QSGenericMessage message(name);
    QSNotification notification{&message, sender};
    Post(notification);
}

void QSNotificationCenter::Perform() {}

bool QSNotificationCenter::IsReady() { return false; }
