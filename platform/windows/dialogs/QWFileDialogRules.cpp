// The file dialog's name rules.
#include "QWFileDialogRules.h"

#include "NativePath.h"
#include "PosixFile.h"
#include "QSStringUtils.h"

#include <unistd.h>

namespace QWFileDialogRules {

namespace {

// A path without a separator is all last component, so the start is 0.
std::size_t LastComponentStart(const std::string& path)
{
    const std::size_t separator = path.find_last_of(kernel::kPathSeparator);
    return separator == std::string::npos ? 0 : separator + 1;
}

std::size_t ExtensionStart(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    // The last dot counts only inside the last component: in "a.b/c" the dot at 1 lies before the
    // component's start at 4, so there is no extension. A leading dot does count, so ".x" is all
    // extension.
    return dot == std::string::npos || dot < LastComponentStart(path) ? std::string::npos : dot;
}

} // namespace

std::vector<FilterEntry> ParseFilter(const std::string& filter)
{
    std::vector<FilterEntry> entries;
    std::size_t at = 0;
    // Each round takes one pair and steps past the bar behind its pattern. "Docs|*.qvx||" gives
    // one entry and moves at from 0 to 11, where another bar stands at once and ends the loop.
    while (at < filter.size()) {
        const std::size_t descriptionEnd = filter.find('|', at);
        if (descriptionEnd == std::string::npos || descriptionEnd == at)
            break;  // the closing "||", or a description without a pattern
        std::size_t patternEnd = filter.find('|', descriptionEnd + 1);
        if (patternEnd == std::string::npos)
            patternEnd = filter.size();
        entries.push_back({filter.substr(at, descriptionEnd - at),
                           filter.substr(descriptionEnd + 1, patternEnd - descriptionEnd - 1)});
        at = patternEnd + 1;
    }
    return entries;
}

std::vector<std::string> ParseExtensions(const std::string& filter)
{
    std::vector<std::string> extensions;
    for (const FilterEntry& entry : ParseFilter(filter)) {
        // Every entry adds an element, even an empty one for a pattern of stars alone, so an index
        // here is also the type's index in the filter. "*.qvx;*.qvxt" starts at 1 and ends at 5,
        // giving ".qvx"; without a semicolon substr stops at the pattern's end.
        const std::size_t start = entry.pattern.find_first_not_of('*');
        const std::size_t end = entry.pattern.find(';', start == std::string::npos ? 0 : start);
        extensions.push_back(start == std::string::npos ? std::string() : entry.pattern.substr(start, end - start));
    }
    return extensions;
}

std::string ExtensionOf(const std::string& path)
{
    const std::size_t dot = ExtensionStart(path);
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string WithoutExtension(const std::string& path) { return path.substr(0, ExtensionStart(path)); }

std::string InitialName(const std::string& name, const std::string& defaultExtension)
{
    if (defaultExtension.empty())
        return name;
    return WithoutExtension(name) + "." + defaultExtension;
}

std::string SwapExtension(const std::string& name, const std::string& extension)
{
    return WithoutExtension(name) + extension;
}

std::string NameForType(const std::string& name, const std::string& typeExtension,
                        const std::vector<std::string>& typeExtensions)
{
    const bool concrete = typeExtension.size() > 1 && typeExtension.front() == '.' &&
                          typeExtension.find_first_of("*?") == std::string::npos;
    if (!concrete)
        return name;
    std::string extension = ExtensionOf(name);
    MakeLower(extension);
    if (extension == typeExtension)
        return name;
    // With types ".qvx" and ".qvxt" and ".qvx" chosen, "Beach.QVXT" becomes "Beach.qvx", while
    // "Beach.old" matches no type and becomes "Beach.old.qvx".
    for (std::string known : typeExtensions) {
        MakeLower(known);
        if (!extension.empty() && extension == known)
            return SwapExtension(name, typeExtension);
    }
    return name + typeExtension;
}

int TypeForName(const std::string& name, int chosenType, int openingType,
                const std::vector<std::string>& typeExtensions)
{
    if (chosenType != openingType)
        return chosenType;
    std::string extension = ExtensionOf(name);
    MakeLower(extension);
    // No extension, or a bare dot, names no type.
    if (extension.size() < 2)
        return chosenType;
    for (std::size_t type = 0; type < typeExtensions.size(); ++type) {
        std::string known = typeExtensions[type];
        MakeLower(known);
        if (extension == known)
            return static_cast<int>(type);
    }
    return chosenType;
}

std::string EnforceExtension(const std::string& name, const std::string& enforcedExtension)
{
    if (enforcedExtension.empty())
        return name;
    // Only the name's extension is lowered, so the enforced one has to be given in lower case to
    // match. Another extension stays: "a.txt" with ".qvx" becomes "a.txt.qvx".
    std::string extension = ExtensionOf(name);
    MakeLower(extension);
    if (extension == enforcedExtension)
        return name;
    return name + enforcedExtension;
}

bool IsWritableTarget(const std::string& path)
{
    // A path that does not exist fails here too, so callers ask about existing files only.
    if (::access(path.c_str(), W_OK) != 0)
        return false;
    kernel::PosixFile file;
    return !file.Open(path, kernel::OpenMode::WriteExclusive).Failed();
}

} // namespace QWFileDialogRules
