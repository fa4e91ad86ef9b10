// Hidden text: the one rule by which measuring, line building, drawing, hit testing, hiliting, the
// caret, the keys and undo decide alike which text takes no room and is never shown.
#pragma once

#include <cstdint>

struct TeCharFormat;
struct TeDocument;

// A hidden format: the hidden style or the hidden format flag (kTeFormatHidden). A carriage return
// of a hidden format ends no paragraph, whether the document shows hidden text or hides it.
bool te_format_hidden(const TeCharFormat* format);

// Text of the format is hidden: the document hides hidden text (kTeAttrHideHidden) and the format
// is hidden. While the document shows hidden text, it is measured and drawn as any other text.
// The units flag (kTeFormatUnits) hides nothing: it only groups characters.
bool te_text_hidden(const TeDocument* document, const TeCharFormat* format);

// The character at the offset is hidden; false outside the text.
bool te_hidden_at(TeDocument* document, std::int32_t offset);
