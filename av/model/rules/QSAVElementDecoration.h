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
