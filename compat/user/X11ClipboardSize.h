// The size of another program's clipboard data on X11, asked of the X server before any of it is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace user {

struct X11ClipboardSize {
    std::size_t bytes = 0;
    // False when the owner sends the data in pieces: the bytes are then the least it
    // announced, not all it holds.
    bool exact = true;
};

// The bytes of the CLIPBOARD selection converted to the named target (UTF8_STRING,
// a MIME type), as its owner hands them to the X server, read without the data
// itself. Nothing where the program does not run on X11, when the owner refuses
// the target or does not answer within the X11 clipboard's usual five seconds.
// Never ask while this program owns the clipboard: it would have to answer itself.
std::optional<X11ClipboardSize> AskX11ClipboardSize(const std::string& target);

} // namespace user
