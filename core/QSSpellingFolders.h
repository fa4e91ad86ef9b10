// The spelling languages installed: the sub-folders of the spelling folder.
#pragma once

#include <string>
#include <vector>

// The names of the sub-folders of the spelling folder in listing order; plain
// files are left out. Empty when the folder does not exist.
std::vector<std::string> ListLanguageFolders();
// The same list under the name the spelling engine's adapter uses: the
// language folders, which hold the dictionary files.
inline std::vector<std::string> ListDictionaryFiles() { return ListLanguageFolders(); }
