// The notification centre: subscription rules, delivery, and changes made during a delivery.
#include "QSMessage.h"
#include "QSNotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks who hears a posted notification and when changes to the subscriptions take effect. The
// recorders write "name:notification" to this shared log, then run onNotify, through which tests
// subscribe, unsubscribe, post again, throw or destroy observers while a delivery is under way.
// Additions made then wait until the outermost delivery ends, while removals silence an observer
// at once. The tests therefore look at both the log and the subscription count, and the log is
// emptied before each test and between phases.
std::vector<std::string> gLog;

class Recorder : public QSObserver {
public:
    explicit Recorder(std::string name) : mName(std::move(name)) {}
    void Notify(QSNotification& notification) override {
        // Logged before the callback, so nested posts appear after the entry that caused them.
        gLog.push_back(mName + ":" + notification.GetName());
        if (onNotify)
            onNotify(notification);
    }

    std::function<void(QSNotification&)> onNotify;

private:
    std::string mName;
};

// The centre is declared first, so the subjects and observers below are destroyed before it.
class NotificationCenterTest : public ::testing::Test {
public:
    void SetUp() override { gLog.clear(); }

    QSNotificationCenter center;
    QSSubject s1;
    QSSubject s2;
    Recorder o{"o"};
    Recorder p{"p"};
};

} // namespace

TEST_F(NotificationCenterTest, SubscriptionRules) {
    struct Row {
        const char* name;
        // Takes the fixture as a parameter, so the rows can reach its centre, senders and
        // observers without capturing anything.
        std::function<void(NotificationCenterTest&)> subscribe;
        std::string postName;
        int sender;  // 0 none, 1 s1, 2 s2
        std::size_t wantDeliveries;
        // Counted over the whole centre, not for one observer, so it includes what p holds.
        std::size_t wantSubscriptions;
    };
    // A post without a sender matches each subscription of that name, so one observer subscribed
    // for s1 and s2 is called twice. Rows about covering post from s2, although s1 was named, to
    // show that the subscription left is the one for any sender.
    const Row rows[] = {
        {"same subscription twice is kept once",
         [](auto& t) { t.center.AddObserver(&t.o, "N", &t.s1); t.center.AddObserver(&t.o, "N", &t.s1); },
         "N", 1, 1, 1},
        {"two senders, post by one",
         [](auto& t) { t.center.AddObserver(&t.o, "N", &t.s1); t.center.AddObserver(&t.o, "N", &t.s2); },
         "N", 1, 1, 2},
        {"two senders, post without sender reaches each subscription",
         [](auto& t) { t.center.AddObserver(&t.o, "N", &t.s1); t.center.AddObserver(&t.o, "N", &t.s2); },
         "N", 0, 2, 2},
        {"subscription without sender replaces sender-specific ones",
         [](auto& t) { t.center.AddObserver(&t.o, "N", &t.s1); t.center.AddObserver(&t.o, "N", nullptr); },
         "N", 2, 1, 1},
        {"sender-specific subscription is covered by one without sender",
         [](auto& t) { t.center.AddObserver(&t.o, "N", nullptr); t.center.AddObserver(&t.o, "N", &t.s1); },
         "N", 2, 1, 1},
        {"post from another sender does not match",
         [](auto& t) { t.center.AddObserver(&t.o, "N", &t.s1); }, "N", 2, 0, 1},
        {"names match exactly, letter case included",
         [](auto& t) { t.center.AddObserver(&t.o, "Text Changed", nullptr); }, "text changed", 0, 0, 1},
        {"empty name removes every subscription of the observer",
         [](auto& t) {
             t.center.AddObserver(&t.o, "N", nullptr);
             t.center.AddObserver(&t.o, "M", &t.s1);
             t.center.AddObserver(&t.p, "N", nullptr);
             // Takes away o's N and M but not p's N, which leaves one subscription and one
             // delivery.
             t.center.RemoveObserver(&t.o, "");
         },
         "N", 0, 1, 1},
        {"removing by name removes every sender",
         [](auto& t) {
             t.center.AddObserver(&t.o, "N", &t.s1);
             t.center.AddObserver(&t.o, "N", &t.s2);
             t.center.RemoveObserver(&t.o, "N");
         },
         "N", 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows share one centre, so whatever the last row left is removed first.
        center.RemoveObserver(&o, "");
        center.RemoveObserver(&p, "");
        gLog.clear();
        r.subscribe(*this);
        // Indexed by the row's sender number, with null for no sender.
        QSSubject* senders[] = {nullptr, &s1, &s2};
        center.PostByName(r.postName, senders[r.sender]);
        EXPECT_EQ(gLog.size(), r.wantDeliveries);
        EXPECT_EQ(center.GetSubscriptionCount(), r.wantSubscriptions);
    }
}

TEST_F(NotificationCenterTest, SubscribingDuringDeliveryTakesEffectAfterIt) {
    center.AddObserver(&o, "N", nullptr);
    // Asked for during the delivery, so p misses the post under way and is heard only in the next
    // one.
    o.onNotify = [&](QSNotification&) { center.AddObserver(&p, "N", nullptr); };
    center.PostByName("N", nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"o:N"}));
    // Cleared so that the second post only delivers and does not subscribe p again.
    o.onNotify = nullptr;
    gLog.clear();
    center.PostByName("N", nullptr);
    EXPECT_EQ(gLog.size(), 2u);
}

TEST_F(NotificationCenterTest, UnsubscribedDuringDeliveryHearsNothingMore) {
    // o is subscribed to N and M; p, first by address or not, unsubscribes o
    // and posts M from inside the delivery.
    Recorder remover("remover");
    center.AddObserver(&o, "N", nullptr);
    center.AddObserver(&o, "M", nullptr);
    center.AddObserver(&remover, "N", nullptr);
    remover.onNotify = [&](QSNotification&) {
        // Only N is given up, yet o must not hear the nested M either: an unsubscribed observer
        // stays silent for every name until the delivery ends. An entry "o:N" is allowed, since o
        // may be called before the remover.
        center.RemoveObserver(&o, "N");
        center.PostByName("M", nullptr);
    };
    center.PostByName("N", nullptr);
    for (const std::string& entry : gLog)
        EXPECT_NE(entry, "o:M") << "o was unsubscribed before the nested post";
    // What is left is o for M and the remover for N.
    EXPECT_EQ(center.GetSubscriptionCount(), 2u) << "o keeps M, loses N";
    gLog.clear();
    remover.onNotify = nullptr;
    // With the delivery over, o's remaining subscription works again.
    center.PostByName("M", nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"o:M"}));
}

TEST_F(NotificationCenterTest, QueuedChangesApplyInRequestOrder) {
    struct Row {
        const char* name;
        bool addFirst;
        std::size_t wantSubscriptionsOfP;
    };
    const Row rows[] = {{"add then remove leaves nothing", true, 0}, {"remove then add keeps it", false, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A centre of its own for each row, so that counts start from nothing.
        QSNotificationCenter local;
        Recorder trigger("t");
        local.AddObserver(&trigger, "N", nullptr);
        trigger.onNotify = [&](QSNotification&) {
            if (r.addFirst) {
                local.AddObserver(&p, "X", nullptr);
                local.RemoveObserver(&p, "X");
            } else {
                // There is nothing to remove yet, so the add after it must survive. Applying adds
                // before removals would lose it.
                local.RemoveObserver(&p, "X");
                local.AddObserver(&p, "X", nullptr);
            }
        };
        local.PostByName("N", nullptr);
        // The 1 is the trigger's own subscription: the rows expect 1 and 2 in all.
        EXPECT_EQ(local.GetSubscriptionCount(), 1 + r.wantSubscriptionsOfP);
    }
}

TEST_F(NotificationCenterTest, NestedPostCompletesFirstAndOnlyOutermostEndAppliesChanges) {
    Recorder outer("outer");
    Recorder inner("inner");
    center.AddObserver(&outer, "N", nullptr);
    center.AddObserver(&inner, "M", nullptr);
    outer.onNotify = [&](QSNotification&) {
        // The inner delivery runs to its end before this call returns, so "back in outer" is
        // logged last.
        center.PostByName("M", nullptr);
        gLog.push_back("back in outer");
    };
    bool postedAgain = false;
    inner.onNotify = [&](QSNotification&) {
        // Without this the post below would call inner again without end.
        if (postedAgain)
            return;
        postedAgain = true;
        center.AddObserver(&p, "M", nullptr);
        // Inner subscribed without a sender, so it hears the post from s1 too, which gives the
        // second "inner:M". The end of this nested post must not apply the queued change either.
        center.PostByName("M", &s1);  // p must not hear this: still queued
    };
    center.PostByName("N", nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"outer:N", "inner:M", "inner:M", "back in outer"}));
    // Outer for N, inner for M, and p for M, added once the outermost post was over.
    EXPECT_EQ(center.GetSubscriptionCount(), 3u);
}

TEST_F(NotificationCenterTest, ThrowingObserverDoesNotLeaveChangesQueued) {
    Recorder thrower("thrower");
    center.AddObserver(&thrower, "N", nullptr);
    thrower.onNotify = [&](QSNotification&) {
        // Queued before the throw, so the centre has to apply it while the exception passes
        // through.
        center.AddObserver(&p, "N", nullptr);
        throw std::runtime_error("observer failed");
    };
    EXPECT_THROW(center.PostByName("N", nullptr), std::runtime_error);
    EXPECT_EQ(center.GetSubscriptionCount(), 2u) << "the change queued before the throw is applied";

    // If the centre still thought itself in a delivery after the exception, this removal would
    // only be queued and the count would stay at 2.
    center.RemoveObserver(&thrower, "");
    EXPECT_EQ(center.GetSubscriptionCount(), 1u) << "later changes apply at once";
    gLog.clear();
    center.PostByName("N", nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p:N"}));
}

TEST_F(NotificationCenterTest, ObserverDestroyedDuringDeliveryIsNotCalled) {
    // Observers remove their own subscriptions when they go.
    class SelfRemoving : public Recorder {
    public:
        SelfRemoving(QSNotificationCenter& c) : Recorder("victim"), mCenter(c) {}
        // When the killer destroys a victim, this runs inside the delivery. The centre must then
        // skip the victim at once, since its pointer is no longer valid.
        ~SelfRemoving() override { mCenter.RemoveObserver(this, ""); }

    private:
        QSNotificationCenter& mCenter;
    };
    auto a = std::make_unique<SelfRemoving>(center);
    auto b = std::make_unique<SelfRemoving>(center);
    Recorder killer("killer");
    center.AddObserver(a.get(), "N", nullptr);
    center.AddObserver(b.get(), "N", nullptr);
    center.AddObserver(&killer, "N", nullptr);
    // Whatever the address order, the killer destroys both victims; a victim
    // called before the killer is fine, one after it must not be called.
    killer.onNotify = [&](QSNotification&) {
        // Resetting an empty pointer does nothing, so the callback could run again without harm.
        a.reset();
        b.reset();
    };
    center.PostByName("N", nullptr);
    // Only the killer is left. The log is not compared, as it may hold none, one or two victim
    // entries depending on the addresses.
    EXPECT_EQ(center.GetSubscriptionCount(), 1u);
}

TEST(QSNotification, NameIsEmptyWithoutMessage) {
    // Made without a message, so the name has to come back empty rather than be read through a
    // null pointer.
    QSNotification none;
    EXPECT_EQ(none.GetName(), "");
    QSGenericMessage message("Font Changed");
    QSNotification some{&message, nullptr};
    EXPECT_EQ(some.GetName(), "Font Changed");
}

TEST(QSNotificationCenter, HasNoPeriodicWork) {
    QSNotificationCenter center;
    // A new centre never reports itself ready, as it delivers during the post itself.
    EXPECT_FALSE(center.IsReady());
}
