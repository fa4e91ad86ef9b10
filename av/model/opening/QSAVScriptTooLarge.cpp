// The refusal of a file whose script would be larger than the program can hold.
#include "QSAVScriptTooLarge.h"

#include "QSFileStream.h"

#include <cerrno>

QSAVScriptTooLarge::QSAVScriptTooLarge() : QSException("The file is too large to open as a script.", 0) {}

QSAVScriptTooLarge::~QSAVScriptTooLarge() = default;

void QSAVScriptTooLarge::CheckFileSize(const QSFileStream& file, std::int64_t maxBytes)
{
    const std::int32_t size = file.GetSize();
    if (size < 0 || size > maxBytes)
        throw QSAVScriptTooLarge();
}

bool QSAVScriptTooLarge::IsTooLargeFailure(const QSException& failure)
{
    if (dynamic_cast<const QSAVScriptTooLarge*>(&failure))
        return true;
    const auto* file = dynamic_cast<const QSFileException*>(&failure);
    return file && file->GetCode() == EFBIG;
}

void QSAVScriptTooLarge::CheckParagraphCount(std::int64_t paragraphs)
{
    if (paragraphs > kAVMaxReadParagraphs)
        throw QSAVScriptTooLarge();
}
