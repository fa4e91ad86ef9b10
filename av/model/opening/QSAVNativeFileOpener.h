// The openers of the XML document format: release 2.5 files, and release 2.0 files that are upgraded after reading.
#pragma once

#include "QSAVFileOpenInterface.h"
#include "QSFile.h"

#include <memory>

class QSAVFileHeader;
class QSAVOpenProgress;
class QSAVOpenProgressFactory;
class QSAVReadProgress;
class QSMemObject;
class QSXMLIStream;

// Both read the whole file into memory and decide by its "FileHeader". A file
// that does not begin or parse as XML is not theirs; one that cannot be read
// at all throws. Reading shows a progress dialog when a progress factory is
// given, from the first byte read of a file that begins as XML.
//
// Parsing is most of the time an open takes, so the tree CanOpen parsed is
// kept for the Open of the same file that follows it (openers live for one
// open) instead of parsing the file a second time.
class QSAVNativeFileOpener : public QSAVFileOpenInterface {
public:
    explicit QSAVNativeFileOpener(QSAVOpenProgressFactory* progress);
    ~QSAVNativeFileOpener() override;

    bool CanOpen(const QSFile& file) override;
    // Both generations answer "1.5".
    std::string GetVersionName() const override { return "1.5"; }
    virtual bool IsCompatible(const QSAVFileHeader& header) const = 0;

    // A piece at a time, each moving the progress when one is given.
    static std::unique_ptr<QSMemObject> ReadWholeFile(const QSFile& file, QSAVReadProgress* progress = nullptr);

protected:
    // Reads the document, gives every item a fresh UniqueID and titles the
    // document: a template as an untitled copy named after the file, anything
    // else by the file's name. Failures propagate; the document changes only
    // when the whole file has been read.
    void ReadDocument(const QSFile& file, QSAVDocument& document);

private:
    // The stream CanOpen accepted for the file, or a new one over the file's contents.
    std::unique_ptr<QSXMLIStream> TakeParsed(const QSFile& file);
    // Shows the file's progress dialog (kept in mShown) and reads the file's
    // bytes into mParsedBytes, moving the dialog over the parse's share of the
    // range; answers a stream over their tree (the bytes are emptied).
    std::unique_ptr<QSXMLIStream> ReadAndParse(const QSFile& file);

    QSAVOpenProgressFactory* mProgress;
    // The stream was made over these bytes (emptied once parsed) and keeps referring to them.
    std::unique_ptr<QSMemObject> mParsedBytes;
    std::unique_ptr<QSXMLIStream> mParsed;
    QSFile mParsedFile;
    // The progress dialog shown while the file was parsed, kept for its reading.
    std::unique_ptr<QSAVOpenProgress> mShown;
};

class QSAVFileOpener_v2_5 : public QSAVNativeFileOpener {
public:
    using QSAVNativeFileOpener::QSAVNativeFileOpener;

    std::int32_t Open(const QSFile& file, QSAVDocument& document) override;
    // XMLVersion 25, file type "QSAV", data, view and file version 15.
    bool IsCompatible(const QSAVFileHeader& header) const override;
};

class QSAVFileOpener_v2_0 : public QSAVNativeFileOpener {
public:
    using QSAVNativeFileOpener::QSAVNativeFileOpener;

    // The release-2.0 upgrades follow the reading.
    std::int32_t Open(const QSFile& file, QSAVDocument& document) override;
    // File type "QSAV", data, view and file version 15, whatever the XMLVersion.
    bool IsCompatible(const QSAVFileHeader& header) const override;
};
