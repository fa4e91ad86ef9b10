// The plain-text input stream: lines, white-space separated tokens and decimal numbers.
#include "QSITextStream.h"

#include "CharClass.h"
#include "QSDecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Parses text character by character on top of the base class's byte reads. NextChar and PutBack
// give one character of look-ahead by stepping the position back, so tokens and numbers leave the
// character that ended them for the next read. ReadLine instead reads in chunks and then moves
// back to the line's end.
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

constexpr std::int32_t kLineChunk = 100;

// An optional sign and digits. Plain text is not a stored file: a run of
// digits too long for 32 bits cannot be converted and reads as -1, like
// a text without a number, rather than failing the whole import.
std::int32_t ToNumber(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a minus but no plus, so the plus is stepped over first.
    if (first != last && *first == '+')
        ++first;
    std::int32_t number = -1;
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last ? number : -1;
}

} // namespace

QSITextStream::~QSITextStream() = default;

bool QSITextStream::NextChar(char& c)
{
    if (!CanRead())
        return false;
    QSIStream::ReadChar(c);
    return true;
}

// Valid only straight after a NextChar that returned true.
void QSITextStream::PutBack() { SetPosition(GetPosition() - 1); }

void QSITextStream::SkipWhiteSpace()
{
    char c = 0;
    while (NextChar(c)) {
        if (!IsCSpace(c)) {
            PutBack();
            return;
        }
    }
}

QSIStream& QSITextStream::ReadByteString(std::string& token)
{
    if (!CanRead())
        return *this;
    // Leading white space is consumed even when no token follows, and the token is then left as it
    // was.
    SkipWhiteSpace();
    char c = 0;
    while (NextChar(c)) {
        if (IsCSpace(c)) {
            PutBack();
            break;
        }
        token.push_back(c);
    }
    return *this;
}

QSIStream& QSITextStream::ReadInt32(std::int32_t& value)
{
    if (!CanRead())
        return *this;
    SkipWhiteSpace();
    std::string text;
    char c = 0;
    while (NextChar(c)) {
        // A sign counts only as the first character: "12-5" gives 12 and leaves "-5" for the next
        // read. On "abc" nothing is consumed and the result is -1, so a loop over numbers must not
        // rely on this read to advance.
        const bool sign = text.empty() && (c == '+' || c == '-');
        if (!sign && !cp1252::IsDigit(c)) {
            PutBack();
            break;
        }
        text.push_back(c);
    }
    value = ToNumber(text);
    return *this;
}

QSIStream& QSITextStream::ReadInt16(std::int16_t& value)
{
    std::int32_t wide = value;
    if (CanRead()) {
        // Goes through this class's ReadInt32 to parse digits, not the base's two binary bytes.
        ReadInt32(wide);
        value = static_cast<std::int16_t>(wide);
    }
    return *this;
}

QSIStream& QSITextStream::ReadChar(char& value) { return QSIStream::ReadChar(value); }

QSITextStream& QSITextStream::ReadLine(std::string& line)
{
    if (!CanRead())
        return *this;
    const std::int32_t start = GetPosition();
    std::string text;
    std::array<char, kLineChunk> chunk;
    while (CanRead()) {
        const std::int32_t before = GetPosition();
        ReadBytes(chunk.data(), kLineChunk);
        // Only the first got characters of the chunk are fresh, so the search must end there.
        const auto got = static_cast<std::size_t>(GetPosition() - before);
        const auto end = std::find_if(chunk.begin(), chunk.begin() + got, IsLineEnd);
        text.append(chunk.begin(), end);
        if (end != chunk.begin() + got || got == 0)
            break;
    }
    // The last chunk usually runs past the line. For "ab", CR, LF, CR, LF, "cd" from 0, all 8
    // bytes are read, the position returns to 2, and the loop below skips the four terminators to
    // stop at 6.
    SetPosition(start + static_cast<std::int32_t>(text.size()));
    char c = 0;
    while (NextChar(c)) {
        if (!IsLineEnd(c)) {
            PutBack();
            break;
        }
    }
    line = std::move(text);
    return *this;
}
