// The smart blank: the one rule by which whole words that are pasted, dropped or joined to other text get a blank between them and that text.
#include "QSSmartBlank.h"

#include "CharClass.h"

bool IsWordBreakCharacter(char c) { return cp1252::IsSpace(c) || cp1252::IsPunctuation(c); }

bool NeedsSmartBlankBetween(char left, char right) { return !IsWordBreakCharacter(left) && !IsWordBreakCharacter(right); }
