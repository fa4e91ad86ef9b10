// A range of an engine document set in a font of a double-byte character set (by default the
// Japanese one), so the engine treats lead and trail bytes (such as 0x88 0x9F) as one character. Header only, for the tests
// that link the text engine.
#pragma once

#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRuns.h"

#include <cstdint>
#include <cstring>

namespace testsupport {

inline void UseDoubleByteFont(TeDocument* d, TeRange range, std::int32_t charSet = 128)
{
    TeFontEntry font = *te_font_record(d, 0);
    std::memset(font.name, 0, sizeof(font.name));
    te_store_font_name(font.name, "Asian Face");
    font.charsetAsked = charSet;
    font.flags |= kTeFontTrueType;  // known as installed: the character set asked for stays
    TeFontEntry mask{};
    te_set_font(d, &range, &font, &mask, 0);
}

} // namespace testsupport
