// Another program's clipboard data on X11 (under Xvfb, RunUnderXvfb.sh): taken in one transfer, refused by its size, and the owner left serving.
#include "Clipboard.h"

#include <gtest/gtest.h>

#ifdef TAVRIN_HAVE_X11
#include <QClipboard>
#include <QObject>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>

// Xlib's macros clash with Qt's and Google Test's names: its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr std::size_t kLimit = 32u * 1024 * 1024; // the paste's limit

// Another X client that owns the clipboard with text in one target (UTF8_STRING unless named) and
// answers on a thread of its own, as another program would while this one waits for it: the text
// whole, or in pieces (INCR) with or without the size announced, or never (it offers text and does
// not send it), or nothing at all, not even what it offers; in pieces it may hold a piece back
// until the test lets it go, or send pieces for ever.
class ForeignOwner {
public:
    enum class Sends { Whole, InPiecesAnnounced, InPiecesUnannounced, Nothing, NoAnswerAtAll, PiecesForEver };

    ForeignOwner(std::string text, Sends sends, std::string target = "UTF8_STRING")
        : mText(std::move(text)), mSends(sends), mTarget(std::move(target))
    {
        // The clipboard layer forgets what it knew of the last owner when Qt hears of a new one.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &mContext, [this](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                mChangeHeard = true;
        });
        mThread = std::thread([this] { Run(); });
    }
    ForeignOwner(const ForeignOwner&) = delete;
    ForeignOwner& operator=(const ForeignOwner&) = delete;
    // Waits until the program has heard that the owner went and has asked the clipboard again: a
    // question still on its way when the next test's owner takes the clipboard would reach that one.
    ~ForeignOwner()
    {
        const bool owned = mOwns;
        mChangeHeard = false;
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (owned && QTest::qWaitFor([this] { return mChangeHeard; }, 10000))
            QTest::qWaitFor([] { return !user::IsClipboardAnswerPending(); }, 10000);
    }

    // Waits until the owner holds the clipboard and Qt has heard of it.
    bool Owns()
    {
        return QTest::qWaitFor(
            [this] { return mOwns.load() && mChangeHeard && !QGuiApplication::clipboard()->ownsClipboard(); }, 30000);
    }
    // The questions of what it offers, the conversions to text asked of it so far, and those it
    // sent to the end.
    int TargetsRequests() const { return mTargetsRequests; }
    int TextRequests() const { return mTextRequests; }
    int TransfersEnded() const { return mTransfersEnded; }
    int PiecesSent() const { return mPiecesSent; }
    // While held, the owner sends no piece after the first.
    void Hold(bool held) { mHeld = held; }
    // While held, the owner does not yet answer what it offers (it is busy).
    void HoldTargets(bool held) { mTargetsHeld = held; }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    // A transfer in pieces under way: the requestor deletes each piece to ask for the next.
    struct Transfer {
        Window requestor = 0;
        Atom property = 0;
        std::size_t sent = 0;
        bool endSent = false;
        bool asked = false; // the requestor asked for the next piece
    };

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
            if (!mTargetsHeld) {
                for (const XSelectionRequestEvent& request : mHeldRequests)
                    Answer(d, request);
                mHeldRequests.clear();
            }
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                const bool asksTargets = event.type == SelectionRequest &&
                                         event.xselectionrequest.target == XInternAtom(d, "TARGETS", False);
                if (asksTargets)
                    ++mTargetsRequests;
                if (asksTargets && mTargetsHeld)
                    mHeldRequests.push_back(event.xselectionrequest);
                else if (event.type == SelectionRequest)
                    Answer(d, event.xselectionrequest);
                else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
                         event.xproperty.window == mTransfer.requestor && event.xproperty.atom == mTransfer.property)
                    mTransfer.asked = true;
            }
            if (mTransfer.asked && !(mHeld && mPiecesSent > 0))
                SendNextPiece(d);
            pollfd connection{ConnectionNumber(d), POLLIN, 0};
            poll(&connection, 1, mSends == Sends::PiecesForEver ? 100 : 20);
        }
        XCloseDisplay(d);
    }

    void Answer(Display* d, const XSelectionRequestEvent& request)
    {
        const Atom targets = XInternAtom(d, "TARGETS", False);
        const Atom text = XInternAtom(d, mTarget.c_str(), False);
        XSelectionEvent notify{};
        notify.type = SelectionNotify;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        notify.time = request.time;
        if (request.target == targets) {
            if (mSends == Sends::NoAnswerAtAll)
                return;
            const Atom offered[] = {targets, text};
            XChangeProperty(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == text) {
            ++mTextRequests;
            if (mSends == Sends::Nothing || mSends == Sends::NoAnswerAtAll)
                return;
            if (mSends == Sends::Whole) {
                XChangeProperty(d, request.requestor, request.property, text, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(mText.data()), static_cast<int>(mText.size()));
            } else {
                // The pieces follow each deletion of the property, the first the INCR property's own.
                XSelectInput(d, request.requestor, PropertyChangeMask);
                const long least = static_cast<long>(mText.size());
                const bool announced = mSends != Sends::InPiecesUnannounced;
                XChangeProperty(d, request.requestor, request.property, XInternAtom(d, "INCR", False), 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(&least), announced ? 1 : 0);
                mTransfer = Transfer{request.requestor, request.property, 0, false, false};
            }
        } else {
            notify.property = 0;
        }
        XSendEvent(d, request.requestor, False, 0, reinterpret_cast<XEvent*>(&notify));
        XFlush(d);
    }

    void SendNextPiece(Display* d)
    {
        mTransfer.asked = false;
        if (mTransfer.endSent) {
            ++mTransfersEnded;
            XSelectInput(d, mTransfer.requestor, NoEventMask);
            mTransfer = Transfer{};
            return;
        }
        const std::size_t count = mSends == Sends::PiecesForEver ? std::min<std::size_t>(kPiece, mText.size())
                                                                 : std::min(kPiece, mText.size() - mTransfer.sent);
        XChangeProperty(d, mTransfer.requestor, mTransfer.property, XInternAtom(d, mTarget.c_str(), False), 8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(mText.data() + (mSends == Sends::PiecesForEver ? 0 : mTransfer.sent)),
                        static_cast<int>(count));
        ++mPiecesSent;
        mTransfer.sent += count;
        mTransfer.endSent = count == 0;
        XFlush(d);
    }

    const std::string mText;
    const Sends mSends;
    const std::string mTarget;
    QObject mContext;
    Transfer mTransfer; // the owner's thread only
    std::vector<XSelectionRequestEvent> mHeldRequests; // the owner's thread only
    std::atomic<bool> mStop{false};
    std::atomic<bool> mOwns{false};
    std::atomic<bool> mHeld{false};
    std::atomic<bool> mTargetsHeld{false};
    bool mChangeHeard = false; // the test's thread only
    std::atomic<int> mTargetsRequests{0};
    std::atomic<int> mTextRequests{0};
    std::atomic<int> mTransfersEnded{0};
    std::atomic<int> mPiecesSent{0};
    std::thread mThread;
};

bool OnX11() { return QGuiApplication::platformName() == "xcb"; }

// Letters, with one accented letter in UTF-8 (two bytes) at the start.
std::string Utf8Text(std::size_t bytes) { return "caf\xC3\xA9" + std::string(bytes - 5, 'x'); }
std::string Cp1252Text(std::size_t utf8Bytes) { return "caf\xE9" + std::string(utf8Bytes - 5, 'x'); }

} // namespace

// Text handed over whole or in pieces, with or without its size announced, in UTF-8 or Latin-1
// under whichever target its owner offers, is taken in one transfer, as Windows-1252, and every
// transfer in pieces is read to its end: the owner serves the next request.
TEST(ClipboardOnX11, AnotherProgramsTextIsTakenWholeOrInPieces)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    const struct {
        const char* name;
        ForeignOwner::Sends sends;
        const char* target;
        std::string sent;
        std::string want;
    } cases[] = {
        {"whole", ForeignOwner::Sends::Whole, "UTF8_STRING", Utf8Text(100 * 1000), Cp1252Text(100 * 1000)},
        {"in pieces, size announced", ForeignOwner::Sends::InPiecesAnnounced, "UTF8_STRING", Utf8Text(300 * 1000),
         Cp1252Text(300 * 1000)},
        {"in pieces, no size", ForeignOwner::Sends::InPiecesUnannounced, "UTF8_STRING", Utf8Text(300 * 1000),
         Cp1252Text(300 * 1000)},
        {"offered only as text/plain;charset=utf-8", ForeignOwner::Sends::Whole, "text/plain;charset=utf-8",
         Utf8Text(1000), Cp1252Text(1000)},
        {"offered only as text/plain", ForeignOwner::Sends::Whole, "text/plain", Utf8Text(1000), Cp1252Text(1000)},
        {"offered only in Latin-1", ForeignOwner::Sends::Whole, "STRING", "caf\xE9 au lait", "caf\xE9 au lait"},
        {"an emoji with a skin tone", ForeignOwner::Sends::Whole, "UTF8_STRING",
         "ok \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", "ok ?!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForeignOwner owner(c.sent, c.sends, c.target);
        ASSERT_TRUE(owner.Owns());
        EXPECT_TRUE(QTest::qWaitFor([] { return user::IsClipboardFormatAvailable(user::CF_TEXT); }, 30000))
            << "Paste is offered";
        for (int time = 1; time <= 2; ++time) {
            const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, kLimit);
            EXPECT_EQ(taken.result, user::ClipboardTake::Taken);
            EXPECT_TRUE(taken.bytes == c.want) << taken.bytes.size() << " bytes";
            EXPECT_EQ(owner.TextRequests(), time) << "one transfer a paste";
            if (c.sends != ForeignOwner::Sends::Whole) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return owner.TransfersEnded() == time; }, 10000));
            }
        }
        EXPECT_EQ(owner.TargetsRequests(), 1) << "what it offers is asked once";
    }
}

// Text over the limit is refused by the size its owner announces or by the bytes received so far,
// counted as UTF-8 (the 300,000 bytes hold 299,999 characters; Latin-1 counts two bytes for each
// letter beyond ASCII, as it would travel in UTF-8); a transfer in pieces is still read to its
// end, and the owner then hands its text to a paste with room for it.
TEST(ClipboardOnX11, AnotherProgramsTextOverTheLimitIsRefusedAndTheOwnerServesOn)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    const std::size_t bytes = 300 * 1000;
    const struct {
        const char* name;
        ForeignOwner::Sends sends;
        const char* target;
        std::string sent;
        std::size_t measure;
        std::string want;
    } cases[] = {
        {"whole", ForeignOwner::Sends::Whole, "UTF8_STRING", Utf8Text(bytes), bytes, Cp1252Text(bytes)},
        {"in pieces, size announced", ForeignOwner::Sends::InPiecesAnnounced, "UTF8_STRING", Utf8Text(bytes), bytes,
         Cp1252Text(bytes)},
        {"in pieces, no size", ForeignOwner::Sends::InPiecesUnannounced, "UTF8_STRING", Utf8Text(bytes), bytes,
         Cp1252Text(bytes)},
        {"Latin-1", ForeignOwner::Sends::Whole, "STRING", Cp1252Text(bytes), bytes, Cp1252Text(bytes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForeignOwner owner(c.sent, c.sends, c.target);
        ASSERT_TRUE(owner.Owns());
        ASSERT_TRUE(QTest::qWaitFor([] { return user::IsClipboardFormatAvailable(user::CF_TEXT); }, 30000));
        const user::TakenClipboardData refused = user::TakeClipboardData(user::CF_TEXT, c.measure - 1);
        EXPECT_EQ(refused.result, user::ClipboardTake::TooLarge);
        EXPECT_TRUE(refused.bytes.empty());
        if (c.sends != ForeignOwner::Sends::Whole) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return owner.TransfersEnded() == 1; }, 10000));
        }

        const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, c.measure);
        EXPECT_EQ(taken.result, user::ClipboardTake::Taken);
        EXPECT_TRUE(taken.bytes == c.want);
    }
}

// A transfer in pieces whose announced size is over the limit is refused as soon as that is known,
// while the owner still sends; the pieces are read to their end afterwards, off the thread that
// waited, and the owner then serves the next paste.
TEST(ClipboardOnX11, ATransferKnownTooLargeIsRefusedAtOnceAndReadToItsEndAfterwards)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    const std::size_t bytes = 300 * 1000;
    ForeignOwner owner(Utf8Text(bytes), ForeignOwner::Sends::InPiecesAnnounced);
    ASSERT_TRUE(owner.Owns());
    ASSERT_TRUE(QTest::qWaitFor([] { return user::IsClipboardFormatAvailable(user::CF_TEXT); }, 30000));
    owner.Hold(true);
    EXPECT_EQ(user::TakeClipboardData(user::CF_TEXT, bytes - 1).result, user::ClipboardTake::TooLarge);
    EXPECT_EQ(owner.TransfersEnded(), 0) << "told before the owner could end";
    owner.Hold(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.TransfersEnded() == 1; }, 30000));
    EXPECT_EQ(user::TakeClipboardData(user::CF_TEXT, bytes).result, user::ClipboardTake::Taken);
}

// Another program that takes the clipboard is asked what it holds as soon as Qt hears of it, not
// when a command's state first asks; until it answers nothing is known to be there, and a paste
// waits for the answer here, on this thread (queued for the event loop, the answer would not come
// while it waits), as long as the writer lets it.
TEST(ClipboardOnX11, ANewOwnerIsAskedAtOnceAndAPasteWaitsForItsAnswer)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    // The program's commands ask from its first idle pass on; from then the clipboard is followed.
    user::IsClipboardFormatAvailable(user::CF_TEXT);
    ForeignOwner owner("EXT. ROAD", ForeignOwner::Sends::Whole);
    owner.HoldTargets(true);
    ASSERT_TRUE(owner.Owns());
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.TargetsRequests() == 1; }, 30000)) << "asked at once";
    EXPECT_TRUE(user::IsClipboardAnswerPending());
    EXPECT_FALSE(user::IsClipboardFormatAvailable(user::CF_TEXT));

    int waits = 0;
    EXPECT_FALSE(user::WaitForClipboardAnswer([&] { return ++waits < 3; })) << "the writer gave up";
    EXPECT_EQ(waits, 3);
    EXPECT_TRUE(user::IsClipboardAnswerPending());

    owner.HoldTargets(false);
    EXPECT_TRUE(user::WaitForClipboardAnswer([] { return true; }));
    EXPECT_FALSE(user::IsClipboardAnswerPending());
    EXPECT_TRUE(user::IsClipboardFormatAvailable(user::CF_TEXT)) << "known without the event loop";
    const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, kLimit);
    EXPECT_EQ(taken.result, user::ClipboardTake::Taken);
    EXPECT_EQ(taken.bytes, "EXT. ROAD");
    EXPECT_EQ(owner.TargetsRequests(), 1) << "asked once";
}

// An owner that offers text and never sends it: the paste gives up after its wait and says so.
TEST(ClipboardOnX11, AnOwnerThatNeverAnswersGivesNothing)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    ForeignOwner owner("never sent", ForeignOwner::Sends::Nothing);
    ASSERT_TRUE(owner.Owns());
    ASSERT_TRUE(QTest::qWaitFor([] { return user::IsClipboardFormatAvailable(user::CF_TEXT); }, 30000));
    const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, kLimit);
    EXPECT_EQ(taken.result, user::ClipboardTake::NotGiven);
    EXPECT_EQ(owner.TextRequests(), 1) << "asked once, not again by Qt";

    // A format the owner does not offer is not there to take.
    EXPECT_EQ(user::TakeClipboardData(user::RegisterClipboardFormat("Clipboard X11 test"), kLimit).result,
              user::ClipboardTake::Absent);
}

// An owner that answers nothing, not even what it offers, holds nothing up: whether the clipboard
// holds text is asked of it once, on a thread of its own (Qt asked three times, five seconds each,
// on the thread that answers the writer), and until it answers nothing is offered. A paste asks it
// for the text all the same, and the writer may give up waiting; once the question has given up,
// text may be there, and Paste is offered so that the writer learns why nothing comes.
TEST(ClipboardOnX11, AnOwnerThatAnswersNothingHoldsNothingUp)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    const unsigned registered = user::RegisterClipboardFormat("Clipboard X11 test");
    ForeignOwner owner("never sent", ForeignOwner::Sends::NoAnswerAtAll);
    ASSERT_TRUE(owner.Owns());
    for (int time = 0; time < 3; ++time) {
        EXPECT_FALSE(user::IsClipboardFormatAvailable(user::CF_TEXT));
        EXPECT_FALSE(user::IsClipboardFormatAvailable(registered));
    }
    int waits = 0;
    const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, kLimit, [&] { return ++waits < 5; });
    EXPECT_EQ(taken.result, user::ClipboardTake::Cancelled);
    EXPECT_EQ(waits, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.TextRequests() == 1; }, 10000));

    EXPECT_TRUE(QTest::qWaitFor([] { return user::IsClipboardFormatAvailable(user::CF_TEXT); }, 30000));
    EXPECT_FALSE(user::IsClipboardFormatAvailable(registered));
    EXPECT_EQ(owner.TargetsRequests(), 1);
}

// An owner that sends a piece now and then and never ends keeps the paste only as long as the
// writer waits for it.
TEST(ClipboardOnX11, AnOwnerThatNeverEndsIsGivenUpWhenTheWriterStopsWaiting)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    ForeignOwner owner(Utf8Text(1000), ForeignOwner::Sends::PiecesForEver);
    ASSERT_TRUE(owner.Owns());
    ASSERT_TRUE(QTest::qWaitFor([] { return user::IsClipboardFormatAvailable(user::CF_TEXT); }, 30000));
    int waits = 0;
    const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, kLimit, [&] {
        // The writer gives up once a few pieces have come.
        return ++waits < 1000 && owner.PiecesSent() < 4;
    });
    EXPECT_EQ(taken.result, user::ClipboardTake::Cancelled);
    EXPECT_GE(owner.PiecesSent(), 4);
}

// xclip sends text above its chunk size in pieces and announces no size: at 100 KB, 5 MB and
// 33 MB the paste takes it or refuses it, and xclip then still serves another client.
TEST(ClipboardOnX11, XclipServesOnAfterEveryPaste)
{
    if (!OnX11())
        GTEST_SKIP() << "runs under Xvfb (RunUnderXvfb.sh)";
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (xclip.isEmpty())
        GTEST_SKIP() << "xclip is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        std::size_t bytes;
        user::ClipboardTake result;
    } cases[] = {
        {"100 KB", 100 * 1000, user::ClipboardTake::Taken},
        {"5 MB", 5 * 1000 * 1000, user::ClipboardTake::Taken},
        {"33 MB", 33u * 1024 * 1024, user::ClipboardTake::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(c.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const std::string text = Utf8Text(c.bytes);
            ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
        }
        // xclip takes the clipboard once it has read its file; Qt's own question, made at once, may
        // reach it before the server's word of it is handled, and until then the program goes by
        // what the last owner said: a writer's keys come after that word.
        QProcess owner;
        owner.start(xclip, {"-selection", "clipboard", "-quiet", "-i", path});
        ASSERT_TRUE(owner.waitForStarted());
        // xclip hands its text to one client at a time and drops a request that comes while it
        // still sends pieces to another; it says when it has sent a text whole and waits for the
        // next request.
        QByteArray said;
        const auto textsSent = [&owner, &said] {
            said += owner.readAllStandardError();
            return said.count("Waiting for selection request number") - 1;
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                return !QGuiApplication::clipboard()->ownsClipboard() && data && data->hasText() &&
                       user::IsClipboardFormatAvailable(user::CF_TEXT);
            },
            30000));

        const user::TakenClipboardData taken = user::TakeClipboardData(user::CF_TEXT, kLimit);
        EXPECT_EQ(taken.result, c.result);
        if (c.result == user::ClipboardTake::Taken) {
            EXPECT_TRUE(taken.bytes == Cp1252Text(c.bytes)) << taken.bytes.size() << " bytes";
        }
        // A text refused as too large is still read to its end, after the refusal. (Being asked
        // what it holds, as the program and Qt asked it, sends no text.)
        EXPECT_TRUE(QTest::qWaitFor([&] { return textsSent() == 1; }, 60000))
            << "the transfer was left half-way";

        QProcess reader;
        reader.start(xclip, {"-selection", "clipboard", "-o"});
        ASSERT_TRUE(reader.waitForStarted());
        EXPECT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(static_cast<std::size_t>(reader.readAllStandardOutput().size()), c.bytes);
        // The next owner (the next case's, or the next test's) is not to meet this one's going:
        // the program hears of it and asks the clipboard again.
        bool gone = false;
        const QMetaObject::Connection going = QObject::connect(
            QGuiApplication::clipboard(), &QClipboard::changed, [&](QClipboard::Mode mode) {
                gone = gone || mode == QClipboard::Clipboard;
            });
        owner.kill();
        owner.waitForFinished();
        if (QTest::qWaitFor([&] { return gone; }, 10000))
            QTest::qWaitFor([] { return !user::IsClipboardAnswerPending(); }, 10000);
        QObject::disconnect(going);
    }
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
    EXPECT_EQ(user::TakeClipboardData(format, 99).result, user::ClipboardTake::TooLarge);
    const user::TakenClipboardData taken = user::TakeClipboardData(format, 100);
    EXPECT_EQ(taken.result, user::ClipboardTake::Taken);
    EXPECT_EQ(taken.bytes, data);
}

#endif
