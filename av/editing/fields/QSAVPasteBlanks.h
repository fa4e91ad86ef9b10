// The blanks a paste or a drop of whole words puts around them, so that they stand apart from the words beside them.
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
// in front unless the paragraph starts there, a blank stands there already,
// the words begin with one or with punctuation, or what stands there opens
// something (a bracket, a quote, a dash); a sentence or clause that ends
// there (". , ; : ! ?") is followed by a blank. A blank goes after unless the
// paragraph ends there, the words end with a blank or punctuation, or a blank
// or punctuation follows.
QSAVBlankedText WithPasteBlanks(const std::string& paragraph, std::int32_t before, std::int32_t after,
                                const std::string& words);
