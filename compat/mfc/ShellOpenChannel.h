// The shell's requests to open files in the running program: a second start with file names hands them over and ends.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mfc {

// What the Windows shell does with DDE open commands, done with a local
// socket: the first start of the program listens, and a later start of the
// same user on the same display sends it its file names and ends.
//
// The socket lies in the user's runtime folder, which only the user may
// enter, and is itself the user's alone, so no other user can send to it.
// A request is a 32-bit big-endian length, then that many bytes: absolute
// paths as the file system holds them (UTF-8 as a rule, but any bytes), each
// ended by a NUL. The listener takes at most
// kMaxRequestBytes, answers one byte once it has the whole request, and
// drops a request that is longer, malformed, or not finished in time. Its
// contents are only ever file names to open.
//
// The sender confirms the answer with one byte of its own, and the listener
// hands the files on only then: a sender that waited in vain for the answer
// has opened its files itself and sends no confirmation, so the files never
// open in both programs.
class ShellOpenChannel {
public:
    static constexpr std::size_t kMaxRequestBytes = 256 * 1024;
    // Handed the paths of one request, clean, as the file system holds them.
    using Handler = std::function<void(const std::vector<std::string>& paths)>;
    // Asked before a request is answered: false refuses it, and its sender opens the files itself.
    using Taker = std::function<bool()>;

    // The channel of this user's program on this display.
    ShellOpenChannel();
    // A channel at a socket path of the caller's choosing (tests).
    explicit ShellOpenChannel(std::string socketPath);
    ~ShellOpenChannel();
    ShellOpenChannel(const ShellOpenChannel&) = delete;
    ShellOpenChannel& operator=(const ShellOpenChannel&) = delete;

    // Hands the absolute paths to the program listening; true once it has
    // taken them. False when none listens, it does not answer, or the
    // request would be too long: the caller then opens them itself.
    bool SendToRunningProgram(const std::vector<std::string>& paths);
    // Listens for requests from here on (a socket of an earlier run that
    // ended without removing it is replaced); the handler runs from the
    // event loop. False when another program listens already or the socket
    // cannot be made: the program runs as it would without the channel. A
    // connection that cannot be taken for now (no descriptor left) waits for
    // the next try: the listener goes on listening. Without a taker every
    // request is taken.
    bool Listen(Handler handler, Taker taker = {});
    bool IsListening() const;
    // Listens no more; a request not yet handled is dropped.
    void Close();
    const std::string& GetSocketPath() const { return mSocketPath; }

    // The request's bytes for the paths; empty when they do not fit.
    static std::string EncodeRequest(const std::vector<std::string>& paths);
    // The paths of a request's body (the bytes after its length); false for
    // a body that does not hold absolute paths, each ended by a NUL.
    static bool DecodeRequestBody(const std::string& body, std::vector<std::string>& paths);

private:
    class Lock;
    class Server;

    bool TakeLock();

    std::string mSocketPath;
    std::unique_ptr<Lock> mLock;
    std::unique_ptr<Server> mServer;
};

} // namespace mfc
