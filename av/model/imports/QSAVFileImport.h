// The base of the importers that make a new script from a foreign file, and the steps the plain-text and RTF imports share.
#pragma once

#include "QSFile.h"
#include "QSFileStream.h"
#include "QSIStream.h"

#include <cstdint>
#include <memory>
#include <string>

class QSAVDocument;
class QSAVOpenProgress;
class QSAVOpenProgressFactory;

// The importer reads into a new document that the caller made from the default
// template and discards when the import fails. Constructing one opens the
// file; a file that cannot be opened throws the file layer's exception.
class QSAVFileImport {
public:
    QSAVFileImport(QSAVDocument& document, const QSFile& file);
    QSAVFileImport(const QSAVFileImport&) = delete;
    QSAVFileImport& operator=(const QSAVFileImport&) = delete;
    virtual ~QSAVFileImport();

    // 1 when the document holds the file's script, 0 when the import failed.
    virtual std::int32_t Import() = 0;
    virtual bool AtEnd() = 0;

    // Gives the document its page header and footer items when it lacks them,
    // then appends blank detailed-header labels and entries until both counts
    // are equal, even and above 0; rebuilds the header index and hands the
    // labels to the windows.
    void CompleteHeaderItems();

    // Reading the file shows a progress dialog from this factory; none without one.
    void SetProgress(QSAVOpenProgressFactory* progress) { mProgress = progress; }

protected:
    // The progress dialog of the import, titled by the file; null without a factory.
    std::unique_ptr<QSAVOpenProgress> ShowProgress() const;
    QSAVDocument& GetDocument() { return mDocument; }
    const QSFile& GetFile() const { return mFile; }
    QSFileStream& GetFileStream() { return mFileStream; }
    QSIStream& GetStream() { return mStream; }

private:
    QSFile mFile;
    QSFileStream mFileStream;
    QSIStream mStream;
    QSAVDocument& mDocument;
    QSAVOpenProgressFactory* mProgress = nullptr;
};

// A line that names a column of a two-column script rather than holding its
// text: "VIDEO " exactly, or video, video:, visual, visual:, audio or audio: in any case.
bool IsColumnHeading(const std::string& text);
// The beginning of such a heading ("VID", "Au"), as a file cut off inside it ends.
bool IsColumnHeadingStart(const std::string& text);
// Ends in ":" and is short: fewer than five words, or fewer than 20 characters.
bool IsCharacterCueLine(const std::string& text);
// Stands in parentheses and is short as a cue is.
bool IsParentheticalLine(const std::string& text);
// The element of a line of the audio column: "C", "P" or "D".
std::string ClassifyAudioLine(const std::string& text);
