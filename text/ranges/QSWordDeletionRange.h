// The text Backspace and Delete take, with or without Control: the word or character before or after the selection, asked of any text.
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

// What Backspace (backward) or forward Delete takes, the selection given in
// the text's offsets, as the text's own keys take it: a selected range first
// gains the blank beside a whole word, and with Control goes on from there to
// the word before or after (WordDeletionRange); else the character before or
// after the caret. Empty when the key takes nothing (Backspace at the start,
// Delete at the end).
QSGenericRange<int> KeyDeletionRange(QSRangeSpecAccessor& text, QSGenericRange<int> selection, bool backward,
                                     bool control);
