// An opener: tells from a file's contents whether it can read it, and reads it into a document.
#pragma once

#include <cstdint>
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
    virtual std::string GetVersionName() const = 0;
};

// The name without the part from its last "." on; a name without "." stays whole.
std::string StripExtension(const std::string& name);
