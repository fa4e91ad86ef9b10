// Decimal numbers read from stored text, with the C library's leniency but without its overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The white space of the C library's own locale (blank, tab, line feed,
// vertical tab, form feed, carriage return); no byte above 0x7F counts.
bool IsCSpace(char c);

// Skips leading white space, takes an optional sign and the digits after it
// and ignores whatever follows. None when there are no digits; a number
// outside the 32-bit range is "Corrupted file".
std::optional<std::int32_t> ParseLeadingInt32(std::string_view text);
