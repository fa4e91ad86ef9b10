// Writes the script body as a File Converter interchange file (.fcf): one text record per paragraph.
#pragma once

#include "QSAVExport.h"

class QSAVDataMgr;

// Only the text and the element of each body paragraph travel: no formatting,
// no scene marks, no header, footer or detailed header. Empty paragraphs are
// left out (an empty Parenthetical is not empty: it travels as "()").
class QSAVFileConverterExport : public QSAVExport {
public:
    QSAVFileConverterExport(QSAVDataMgr& scriptData, QSOStream& stream);
    ~QSAVFileConverterExport() override;

protected:
    // Empties the stream, then writes the header and the records.
    void WriteExport() override;

private:
    QSAVDataMgr& mScriptData;
};
