// The blanks that whole words pasted, dropped or joined into a paragraph get.
#include "QSAVPasteBlanks.h"

#include "QSSmartBlank.h"

#include <cstring>

namespace {

// Punctuation a blank follows in running text.
bool EndsClause(char c) { return c != '\0' && std::strchr(".,;:!?", c) != nullptr; }

} // namespace

QSAVBlankedText WithPasteBlanks(const std::string& paragraph, std::int32_t before, std::int32_t after,
                                const std::string& words, QSAVBlankRule rule)
{
    QSAVBlankedText blanked{words, 0};
    if (words.empty())
        return blanked;
    const auto length = static_cast<std::int32_t>(paragraph.size());
    const auto blankBefore = [&](char previous) {
        if (rule == QSAVBlankRule::Dropped && EndsClause(previous) && !IsWordBreakCharacter(words.front()))
            return true;
        return NeedsSmartBlankBetween(previous, words.front());
    };
    if (before > 0 && before <= length && blankBefore(paragraph[static_cast<std::size_t>(before - 1)])) {
        blanked.text.insert(blanked.text.begin(), ' ');
        blanked.leading = 1;
    }
    if (after >= 0 && after < length && NeedsSmartBlankBetween(words.back(), paragraph[static_cast<std::size_t>(after)]))
        blanked.text.push_back(' ');
    return blanked;
}
