// The exception family: messages, codes and the classes catchers rely on.
#include "QSException.h"

#include <gtest/gtest.h>

#include <functional>

// Fixes what code that catches these exceptions may rely on: message, code and base class. Each
// row of a table holds a function that throws and the values expected from it, and one loop
// catches them all as QSException, so a class outside that family would escape the handler. The
// second test checks that the more specific file failures are also caught as QSFileException.
TEST(QSException, EachClassCarriesItsMessageAndCode) {
    struct Row {
        const char* name;
        std::function<void()> thrower;
        std::string message;
        std::int32_t code;
    };
    const Row rows[] = {
        {"plain", [] { throw QSException("Corrupted file", 7); }, "Corrupted file", 7},
        {"file error by code", [] { throw QSFileException(13); }, "File error", 13},
        {"file error by message", [] { throw QSFileException(std::string("cannot open")); }, "cannot open", 0},
        {"path not found", [] { throw QSPathNotFoundException("no folder"); }, "no folder", 0},
        {"disk full", [] { throw QSDiskFullException(28); }, "File error", 28},
        {"file version", [] { throw QSFileVersionException(); }, "File version error", 0},
        {"unimplemented", [] { throw QSUnimplementedException("Call not supported"); }, "Call not supported", 0},
        {"unrecognized OS", [] { throw QSUnrecognizedOSException(); }, "Unrecognized Operating System", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        try {
            r.thrower();
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "nothing thrown";
        } catch (const QSException& e) {
            EXPECT_EQ(e.GetMessage(), r.message);
            EXPECT_EQ(e.GetCode(), r.code);
            // Code that catches only std::exception sees just what(), so it must give the same
            // text.
            EXPECT_EQ(std::string(e.what()), r.message);
        }
    }
}

TEST(QSException, FileFailuresAreCaughtAsFileExceptions) {
    EXPECT_THROW(throw QSPathNotFoundException("x"), QSFileException);
    EXPECT_THROW(throw QSDiskFullException(0), QSFileException);
    EXPECT_THROW(throw QSFileVersionException(), QSFileException);
    EXPECT_THROW(throw QSFileVersionException(), std::exception);
}
