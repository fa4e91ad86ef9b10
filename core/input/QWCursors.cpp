// The mouse pointer by shape code, with the program's own pointers drawn here as pixel art.
#include "QWCursors.h"

#include "Cursor.h"

#include <map>

namespace {

// The pointers of the program's resources: 6501 no drop, 6502 drag move, 6503 drag
// copy, 6504 a plain pointer with a page.
const std::map<int, user::CursorArt>& ResourceCursors()
{
    // The map is built on the first call and kept for the run, so later calls return the same
    // entries. Its keys must cover every non-zero number GetCursorResourceId returns, because
    // SetCursorShape looks them up with at(), which throws std::out_of_range for a missing key.
    static const std::map<int, user::CursorArt> cursors = {
        {6501, {{"    XXXXXX    ", "  XX......XX  ", " X...XXXX...X ", " X..X    XX..X", "X..X    X...X ",
                 "X.X    X...X.X", "X.X   X...X .X", "X.X  X...X  .X", "X.X X...X   .X", "X..X...X   X..",
                 " X....X   X..X", " X...XXXX...X ", "  XX......XX  ", "    XXXXXX    "},
                 7, 7}},
        {6502, {{"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X...XXXX", "X..X",
                 "X.X XXXXXXX", "XX  X.....X", "X   X.....X", "    X.....X", "    XXXXXXX"},
                 0, 0}},
        {6503, {{"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X...XXXX", "X..X",
                 "X.X XXXXXXX", "XX  X..X..X", "X   XXX.XXX", "    X..X..X", "    XXXXXXX"},
                 0, 0}},
        {6504, {{"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X...XXXX", "X..X",
                 "X.X", "XX", "X"},
                 0, 0}},
    };
    return cursors;
}

// Answers false and leaves the pointer as it was when the shape has no standard pointer;
// SetCursorShape then falls back to the drawn ones.
bool ShowStandard(int shape)
{
    // These six codes must stay the ones for which GetCursorResourceId gives 0. A code dropped
    // from here alone would reach the art map as 0, which is no key there.
    static const std::map<int, user::StandardCursor> standard = {
        {kCursorArrow, user::StandardCursor::Arrow},       {kCursorWait, user::StandardCursor::Wait},
        {kCursorIBeam, user::StandardCursor::IBeam},       {kCursorSizeAll, user::StandardCursor::SizeAll},
        {kCursorSizeNWSE, user::StandardCursor::SizeNWSE}, {kCursorSizeNESW, user::StandardCursor::SizeNESW},
    };
    const auto found = standard.find(shape);
    if (found == standard.end())
        return false;
    user::SetStandardCursor(found->second);
    return true;
}

} // namespace

int GetCursorResourceId(int shape)
{
    switch (shape) {
    case kCursorArrow:
    case kCursorWait:
    case kCursorIBeam:
    case kCursorSizeAll:
    case kCursorSizeNWSE:
    case kCursorSizeNESW: return 0;
    case kCursorDragMove: return 6502;
    case kCursorDragCopy: return 6503;
    case kCursorProgram4: return 6504;
    // Takes kCursorNoDrop and unknown codes alike: 6 and 42 both give 6501, so the look-up in the
    // art map finds an entry.
    default: return 6501;
    }
}

// The result is dropped because the call matters only for building the static map.
void LoadResourceCursors() { ResourceCursors(); }

void SetCursorShape(int shape)
{
    LoadResourceCursors();
    if (ShowStandard(shape))
        return;
    // Reached only for codes without a standard pointer: kCursorDragCopy (5), for example, gives
    // 6503 and so the arrow with the plus box.
    user::SetArtCursor(ResourceCursors().at(GetCursorResourceId(shape)));
}
