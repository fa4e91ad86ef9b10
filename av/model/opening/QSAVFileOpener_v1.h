// The openers of the binary documents of releases 1.0 and 1.1 (.av), read and brought up to date, never written.
#pragma once

#include "QSAVFileOpenInterface.h"

class QSAVFileHeader;
class QSAVOpenProgressFactory;

// The file: the data-file signature, a version word, then the document's
// values as objects of the older data stream (two extra words before each).
// A file whose first word is not the signature, or whose header cannot be
// read, is not theirs. An opened document is titled by the file name without
// its extension and marked modified: it has to be saved in the current format.
// Reading shows the file's progress dialog when a progress factory is given.
class QSAVFileOpener_v1 : public QSAVFileOpenInterface {
public:
    explicit QSAVFileOpener_v1(QSAVOpenProgressFactory* progress = nullptr) : mProgress(progress) {}

    bool CanOpen(const QSFile& file) override;
    // Reads the document, then upgrades it (header rules, priorities,
    // alignment, inline tags, fresh UniqueIDs, one paragraph per line).
    // Failures propagate; the document changes only when the whole file was read.
    std::int32_t Open(const QSFile& file, QSAVDocument& document) override;
    virtual bool IsCompatible(const QSAVFileHeader& header) const = 0;

protected:
    // File type "QSAV" with these versions.
    static bool HasVersions(const QSAVFileHeader& header, std::int32_t data, std::int32_t view, std::int32_t file);

private:
    QSAVOpenProgressFactory* mProgress;
};

class QSAVFileOpener_v1_1 : public QSAVFileOpener_v1 {
public:
    using QSAVFileOpener_v1::QSAVFileOpener_v1;
    std::string GetVersionName() const override { return "1.1"; }
    // Data version 2, view version 3, file version 3.
    bool IsCompatible(const QSAVFileHeader& header) const override;
};

class QSAVFileOpener_v1_0 : public QSAVFileOpener_v1 {
public:
    using QSAVFileOpener_v1::QSAVFileOpener_v1;
    std::string GetVersionName() const override { return "1.0"; }
    // Data version 2, view version 2, file version -1.
    bool IsCompatible(const QSAVFileHeader& header) const override;
};
