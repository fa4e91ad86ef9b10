// The base of the exporters: writes a whole export into an output stream and answers whether it got there.
#pragma once

#include <string>

class QSOStream;

// Whether every byte of an export reached the stream, and why not.
struct QSAVExportResult {
    bool written = false;
    // The message of the failure that stopped the export; empty when written.
    std::string failure;
};

// The caller owns the stream. Exporters read the document and never change it.
// The program writes an export into a memory stream and hands the bytes to
// the safe save, so a failed export leaves no half-written file behind.
class QSAVExport {
public:
    explicit QSAVExport(QSOStream& stream);
    QSAVExport(const QSAVExport&) = delete;
    QSAVExport& operator=(const QSAVExport&) = delete;
    virtual ~QSAVExport();

    // A failure of the stream ends the export and is answered, with its
    // message; nothing after it is written.
    QSAVExportResult Export();

protected:
    virtual void WriteExport() = 0;
    QSOStream& GetStream() { return mStream; }

private:
    QSOStream& mStream;
};
