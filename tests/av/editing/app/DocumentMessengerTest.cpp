// Tests of the document messenger: window-level notifications reach the current window's centre, else the global one.
#include "QSAVDocumentMessenger.h"
#include "QSAVMessageNames.h"
#include "QSNotificationCenter.h"

#include <gtest/gtest.h>

namespace {

// Counts the notifications of one name that reach one centre. It registers in its constructor and
// unregisters in its destructor through a reference, so the centre must outlive it; the test
// therefore declares its counters after the centres.
class Counter : public QSObserver {
public:
    Counter(QSNotificationCenter& center, const char* name) : mCenter(center) { center.AddObserver(this, name, nullptr); }
    ~Counter() override { mCenter.RemoveObserver(this, ""); }
    void Notify(QSNotification&) override { ++count; }
    int count = 0;

private:
    QSNotificationCenter& mCenter;
};

TEST(DocumentMessenger, FallsBackToTheGlobalCentre)
{
    QSAVDocumentMessenger messenger;
    ASSERT_EQ(QSAVDocumentMessenger::GetInstance(), &messenger);
    QSNotificationCenter& global = QSNotificationCenter::GetCenter();
    QSNotificationCenter first;
    QSNotificationCenter second;
    Counter onGlobal(global, kAVDocumentChangedName);
    Counter onFirst(first, kAVDocumentChangedName);

    EXPECT_EQ(&messenger.GetNotificationCenter(), &global);
    messenger.GetNotificationCenter().PostByName(kAVDocumentChangedName, nullptr);
    EXPECT_EQ(onGlobal.count, 1) << "with no window current only the global centre hears it";
    EXPECT_EQ(onFirst.count, 0);

    // From here a post must raise the count of this centre alone. The global count staying at 1
    // shows that the message is redirected, not sent to both.
    messenger.SetNotificationCenter(&first);
    messenger.GetNotificationCenter().PostByName(kAVDocumentChangedName, nullptr);
    EXPECT_EQ(onFirst.count, 1);
    EXPECT_EQ(onGlobal.count, 1);

    // Clearing names the centre to remove and does nothing if another one is current. A window
    // that closes late thus cannot cut off the window that has become current since.
    messenger.ClearNotificationCenter(&second);
    EXPECT_EQ(&messenger.GetNotificationCenter(), &first) << "another window's end leaves the current centre";
    messenger.ClearNotificationCenter(&first);
    EXPECT_EQ(&messenger.GetNotificationCenter(), &global);
}

} // namespace
