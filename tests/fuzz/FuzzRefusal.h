// How a reader of outside input may answer bad bytes: read them, or refuse them with "Corrupted file".
#pragma once

#include "QSException.h"

#include <cstdio>
#include <cstdlib>

// Any other exception escapes (and the fuzzer reports it); a refusal of another kind
// is reported here, since the commands above tell the user by that message.
template <class Read>
void ReadOrRefuse(Read read)
{
    try {
        read();
    } catch (const QSException& e) {
        if (e.GetMessage() != "Corrupted file") {
            std::fprintf(stderr, "refused with \"%s\"\n", e.GetMessage().c_str());
            std::abort();
        }
    }
}
