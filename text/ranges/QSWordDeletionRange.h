// The text Control+Backspace and Control+Delete take: the word before or after the selection, asked of any text.
#pragma once

#include "QSGenericRange.h"

class QSRangeSpecAccessor;

// Asked of a text object by its own keys, and of a paragraph's whole text
// where the text object shows only a part of it, so that both take the same.
// Control+Backspace (before): from the start of the word before the
// selection to its end; a blank right before the selection goes with the
// word before it. Control+Delete: from the selection's start to the end of
// the word after it, with the blank next to that word, at least the selection.
QSGenericRange<int> WordDeletionRange(QSRangeSpecAccessor& text, const QSGenericRange<int>& selection, bool before);
