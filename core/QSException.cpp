// The exception family that carries failures up to the command that started the work.
#include "QSException.h"

namespace {
// Each class passes a message and a code up to QSException, which stores both and answers what()
// from the stored text. The file failures are built through QSFileException, so a handler for that
// type also catches a missing path, a full disk and a version mismatch.
const char* const kFileError = "File error";
}

QSException::QSException(const std::string& message, std::int32_t code)
    : mMessage(message), mCode(code) {}

QSException::~QSException() = default;

// The pointer is into mMessage, so it is good only while this exception object lives and is not
// assigned to.
const char* QSException::what() const noexcept { return mMessage.c_str(); }

QSFileException::QSFileException(std::int32_t code) : QSException(kFileError, code) {}

// Code 0 stands for no system error number.
QSFileException::QSFileException(const std::string& message) : QSException(message, 0) {}

QSFileException::QSFileException(const std::string& message, std::int32_t code)
    : QSException(message, code) {}

QSFileException::~QSFileException() = default;

QSPathNotFoundException::QSPathNotFoundException(const std::string& message)
    : QSFileException(message, 0) {}

QSPathNotFoundException::~QSPathNotFoundException() = default;

// Same text as a plain file error: only the type and the code tell them apart.
QSDiskFullException::QSDiskFullException(std::int32_t code) : QSFileException(kFileError, code) {}

QSDiskFullException::~QSDiskFullException() = default;

QSFileVersionException::QSFileVersionException() : QSFileException("File version error", 0) {}

QSFileVersionException::~QSFileVersionException() = default;

QSUnimplementedException::QSUnimplementedException(const std::string& text)
    : QSException(text, 0) {}

QSUnimplementedException::~QSUnimplementedException() = default;

QSUnrecognizedOSException::QSUnrecognizedOSException()
    : QSException("Unrecognized Operating System", 0) {}

QSUnrecognizedOSException::~QSUnrecognizedOSException() = default;

QSCancelledException::QSCancelledException() : QSException("The operation was cancelled.", 0) {}

QSCancelledException::~QSCancelledException() = default;
