// The editing core: inserting and deleting text with every stored offset kept in step, typed keys and the typing buffer.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeChangedRange;
struct TeDocument;

// Insert modes of te_insert_text.
enum TeInsertMode : int {
    kTeInsertTyping = 0,    // control characters act; buffered when buffering already or hook 32 asks
    kTeInsertBuffered = 1,  // typing buffered whenever it can be
    kTeInsertPlain = 2,     // control characters are inserted as text
    kTeInsertFlush = 3,     // the typing buffer going in (never buffered)
};

// Modifiers given with inserted text.
constexpr int kTeKeyExtend = 0x0001;
constexpr int kTeKeyWords = 0x0200;

// Second attribute word bits of the editing core.
constexpr std::uint32_t kTeAttr2TypingRefused = 0x40000;
constexpr std::uint32_t kTeAttr2NoBalancing = 0x1000;
constexpr std::uint32_t kTeAttr2RelayoutBeforeDrawing = 0x2000;
constexpr std::uint32_t kTeAttr2PageExtras = 0x400000;
// Attribute word: typed characters go through the character conversion of hook 24.
constexpr std::uint32_t kTeAttrConvertTyping = 0x800;
constexpr std::uint32_t kTeAttrTextDeleted = 0x80000000;

// Nonzero when the text was changed and drawn, or a buffered run was flushed.
std::uint16_t te_insert_text(TeMemHandle document, const char* bytes, std::int32_t length, std::int32_t offset,
                             int insertMode, int modifiers, int drawMode);
// The ranges (none: the selection), in text order; the selection becomes a caret.
void te_delete_text(TeMemHandle document, const TeRange* ranges, std::int32_t count, int drawMode);
// Inserts what typing left in the buffer; true when anything was inserted.
bool te_flush_typing(TeMemHandle document);

// -1 gives the insertion point, a negative offset 0, one beyond the text the text's length.
std::int32_t te_clamp_offset(TeDocument* document, std::int32_t offset);
std::int32_t te_insertion_offset(TeDocument* document);
// The text offset under a point of the window (the point's offset, when given, is added first).
// Where asked, atLineEnd tells whether the point lies past the end of a line
// that wraps at that offset, so a caret put there belongs to that line.
std::int32_t te_offset_at_point(TeMemHandle document, const TePoint* point, const TePoint* pointOffset,
                                bool* atLineEnd = nullptr);
// The rectangle of the character at the offset; the scroll position taken off in window
// coordinates, the document's scale applied when scaled.
void te_offset_rect(TeMemHandle document, std::int32_t offset, bool windowCoordinates, bool scaled, TeRect* out);
// Brings the lines from the chunk before the offset's (the first one needing it) up to date.
void te_relayout_from(TeDocument* document, std::int32_t offset, bool draw);

void te_set_background_color(TeMemHandle document, const TeColor* color);
void te_get_background_color(TeMemHandle document, TeColor* out);
void te_get_area_bounds(TeMemHandle document, TeRect* page, TeRect* visible);

// Inner steps shared by the editing operations, on a locked record.
// n bytes put in at the offset as plain text (no control characters act), with the changed range
// when one is given; false when the step inserted nothing (the ignored character).
bool te_insert_bytes(TeDocument* document, const char* bytes, std::int32_t length, std::int32_t offset,
                     int insertMode, TeChangedRange* changed);
// Deletes [start, end) chunk by chunk; true when chunks were balanced on the way.
bool te_delete_range(TeDocument* document, std::int32_t start, std::int32_t end, TeChangedRange* changed);
// Acts on one control character of typed text; the key's modifiers; answers whether text changed.
bool te_do_key(TeDocument* document, std::uint16_t key, int modifiers, int drawMode);
// The other end of what Backspace (forward false) or Delete erases from the
// offset: a character of several bytes, or one joined to the next, goes whole.
std::int32_t te_erase_boundary(TeDocument* document, std::int32_t offset, bool forward);
// Draw mode 1 after an edit.
int te_edit_draw_mode(int drawMode);
