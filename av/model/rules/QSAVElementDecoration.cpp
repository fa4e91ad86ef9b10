// An element's text with its prefix and suffix, each put on once.
#include "QSAVElementDecoration.h"

#include <utility>

// Puts an element's prefix and suffix around its text for display, and takes them off again to get
// the text to store. Undecorating checks each candidate by decorating it again, so both directions
// depend on the same add-once rule.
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

std::string UndecorateElementText(const std::string& line, const std::string& prefix, const std::string& suffix)
{
    const auto stripped = [&](bool dropPrefix, bool dropSuffix) {
        std::string stored = line;
        if (dropPrefix && !prefix.empty() && stored.starts_with(prefix))
            stored.erase(0, prefix.size());
        if (dropSuffix && !suffix.empty() && stored.ends_with(suffix))
            stored.erase(stored.size() - suffix.size());
        return stored;
    };
    // With "(" and ")", the line "((a)" first gives "(a", which decorates to "(a)" and fails;
    // dropping only the suffix gives "((a", which decorates back to the line and is returned.
    for (const auto& [dropPrefix, dropSuffix] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        std::string stored = stripped(dropPrefix, dropSuffix);
        if (DecorateElementText(stored, prefix, suffix) == line)
            return stored;
    }
    return stripped(true, true);
}
