// The smart blank: the one rule by which whole words that are pasted, dropped or joined to other text get a blank between them and that text.
#pragma once

// A character that already keeps two words apart: white space (the carriage
// return and the no-break space among it) or punctuation.
bool IsWordBreakCharacter(char c);

// Whether a blank goes between two characters that a paste or a join of whole
// words brings together: only when neither of them keeps words apart already.
// After a full stop or a comma no blank is added ("of." and "g" give "of.g"):
// the writer's own punctuation decides there.
bool NeedsSmartBlankBetween(char left, char right);

// The same for words dropped after the left character: a drop also puts a
// blank after a sentence or clause that ends there (". , ; : ! ?"), as the
// writer placed the words by hand as the next words of the text.
bool NeedsDroppedBlankBetween(char left, char right);
