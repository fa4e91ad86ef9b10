// File names at the system boundary: the program's Windows-1252 paths to the UTF-8 of the file system and back.
#pragma once

#include <string>
#include <string_view>

namespace kernel {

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

std::string ToNativePath(std::string_view systemPath);
// Characters the code page lacks become '?': such a name can be shown but not opened again.
// The separators stand as they were: each name is converted on its own.
std::string FromNativePath(std::string_view nativePath);

} // namespace kernel
