// The smart blank: the one rule by which whole words that are pasted, dropped or joined to other text get a blank between them and that text.
#include "QSSmartBlank.h"

#include "CharClass.h"

#include <cstring>

namespace {

// Punctuation a blank follows in running text.
bool EndsClause(char c) { return c != '\0' && std::strchr(".,;:!?", c) != nullptr; }

} // namespace

bool IsWordBreakCharacter(char c) { return cp1252::IsSpace(c) || cp1252::IsPunctuation(c); }

bool NeedsSmartBlankBetween(char left, char right) { return !IsWordBreakCharacter(left) && !IsWordBreakCharacter(right); }

bool NeedsDroppedBlankBetween(char left, char right)
{
    return NeedsSmartBlankBetween(left, right) || (EndsClause(left) && !IsWordBreakCharacter(right));
}
