// An element's text with its prefix and suffix, each put on once.
#include "QSAVElementDecoration.h"

std::string AddPrefixOnce(const std::string& text, const std::string& prefix)
{
    return prefix.empty() || text.starts_with(prefix) ? text : prefix + text;
}

std::string AddSuffixOnce(const std::string& text, const std::string& suffix)
{
    return suffix.empty() || text.ends_with(suffix) ? text : text + suffix;
}

std::string DecorateElementText(const std::string& text, const std::string& prefix, const std::string& suffix)
{
    return AddSuffixOnce(AddPrefixOnce(text, prefix), suffix);
}
