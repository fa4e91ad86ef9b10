// What the file dialog decides about names: the filter's extensions, the initial name, the type swap, the enforced extension, writable targets.
#pragma once

#include <string>
#include <vector>

// Filters are pairs of description and pattern, each followed by "|", the
// whole ending in "||"; a pattern may list several extensions separated by ";".
// Extensions are looked for in the last component of a path only: a dot in a
// folder name starts no extension.
namespace QWFileDialogRules {

struct FilterEntry {
    std::string description;
    std::string pattern;
};

std::vector<FilterEntry> ParseFilter(const std::string& filter);
// The first extension of each pattern without its leading "*" characters (".qvx").
std::vector<std::string> ParseExtensions(const std::string& filter);

// The name's extension (from the last dot of its last component, dot included); empty without one.
std::string ExtensionOf(const std::string& path);
// The name without that extension.
std::string WithoutExtension(const std::string& path);

// The initial name shown: its extension replaced by "." and the default
// extension; unchanged without a default extension.
std::string InitialName(const std::string& name, const std::string& defaultExtension);
// The name in the box when the user picks another file type.
std::string SwapExtension(const std::string& name, const std::string& extension);
// The name given the extension of the chosen file type, as a save dialog
// confirms it: a name without an extension, or with the extension of another
// of the dialog's types, gets the type's; any other dot is part of the name
// ("Act 1. Scene"), which keeps it. A type without one extension ("*.*")
// changes nothing.
std::string NameForType(const std::string& name, const std::string& typeExtension,
                        const std::vector<std::string>& typeExtensions);
// The type, from 0, a save dialog writes the name as: the type chosen in the
// list. While the list still shows the type it opened with, the writer has
// chosen none, and a name typed with the extension of another of the
// dialog's types ("Beach.qvxt" while documents are listed) says which.
int TypeForName(const std::string& name, int chosenType, int openingType,
                const std::vector<std::string>& typeExtensions);
// The enforced extension appended unless the name already ends in it (letter
// case aside); an empty enforced extension changes nothing.
std::string EnforceExtension(const std::string& name, const std::string& enforcedExtension);

// Whether an existing save target may be written: not read-only, and it can be
// opened for writing now (no other holder keeps it locked).
bool IsWritableTarget(const std::string& path);

} // namespace QWFileDialogRules
