// The plain-text output stream: characters, decimal numbers and lines ended by a carriage return.
#include "QSOTextStream.h"

// Replaces the binary forms of strings and signed integers with bare characters, sent through
// WriteBytes without counts or separators, so callers must write any separator themselves.
QSOTextStream::~QSOTextStream() = default;

QSOStream& QSOTextStream::WriteByteString(const std::string& text)
{
    return WriteBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

QSOStream& QSOTextStream::WriteString(const std::string& text) { return QSOTextStream::WriteByteString(text); }

QSOStream& QSOTextStream::WriteInt32(std::int32_t value)
{
    return QSOTextStream::WriteByteString(std::to_string(value));
}

QSOStream& QSOTextStream::WriteInt16(std::int16_t value)
{
    // The inherited WriteBool ends up here too, so true comes out as the character 1.
    return WriteInt32(static_cast<std::int32_t>(value));
}

QSOTextStream& QSOTextStream::WriteLine(const std::string& text, bool addLineFeed)
{
    QSOTextStream::WriteByteString(text);
    WriteChar('\r');
    if (addLineFeed)
        WriteChar('\n');
    return *this;
}
