// The bytes of a parse as the XML library reads them, with the count of those it has taken in.
#pragma once

#include "QSXML.h"

#include <xercesc/sax/InputSource.hpp>

#include <cstdint>
#include <exception>

// An input source over bytes held elsewhere, which outlive the parse, or
// over a reader of pieces: the parser reads the bytes where they are, or the
// pieces as it takes them in, and each time it takes in more the progress,
// when given, is told how many bytes it has taken in so far. The parse of a
// long document can thus show how far it is.
//
// What the progress or the reader throws (the writer's Cancel, a file that
// cannot be read) never crosses the library, which does not free all it
// holds when an exception passes through it: the input ends there, and the
// parse throws it again once the library has returned.
class QSXMLCountedInput : public xercesc::InputSource {
public:
    QSXMLCountedInput(const char* bytes, std::int64_t size, QSXML::ParseProgress progress);
    QSXMLCountedInput(QSXML::ReadPiece read, QSXML::ParseProgress progress);
    ~QSXMLCountedInput() override;

    xercesc::BinInputStream* makeStream() const override;
    // Throws what the progress or the reader threw, if either did.
    void ThrowWhatStopped() const;

private:
    const char* mBytes = nullptr;
    std::int64_t mSize = 0;
    QSXML::ReadPiece mRead;
    QSXML::ParseProgress mProgress;
    mutable std::exception_ptr mStopped;
};
