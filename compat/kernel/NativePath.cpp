// Conversion of file names between the program's code page and the file system's UTF-8.
#include "NativePath.h"

#include "Cp1252.h"

namespace kernel {

std::string ToNativePath(std::string_view systemPath)
{
    return cp1252::ToUtf8(systemPath);
}

std::string FromNativePath(std::string_view nativePath)
{
    // Name by name: a name that begins with a combining mark would otherwise
    // join the separator before it into one character the code page lacks,
    // and the path would lose that separator ("/\u0310q" would become "?q").
    std::string path;
    path.reserve(nativePath.size());
    for (std::size_t start = 0;;) {
        const std::size_t separator = nativePath.find(kPathSeparator, start);
        path += cp1252::FromUtf8(nativePath.substr(start, separator == std::string_view::npos ? separator : separator - start));
        if (separator == std::string_view::npos)
            return path;
        path += kPathSeparator;
        start = separator + 1;
    }
}

} // namespace kernel
