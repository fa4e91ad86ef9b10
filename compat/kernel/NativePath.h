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

std::string ToNativePath(std::string_view systemPath);
// Characters the code page lacks become '?': such a name can be shown but not opened again.
std::string FromNativePath(std::string_view nativePath);

} // namespace kernel
