// Reads the File Converter interchange file (.fcf): the script body as one text record per paragraph.
#pragma once

#include "QSAVFileOpenInterface.h"

#include <cstdint>
#include <string>

class QSAVDataMgr;
class QSAVOpenProgressFactory;
class QSAVReadProgress;
class QSIStream;

// The file: a 20-byte header (the type code "FCF2", then 1, 0, 0, 0) and
// records of a four-character tag, a 32-bit length and that many bytes; all
// integers signed and big-endian. Only "FTXT" records mean anything: an
// element code (1 V, 3 C, 4 P, 5 D) and the text, ending with a carriage
// return; a Parenthetical's text stands between parentheses.
class QSFileConverterOpener : public QSAVFileOpenInterface {
public:
    static constexpr std::int32_t kHeaderSize = 20;

    // Reading shows a progress dialog when a progress factory is given.
    explicit QSFileConverterOpener(QSAVOpenProgressFactory* progress = nullptr);
    ~QSFileConverterOpener() override;

    bool CanOpen(const QSFile& file) override;
    // Reads into the new document the caller made from the default template:
    // its body paragraphs make way for the file's, its page header, footer
    // and detailed header stay. The document is titled by the file name
    // without its extension and marked modified. Throws QSAVScriptTooLarge,
    // before the document changes, for a file of more records than a script
    // may be built from, and after, for a script whose own file would be
    // larger than a script's file may be (the caller discards the document).
    std::int32_t Open(const QSFile& file, QSAVDocument& document) override;
    std::string GetVersionName() const override { return "unknown"; }
    // After a file that ends in the middle of a record: that it was incomplete.
    std::string GetReadWarning() const override { return mWarning; }

    // The header, read from the stream's position; false for any other bytes
    // and for a stream too short to hold it.
    static bool ReadHeader(QSIStream& stream);
    // Deletes every Video, Character, Parenthetical and Dialogue item through
    // its handle; the page header, footer and detailed header stay.
    static void RemoveBodyItems(QSAVDataMgr& data);
    // Appends the paragraph of every text record from the stream's position to
    // its end. A record whose length is negative or reaches past the end of the
    // stream, and a tail too short for a tag and a length, end the reading:
    // the answer is false then, true when the stream ended after a whole record.
    // The progress, when given, follows the stream's position.
    static bool ReadRecords(QSIStream& stream, QSAVDataMgr& data, QSAVReadProgress* progress = nullptr);
    // The text records from the stream's position, found as ReadRecords finds
    // them but counted no further than one past the limit; the position is kept.
    static std::int64_t CountRecords(QSIStream& stream);
    // Appends the paragraph of one text record's body; a Parenthetical without
    // text is dropped. Control bytes other than BEL, tab, line feed and
    // carriage return become blanks; a Video Description starts a scene.
    static void ReadTextRecord(const std::string& body, QSAVDataMgr& data);

private:
    QSAVOpenProgressFactory* mProgress;
    std::string mWarning;
};
