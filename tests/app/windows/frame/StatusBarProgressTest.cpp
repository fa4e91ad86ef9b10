// The frame's status bar following the progress its senders post: steps add up, a position sets.
#include "CTavrinAVView.h"
#include "QSAVDocumentContainer.h"
#include "QSAVReadProgress.h"
#include "QSAVWindow.h"
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWStatusBar.h"
#include "StartedProgramTest.h"

#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace pm = QSProgressMessages;

namespace {

// Follows the progress after the status bar and notes, for each message,
// where the sender means the work to stand and what the bar shows. Each
// message is then held a while, so that the bar's limit of 25 values a second
// lets every one through.
class ProgressWatch : public QSObserver {
public:
    explicit ProgressWatch(QWStatusBar& bar) : mBar(bar)
    {
        QSNotificationCenter& center = QSNotificationCenter::GetCenter();
        center.AddObserver(this, pm::kStartProgress, nullptr);
        center.AddObserver(this, pm::kIncrementProgress, nullptr);
    }
    ~ProgressWatch() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

    void Notify(QSNotification& notification) override
    {
        if (notification.GetName() == pm::kStartProgress) {
            mPosition = 0;
            return;
        }
        const auto* step = dynamic_cast<const pm::QSIncrementProgressMessage*>(notification.message);
        if (!step)
            return;
        mPosition = step->IsPosition() ? step->GetAmount() : mPosition + step->GetAmount();
        meant.push_back(mPosition);
        shown.push_back(mBar.GetProgressControl()->value());
        maximum = mBar.GetProgressControl()->maximum();
        std::this_thread::sleep_for(std::chrono::milliseconds(45));
    }

    std::vector<int> meant;
    std::vector<int> shown;
    int maximum = 0;

private:
    QWStatusBar& mBar;
    int mPosition = 0;
};

class StatusBarProgressTest : public StartedProgramTest {
protected:
    QWStatusBar& Bar() const { return dynamic_cast<QWStatusBar&>(*Frame().GetStatusBar()); }
};

} // namespace

TEST_F(StatusBarProgressTest, ReadingAFileAddsItsStepsUp)
{
    Frame().show();
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.PostByName(pm::kStartStatusBarProgress, nullptr);
    ProgressWatch watch(Bar());
    {
        QSAVReadProgress reading(1000);
        for (std::int64_t done : {250, 600, 1000})
            reading.Reached(done);
    }
    center.PostByName(pm::kStopProgress, nullptr);
    center.PostByName(pm::kStopStatusBarProgress, nullptr);
    EXPECT_EQ(watch.shown, (std::vector<int>{250, 600, 1000}));
}

// A whole layout counts its fields in steps of ten.
TEST_F(StatusBarProgressTest, ALayoutOfTheWholeScriptAddsItsStepsUp)
{
    Frame().show();
    QWAVWindow& host = *Frame().GetActiveAVView()->GetHost();
    QTest::keyClicks(&host, "INT. PARK");
    for (int line = 0; line < 40; ++line) {
        QTest::keyClick(&host, Qt::Key_Return);
        QTest::keyClicks(&host, "more");
    }
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.PostByName(pm::kStartStatusBarProgress, nullptr);
    ProgressWatch watch(Bar());
    Frame().GetActiveAVView()->GetAVWindow()->GetDocumentContainer()->RepaginateAll();
    center.PostByName(pm::kStopStatusBarProgress, nullptr);
    ASSERT_GE(watch.meant.size(), 3u) << "a script of forty paragraphs posts several steps";
    ASSERT_LE(watch.meant.back(), watch.maximum) << "the steps stay within the range";
    EXPECT_EQ(watch.shown, watch.meant);
}
