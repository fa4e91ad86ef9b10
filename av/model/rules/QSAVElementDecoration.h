// The prefix and suffix a body element shows around its text ("(" and ")" of a Parenthetical), put on once.
#pragma once

#include <string>

// A text that already begins with the prefix, or ends with the suffix, has it:
// the writer typed it, or a file brought it, and the screen shows it once.
// Every place that shows or writes an element's text decorates it so.
std::string AddPrefixOnce(const std::string& text, const std::string& prefix);
std::string AddSuffixOnce(const std::string& text, const std::string& suffix);
// The prefix first, then the suffix.
std::string DecorateElementText(const std::string& text, const std::string& prefix, const std::string& suffix);
// The text to store for a decorated line (as a field shows it, or an export
// wrote it): the prefix and suffix taken off where decorating what remains
// puts them back, both if it can, else one of them, prefix first, so that
// DecorateElementText gives the line again. A line that does not carry the
// decoration loses whatever of it it has at its ends.
std::string UndecorateElementText(const std::string& line, const std::string& prefix, const std::string& suffix);
