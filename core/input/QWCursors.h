// The mouse pointer by shape code: the desktop's standard pointers and the program's own drag pointers.
#pragma once

// Shape codes: 1 arrow, 2 wait, 3 I-beam, 4 drag move, 5 drag copy, 6 no drop,
// 7 the fourth pointer of the program, 8 size all, 9 and 10 diagonal sizing.
// Any other code shows the no-drop pointer.
enum QWCursorShape : int {
    kCursorArrow = 1,
    kCursorWait = 2,
    kCursorIBeam = 3,
    kCursorDragMove = 4,
    kCursorDragCopy = 5,
    kCursorNoDrop = 6,
    kCursorProgram4 = 7,
    kCursorSizeAll = 8,
    kCursorSizeNWSE = 9,
    kCursorSizeNESW = 10,
};

// The resource number of the program's pointer a code shows, or 0 for a standard one.
int GetCursorResourceId(int shape);
// Loads the program's four pointers once; later calls do nothing.
void LoadResourceCursors();
void SetCursorShape(int shape);
