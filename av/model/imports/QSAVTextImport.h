// Makes a new script from a plain-text file: one scene-starting Video Description per line.
#pragma once

#include "QSAVFileImport.h"

#include <string>

class QSAVDataMgr;

// Linux text files are UTF-8: a file that is valid UTF-8 and holds other than
// ASCII is read as UTF-8 (a leading byte-order mark dropped, characters the
// Windows code page lacks becoming "?"); any other file is read as
// Windows-1252. A line keeps its printable characters only, the curly quotes,
// dashes and ellipsis of 0x80-0x9F and the no-break space among them.
class QSAVTextImport : public QSAVFileImport {
public:
    QSAVTextImport(QSAVDocument& document, const QSFile& file);
    ~QSAVTextImport() override;

    // Empties the document's data list, gives it its header items, then
    // appends a paragraph per line of the file. Throws QSAVScriptTooLarge,
    // before the document changes, for a file of more bytes or lines than a
    // script may be built from, and after, for a script whose own file would
    // be larger than a script's file may be (the caller discards the document).
    std::int32_t Import() override;
    // The whole file has been read.
    bool AtEnd() override;

    // Appends a Video Description that starts a scene for every line of the
    // file's bytes; a run of line breaks ends one line, so blank lines give
    // nothing.
    static void AppendLines(const std::string& bytes, QSAVDataMgr& data);
    // The paragraphs those lines give; another program's text pasted is held
    // to the same count, so that a paste refuses what an open refuses.
    static std::int64_t CountLines(const std::string& bytes);

private:
    std::string ReadWholeFile();
};

// The file's bytes as Windows-1252 text, by the rule above.
std::string DecodeImportedText(const std::string& bytes);
// The bytes of a line that a paragraph keeps.
std::string KeepPrintableCharacters(const std::string& line);
