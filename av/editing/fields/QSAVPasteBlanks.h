// The blanks that whole words pasted, dropped or joined into a paragraph get, so that they stand apart from the words beside them.
#pragma once

#include <cstdint>
#include <string>

// The text to insert with the blanks it needs, and how many it got in front.
struct QSAVBlankedText {
    std::string text;
    std::int32_t leading = 0;
};

// The words go into the paragraph between the offsets `before` (the end of
// what stays in front) and `after` (the start of what follows). A blank goes
// on a side where the paragraph goes on and the smart-blank rule asks for one
// between the character there and the words' own first or last character
// (QSSmartBlank.h); in front of dropped words, the drop's own rule.
enum class QSAVBlankRule { Pasted, Dropped };
QSAVBlankedText WithPasteBlanks(const std::string& paragraph, std::int32_t before, std::int32_t after,
                                const std::string& words, QSAVBlankRule rule = QSAVBlankRule::Pasted);
