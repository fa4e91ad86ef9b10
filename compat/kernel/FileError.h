// The outcome of a file-system call: the errno it failed with, and whether the disk was full.
#pragma once

namespace kernel {

struct FileError {
    int code = 0;           // errno of the failing call, 0 on success
    bool diskFull = false;  // ENOSPC, EDQUOT or a short write

    bool Failed() const { return code != 0 || diskFull; }
    static FileError FromErrno(int errnoValue);
};

// The code with which opening a file that another holder keeps locked fails.
int SharingViolationCode();

} // namespace kernel
