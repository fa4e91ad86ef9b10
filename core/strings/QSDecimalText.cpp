// Decimal numbers read from stored text, with the C library's leniency but without its overflow.
#include "QSDecimalText.h"

#include "CharClass.h"
#include "QSIStream.h"

#include <cstddef>

// Turns the number at the start of a text into a 32-bit value in one pass over blanks, sign and
// digits.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<std::int32_t> ParseLeadingInt32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    std::int64_t value = 0;
    for (; i < text.size() && cp1252::IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // The sign is not applied yet, so 2147483648 must pass for the sake of -2147483648.
        // Stopping here also keeps the 64-bit sum from overflowing on long digit runs.
        if (value > std::int64_t{INT32_MAX} + 1)
            QSThrowCorruptedFile();
    }
    if (i == firstDigit)
        return std::nullopt;
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        QSThrowCorruptedFile();
    return static_cast<std::int32_t>(value);
}
