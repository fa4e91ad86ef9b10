// The RTF export: the script as a table a word processor opens, video on the left and audio on the right.
#pragma once

#include "QSAVExport.h"

#include <string>

class QSAVDataMgr;
class QSOTextStream;

// The two choices of the RTF Export Options, taken from the preferences by the caller.
struct QSAVRTFExportOptions {
    // Character names go above their dialogue in a two-column table instead
    // of a narrow column of their own.
    bool characterAboveDialogue = false;
    // A table of the detailed header's labels and entries comes first.
    bool detailedHeader = false;
};

// Texts from the script are written byte for byte (Windows-1252 under \ansi)
// except that backslashes and braces are escaped and a line break inside a
// paragraph is written as RTF's line break.
class QSAVRTFExport : public QSAVExport {
public:
    QSAVRTFExport(QSAVDataMgr& scriptData, QSOTextStream& stream, const QSAVRTFExportOptions& options);
    ~QSAVRTFExport() override;

protected:
    void WriteExport() override;
    virtual void WriteDocumentStart();
    virtual void WriteTableHeader();
    virtual void WriteDetailedHeader();
    virtual void WriteBody();
    virtual void WriteDocumentEnd();

private:
    void Write(const std::string& bytes);
    void WriteCell(const std::string& element, const std::string& text);
    void WriteEmptyCell(const std::string& element);

    QSAVDataMgr& mScriptData;
    QSAVRTFExportOptions mOptions;
};
