// Paths as the file system holds them: the parts of a path, and a path made absolute and clean.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

// A path is the file system's own bytes (UTF-8 as a rule, but any bytes but NUL), never
// Windows-1252 text: a name the code page cannot spell must still name its file. How a path
// is shown and put into text is in PathText.h.

// The one path separator; a folder path ends with it.
inline constexpr char kPathSeparator = '/';

// The last part of a path: what follows its last separator, or the whole path when it has none.
inline std::string FileNameOf(const std::string& path)
{
    const std::size_t separator = path.rfind(kPathSeparator);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The file name of a path without its extension (from its last dot); a name
// that only starts with a dot keeps it.
inline std::string StemOf(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The folder part of a path, its last separator included; empty when the path has none.
inline std::string FolderOf(const std::string& path)
{
    const std::size_t separator = path.rfind(kPathSeparator);
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The path without empty, "." and ".." parts and without a separator at its end (the root
// keeps its own), by its text alone: ".." above the root stays at the root, and a relative
// path keeps the ".." it starts with. The bytes of the names are kept as they are.
std::string CleanPath(std::string_view path);

// A path named relative to the current folder as the absolute path of the same file, clean.
std::string AbsolutePath(std::string_view path);

} // namespace kernel
