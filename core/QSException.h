// The exception family that carries failures up to the command that started the work.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// A failure with a message for the user and a 32-bit code. Catchers read
// GetMessage() and GetCode(); what() gives the same message for generic handlers.
class QSException : public std::exception {
public:
    QSException(const std::string& message, std::int32_t code);
    QSException(const QSException&) = default;
    QSException& operator=(const QSException&) = default;
    ~QSException() override;

    const std::string& GetMessage() const { return mMessage; }
    std::int32_t GetCode() const { return mCode; }
    const char* what() const noexcept override;

private:
    std::string mMessage;
    std::int32_t mCode;
};

// A file operation failed; the code is the system error number when there is one.
class QSFileException : public QSException {
public:
    explicit QSFileException(std::int32_t code);
    explicit QSFileException(const std::string& message);
    QSFileException(const QSFileException&) = default;
    ~QSFileException() override;

protected:
    QSFileException(const std::string& message, std::int32_t code);
};

class QSPathNotFoundException : public QSFileException {
public:
    explicit QSPathNotFoundException(const std::string& message);
    QSPathNotFoundException(const QSPathNotFoundException&) = default;
    ~QSPathNotFoundException() override;
};

class QSDiskFullException : public QSFileException {
public:
    explicit QSDiskFullException(std::int32_t code);
    QSDiskFullException(const QSDiskFullException&) = default;
    ~QSDiskFullException() override;
};

// The file was written by a version of the program this one cannot read.
class QSFileVersionException : public QSFileException {
public:
    QSFileVersionException();
    QSFileVersionException(const QSFileVersionException&) = default;
    ~QSFileVersionException() override;
};

class QSUnimplementedException : public QSException {
public:
    explicit QSUnimplementedException(const std::string& text);
    QSUnimplementedException(const QSUnimplementedException&) = default;
    ~QSUnimplementedException() override;
};

class QSUnrecognizedOSException : public QSException {
public:
    QSUnrecognizedOSException();
    QSUnrecognizedOSException(const QSUnrecognizedOSException&) = default;
    ~QSUnrecognizedOSException() override;
};

// The writer pressed Cancel on the progress display of the work: the work
// stops, and the command that started it leaves everything as it was and
// reports nothing.
class QSCancelledException : public QSException {
public:
    QSCancelledException();
    QSCancelledException(const QSCancelledException&) = default;
    ~QSCancelledException() override;
};
