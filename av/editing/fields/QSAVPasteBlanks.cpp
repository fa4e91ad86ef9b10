// The blanks that whole words pasted, dropped or joined into a paragraph get.
#include "QSAVPasteBlanks.h"

#include "QSSmartBlank.h"

// Pads the words with at most one blank on each side, judged by the paragraph's characters beside
// the insertion. Empty words come back unchanged, and only the front test depends on the rule.
QSAVBlankedText WithPasteBlanks(const std::string& paragraph, std::int32_t before, std::int32_t after,
                                const std::string& words, QSAVBlankRule rule)
{
    QSAVBlankedText blanked{words, 0};
    if (words.empty())
        return blanked;
    const auto length = static_cast<std::int32_t>(paragraph.size());
    const auto blankBefore = rule == QSAVBlankRule::Dropped ? NeedsDroppedBlankBetween : NeedsSmartBlankBetween;
    // The character in front is at before - 1, so before must be at least 1; with before 5,
    // character 4 is tested.
    if (before > 0 && before <= length && blankBefore(paragraph[static_cast<std::size_t>(before - 1)], words.front())) {
        blanked.text.insert(blanked.text.begin(), ' ');
        blanked.leading = 1;
    }
    if (after >= 0 && after < length && NeedsSmartBlankBetween(words.back(), paragraph[static_cast<std::size_t>(after)]))
        blanked.text.push_back(' ');
    return blanked;
}
