// What find and replace asks of a text field: its shown text, and replacing a range of it.
#pragma once

#include "QSGenericRange.h"

#include <string>

// Implemented by the text fields. Fields without it are passed over by searches.
class QSAVSearchableText {
public:
    virtual ~QSAVSearchableText() = default;

    // The text the field shows, as plain text, through a text object borrowed
    // for the call and given back on every path.
    virtual std::string GetSearchText() = 0;
    // Replaces the range of the shown text and stores the text back into the
    // data item (announced for undo). True when the text's height changed.
    virtual bool ReplaceSearchText(const QSGenericRange<int>& range, const std::string& replacement) = 0;
};
