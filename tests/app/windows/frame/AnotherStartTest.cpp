// Files another start of the program hands over while this one is busy (a long open under its progress dialog, a message shown): they wait and open once the program is free, each once.
#include "FileBytes.h"
#include "MDIChildFrame.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QWAVMainFrame.h"
#include "ShellOpenChannel.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class AnotherStartTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        frame->show();
        // Wired as the program's start wires it.
        channel = std::make_unique<mfc::ShellOpenChannel>(PathOf("tavrin-av-test"));
        ASSERT_TRUE(channel->Listen([this](const std::vector<std::string>& paths) { app->OnShellOpen(paths); },
                                    [this] { return app->TakesShellOpens(); }));
        testsupport::WriteAll(PathOf("Notes.txt"), "A man walks in.\r\nHello there.\r\n");
        std::string lines;
        for (int i = 1; i <= 600; ++i)
            lines += "Shot " + std::to_string(i) + ": the harbour at dawn, gulls over the cranes.\r\n";
        testsupport::WriteAll(PathOf("Harbour.txt"), lines);
    }
    void TearDown() override
    {
        channel.reset();
        StartedProgramTest::TearDown();
    }

    std::string PathOf(const std::string& name) const
    {
        return (folder.path() + "/" + QString::fromStdString(name)).toStdString();
    }
    long WindowsTitled(const std::string& title) const
    {
        const auto children = frame->GetChildFrames();
        return std::count_if(children.begin(), children.end(), [&title](mfc::MDIChildFrame* child) {
            return child->GetActiveDocument() && child->GetActiveDocument()->GetTitle() == title;
        });
    }

    // A second start hands the file over from a process of its own (here a
    // thread) and waits for the answer, while the program's loop turns as the
    // progress dialog's or the message's loop turns it, until the request has
    // reached the program.
    void SecondStartHandsOver(const std::string& path, bool taken = true)
    {
        const std::string socket = PathOf("tavrin-av-test");
        std::future<bool> sent = std::async(std::launch::async, [socket, path] {
            mfc::ShellOpenChannel second(socket);
            return second.SendToRunningProgram({path});
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The request is handed on from the loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(sent.get(), taken) << "whether the running program took the file";
    }

    // The loop comes back to its idle passes once the program is free.
    void TurnTheLoop()
    {
        app->OnIdle(0);
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    QWAVMainFrame* frame = nullptr;
    std::unique_ptr<mfc::ShellOpenChannel> channel;
};

// Hands a file over the first time the open reports its progress with its dialog shown.
class HandOverDuringTheOpen : public QSObserver {
public:
    explicit HandOverDuringTheOpen(std::function<void()> handOver) : mHandOver(std::move(handOver))
    {
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kIncrementProgress, nullptr);
    }
    ~HandOverDuringTheOpen() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification&) override
    {
        if (handedOver || !mfc::GetMainWindow() || mfc::GetMainWindow()->isEnabled())
            return;
        handedOver = true;
        mHandOver();
    }
    bool handedOver = false;

private:
    std::function<void()> mHandOver;
};

// A writer double-clicks a second script while a long one opens: the request
// is answered from the progress dialog's loop, the file waits for the open
// to end (an open begun inside it would run within the first one's read), and
// then opens.
TEST_F(AnotherStartTest, AFileHandedOverDuringAnOpenOpensAfterIt)
{
    long notesWhileOpening = -1;
    HandOverDuringTheOpen during([this, &notesWhileOpening] {
        SecondStartHandsOver(PathOf("Notes.txt"));
        notesWhileOpening = WindowsTitled("Notes");
    });
    ASSERT_NE(app->OpenDocumentFile(PathOf("Harbour.txt")), nullptr);
    ASSERT_TRUE(during.handedOver) << "the open showed its dialog";
    EXPECT_EQ(notesWhileOpening, 0) << "nothing opens inside the open";
    EXPECT_EQ(WindowsTitled("Notes"), 0);
    TurnTheLoop();
    EXPECT_EQ(WindowsTitled("Notes"), 1);
    EXPECT_EQ(WindowsTitled("Harbour"), 1);
    TurnTheLoop();
    EXPECT_EQ(WindowsTitled("Notes"), 1) << "once";
    EXPECT_TRUE(dialogs->alerts.empty());
}

// The same while a message box is up: the file opens once it is closed.
TEST_F(AnotherStartTest, AFileHandedOverWhileAMessageIsShownOpensAfterIt)
{
    long notesWhileShown = -1;
    testsupport::OnNextModal([this, &notesWhileShown](QWidget& box) {
        SecondStartHandsOver(PathOf("Notes.txt"));
        notesWhileShown = WindowsTitled("Notes");
        box.hide();
    });
    mfc::MessageBox(frame, "The script was saved.", "Tavrin AV", mfc::MB_OK);
    EXPECT_EQ(notesWhileShown, 0) << "nothing opens under the message";
    TurnTheLoop();
    EXPECT_EQ(WindowsTitled("Notes"), 1);
    TurnTheLoop();
    EXPECT_EQ(WindowsTitled("Notes"), 1) << "once";
}

// The program's question, answered as the writer would; a second start hands its file over while it is asked.
class QuestionDuringWhich : public RecordingDialogFactory {
public:
    std::int32_t Alert(const std::string& message, const std::string& detail, std::int32_t alertType,
                       const QSDialogType& dialogType, const std::string& first, const std::string& second) override
    {
        if (alertType == kAlertYesNoCancel && whileAsked)
            std::exchange(whileAsked, nullptr)();
        return RecordingDialogFactory::Alert(message, detail, alertType, dialogType, first, second);
    }
    std::function<void()> whileAsked;
};

// File > Exit asks "Save changes?": a file handed over now would be kept for
// a program about to end. It is refused, and the second start opens it itself;
// once the writer stays (Cancel), files are taken again.
TEST_F(AnotherStartTest, AFileHandedOverWhileExitAsksToSaveIsLeftToTheSecondStart)
{
    dialogs.reset();
    auto question = std::make_unique<QuestionDuringWhich>();
    question->answer = kAlertResultCancel;
    bool asked = false;
    question->whileAsked = [this, &asked] {
        asked = true;
        SecondStartHandsOver(PathOf("Notes.txt"), false);
    };
    QuestionDuringWhich& shown = *question;
    dialogs = std::move(question);
    QTest::keyClicks(&Host(), "A man walks in.");
    app->OnAppExit();
    ASSERT_TRUE(asked) << "the exit asked";
    ASSERT_EQ(shown.alerts.size(), 1u);
    EXPECT_EQ(shown.alerts.front().message.rfind("Save changes to ", 0), 0u) << shown.alerts.front().message;
    ASSERT_TRUE(Frame().isVisible()) << "the writer stayed";
    TurnTheLoop();
    EXPECT_EQ(WindowsTitled("Notes"), 0) << "the second start opened it";

    SecondStartHandsOver(PathOf("Notes.txt"));
    TurnTheLoop();
    EXPECT_EQ(WindowsTitled("Notes"), 1);
}

} // namespace
