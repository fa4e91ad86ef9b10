// Scraps: engine documents holding copied styled text, its formats, fonts and links, and the ranges it came from.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

// A new scrap of the range, or of every selected range; null when nothing is selected or on failure.
TeMemHandle te_copy_selection(TeMemHandle document, const TeRange* range);
// The same into a given scrap (null: a new one).
TeMemHandle te_copy_range(TeMemHandle document, TeMemHandle scrap, const TeRange* range);
// Inserts the scrap's text and styles at the offset (-1: the selection); raises on failure.
void te_paste_document(TeMemHandle document, TeMemHandle scrap, std::int32_t offset, bool keepFormats, int drawMode);
void te_insert_scrap(TeMemHandle document, TeMemHandle scrap, std::int32_t offset, bool keepFormats, int drawMode,
                     bool wholeParagraphs);
// One copied range of the scrap at the offset, nothing deleted first: undo puts ranges back where they were.
void te_insert_scrap_range(TeMemHandle document, TeMemHandle scrap, std::int32_t index, std::int32_t offset);
// The scrap's copied ranges (its whole text when it has none).
std::int32_t te_scrap_range_count(TeMemHandle scrap);
TeRange te_scrap_range(TeMemHandle scrap, std::int32_t index);
