// The default font of the AV specifications and rules, and the substitution of stored font names.
#pragma once

#include "QSFontSpec.h"

#include <string>

// The application's default font name ("" without an application object),
// 12 points, no style, black on white, custom and adornment style 0. The
// colours are fixed rather than the desktop's: specifications and rules are
// stored in documents, and a dark desktop theme must not turn into white text
// on black paper.
QSFontSpec MakeDefaultAVFontSpec();

// The installed font to use for a name read from a document. Asks nobody: a
// font that is missing takes the default substitute (the question, if any, is
// put once when the document opens). Without a substitution table the name stays.
std::string MapStoredFontName(const std::string& name);
