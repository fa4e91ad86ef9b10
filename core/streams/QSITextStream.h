// The plain-text input stream: lines, white-space separated tokens and decimal numbers.
#pragma once

#include "QSIStream.h"

#include <string>

// Reads at the end of the stream leave their targets unchanged.
class QSITextStream : public QSIStream {
public:
    using QSIStream::QSIStream;
    ~QSITextStream() override;

    // Appends the next token to the string; the white space ending it stays unread.
    QSIStream& ReadByteString(std::string& token) override;
    // A decimal number with an optional sign; -1 when there is none. The
    // character after it stays unread.
    QSIStream& ReadInt32(std::int32_t& value) override;
    QSIStream& ReadInt16(std::int16_t& value) override;
    QSIStream& ReadChar(char& value) override;

    // The next line without its terminator. The whole run of carriage returns
    // and line feeds after it is consumed, so empty lines are skipped.
    virtual QSITextStream& ReadLine(std::string& line);

private:
    // The next character; false at the end.
    bool NextChar(char& c);
    void PutBack();
    void SkipWhiteSpace();
};
