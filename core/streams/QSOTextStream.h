// The plain-text output stream: characters, decimal numbers and lines ended by a carriage return.
#pragma once

#include "QSOStream.h"

#include <string>

class QSOTextStream : public QSOStream {
public:
    using QSOStream::QSOStream;
    ~QSOTextStream() override;

    using QSOStream::WriteInt32;
    // The characters only, no length.
    QSOStream& WriteByteString(const std::string& text) override;
    QSOStream& WriteString(const std::string& text) override;
    // Decimal text, no separator before or after it.
    QSOStream& WriteInt32(std::int32_t value) override;
    QSOStream& WriteInt16(std::int16_t value) override;

    // The text, a carriage return and, when asked, a line feed.
    virtual QSOTextStream& WriteLine(const std::string& text, bool addLineFeed);
};
