// The shell's requests to open files, over a local socket in the user's runtime folder.
#include "ShellOpenChannel.h"

#include "NativePath.h"
#include "PathText.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaObject>
#include <QStandardPaths>
#include <QTimer>

#include <cstdint>
#include <map>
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

} // namespace

// The listening end. Each connection reads its request, answers it and waits
// for the sender's confirmation; the paths are handed on once that has come.
class ShellOpenChannel::Server : public QObject {
public:
    explicit Server(Handler handler) : mHandler(std::move(handler))
    {
        mServer.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&mServer, &QLocalServer::newConnection, this, [this] { Accept(); });
    }

    bool Listen(const QString& path)
    {
        // Qt puts a socket the user alone may use in place of whatever file
        // is there: one a program answers on must be asked first.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kAnswerMilliseconds)) {
            probe.abort();
            return false;
        }
        QLocalServer::removeServer(path);
        return mServer.listen(path);
    }

    bool IsListening() const { return mServer.isListening(); }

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
        while (QLocalSocket* socket = mServer.nextPendingConnection()) {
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
        if (!DecodeRequestBody(buffer.mid(kLengthBytes).toStdString(), request.paths)) {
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
    // Before the server: the sockets it owns still erase their requests while it is destroyed.
    std::map<QLocalSocket*, Request> mRequests;
    QLocalServer mServer;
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

bool ShellOpenChannel::Listen(Handler handler)
{
    if (mServer)
        return IsListening();
    // Only one start may replace a leftover socket and listen.
    if (!TakeLock())
        return false;
    auto server = std::make_unique<Server>(std::move(handler));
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
