// Another program's clipboard data on X11 (under Xvfb, RunUnderXvfb.sh): its size is known before any of it is read.
#include "Clipboard.h"

#include <gtest/gtest.h>

#ifdef TAVRIN_HAVE_X11
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include <poll.h>

// Xlib's macros clash with Qt's and Google Test's names: its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Another X client that owns the clipboard with UTF-8 text and answers on a thread of its own,
// as another program would while this one waits for it. Text it announces as sent in pieces
// (INCR) it does not hold: it never sends a piece, so a reader that started the transfer would
// get nothing.
class ForeignOwner {
public:
    static ForeignOwner Holding(std::string text) { return ForeignOwner(std::move(text), 0); }
    static ForeignOwner AnnouncingInPieces(std::size_t bytes) { return ForeignOwner({}, bytes); }

    ForeignOwner(const ForeignOwner&) = delete;
    ForeignOwner& operator=(const ForeignOwner&) = delete;
    ForeignOwner(ForeignOwner&& other) = delete;
    ~ForeignOwner()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }

    // Waits until the owner holds the clipboard and Qt knows it.
    bool Owns()
    {
        return QTest::qWaitFor([this] { return mOwns.load() && !QGuiApplication::clipboard()->ownsClipboard(); }, 30000);
    }
    // The conversions to the text's target asked of the owner so far.
    int TextRequests() const { return mTextRequests; }

private:
    ForeignOwner(std::string text, std::size_t announced)
        : mText(std::move(text)), mAnnounced(announced), mThread([this] { Run(); })
    {
    }

    void Run()
    {
        Display* d = XOpenDisplay(nullptr);
        if (!d)
            return;
        const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        XSetSelectionOwner(d, clipboard, window, CurrentTime);
        XSync(d, False);
        mOwns = XGetSelectionOwner(d, clipboard) == window;
        while (!mStop) {
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (event.type == SelectionRequest)
                    Answer(d, event.xselectionrequest);
            }
            pollfd connection{ConnectionNumber(d), POLLIN, 0};
            poll(&connection, 1, 20);
        }
        XCloseDisplay(d);
    }

    void Answer(Display* d, const XSelectionRequestEvent& request)
    {
        const Atom targets = XInternAtom(d, "TARGETS", False);
        const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
        XSelectionEvent notify{};
        notify.type = SelectionNotify;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        notify.time = request.time;
        if (request.target == targets) {
            const Atom offered[] = {targets, utf8};
            XChangeProperty(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == utf8) {
            ++mTextRequests;
            if (mAnnounced > 0) {
                const long least = static_cast<long>(mAnnounced);
                XChangeProperty(d, request.requestor, request.property, XInternAtom(d, "INCR", False), 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(&least), 1);
            } else {
                XChangeProperty(d, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(mText.data()), static_cast<int>(mText.size()));
            }
        } else {
            notify.property = 0;
        }
        XSendEvent(d, request.requestor, False, 0, reinterpret_cast<XEvent*>(&notify));
        XFlush(d);
    }

    const std::string mText;
    const std::size_t mAnnounced;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mOwns{false};
    std::atomic<int> mTextRequests{0};
    std::thread mThread;
};

bool OnX11() { return QGuiApplication::platformName() == "xcb"; }

} // namespace

// 40 MB announced in pieces: refused on the owner's word, the transfer never started (the
// owner sends nothing, so a read would have found the clipboard empty).
TEST(ClipboardOnX11, AnotherProgramsTextTooLargeIsRefusedBeforeAByteIsRead)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    ForeignOwner owner = ForeignOwner::AnnouncingInPieces(40u * 1024 * 1024);
    ASSERT_TRUE(owner.Owns());
    EXPECT_TRUE(user::IsClipboardDataLargerThan(user::CF_TEXT, 32u * 1024 * 1024));
    EXPECT_EQ(owner.TextRequests(), 1) << "only the question of its size";
}

// Text the owner hands over whole: its UTF-8 bytes decide, without a read; the text is
// read as before when pasted.
TEST(ClipboardOnX11, AnotherProgramsTextIsMeasuredByTheBytesItsOwnerHolds)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    ForeignOwner owner = ForeignOwner::Holding("caf\xC3\xA9 ok"); // 8 bytes of UTF-8, 7 characters
    ASSERT_TRUE(owner.Owns());
    EXPECT_TRUE(user::IsClipboardDataLargerThan(user::CF_TEXT, 7));
    EXPECT_FALSE(user::IsClipboardDataLargerThan(user::CF_TEXT, 8));
    EXPECT_EQ(owner.TextRequests(), 2) << "one question each, no read";
    EXPECT_EQ(user::GetClipboardData(user::CF_TEXT), "caf\xE9 ok");

    // A format the owner does not offer is not there to be too large.
    EXPECT_FALSE(user::IsClipboardDataLargerThan(user::RegisterClipboardFormat("Clipboard X11 test"), 0));
}

// This program's own data is measured as it holds it, never asked of the X server (whose
// owner, this program, could not answer while it waits).
TEST(ClipboardOnX11, OwnDataIsMeasuredInPlace)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    const unsigned format = user::RegisterClipboardFormat("Clipboard X11 own test");
    const std::string data(100, 'x');
    // Qt claims the clipboard with the time of the last X event it saw, and the server refuses
    // a claim older than the last owner's: after another client's claim (an earlier test's),
    // this test process, which gets no input, must first see a newer event. Renaming a window
    // of its own brings one, with the server's time, as any key or click brings a writer's.
    QWindow window;
    window.create();
    int renamed = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window.setTitle(QString::number(++renamed));
            QTest::qWait(10);
            return user::EmptyClipboard() && user::SetClipboardData(format, data) &&
                   user::GetClipboardData(format) == data;
        },
        30000));
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    EXPECT_TRUE(user::IsClipboardDataLargerThan(format, 99));
    EXPECT_FALSE(user::IsClipboardDataLargerThan(format, 100));
}

#endif
