// The shell's open requests between two starts of the program: what the running one takes, what it refuses, and who may reach it.
#include "ShellOpenChannel.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using mfc::ShellOpenChannel;
using Paths = std::vector<std::string>;

// The listener answers from this thread's event loop while the sender, a
// second start in its own process in real use, waits in a thread of its own.
template <class T>
T Await(std::future<T>& pending)
{
    while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A request taken is handed on from the event loop.
    QCoreApplication::processEvents();
    return pending.get();
}

std::string Length(std::uint32_t length)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((length >> shift) & 0xFF);
    return bytes;
}

std::string Request(const std::string& body) { return Length(static_cast<std::uint32_t>(body.size())) + body; }

// Sends raw bytes as another program could and confirms an answer as a
// second start does; answers whether the listener took them.
bool SendRaw(const std::string& socketPath, const std::string& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(30000))
        return false;
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.waitForBytesWritten(30000);
    // Refused, the listener closes the connection without an answer.
    if (socket.bytesAvailable() < 1 && !socket.waitForReadyRead(30000))
        return false;
    char answer = 0;
    if (socket.read(&answer, 1) != 1 || answer != 1)
        return false;
    socket.write("\2", 1);
    return socket.waitForBytesWritten(30000);
}

// Turns the listener's loop until the condition holds.
template <class Condition>
void TurnUntil(Condition done)
{
    for (int i = 0; i < 3000 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ShellOpenChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        socketPath = (folder.path() + QStringLiteral("/tavrin-av-test")).toStdString();
    }

    bool StartListening(ShellOpenChannel& channel)
    {
        return channel.Listen([this](const Paths& paths) { received.push_back(paths); });
    }

    QTemporaryDir folder;
    std::string socketPath;
    std::vector<Paths> received;
};

TEST_F(ShellOpenChannelTest, ASecondStartHandsItsFilesToTheRunningProgram)
{
    ShellOpenChannel running(socketPath);
    ASSERT_TRUE(StartListening(running));
    // The socket is the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(socketPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);

    // Names arrive as the file system spells them: letters of any script, an
    // accent typed as a combining mark, and bytes that are not UTF-8.
    const Paths files = {
        "/home/writer/Scripts/Caf\xc3\xa9 Scene.qvx",
        "/home/writer/\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.qvx",
        "/home/writer/\xe8\x84\x9a\xe6\x9c\xac \xf0\x9f\x8e\xac.qvx",
        "/home/writer/Cafe\xcc\x81.qvx",
        "/home/writer/\xff\xfe.qvx",
        "/home/writer/Notes.txt",
    };
    std::future<bool> sent = std::async(std::launch::async, [this, files] {
        ShellOpenChannel second(socketPath);
        return second.SendToRunningProgram(files);
    });
    EXPECT_TRUE(Await(sent));
    TurnUntil([this] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front(), files);

    // Only one program listens; the next start finds it.
    ShellOpenChannel another(socketPath);
    EXPECT_FALSE(StartListening(another));
    EXPECT_TRUE(running.IsListening());
}

TEST_F(ShellOpenChannelTest, WithNobodyListeningTheStartOpensItsFilesItself)
{
    {
        ShellOpenChannel alone(socketPath);
        EXPECT_FALSE(alone.SendToRunningProgram({"/home/writer/Script.qvx"}));
    }
    // A socket an ended run left behind is taken over.
    ShellOpenChannel ended(socketPath);
    ASSERT_TRUE(StartListening(ended));
    ended.Close();
    const int leftover = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(leftover, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(leftover);
    ShellOpenChannel next(socketPath);
    EXPECT_TRUE(StartListening(next));
}

TEST_F(ShellOpenChannelTest, ARequestThatIsNotAListOfAbsolutePathsIsRefusedWhole)
{
    ShellOpenChannel running(socketPath);
    ASSERT_TRUE(StartListening(running));
    const std::string tooLong(ShellOpenChannel::kMaxRequestBytes + 1, '/');
    const struct Row {
        const char* name;
        std::string bytes;
        bool taken;
        Paths paths = {"/a/Script.qvx", "/b/Notes.txt"};
    } rows[] = {
        {"two absolute paths", Request(std::string("/a/Script.qvx\0/b/Notes.txt\0", 27)), true},
        {"no paths at all", Length(0), false},
        {"a body above the limit", Request(tooLong), false},
        {"more bytes than the length says", Length(3) + std::string("/a\0/b\0", 6), false},
        {"a relative path", Request(std::string("/a/Script.qvx\0Notes.txt\0", 24)), false},
        {"a path without its end", Request("/a/Script.qvx"), false},
        {"an empty path", Request(std::string("\0", 1)), false},
        {"a name that is not UTF-8", Request(std::string("/a/\xff.qvx\0", 9)), true, {"/a/\xff.qvx"}},
        {"parts of a path that go nowhere", Request(std::string("/a/./x/../Script.qvx//\0", 23)), true,
         {"/a/Script.qvx"}},
        // Found by fuzzing: a name that begins with a combining mark once took the
        // separator before it into one character, and the path was no longer absolute.
        {"names that begin with a combining mark", Request(std::string("/\xcc\x90q/Script.qvx\0/b/\xcc\x90\0", 22)),
         true, {"/\xcc\x90q/Script.qvx", "/b/\xcc\x90"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        received.clear();
        std::future<bool> sent = std::async(std::launch::async, [this, &r] { return SendRaw(socketPath, r.bytes); });
        EXPECT_EQ(Await(sent), r.taken);
        // The files are handed on once the sender's confirmation has come.
        if (r.taken)
            TurnUntil([this] { return !received.empty(); });
        ASSERT_EQ(received.size(), r.taken ? 1u : 0u);
        if (r.taken)
            EXPECT_EQ(received.front(), r.paths);
    }
}

// A second start that waited in vain for the busy program's answer opens its
// files itself: the program, reading the request later, must not open them
// too. Only a sender that confirms the answer hands its files over.
TEST_F(ShellOpenChannelTest, ASenderThatGaveUpBeforeConfirmingHandsNothingOver)
{
    ShellOpenChannel running(socketPath);
    ASSERT_TRUE(StartListening(running));
    const std::string request = Request(std::string("/a/Script.qvx\0", 14));
    const struct Row {
        const char* name;
        // The sender waits for the answer before it ends.
        bool readsTheAnswer;
        const char* confirmation;
        bool taken;
    } rows[] = {
        {"gone before the program read its request", false, "", false},
        {"gone after the answer without confirming it", true, "", false},
        {"confirming with another byte", true, "\7", false},
        {"confirming the answer", true, "\2", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        received.clear();
        std::future<void> sent = std::async(std::launch::async, [this, &r, &request] {
            QLocalSocket socket;
            socket.connectToServer(QString::fromStdString(socketPath));
            ASSERT_TRUE(socket.waitForConnected(30000));
            socket.write(request.data(), static_cast<qint64>(request.size()));
            ASSERT_TRUE(socket.waitForBytesWritten(30000));
            if (r.readsTheAnswer) {
                ASSERT_TRUE(socket.bytesAvailable() > 0 || socket.waitForReadyRead(30000));
                socket.write(r.confirmation, static_cast<qint64>(std::strlen(r.confirmation)));
                socket.waitForBytesWritten(30000);
            }
        });
        if (r.readsTheAnswer) {
            Await(sent);
        } else {
            // The program is busy until the sender has given up: its request is read only then.
            sent.get();
        }
        TurnUntil([this] { return !received.empty(); });
        if (!r.taken) {
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_EQ(received.size(), r.taken ? 1u : 0u);
    }
}

// The program ends while another start is half-way through its request: the
// listener goes with its connections and what they had read.
// With every descriptor of the process taken (about a thousand connections
// held at the usual limit), a connection cannot be accepted; it waits, and
// the program still listens once descriptors are free again.
TEST_F(ShellOpenChannelTest, RunningOutOfDescriptorsLeavesTheProgramListening)
{
    ShellOpenChannel running(socketPath);
    ASSERT_TRUE(StartListening(running));
    // Queued, not yet accepted: the loop has not turned.
    const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::connect(waiting, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    // The sanitizer build checks an object's type at each member call, and learning a type it has
    // not met yet takes it a pipe of its own: with no descriptor left it would take the channel's
    // notifier for a broken object. It meets the notifier's type here, while descriptors remain.
    {
        const auto seen = std::make_unique<QSocketNotifier>(waiting, QSocketNotifier::Read);
        seen->setEnabled(false);
    }
    rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit lowered = limit;
    lowered.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 4096);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    // The accept fails with no descriptor left.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool listeningWhileOut = running.IsListening();
    for (const int fd : taken)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    ::close(waiting);
    EXPECT_TRUE(listeningWhileOut);

    const Paths files = {"/home/writer/Script.qvx"};
    std::future<bool> sent = std::async(std::launch::async, [this, files] {
        ShellOpenChannel second(socketPath);
        return second.SendToRunningProgram(files);
    });
    EXPECT_TRUE(Await(sent)) << "the running program took the next request";
    TurnUntil([this] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front(), files);
}

// A program that will not take the files now (it is ending) refuses the
// request, so the second start opens them itself; once it takes requests
// again, the next is taken.
TEST_F(ShellOpenChannelTest, ARequestTheProgramWillNotTakeIsRefused)
{
    bool takes = false;
    ShellOpenChannel running(socketPath);
    ASSERT_TRUE(running.Listen([this](const Paths& paths) { received.push_back(paths); }, [&takes] { return takes; }));
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now ? "taking" : "ending");
        takes = now;
        std::future<bool> sent = std::async(std::launch::async, [this] {
            ShellOpenChannel second(socketPath);
            return second.SendToRunningProgram({"/home/writer/Script.qvx"});
        });
        EXPECT_EQ(Await(sent), now);
        if (now)
            TurnUntil([this] { return !received.empty(); });
        EXPECT_EQ(received.size(), now ? 1u : 0u);
    }
}

TEST_F(ShellOpenChannelTest, ClosingWithARequestHalfReadLeavesNothingBehind)
{
    const struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"inside the length", std::string("\0\0", 2)},
        {"inside the paths", Length(14) + "/a/Scr"},
        {"before the confirmation", Request(std::string("/a/Script.qvx\0", 14))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string& bytes = r.bytes;
        ShellOpenChannel running(socketPath);
        ASSERT_TRUE(StartListening(running));
        QLocalSocket sender;
        sender.connectToServer(QString::fromStdString(socketPath));
        ASSERT_TRUE(sender.waitForConnected(30000));
        sender.write(bytes.data(), static_cast<qint64>(bytes.size()));
        ASSERT_TRUE(sender.waitForBytesWritten(30000));
        // The listener reads what came (the loop turns for it), then closes with the request unfinished.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        running.Close();
        EXPECT_FALSE(running.IsListening());
        EXPECT_TRUE(received.empty());
        sender.abort();
    }
}

TEST_F(ShellOpenChannelTest, TheSenderSendsOnlyAbsolutePathsThatFitInOneRequest)
{
    const std::string longPath = "/" + std::string(ShellOpenChannel::kMaxRequestBytes, 'x');
    const struct Row {
        const char* name;
        Paths paths;
        bool encoded;
    } rows[] = {
        {"absolute paths", {"/a/Script.qvx", "/b/Notes.txt"}, true},
        {"names of any bytes", {"/a/\xd0\x9c\xd0\xb8\xd1\x80.qvx", "/b/\xff.txt"}, true},
        {"no paths", {}, false},
        {"a relative path", {"Script.qvx"}, false},
        {"an empty path", {""}, false},
        {"paths too long for a request", {longPath}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string request = ShellOpenChannel::EncodeRequest(r.paths);
        EXPECT_EQ(!request.empty(), r.encoded);
        if (!r.encoded)
            continue;
        Paths decoded;
        ASSERT_TRUE(ShellOpenChannel::DecodeRequestBody(request.substr(4), decoded));
        EXPECT_EQ(decoded, r.paths);
    }
}

} // namespace
