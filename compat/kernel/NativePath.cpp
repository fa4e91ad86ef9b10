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
    return cp1252::FromUtf8(nativePath);
}

} // namespace kernel
