// The shell's requests to open files, over a local socket in the user's runtime folder.
#include "ShellOpenChannel.h"

#include "NativePath.h"
#include "PathText.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace mfc {
namespace {

constexpr int kLengthBytes = 4;
constexpr char kTaken = 1;
constexpr char kConfirmed = 2;
// A program that is starting or busy still answers within this; one that
// does not is treated as gone and the files open in the new start.
constexpr int kAnswerMilliseconds = 10000;
// A sender gets this long to hand over its whole request.
constexpr int kRequestMilliseconds = 10000;
// Two starts at the same moment: the second waits while the first decides
// whether it listens.
constexpr int kLockMilliseconds = 10000;
// A connection that cannot be taken now (no descriptor or memory left) waits
// in the queue; the listener tries again after this.
constexpr int kAcceptRetryMilliseconds = 200;

// One channel per user and display: a start on another display opens its own window there.
QString DefaultSocketPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    QString display = QGuiApplication::platformName();
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            display += QLatin1Char('-') + value;
            break;
        }
    }
    for (QChar& c : display) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return folder + QStringLiteral("/tavrin-av-") + display;
}

std::uint32_t ReadLength(const QByteArray& bytes)
{
    std::uint32_t length = 0;
    for (int i = 0; i < kLengthBytes; ++i)
        length = (length << 8) | static_cast<unsigned char>(bytes[i]);
    return length;
}

// A socket of the user's alone at the path, listening; -1 when it cannot be
// made. Bound in a folder of its own first and moved into place once only the
// user may use it, so no other user can connect in between.
int ListenAt(const std::string& path)
{
    sockaddr_un address {};
    const std::string folderPattern = path + ".XXXXXX";
    std::vector<char> folder(folderPattern.begin(), folderPattern.end());
    folder.push_back('\0');
    if (folderPattern.size() + 2 >= sizeof(address.sun_path) || ::mkdtemp(folder.data()) == nullptr)
        return -1;
    const std::string bound = std::string(folder.data()) + "/s";
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bound.c_str(), bound.size() + 1);
    int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool listening = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                           ::chmod(bound.c_str(), S_IRUSR | S_IWUSR) == 0 && ::listen(socket, SOMAXCONN) == 0 &&
                           ::rename(bound.c_str(), path.c_str()) == 0;
    ::unlink(bound.c_str());
    ::rmdir(folder.data());
    if (!listening && socket >= 0) {
        ::close(socket);
        socket = -1;
    }
    return socket;
}

} // namespace

// The listening end. Each connection reads its request, answers it and waits
// for the sender's confirmation; the paths are handed on once that has come.
// It takes its connections itself: a failed accept (out of descriptors while a
// thousand connections are held) passes, where QLocalServer stops listening
// for the rest of the run and later starts open programs of their own.
class ShellOpenChannel::Server : public QObject {
public:
    Server(Handler handler, Taker taker) : mHandler(std::move(handler)), mTaker(std::move(taker))
    {
        mRetry.setSingleShot(true);
        mRetry.setInterval(kAcceptRetryMilliseconds);
        QObject::connect(&mRetry, &QTimer::timeout, this, [this] {
            if (mNotifier)
                mNotifier->setEnabled(true);
        });
    }
    ~Server() override
    {
        mNotifier.reset();
        if (mListener >= 0) {
            ::close(mListener);
            ::unlink(mPath.c_str());
        }
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool Listen(const QString& path)
    {
        // A socket file stands in the way of a new one: one a program
        // answers on must be asked first.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kAnswerMilliseconds)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(path);
        mPath = QFile::encodeName(path).toStdString();
        mListener = ListenAt(mPath);
        if (mListener < 0)
            return false;
        mNotifier = std::make_unique<QSocketNotifier>(mListener, QSocketNotifier::Read);
        QObject::connect(mNotifier.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
        return true;
    }

    bool IsListening() const { return mListener >= 0; }

private:
    // What one connection has sent so far.
    struct Request {
        QByteArray bytes;
        // Answered: what remains is the sender's confirmation.
        bool answered = false;
        std::vector<std::string> paths;
    };

    void Accept()
    {
        for (;;) {
            const int connection = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0) {
                if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    // Out of descriptors or memory: the connection waits in the queue, and the
                    // notifier would wake the loop for it without a pause.
                    mNotifier->setEnabled(false);
                    mRetry.start();
                }
                return;
            }
            auto* socket = new QLocalSocket(&mConnections);
            if (!socket->setSocketDescriptor(connection)) {
                ::close(connection);
                delete socket;
                continue;
            }
            Take(socket);
        }
    }

    void Take(QLocalSocket* socket)
    {
        // A sender that ends at once may leave its confirmation to be read after its end.
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            if (socket->bytesAvailable() > 0)
                Read(*socket);
            socket->deleteLater();
        });
        QObject::connect(socket, &QObject::destroyed, this, [this, socket] { mRequests.erase(socket); });
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(*socket); });
        QTimer::singleShot(kRequestMilliseconds, socket, [socket] { socket->abort(); });
    }

    void Read(QLocalSocket& socket)
    {
        Request& request = mRequests[&socket];
        if (request.answered) {
            TakeConfirmation(socket, request);
            return;
        }
        QByteArray& buffer = request.bytes;
        buffer += socket.read(kLengthBytes + static_cast<qint64>(kMaxRequestBytes) - buffer.size());
        if (buffer.size() < kLengthBytes)
            return;
        const std::uint32_t length = ReadLength(buffer);
        if (length == 0 || length > kMaxRequestBytes || buffer.size() > kLengthBytes + static_cast<qint64>(length) ||
            socket.bytesAvailable() > 0) {
            Refuse(socket);
            return;
        }
        if (buffer.size() < kLengthBytes + static_cast<qint64>(length))
            return;
        // A program that ends (its exit asking "Save changes?") would keep files it never opens:
        // refused, the sender opens them itself.
        if (!DecodeRequestBody(buffer.mid(kLengthBytes).toStdString(), request.paths) || (mTaker && !mTaker())) {
            Refuse(socket);
            return;
        }
        request.bytes.clear();
        request.answered = true;
        socket.write(&kTaken, 1);
        socket.flush();
    }

    // The sender that has the answer confirms it and ends; the files open after.
    void TakeConfirmation(QLocalSocket& socket, Request& request)
    {
        char confirmation = 0;
        if (socket.read(&confirmation, 1) != 1 || confirmation != kConfirmed || socket.bytesAvailable() > 0) {
            Refuse(socket);
            return;
        }
        std::vector<std::string> paths = std::move(request.paths);
        mRequests.erase(&socket);
        socket.disconnectFromServer();
        QMetaObject::invokeMethod(this, [this, paths = std::move(paths)] { mHandler(paths); }, Qt::QueuedConnection);
    }

    void Refuse(QLocalSocket& socket)
    {
        mRequests.erase(&socket);
        socket.abort();
    }

    Handler mHandler;
    Taker mTaker;
    std::map<QLocalSocket*, Request> mRequests;
    // After the requests: the sockets, its children, still erase theirs while it is destroyed.
    QObject mConnections;
    std::string mPath;
    int mListener = -1;
    std::unique_ptr<QSocketNotifier> mNotifier;
    QTimer mRetry;
};

// Held from the first look for a listening program until this start
// listens itself: of two starts at the same moment, the second then finds the first.
class ShellOpenChannel::Lock {
public:
    explicit Lock(const QString& socketPath) : mFile(socketPath + QStringLiteral(".lock")) {}
    bool Take() { return mFile.isLocked() || mFile.tryLock(kLockMilliseconds); }

private:
    QLockFile mFile;
};

ShellOpenChannel::ShellOpenChannel() : mSocketPath(kernel::PathFromQString(DefaultSocketPath())) {}

ShellOpenChannel::ShellOpenChannel(std::string socketPath) : mSocketPath(std::move(socketPath)) {}

ShellOpenChannel::~ShellOpenChannel() = default;

std::string ShellOpenChannel::EncodeRequest(const std::vector<std::string>& paths)
{
    std::string body;
    for (const std::string& path : paths) {
        if (path.empty() || path[0] != kernel::kPathSeparator || path.find('\0') != std::string::npos)
            return {};
        body += path;
        body += '\0';
    }
    if (body.empty() || body.size() > kMaxRequestBytes)
        return {};
    const auto length = static_cast<std::uint32_t>(body.size());
    std::string request;
    for (int shift = 24; shift >= 0; shift -= 8)
        request += static_cast<char>((length >> shift) & 0xFF);
    return request + body;
}

bool ShellOpenChannel::DecodeRequestBody(const std::string& body, std::vector<std::string>& paths)
{
    paths.clear();
    if (body.empty() || body.back() != '\0')
        return false;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find('\0', start);
        if (end == start || body[start] != kernel::kPathSeparator)
            return false;
        // The bytes as the sender's file system holds them, which need not be UTF-8.
        paths.push_back(kernel::CleanPath(std::string_view(body).substr(start, end - start)));
        start = end + 1;
    }
    return true;
}

bool ShellOpenChannel::SendToRunningProgram(const std::vector<std::string>& paths)
{
    const std::string request = EncodeRequest(paths);
    if (request.empty() || !TakeLock())
        return false;
    QLocalSocket socket;
    socket.connectToServer(kernel::PathToQString(mSocketPath));
    if (!socket.waitForConnected(kAnswerMilliseconds))
        return false;
    socket.write(request.data(), static_cast<qint64>(request.size()));
    if (!socket.waitForBytesWritten(kAnswerMilliseconds))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kAnswerMilliseconds))
            return false;
    }
    char answer = 0;
    if (socket.read(&answer, 1) != 1 || answer != kTaken)
        return false;
    // Without the confirmation the running program drops the request: this
    // start then opens the files itself.
    socket.write(&kConfirmed, 1);
    return socket.waitForBytesWritten(kAnswerMilliseconds);
}

bool ShellOpenChannel::Listen(Handler handler, Taker taker)
{
    if (mServer)
        return IsListening();
    // Only one start may replace a leftover socket and listen.
    if (!TakeLock())
        return false;
    auto server = std::make_unique<Server>(std::move(handler), std::move(taker));
    const bool listening = server->Listen(kernel::PathToQString(mSocketPath));
    mLock.reset();
    if (listening)
        mServer = std::move(server);
    return listening;
}

bool ShellOpenChannel::TakeLock()
{
    if (mSocketPath.empty())
        return false;
    if (!mLock)
        mLock = std::make_unique<Lock>(kernel::PathToQString(mSocketPath));
    return mLock->Take();
}

void ShellOpenChannel::Close() { mServer.reset(); }

bool ShellOpenChannel::IsListening() const { return mServer && mServer->IsListening(); }

} // namespace mfc
