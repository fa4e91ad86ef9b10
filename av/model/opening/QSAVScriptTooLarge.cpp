// The refusal of a file whose script would be larger than the program can hold.
#include "QSAVScriptTooLarge.h"

#include "QSFileStream.h"

QSAVScriptTooLarge::QSAVScriptTooLarge() : QSException("The file is too large to open as a script.", 0) {}

QSAVScriptTooLarge::~QSAVScriptTooLarge() = default;

void QSAVScriptTooLarge::CheckFileSize(const QSFileStream& file, std::int64_t maxBytes)
{
    const std::int32_t size = file.GetSize();
    if (size < 0 || size > maxBytes)
        throw QSAVScriptTooLarge();
}

void QSAVScriptTooLarge::CheckParagraphCount(std::int64_t paragraphs)
{
    if (paragraphs > kAVMaxReadParagraphs)
        throw QSAVScriptTooLarge();
}
