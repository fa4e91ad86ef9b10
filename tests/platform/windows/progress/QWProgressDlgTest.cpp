// Progress dialogs: the percentage arithmetic, the notifications they follow, Cancel, and the owner they disable.
#include "MainWindow.h"
#include "MfcConstants.h"
#include "QSException.h"
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QWDialogFactory.h"
#include "QWProgressDlg.h"
#include "QWProgressMeter.h"
#include "QWTransferWaitDisplay.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace pm = QSProgressMessages;

namespace {

// Each row feeds its amounts to a fresh meter and checks the percentage returned after every one.
// The amounts add up within a row, so an expected value belongs to the sum so far and not to the
// single amount.
TEST(QWProgressMeter, PercentagesOfRunsAndRanges)
{
    struct Row {
        const char* name;
        std::int32_t first;
        std::int32_t last;
        std::vector<std::int32_t> amounts;
        std::vector<std::int32_t> wantPercent;
    };
    // The percentage is the sum of the amounts over last minus first. Four times 50 of 200 is 100,
    // and the fifth goes on to 125 because the meter does not clamp there. From 10 to 110 an
    // amount of 10 is 10 of 100. Falling from 100 to 0, -50 over -100 is 50. An equal first and
    // last must not lead to a division by zero. In the last row the sum, 4000000000, is past what
    // 32 bits with a sign can hold, and the result is held at 1000.
    const Row rows[] = {
        {"quarters", 0, 200, {50, 50, 50, 50, 50}, {25, 50, 75, 100, 125}},
        {"the first value is not subtracted", 10, 110, {10}, {10}},
        {"empty range is complete at once", 5, 5, {0, 1}, {100, 100}},
        {"falling range", 100, 0, {-50}, {50}},
        {"huge amounts stay inside the int range", 0, 1, {2000000000, 2000000000}, {1000, 1000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWProgressMeter meter;
        meter.SetRange(r.first, r.last);
        for (std::size_t i = 0; i < r.amounts.size(); ++i)
            EXPECT_EQ(meter.Increment(r.amounts[i]), r.wantPercent[i]);
    }
}

TEST(QWProgressMeter, NewRangeStartsANewRun)
{
    QWProgressMeter meter;
    meter.SetRange(0, 100);
    meter.Increment(60);
    // The 60 counted so far must be dropped here. Carried into the new range, the next 5 would
    // make 65 of 10, or 650 %, instead of 50 %.
    meter.SetRange(0, 10);
    EXPECT_EQ(meter.GetTotal(), 0);
    EXPECT_EQ(meter.Increment(5), 50);
}

TEST(QWProgressMeter, BarAndText)
{
    // Increment may return more than 100, so the bar position and the text each limit the value
    // themselves: 125 becomes 100 for the bar, 250 becomes "100%" for the text.
    EXPECT_EQ(QWProgressMeter::BarPosition(125), 100);
    EXPECT_EQ(QWProgressMeter::BarPosition(-3), 0);
    EXPECT_EQ(QWProgressMeter::BarPosition(42), 42);
    EXPECT_EQ(QWProgressMeter::PercentText(25), "25%");
    EXPECT_EQ(QWProgressMeter::PercentText(250), "100%");
}

// The message and the notification live on the stack and the notification holds only a pointer, so
// listeners must be done with both when Post returns. The tests rely on the same thing when they
// check the window straight after the call.
void PostStart(const std::string& title, std::int32_t first, std::int32_t last)
{
    pm::QSStartProgressMessage message(title, {first, last});
    QSNotification notification{&message, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
}

// Posts straight to the center, without the PostStep call that the cancellation tests use to get
// an exception. An empty text leaves the shown message as it is.
void PostIncrement(std::int32_t amount, const std::string& text)
{
    pm::QSIncrementProgressMessage message(amount, text);
    QSNotification notification{&message, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
}

TEST(QWProgressDlg, FollowsTheProgressNotifications)
{
    QWDialogFactory factory;
    std::unique_ptr<QSProgressDialog> dialog = factory.NewProgressDialog("Preparing to print.", false);
    // The cast to a reference throws std::bad_cast when the factory hands out another type, so the
    // test fails here and does not go on with a wrong window.
    auto& window = dynamic_cast<QWProgressDlg&>(*dialog);
    ASSERT_TRUE(window.HasWindow());
    EXPECT_EQ(window.GetWindow()->windowTitle(), "Preparing to print.");
    auto* bar = window.GetItem<QProgressBar>(QWProgressDlg::kProgressBar);
    EXPECT_EQ(bar->value(), 0);

    PostStart("Paginating", 0, 200);
    EXPECT_EQ(window.GetDlgItemText(QWProgressDlg::kMessageText), "Paginating");
    // Five steps of 50 in a range of 200: the fifth brings the sum to 250, or 125 %, and both the
    // bar and the text stay at 100.
    const std::pair<int, const char*> steps[] = {{25, "25%"}, {50, "50%"}, {75, "75%"}, {100, "100%"}, {100, "100%"}};
    for (const auto& [barValue, text] : steps) {
        PostIncrement(50, "");
        EXPECT_EQ(bar->value(), barValue);
        EXPECT_EQ(window.GetDlgItemText(QWProgressDlg::kPercentText), text);
    }
    EXPECT_EQ(window.GetDlgItemText(QWProgressDlg::kMessageText), "Paginating") << "an empty text changes nothing";
    // An amount of 0 carries nothing but the new text.
    PostIncrement(0, "Page 3");
    EXPECT_EQ(window.GetDlgItemText(QWProgressDlg::kMessageText), "Page 3");

    // A second run starts again from nothing.
    PostStart("Again", 0, 10);
    PostIncrement(1, "");
    EXPECT_EQ(bar->value(), 10);
    // A position sets where the run stands; the steps after it go on from there.
    auto position = pm::QSIncrementProgressMessage::Position(6, "");
    QSNotification moved{&position, nullptr};
    QSNotificationCenter::GetCenter().Post(moved);
    // The position replaces the 1 counted before it: 6 of 10 is 60, not 7 of 10. The step of 2
    // that follows makes 8 of 10.
    EXPECT_EQ(bar->value(), 60);
    PostIncrement(2, "");
    EXPECT_EQ(bar->value(), 80);

    // The center outlives the dialog, so the dialog has to stop listening when it is destroyed;
    // otherwise the next post would reach an object that is gone.
    dialog.reset();
    PostIncrement(1, "");  // nobody listens any more
}

TEST(QWProgressDlg, CancelIsReportedOnlyByTheCancellableDialog)
{
    QWDialogFactory factory;
    for (const bool cancellable : {false, true}) {
        SCOPED_TRACE(cancellable ? "cancellable" : "not cancellable");
        std::unique_ptr<QSProgressDialog> dialog = factory.NewProgressDialog("Work", cancellable);
        auto& window = dynamic_cast<QWProgressDlg&>(*dialog);
        QWidget* w = window.GetWindow();
        EXPECT_EQ(window.GetDlgItem(mfc::IDCANCEL) != nullptr, cancellable);
        // Escape in a plain QDialog rejects and hides it. Here the window must stay up after both
        // keys, with or without a Cancel button, since the work it reports on is still running.
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialog->WasCancelled(), cancellable);
        // Asking twice shows that reading the answer does not clear it, unlike in the
        // indeterminate dialog tested further down.
        EXPECT_EQ(dialog->WasCancelled(), cancellable) << "the answer stays";
        if (cancellable) {
            QTest::mouseClick(window.GetItem<QPushButton>(mfc::IDCANCEL), Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
        }
    }
}

// Work that posts its steps stops at the first step after Cancel was pressed
// (with the mouse or Escape): the step comes back marked, and posting it
// throws. A dialog without Cancel lets the work run to its end.
TEST(QWProgressDlg, CancelStopsTheWorkAtItsNextStep)
{
    enum class Kind { Cancellable, NotCancellable, Indeterminate };
    const struct Row {
        const char* name;
        Kind kind;
        bool escape;
        int stoppedAt; // the step that threw, -1 for none
    } rows[] = {
        {"Cancel clicked", Kind::Cancellable, false, 3},
        {"Escape pressed", Kind::Cancellable, true, 3},
        {"no Cancel to press", Kind::NotCancellable, true, -1},
        {"the indeterminate dialog's Cancel", Kind::Indeterminate, false, 3},
    };
    QWDialogFactory factory;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<QSBaseProgressDialog> dialog =
            r.kind == Kind::Indeterminate
                ? factory.NewIndeterminateProgressDialog("Opening")
                : std::unique_ptr<QSBaseProgressDialog>(factory.NewProgressDialog("Opening", r.kind == Kind::Cancellable));
        // The rows mix two dialog classes, so the test reaches the window and its button through
        // the base class they share.
        auto& window = dynamic_cast<QWBaseProgressDlg&>(*dialog);
        PostStart("Reading", 0, 10);
        int stoppedAt = -1;
        // Steps 0, 1 and 2 go through. Cancel is pressed just before step 3 is posted, so that
        // post is the first to throw; stoppedAt becomes 3 and ends the loop. Without a Cancel
        // button all ten steps run and stoppedAt stays -1.
        for (int step = 0; step < 10 && stoppedAt < 0; ++step) {
            // The writer acts while the third step is shown.
            if (step == 3) {
                // The row without a Cancel button has to use Escape, as there is no button to
                // click.
                if (r.escape)
                    QTest::keyClick(window.GetWindow(), Qt::Key_Escape);
                else
                    QTest::mouseClick(window.GetItem<QPushButton>(mfc::IDCANCEL), Qt::LeftButton);
            }
            pm::QSIncrementProgressMessage message(1, "");
            try {
                pm::PostStep(message);
            } catch (const QSCancelledException&) {
                stoppedAt = step;
            }
        }
        EXPECT_EQ(stoppedAt, r.stoppedAt);
    }
}

// Work that ran in the events the dialog let in (a window laid out again on a
// resize) posts steps of its own: Cancel does not stop it there, inside an
// event, but the operation that shows its steps in the dialog.
TEST(QWProgressDlg, CancelStopsOnlyTheWorkWhoseStepTheDialogShows)
{
    QWDialogFactory factory;
    std::unique_ptr<QSProgressDialog> dialog = factory.NewProgressDialog("Opening", true);
    auto& window = dynamic_cast<QWProgressDlg&>(*dialog);
    PostStart("Reading", 0, 10);
    // Cancel is pressed before any step is posted, so the request is already waiting when the
    // queued work and the operation's own step arrive.
    QTest::mouseClick(window.GetItem<QPushButton>(mfc::IDCANCEL), Qt::LeftButton);
    bool eventRan = false;
    bool eventStopped = false;
    // Declared after the two flags, the receiver is destroyed before them. A queued call that has
    // not run is dropped with its receiver, so the lambda cannot write to flags that no longer
    // exist.
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            eventRan = true;
            pm::QSIncrementProgressMessage step(1, "");
            // The exception is caught inside the lambda because it must not travel out through
            // Qt's event handling.
            try {
                pm::PostStep(step);
            } catch (const QSCancelledException&) {
                eventStopped = true;
            }
        },
        Qt::QueuedConnection);
    // The dialog lets the events in with the operation's next step.
    std::this_thread::sleep_for(std::chrono::milliseconds(QWBaseProgressDlg::kPumpMilliseconds + 10));
    // The pause before this was longer than kPumpMilliseconds, so this step lets the events in.
    // The queued lambda therefore runs inside this PostStep, and its nested step passes, although
    // the outer one ends in the exception.
    pm::QSIncrementProgressMessage own(1, "");
    EXPECT_THROW(pm::PostStep(own), QSCancelledException);
    EXPECT_TRUE(eventRan);
    EXPECT_FALSE(eventStopped);
}

TEST(QWIndetProgressDlg, CancelEndsTheDialogAndIsReportedOnce)
{
    QWDialogFactory factory;
    std::unique_ptr<QSBaseProgressDialog> dialog = factory.NewIndeterminateProgressDialog("Opening");
    auto& window = dynamic_cast<QWIndetProgressDlg&>(*dialog);
    EXPECT_EQ(window.GetWindow()->windowTitle(), "Opening");
    PostStart("Reading", 0, 10);
    EXPECT_EQ(window.GetDlgItemText(QWIndetProgressDlg::kMessageText), "Reading");
    EXPECT_FALSE(dialog->WasCancelled());
    QTest::mouseClick(window.GetItem<QPushButton>(mfc::IDCANCEL), Qt::LeftButton);
    // Cancel hides this dialog at once, where QWProgressDlg stays visible until its owner destroys
    // it.
    EXPECT_FALSE(window.GetWindow()->isVisible());
    EXPECT_TRUE(dialog->WasCancelled());
    // The first question used the answer up, so code that asks must keep the result if it needs it
    // again.
    EXPECT_FALSE(dialog->WasCancelled()) << "asking clears the flag";
}

TEST(QWProgressDlg, OwnerIsDisabledWhileShownAndEnabledWhenItGoes)
{
    QWDialogFactory factory;
    QWidget mainWindow;
    mainWindow.show();
    // The main window has to be set before the dialog is made, because the factory call gets no
    // owner and the owner is already disabled when it returns.
    mfc::SetMainWindow(&mainWindow);
    {
        std::unique_ptr<QSProgressDialog> dialog = factory.NewProgressDialog("Work", true);
        EXPECT_FALSE(mainWindow.isEnabled());
        auto& window = dynamic_cast<QWProgressDlg&>(*dialog);
        EXPECT_TRUE(window.GetWindow()->isEnabled()) << "the dialog itself stays usable";
    }
    // The inner block has destroyed the dialog by now; its end, and no separate call, is what
    // enables the owner again.
    EXPECT_TRUE(mainWindow.isEnabled());

    // An owner that was disabled already stays so.
    mainWindow.setEnabled(false);
    { std::unique_ptr<QSBaseProgressDialog> dialog = factory.NewIndeterminateProgressDialog("Work"); }
    // The dialog has to remember the state it found: enabling the owner without a condition would
    // pass the check above and fail this one.
    EXPECT_FALSE(mainWindow.isEnabled());
    // The main window is a local variable, so the pointer kept for the whole program must be
    // cleared before it goes, or later tests would meet a dangling one.
    mfc::SetMainWindow(nullptr);
}

// Every window shows its whole message, given before it shows (the wait for another program) or
// while it is up (a step of long work): the window grows to it, and stays as wide as it was for a
// shorter one.
TEST(QWProgressDlg, TheWindowShowsItsWholeMessage)
{
    QWDialogFactory factory;
    QWTransferWaitDisplay waits;
    const std::string longMessage = "Waiting for the program the text is dragged from to hand it over.";
    const struct Row {
        const char* name;
        // A function and not a finished dialog, so each row's window is made only when its turn
        // comes and is gone before the next one.
        std::function<std::unique_ptr<QSBaseProgressDialog>()> show;
        int messageControl;
    } rows[] = {
        {"the wait for another program",
         [&] { return waits.ShowWait("Drop", longMessage); }, QWIndetProgressDlg::kMessageText},
        {"a step of long work, measured",
         [&] {
             std::unique_ptr<QSBaseProgressDialog> dialog = factory.NewProgressDialog("Work", true);
             dialog->SetMessage(longMessage);
             return dialog;
         },
         QWProgressDlg::kMessageText},
        {"a step of long work, of unknown length",
         [&] {
             std::unique_ptr<QSBaseProgressDialog> dialog = factory.NewIndeterminateProgressDialog("Work");
             dialog->SetMessage(longMessage);
             return dialog;
         },
         QWIndetProgressDlg::kMessageText},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<QSBaseProgressDialog> dialog = r.show();
        ASSERT_TRUE(dialog);
        auto& window = dynamic_cast<QWBaseProgressDlg&>(*dialog);
        auto* label = window.GetItem<QLabel>(r.messageControl);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), longMessage);
        // Layout and resizing happen in Qt's events, so the widths mean something only after these
        // have run.
        QApplication::processEvents();
        // The advance is the width of the text set on a single line, so a label at least that wide
        // shows all of it without wrapping.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << "the message is cut";
        EXPECT_GE(window.GetWindow()->width(), label->width());
        // Taken while the long message is up, to compare with after the short one: the window may
        // grow but must not shrink back.
        const int wide = window.GetWindow()->width();
        window.SetMessage("Short.");
        QApplication::processEvents();
        EXPECT_EQ(window.GetWindow()->width(), wide) << "the window does not jump with each step's message";
    }
}

} // namespace
