// The scrap of a text-field selection: what Copy, Cut and a drag take from the selected fields.
#pragma once

#include <memory>

class QSAVScrapText;
class QSAVTextFieldSelectionContext;

// The selected text of every field, one data item a paragraph; a range over
// no text of its paragraph (an empty paragraph's decoration) adds none. A
// paragraph broken into pieces goes in once, from the selection's start in
// its first piece to the paragraph's end, so that a move never copies the
// text before the selection. The paste mode is set when the first (or last) selected
// paragraph is selected whole; the word-boundary flag when the selection
// starts and ends on word boundaries. None when no range holds text.
std::unique_ptr<QSAVScrapText> CreateSelectionScrap(const QSAVTextFieldSelectionContext& context);
