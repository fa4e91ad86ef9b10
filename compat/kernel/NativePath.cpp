// Paths made clean and absolute by their bytes alone.
#include "NativePath.h"

#include "KnownFolders.h"

#include <vector>

namespace kernel {

// Resolves a path purely as text, without asking the file system whether its parts exist or are
// links. AbsolutePath puts the current folder before a relative path and passes the result through
// CleanPath.
std::string CleanPath(std::string_view path)
{
    if (path.empty())
        return {};
    const bool absolute = path.front() == kPathSeparator;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(kPathSeparator, start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        // A ".." cancels a preceding name but not another "..": "a/../../b" drops a, keeps the
        // second ".." and gives "../b".
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
            continue;
        }
        // Nothing lies above the root, so "/../a" becomes "/a".
        if (part == ".." && absolute)
            continue;
        parts.push_back(part);
    }
    std::string clean = absolute ? std::string(1, kPathSeparator) : std::string();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            clean += kPathSeparator;
        clean += parts[i];
    }
    // Parts can cancel out completely: "a/.." gives ".".
    return clean.empty() ? std::string(".") : clean;
}

std::string AbsolutePath(std::string_view path)
{
    if (!path.empty() && path.front() == kPathSeparator)
        return CleanPath(path);
    return CleanPath(CurrentFolder() + std::string(path));
}

} // namespace kernel
