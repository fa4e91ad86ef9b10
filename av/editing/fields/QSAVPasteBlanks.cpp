// The blanks a paste or a drop of whole words puts around them.
#include "QSAVPasteBlanks.h"

#include "CharClass.h"

#include <cstring>

namespace {

bool IsBlankOrPunct(char c) { return cp1252::IsSpace(c) || cp1252::IsPunctuation(c); }

// Punctuation a blank follows in running text.
bool EndsClause(char c) { return c != '\0' && std::strchr(".,;:!?", c) != nullptr; }

} // namespace

QSAVBlankedText WithPasteBlanks(const std::string& paragraph, std::int32_t before, std::int32_t after,
                                const std::string& words)
{
    QSAVBlankedText blanked{words, 0};
    if (words.empty())
        return blanked;
    const auto length = static_cast<std::int32_t>(paragraph.size());
    if (before > 0 && before <= length && !IsBlankOrPunct(words.front())) {
        const char previous = paragraph[static_cast<std::size_t>(before - 1)];
        if (!IsBlankOrPunct(previous) || EndsClause(previous)) {
            blanked.text.insert(blanked.text.begin(), ' ');
            blanked.leading = 1;
        }
    }
    if (after >= 0 && after < length && !IsBlankOrPunct(words.back()) &&
        !IsBlankOrPunct(paragraph[static_cast<std::size_t>(after)]))
        blanked.text.push_back(' ');
    return blanked;
}
