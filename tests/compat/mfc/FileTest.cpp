// The framework's file: sharing modes as locks between open files, and the causes and texts of failures.
#include "File.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace {

using mfc::File;
using mfc::FileException;

// Two holds of this kind exclude each other, since each one writes and each one denies writing.
// That is why the first row of the sharing table uses it on both sides.
const unsigned kHoldForWriting = File::modeReadWrite | File::shareDenyWrite;
// A reader with this mode takes no part in the locking: the table lets it open even beside
// kExclusive, and it leaves kExclusive free to open after it.
const unsigned kReadFreely = File::modeRead | File::shareDenyNone;
const unsigned kReadDenyingWrites = File::modeRead | File::shareDenyWrite;
const unsigned kExclusive = File::modeReadWrite | File::shareExclusive;

} // namespace

TEST(MfcFile, SharingModesBetweenTwoOpenFiles)
{
    struct Row {
        const char* name;
        unsigned first;
        unsigned second;
        bool secondOpens;
    };
    const Row rows[] = {
        {"held for writing: nobody else writes", kHoldForWriting, kHoldForWriting, false},
        {"held for writing: anybody reads freely", kHoldForWriting, kReadFreely, true},
        {"held for writing: readers that deny writing read too", kHoldForWriting, kReadDenyingWrites, true},
        {"a reader denying writes keeps writers out", kReadDenyingWrites, kHoldForWriting, false},
        {"a free reader keeps nobody out", kReadFreely, kExclusive, true},
        {"exclusive: nobody else", kExclusive, kReadDenyingWrites, false},
        {"exclusive: a free reader still reads", kExclusive, kReadFreely, true},
    };
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/shared.qvx";
    // The stream is a temporary, so the text is flushed and the file closed by the end of this
    // statement. None of the four modes contains modeCreate, so the file has to exist before the
    // loop.
    std::ofstream(path) << "content";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both files live for one row, and the table relies on their locks ending with them. An
        // exclusive hold left over from the sixth row would stand in the way of the seventh.
        File first;
        ASSERT_TRUE(first.Open(path, r.first));
        File second;
        FileException error;
        EXPECT_EQ(second.Open(path, r.second, &error), r.secondOpens);
        if (!r.secondOpens) {
            // A refusal alone proves little, because a missing file would fail to open too. The
            // cause ties it to the lock.
            EXPECT_EQ(error.GetCause(), FileException::sharingViolation);
        }
        // Only a second file that is open and holds a lock counts. Beside kHoldForWriting,
        // kReadDenyingWrites gives true and kReadFreely gives false. A refused open must leave no
        // lock behind, so it gives false as well.
        EXPECT_EQ(first.IsLockedByOthers(), r.secondOpens && r.second != kReadFreely);
    }
}

TEST(MfcFile, CreatingAHeldFileRefusesBeforeEmptyingIt)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/held.qvx";
    std::ofstream(path) << "keep me";
    File holder;
    ASSERT_TRUE(holder.Open(path, kHoldForWriting));
    File creator;
    // modeCreate empties an existing file, so the lock has to be tested before the truncation. In
    // the other order the refused call would already have destroyed the holder's content.
    EXPECT_FALSE(creator.Open(path, File::modeCreate | kHoldForWriting));
    // "keep me" is 7 bytes long. A length of 0 here would mean that the refused open had truncated
    // the file.
    EXPECT_EQ(holder.GetLength(), 7);
}

TEST(MfcFile, CausesOfSystemErrors)
{
    struct Row {
        int osError;
        int cause;
    };
    // Several system errors share one cause: ENOSPC, EDQUOT and EFBIG all become diskFull. EINVAL
    // checks the fallback, genericException.
    const Row rows[] = {
        {ENOENT, FileException::fileNotFound}, {EACCES, FileException::accessDenied},
        {EROFS, FileException::accessDenied},  {EWOULDBLOCK, FileException::sharingViolation},
        {ENOSPC, FileException::diskFull},     {EDQUOT, FileException::diskFull},
        {EFBIG, FileException::diskFull},      {EMFILE, FileException::tooManyOpenFiles},
        {EIO, FileException::hardIO},          {EINVAL, FileException::genericException},
        {EISDIR, FileException::notRegularFile}, {ENXIO, FileException::notRegularFile},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.osError);
        EXPECT_EQ(FileException::CauseOfErrno(r.osError), r.cause);
        // The path must appear in the message for each cause in the table, the generic one
        // included.
        EXPECT_NE(FileException(r.cause, r.osError, "/a/b.qvx").GetErrorMessage().find("/a/b.qvx"),
                  std::string::npos);
    }
}
