// The openers of one open operation, asked in a fixed order, and the one failure an open reports.
#pragma once

#include "QSAVFileOpenInterface.h"
#include "QSException.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSAVOpenProgressFactory;

// Whatever went wrong while a file was read into a document (a file that
// cannot be read, damaged contents, a version this release cannot read,
// memory): the message is "Could not open " and the file's name, the cause
// keeps the message of what failed.
class QSAVOpenException : public QSFileException {
public:
    // What the caller tells the writer apart by.
    enum class Kind { Other, VersionRefused, TooLarge };

    QSAVOpenException(const std::string& fileName, const std::string& cause, Kind kind);
    QSAVOpenException(const QSAVOpenException&) = default;
    ~QSAVOpenException() override;

    const std::string& GetCause() const { return mCause; }
    // The file was written by a release this one cannot read.
    bool IsVersionRefused() const { return mKind == Kind::VersionRefused; }
    // The file would make a script larger than the program can hold.
    bool IsTooLarge() const { return mKind == Kind::TooLarge; }

private:
    std::string mCause;
    Kind mKind;
};

// Lives for one open on the caller's stack. The openers decide from the
// file's contents, not its name, newest generation first.
class QSAVOpenerRegistry {
public:
    using OpenerList = std::vector<std::shared_ptr<QSAVFileOpenInterface>>;

    // The progress factory, when given, shows the dialog of a long open.
    explicit QSAVOpenerRegistry(QSAVDocument& document, QSAVOpenProgressFactory* progress = nullptr);
    QSAVOpenerRegistry(const QSAVOpenerRegistry&) = delete;
    QSAVOpenerRegistry& operator=(const QSAVOpenerRegistry&) = delete;
    ~QSAVOpenerRegistry();

    // The first opener that accepts the file reads it, and its answer is
    // returned: 1 when the document now holds the file. 0 when no opener
    // accepts the file; the document is not touched. Every failure is one
    // QSAVOpenException; a read that fails leaves the document as it was,
    // and the caller discards a document it made for the file.
    std::int32_t OpenFile(const QSFile& file);
    const OpenerList& GetOpeners() const { return mOpeners; }
    // What the opener that read the file last tells of a part it could not
    // read (a file cut short); empty when it read the file whole.
    std::string GetReadWarning() const { return mOpened ? mOpened->GetReadWarning() : std::string(); }

private:
    std::int32_t AskOpeners(const QSFile& file);

    QSAVDocument& mDocument;
    OpenerList mOpeners;
    QSAVFileOpenInterface* mOpened = nullptr;
};
