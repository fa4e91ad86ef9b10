// Which element identifiers a pasted or dropped scrap treats as header elements and which as body elements.
#pragma once

#include "QSAVConstants.h"

#include <string>

// The detailed-header labels and values and the page header and footer.
inline bool IsHeaderElementId(const std::string& element)
{
    return element == kAVElementHeaderLabel || element == kAVElementHeaderValue || element == kAVElementHeader ||
           element == kAVElementFooter;
}

// Neither empty (plain text) nor a header element.
inline bool IsBodyElementId(const std::string& element) { return !element.empty() && !IsHeaderElementId(element); }
