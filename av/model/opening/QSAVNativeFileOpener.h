// The openers of the XML document format: release 2.5 files, and release 2.0 files that are upgraded after reading.
#pragma once

#include "QSAVFileOpenInterface.h"
#include "QSFile.h"

#include <memory>

class QSAVFileHeader;
class QSAVOpenProgress;
class QSAVOpenProgressFactory;
class QSAVReadProgress;
class QSFileStream;
class QSXMLIStream;

// Both parse the file as they read it and decide by its "FileHeader". A file
// that does not begin as XML is not theirs, nor one whose parse meets damage
// (CanOpen answers false, or Open throws NotTheirs before the document
// changes); one that cannot be read at all throws. Reading shows a progress
// dialog when a progress factory is given, from the first byte read of a
// file that begins as XML.
//
// The parse that read the header is kept for the Open of the same file that
// follows it (openers live for one open): the document is read on from there.
class QSAVNativeFileOpener : public QSAVFileOpenInterface {
public:
    explicit QSAVNativeFileOpener(QSAVOpenProgressFactory* progress);
    ~QSAVNativeFileOpener() override;

    bool CanOpen(const QSFile& file) override;
    // Both generations answer "1.5".
    std::string GetVersionName() const override { return "1.5"; }
    virtual bool IsCompatible(const QSAVFileHeader& header) const = 0;

protected:
    // Reads the document, gives every item a fresh UniqueID and titles the
    // document: a template as an untitled copy named after the file, anything
    // else by the file's name. Failures propagate; the document changes only
    // when the whole file has been read.
    void ReadDocument(const QSFile& file, QSAVDocument& document);

private:
    // The stream CanOpen accepted for the file, or a new one over the file.
    std::unique_ptr<QSXMLIStream> TakeParsed(const QSFile& file);
    // Shows the file's progress dialog (kept in mShown), opens the file and
    // answers a stream that parses it as it is read, moving the dialog over
    // the file's bytes; the stream reads through mInput and mReading.
    std::unique_ptr<QSXMLIStream> StartReading(const QSFile& file);
    // The stream, the file and the dialog go.
    void Release();

    QSAVOpenProgressFactory* mProgress;
    std::unique_ptr<QSFileStream> mInput;
    std::unique_ptr<QSAVReadProgress> mReading;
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
