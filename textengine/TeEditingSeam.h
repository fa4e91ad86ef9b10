// What the links, undo, scraps and embedded objects need of the editing core and the selection,
// which are built on top of them: procedures the editing core fills in when it starts.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;

// Returned by operations that need the editing core while it is not there.
constexpr std::uint16_t kTeNoEditingCore = 1;

struct TeEditingCore {
    // Draws the text from first to last (-1 the end) with the draw mode; the display update driver.
    void (*redraw)(TeDocument* document, std::int32_t first, std::int32_t last, int drawMode);
    // Plain insertion (control characters inserted as text) at an offset, -1 for the selection, with
    // every stored offset kept in step.
    void (*insertText)(TeMemHandle document, const char* bytes, std::int32_t length, std::int32_t offset,
                       int drawMode);
    // Deletes the ranges, in text order, leaving a caret at the first one.
    void (*deleteText)(TeMemHandle document, const TeRange* ranges, std::int32_t count, int drawMode);
    // Selects the ranges (a caret for one empty range).
    void (*setSelection)(TeMemHandle document, const TeRange* ranges, std::int32_t count, int drawMode);
    // Hides the hilite before a change that draws (caret verb 4 with nothing selected).
    void (*hideHilite)(TeDocument* document);
};
