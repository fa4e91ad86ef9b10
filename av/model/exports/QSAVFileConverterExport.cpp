// Writes the script body as a File Converter interchange file (.fcf): one text record per paragraph.
#include "QSAVFileConverterExport.h"

#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVElementDecoration.h"
#include "QSAVElement.h"
#include "QSFileConverterFormat.h"
#include "QSOStream.h"

#include <cstdint>
#include <string>

namespace {

// Starts from an emptied stream, puts down the type code and header words, then walks the item
// list once and turns the paragraphs that pass its filter into tagged, length-prefixed records.
// The filtering is done in WriteExport; WriteTextRecord writes whatever it is handed. An exception
// on the way ends up in the base class's Export, which answers it as a failure.
bool IsPageAreaElement(const std::string& type)
{
    return type == kAVElementHeader || type == kAVElementFooter || type == kAVElementHeaderLabel ||
           type == kAVElementHeaderValue;
}

void WriteTextRecord(QSOStream& stream, const std::string& type, const std::string& text)
{
    stream.WriteInt32(FileConverterTextTag());
    // The length counts the four-byte element code as well as the text: "Hello\r" has 6 bytes, so
    // 10 is written.
    stream.WriteInt32(static_cast<std::int32_t>(text.size()) + 4);
    stream.WriteInt32(GetElementCode(type));
    stream.WriteBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace

QSAVFileConverterExport::QSAVFileConverterExport(QSAVDataMgr& scriptData, QSOStream& stream)
    : QSAVExport(stream), mScriptData(scriptData)
{
}

QSAVFileConverterExport::~QSAVFileConverterExport() = default;

void QSAVFileConverterExport::WriteExport()
{
    QSOStream& stream = GetStream();
    stream.SetPosition(0);
    stream.Truncate();
    stream.WriteInt32(FileConverterTypeCode());
    for (const std::int32_t word : kFileConverterHeaderWords)
        stream.WriteInt32(word);

    QSAVDataItemHandle item = mScriptData.GetItemAt(0);
    for (std::int32_t left = mScriptData.GetItemCount(); left > 0; --left, item = item.Next()) {
        const std::string type = item.GetType();
        std::string text = item.GetText();
        // Brackets go on before the empty test, and the closing '\r' after it; added earlier, the
        // '\r' would make every paragraph count as non-empty.
        if (type == kAVElementParenthetical)
            text = DecorateElementText(text, "(", ")");
        if (text.empty() || IsPageAreaElement(type))
            continue;
        WriteTextRecord(stream, type, text + '\r');
    }
}
