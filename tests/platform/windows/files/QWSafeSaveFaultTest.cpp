// The safe save under faults made by the system: a write refused after every byte count, a full disk, a process killed while writing.
#include "DialogFactoryDouble.h"
#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using doctest::Folder;
using doctest::TextDocument;

namespace {

// Exit codes of the saving child.
enum ChildResult : int { kSaveFailed = 0, kSaveSucceeded = 1, kChildBroken = 2, kCannotMount = 77 };

// Runs the body in a child process and answers its exit code (-1 when it was
// killed). The child leaves with _exit: nothing of the test program's own
// clean-up runs there.
int InChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = kChildBroken;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the document at the path and saves new content over it.
int OpenAndSave(const std::string& path, const std::string& content)
{
    RecordingDialogFactory dialogs;
    TextDocument doc;
    if (!doc.OpenAndEdit(path, content))
        return kChildBroken;
    return doc.DoFileSave() ? kSaveSucceeded : kSaveFailed;
}

const std::string kOld = "Video: the harbour at dawn.\n";
const std::string kNew = "Video: gulls.\nCharacter: ANNA\nDialogue: Hi.\n";

} // namespace

TEST(SafeSaveFaults, AWriteRefusedAfterAnyNumberOfBytesLeavesTheOldFile)
{
    // The limit on file size makes the system refuse the first write that
    // would pass it, as a full disk would, after exactly that many bytes.
    for (std::size_t limit = 0; limit <= kNew.size(); ++limit) {
        SCOPED_TRACE(limit);
        Folder folder;
        const std::string path = folder.Write("script.qvx", kOld);
        const int result = InChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0)
                return int(kChildBroken);
            return OpenAndSave(path, kNew);
        });
        if (limit < kNew.size()) {
            EXPECT_EQ(result, kSaveFailed);
            EXPECT_EQ(folder.Read("script.qvx"), kOld);
        } else {
            EXPECT_EQ(result, kSaveSucceeded);
            EXPECT_EQ(folder.Read("script.qvx"), kNew);
        }
        EXPECT_EQ(folder.Entries(), QStringList{"script.qvx"});
    }
}

TEST(SafeSaveFaults, AFullDiskLeavesTheOldFile)
{
    Folder folder;
    const std::string mountPoint = folder.Path("disk");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(mountPoint)));
    const int result = InChild([&] {
        // A small file system of our own, in a mount namespace of this child only.
        const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER;
        if (::unshare(flags) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return int(kCannotMount);
        const std::string path = mountPoint + "/script.qvx";
        if (kernel::ReplaceFileAtomically(path, kOld, kernel::SafeSaveFile::Permissions::KeepTarget).Failed())
            return int(kChildBroken);
        RecordingDialogFactory dialogs;
        TextDocument doc;
        if (!doc.OpenAndEdit(path, std::string(200 * 1024, 'x')))
            return int(kChildBroken);
        doc.pieceSize = 4096;
        const bool saved = doc.DoFileSave();
        std::string bytes;
        kernel::ReadWholeFile(path, bytes);
        const bool toldDiskFull = dialogs.alerts.size() == 1 &&
                                  dialogs.alerts[0].message.find("disk is full") != std::string::npos;
        const bool clean = QDir(QString::fromStdString(mountPoint))
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                           QStringList{"script.qvx"};
        return !saved && bytes == kOld && toldDiskFull && clean && doc.IsModified() ? int(kSaveFailed)
                                                                                   : int(kChildBroken);
    });
    if (result == kCannotMount)
        GTEST_SKIP() << "no private mount namespace for a small file system here";
    EXPECT_EQ(result, kSaveFailed);
}

TEST(SafeSaveFaults, AProcessKilledWhileWritingLeavesTheOldFileAndNothingElse)
{
    Folder folder;
    const std::string path = folder.Write("script.qvx", kOld);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        RecordingDialogFactory dialogs;
        TextDocument doc;
        if (!doc.OpenAndEdit(path, std::string(64 * 1024, 'y')))
            ::_exit(kChildBroken);
        doc.pieceSize = 1024;
        // Half-way through the new content: tell the parent, then wait to be killed.
        doc.afterPiece = [&](std::size_t written) {
            if (written == 32 * 1024) {
                ::write(ready[1], "!", 1);
                ::pause();
            }
        };
        doc.DoFileSave();
        ::_exit(kChildBroken);
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(folder.Read("script.qvx"), kOld);
    EXPECT_EQ(folder.Entries(), QStringList{"script.qvx"});
}
