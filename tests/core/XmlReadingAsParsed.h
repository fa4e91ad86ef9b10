// Reading an object from an XML document parsed whole and parsed as it is read, in pieces: the outcomes to compare.
#pragma once

#include "PersistenceTestHelpers.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSXMLIStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace xmltest {

// Reads an object from the stream and answers what was read, as text.
using Reading = std::function<std::string(QSIStream&)>;

// The text handed over in pieces of that many bytes, as a file is read; the text outlives the reader.
inline QSXML::ReadPiece PiecesOf(const std::string& text, std::size_t piece)
{
    return [&text, piece, at = std::size_t{0}](char* buffer, std::int32_t count) mutable {
        const std::size_t n = std::min({piece, static_cast<std::size_t>(count), text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<std::int32_t>(n);
    };
}

// What reading the document ends in: "read: " and what was read, or "refused: " and why. Parsed
// whole (piece 0), or as it is read, the document handed over in pieces of that many bytes, and
// its rest checked once the reading is done or has failed, as the openers do.
inline std::string ReadingOutcome(const std::string& text, std::size_t piece, const Reading& reading)
{
    try {
        if (piece == 0) {
            QSMemObject memory;
            testsupport::Fill(memory, text);
            QSXMLIStream in(memory);
            return "read: " + reading(in);
        }
        QSXMLIStream in(PiecesOf(text, piece), {}, {});
        std::string read;
        try {
            read = reading(in);
        } catch (...) {
            in.EndReading();
            throw;
        }
        in.EndReading();
        return "read: " + read;
    } catch (const QSException& e) {
        return "refused: " + e.GetMessage();
    }
}

} // namespace xmltest
