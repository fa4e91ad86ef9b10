// Undo steps: what a change will destroy, recorded before it, and put back on request.
#pragma once

#include "TeDocument.h"
#include "TeMemory.h"
#include "TeRectSet.h"

#include <cstdint>

struct TeGlobals;

// One removed character of a typing step, with its formats in the step's own lists. A paragraph
// end also keeps the format of the paragraph after it, which its removal joined to the one before.
struct TeTypingRecord {
    unsigned char byte;
    unsigned char spare;
    std::uint16_t charFormat;
    std::uint16_t paraFormat;
    std::uint16_t following;  // 0xFFFF when the character is no paragraph end
};

struct TeUndoStep {
    std::int16_t verb;        // reported to the caller; negative for redo steps
    std::int16_t actingVerb;  // whose restore runs
    TeMemHandle scrap;        // saved text, or for verb 6 a document holding the run and format lists
    TeGlobals* globals;
    TeMemHandle typing;       // TeTypingRecord
    TeMemHandle charFormats;  // the step's own lists, for the typing records
    TeMemHandle paraFormats;
    TeMemHandle ranges;       // TeRange: what to select when undoing
    TeRectSet shape;
    TeMemHandle list;
    TeMemHandle layout;       // one TeLayoutInfo
    std::int32_t begin;
    std::int32_t end;
    TeRange replaced;
    // Two TeParaFormats for each range of the saved text, or for the caret a paste or insertion
    // went in at: those of the paragraphs its start and its end lay in. Removing a paragraph end
    // joins the paragraph after it to the one before, in that one's format, and pasted paragraphs
    // may give the paragraph they go into theirs: undo gives both paragraphs these back.
    TeMemHandle ends;
};

enum TeUndoVerb : int {
    kTeUndoTyping = 1,
    kTeUndoBackspace = 2,
    kTeUndoClear = 3,
    kTeUndoDelete = 4,
    kTeUndoPaste = 5,
    kTeUndoFormats = 6,
    kTeUndoInsertion = 7,
    kTeUndoPageArea = 8,
    kTeUndoVisibleArea = 9,
    kTeUndoExclusionArea = 10,
    kTeUndoLayout = 11,
    kTeUndoEmbed = 12,
    kTeUndoInsertionAt = 13,
};

// Data by verb: 1, 2, 4 the step being accumulated (a TeMemHandle, or 0); 3 a TeRange* (null for the
// selection); 5 the scrap about to be pasted; 7 an int32* length; 12 an int32* offset; 13 a TeRange*
// of offset and length; -1 a typing step. Returns the step, or null on failure.
TeMemHandle te_prepare_undo(TeMemHandle document, int verb, std::intptr_t data);
// Restores what the step saved; returns the step that redoes the change, when asked, else null.
TeMemHandle te_perform_undo(TeMemHandle document, TeMemHandle step, bool makeReverse, int drawMode);
int te_undo_verb(TeMemHandle step);
void te_dispose_undo(TeMemHandle step);
