// How a reader of outside input may answer bad bytes: read them, or refuse them with "Corrupted file" (or, a script's reader, as more than a script may hold).
#pragma once

#include "QSException.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The refusals the commands above tell the user as they stand.
inline bool IsReadersRefusal(const std::string& message)
{
    return message == "Corrupted file" || message == "The file is too large to open as a script.";
}

// Any other exception escapes (and the fuzzer reports it); a refusal of another kind
// is reported here, since the commands above tell the user by that message.
template <class Read>
void ReadOrRefuse(Read read)
{
    try {
        read();
    } catch (const QSException& e) {
        if (!IsReadersRefusal(e.GetMessage())) {
            std::fprintf(stderr, "refused with \"%s\"\n", e.GetMessage().c_str());
            std::abort();
        }
    }
}
