// The hilite: the shape covering the selected text, drawn by inverting only what changed, and the hilite states.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;

// Hook 6's default: the shape of the ranges whose ends are given (two per range), in document coordinates.
void te_default_hilite_region(TeDocument* document, TeMemHandle ends, std::int32_t rangeCount, TeMemHandle shape);
// The hilite shape of the document's selection through its hook, into the shape given.
void te_build_hilite(TeDocument* document, TeMemHandle shape);

void te_get_hilite_modes(TeMemHandle document, int* active, int* inactive);
void te_set_hilite_state(TeMemHandle document, int active, int inactive, int drawMode);
// Whether the selection may be drawn now (both hilite states active, not drawing without it).
bool te_hilite_drawable(const TeDocument* document);

// Hiding takes the drawn hilite (or the caret) off the target, showing puts the current one on.
void te_hide_selection(TeDocument* document);
void te_show_selection(TeDocument* document);
// An incremental change: before it, the drawn hilite is remembered (and the caret hidden when it
// moves); after it, only the difference between the old and the new hilite is inverted.
void te_prepare_hilite(TeDocument* document, bool hideCaret);
void te_finish_hilite(TeDocument* document, bool showCaret);
// After text was drawn again over the band (document coordinates), the drawn hilite is put back on it.
void te_restore_hilite_in(TeDocument* document, const TeRect* band);
// The caret hook with a verb inside a drawing bracket, when nothing is selected.
void te_run_caret(TeDocument* document, int verb);
