// Another program's clipboard data on X11, taken in one transfer of our own and refused by its size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace user {

struct X11ClipboardTransfer {
    enum class Outcome {
        Taken,     // the bytes are all the owner sent
        TooLarge,  // the owner announced, or had sent, more than the limit
        Refused,   // the owner does not convert to the target
        NoAnswer,  // the owner did not answer, or stopped sending, within the wait
    };
    Outcome outcome = Outcome::NoAnswer;
    std::string bytes; // only when taken
};

// The CLIPBOARD selection converted to the named target (UTF8_STRING, a MIME type),
// read over a connection of our own in one transfer, whole or in pieces (INCR). Data
// over maxBytes is refused by the size its owner announces, or by the bytes received
// so far; a transfer in pieces is always read to its end, the pieces past the limit
// dropped, so that the owner serves other programs afterwards. Each answer of the
// owner is waited for at most five seconds (as long as Qt waits). Nothing where the
// program does not run on X11. Never ask while this program owns the clipboard: it
// would have to answer itself.
std::optional<X11ClipboardTransfer> TakeX11Clipboard(const std::string& target, std::size_t maxBytes);

} // namespace user
