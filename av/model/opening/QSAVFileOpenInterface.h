// An opener: tells from a file's contents whether it can read it, and reads it into a document.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class QSAVDocument;
class QSFile;

// One per file generation; the opener registry asks them in a fixed order.
class QSAVFileOpenInterface {
public:
    QSAVFileOpenInterface() = default;
    QSAVFileOpenInterface(const QSAVFileOpenInterface&) = delete;
    QSAVFileOpenInterface& operator=(const QSAVFileOpenInterface&) = delete;
    virtual ~QSAVFileOpenInterface();

    // 1 when the document now holds the file's contents and its title, 0 when nothing usable was read.
    virtual std::int32_t Open(const QSFile& file, QSAVDocument& document) = 0;
    // Damaged or foreign contents answer false; a file that cannot be read at all throws.
    virtual bool CanOpen(const QSFile& file) = 0;
    // Thrown by an Open, before the document changes, that finds the file
    // not its opener's after all: an opener that parses a file as it reads
    // it meets damage late. The next openers are asked, as though CanOpen
    // had answered false.
    class NotTheirs : public std::exception {
    public:
        const char* what() const noexcept override { return "not the opener's file"; }
    };
    virtual std::string GetVersionName() const = 0;
    // After Open answered 1: what the writer must be told of a part of the
    // file that could not be read; empty when it was read whole.
    virtual std::string GetReadWarning() const { return std::string(); }
};

// The name without the part from its last "." on; a name without "." stays whole.
std::string StripExtension(const std::string& name);
