// Format runs: mapping text to formats, the format cursor, masked get and set, insertion format, clean-up.
#pragma once

#include "TeFormats.h"
#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>
#include <vector>

struct TeDocument;
struct TeGlobals;
struct TeLinkSpan;

struct TeFormatRun {
    std::int32_t offset;
    std::uint16_t index;  // 0xFFFF = none
    std::uint16_t spare;
};

// Walks the formats of a document's text; its list bases stay locked while it is set up.
struct TeFormatCursor {
    std::int32_t offset;
    std::int32_t charRun;
    std::int32_t nextCharRun;
    TeCharFormat* charFormat;
    TeParaFormat* paraFormat;
    TeFontEntry* font;
    std::int32_t paraRun;
    std::int32_t nextParaRun;
    TeCharFormat* charBase;
    TeParaFormat* paraBase;
    TeFontEntry* fontBase;
    TeLinkSpan* sourceBase;
    TeLinkSpan* targetBase;
    std::int32_t currentSource;
    std::int32_t currentTarget;
    std::int32_t fontIndex;  // -3 before the first sync
    std::int32_t textLength;
    std::uint32_t attributes2;
    std::int32_t basedOnKey;
    TeDocument* document;
};

// Runs.
TeFormatRun* te_find_run(TeMemHandle runs, std::int32_t offset, std::int32_t* index);
TeFormatRun* te_char_run_at(TeDocument* document, std::int32_t offset, std::int32_t* index);
TeFormatRun* te_para_run_at(TeDocument* document, std::int32_t offset, std::int32_t* index);
TeCharFormat* te_char_format_at(TeDocument* document, std::int32_t offset);
TeParaFormat* te_para_format_at(TeDocument* document, std::int32_t offset);
using TeRunWalkProc = void (*)(void* context, TeFormatRun* run, std::int32_t ordinal);
void te_walk_runs(TeMemHandle runs, void* context, TeRunWalkProc proc, std::int32_t begin, std::int32_t end);

// Cursor. A null cursor unlocks the lists a cursor locked.
bool te_cursor_at(TeDocument* document, std::int32_t offset, TeFormatCursor* cursor, bool withParagraphs);
bool te_cursor_set(TeFormatCursor* cursor, std::int32_t offset);
bool te_cursor_move(TeFormatCursor* cursor, std::int32_t distance);
bool te_cursor_next_run(TeFormatCursor* cursor);

// Masked get and set.
std::int32_t te_get_char_format(TeDocument* document, const TeRange* range, bool merge, TeCharFormat* out,
                                TeCharFormat* mask);
void te_set_char_format(TeDocument* document, const TeRange* range, const TeCharFormat* format,
                        const TeCharFormat* mask, int drawMode);
void te_set_font(TeDocument* document, const TeRange* range, const TeFontEntry* font, const TeFontEntry* fontMask,
                 int drawMode);
void te_set_font_name(TeDocument* document, const char* name, const TeRange* range, int drawMode);
// The font table's index of the default font under that name (added when new), or 0xFFFF for no name.
std::int32_t te_add_font_named(TeDocument* document, const char* name);
// The value and mask that set a font index through te_set_char_format, joined with other changes.
void te_font_index_change(std::int32_t index, TeCharFormat* format, TeCharFormat* mask);
void te_get_font(TeDocument* document, const TeRange* range, bool merge, TeFontEntry* out, TeFontEntry* mask);
std::int32_t te_get_para_format(TeDocument* document, const TeRange* range, bool merge, TeParaFormat* out,
                                TeParaFormat* mask);
void te_set_para_format(TeDocument* document, const TeRange* range, const TeParaFormat* format,
                        const TeParaFormat* mask, int drawMode);
struct TeIndents {
    std::int32_t left;
    std::int32_t right;
    std::int32_t first;
};
// The indents of the paragraphs and, when asked, the left and right of the page container holding
// the first of them; returns that paragraph's offset.
std::int32_t te_get_indents(TeDocument* document, const TeRange* range, TeIndents* out, TeIndents* mask,
                            std::int32_t* left = nullptr, std::int32_t* right = nullptr);
void te_set_indents(TeDocument* document, const TeRange* range, const TeIndents* indents, const TeIndents* mask,
                    int drawMode);
std::uint32_t te_format_flags_at(TeDocument* document, std::int32_t offset, TeRange* out);
// From the offset forward, the first run whose format matches the values under the mask; offset
// becomes its begin and end the end of the last consecutive matching run.
bool te_find_format_run(TeDocument* document, std::int32_t* offset, std::int32_t* end, const TeCharFormat* values,
                        const TeCharFormat* mask);
void te_format_usage_add(TeDocument* document, std::int32_t offset, std::int32_t* charIndex, std::int32_t* paraIndex,
                         bool add);

// Insertion (typing) format.
void te_set_insertion_format(TeDocument* document, const TeCharFormat* format, const TeFontEntry* font);
void te_update_insertion_format(TeDocument* document);
// Char hook 12's default: while hidden text is hidden, typing never makes hidden text.
std::int32_t te_default_insertion_style(TeDocument* document, TeCharFormat* format, std::int32_t offset);

// Clean-up and messages.
void te_clean_formats(TeDocument* document, int what);
void te_send_format_message(TeDocument* document, TeGlobals* globals, int message, TeMemHandle charFormats,
                            TeMemHandle paraFormats);

// Kinds of run message: the text to char hook 10 or 11 (formats flagged 0x200), or the span to the
// activation hook 14 (formats flagged 0x800).
enum TeRunMessageKind : int {
    kTeRunTextMessage = 0,
    kTeRunMessage = 1,
    kTeRunActivation = 2,
};
// Run messages heard by the formats: restored by undo, copied into a scrap, pasted, document disposed,
// removed characters given back by undo, text edited.
enum TeRunMessageCode : int {
    kTeRunRestored = 3,
    kTeRunCopied = 5,
    kTeRunPasted = 6,
    kTeRunDisposed = 11,
    kTeRunGivenBack = 12,
    kTeRunEdited = 13,
};
void te_run_messages(TeDocument* document, TeDocument* source, int message, std::int32_t begin, std::int32_t length,
                     int kind, std::int32_t a, std::int32_t b, std::int32_t c);

// The ranges an operation works on: the given range, or every selected range; widened to whole
// paragraphs on request. Empty when there is only a caret and no paragraph is asked for.
std::vector<TeRange> te_selection_ranges(TeDocument* document, const TeRange* range, bool wholeParagraphs,
                                         bool trim);
void te_paragraph_bounds(TeDocument* document, TeRange* range);
unsigned char te_text_byte(TeDocument* document, std::int32_t offset);
void te_forget_document_positions(TeDocument* document);

// The text ends with a paragraph end (a shown one): a paragraph run may begin at its length.
void te_recompute_ends_with_paragraph(TeDocument* document);
// Applies a per-format procedure to the runs of the ranges; the core of every set operation.
using TeRunProc = std::int32_t (*)(TeDocument* document, std::int32_t oldIndex, void* context);
bool te_apply_to_runs(TeDocument* document, bool paragraphs, const std::vector<TeRange>& ranges, TeRunProc proc,
                      void* context);
// A run procedure that gives every run the one index its context points at (a std::int32_t).
std::int32_t te_fixed_run_index(TeDocument* document, std::int32_t oldIndex, void* context);
// With a draw mode the hilite comes off before the text is drawn again and goes back on after.
void te_finish_format_change(TeDocument* document, const std::vector<TeRange>& ranges, bool changed, int drawMode = 0);
