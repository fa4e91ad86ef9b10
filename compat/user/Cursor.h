// The mouse pointer: the desktop's standard shapes and pictures of the program's own.
#pragma once

#include <string>
#include <vector>

namespace user {

enum class StandardCursor { Arrow, Wait, IBeam, SizeAll, SizeNWSE, SizeNESW };

// A pointer drawn as text, one string a row of pixels: 'X' black, '.' white, any other
// character transparent. Rows may differ in length; the picture is as wide as the
// longest.
struct CursorArt {
    std::vector<std::string> rows;
    int hotX = 0;
    int hotY = 0;
};

// Shows the shape at once over every window of the program, like SetCursor.
void SetStandardCursor(StandardCursor shape);
// Shows the picture as the pointer; an empty picture shows the arrow.
void SetArtCursor(const CursorArt& art);
// Shows the wait pointer over every window of the program, above the one the calls above
// show, until as many ends as begins have come; the pointer under it then shows again.
void BeginWaitCursor();
void EndWaitCursor();

} // namespace user
