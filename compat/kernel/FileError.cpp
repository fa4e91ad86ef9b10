// Classifying errno values of file calls.
#include "FileError.h"

#include <cerrno>

namespace kernel {

FileError FileError::FromErrno(int errnoValue)
{
    FileError e;
    e.code = errnoValue;
    e.diskFull = errnoValue == ENOSPC || errnoValue == EDQUOT;
    return e;
}

int SharingViolationCode()
{
    return EWOULDBLOCK;
}

} // namespace kernel
