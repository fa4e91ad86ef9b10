// What find and replace asks of a text field: its shown text, and replacing a range of it.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>

// Implemented by the text fields. Fields without it are passed over by searches.
// A search sees the paragraph's own text only: the decoration a field shows
// around it (the colon after a Character, the parentheses of a
// Parenthetical) is not the writer's text and is never found or replaced.
class QSAVSearchableText {
public:
    virtual ~QSAVSearchableText() = default;

    // The paragraph's own text the field shows, as plain text, through a text
    // object borrowed for the call and given back on every path.
    virtual std::string GetSearchText() = 0;
    // The field offset at which that text begins (after the decoration before it).
    virtual std::int32_t GetSearchTextStart() = 0;
    // Replaces a range of that text (offsets in it) and stores the text back
    // into the data item (announced for undo). True when the text's height changed.
    virtual bool ReplaceSearchText(const QSGenericRange<int>& range, const std::string& replacement) = 0;
};
