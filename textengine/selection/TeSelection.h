// The selection: its ends and their geometry, setting and extending it, hit testing and mouse tracking.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>
#include <vector>

struct TeDocument;
struct TeSelectionEnd;
struct TeTextChunk;

// Selection-end flags (0x0001, geometry to recompute, is kTeEndRecompute of TeDocument.h).
constexpr std::uint16_t kTeEndAtLineEnd = 0x0002;
constexpr std::uint16_t kTeEndColumn = 0x0004;
constexpr std::uint16_t kTeEndColumnSentences = 0x0008;
constexpr std::uint16_t kTeEndByUnit = 0x0010;
constexpr std::uint16_t kTeEndObjectHit = 0x0020;
constexpr std::uint16_t kTeEndKeptFlags = 0x003C;

// Modifier bits of tracking and selecting.
constexpr int kTeSelExtend = 0x0001;
constexpr int kTeSelWords = 0x0002;
constexpr int kTeSelParagraphs = 0x0004;
constexpr int kTeSelLines = 0x0008;
constexpr int kTeSelColumn = 0x0010;
constexpr int kTeSelAddRange = 0x0020;
constexpr int kTeSelStyleRuns = 0x0040;
constexpr int kTeSelSentences = 0x0080;
constexpr int kTeSelChooseBefore = 0x0180;
constexpr int kTeSelAnchored = 0x4000;
constexpr int kTeSelUnits = 0x00CE;
// A caret put where a line wraps stands at the end of the line before, not at
// the start of the next one (a click past a wrapped line's end).
constexpr int kTeSelAtLineEnd = 0x8000;

// Flags of the hit-test hook.
constexpr int kTeHitChooseBefore = 1;
constexpr int kTeHitRaw = 2;
// The point is in window coordinates, as a click gives it: the hit test converts it itself and
// chooses the boundary whose caret is drawn nearest to it. Taken to whole document units first, a
// point at a zoom moves by up to half a unit, which may carry it past the middle of a narrow letter.
constexpr int kTeHitWindowPoint = 4;

// Verbs of mouse tracking.
enum TeTrackVerb : int { kTeTrackPress = 0, kTeTrackDrag = 1, kTeTrackRelease = 2 };

// Second attribute word: typing refused while the mouse is down; auto-scroll keeps one coordinate.
constexpr std::uint32_t kTeAttr2MouseDown = 0x40000;
constexpr std::uint32_t kTeAttr2KeepVertical = 0x80000;
constexpr std::uint32_t kTeAttr2KeepHorizontal = 0x100000;
// Attribute word: the selection changed.
constexpr std::uint32_t kTeAttrChanged = 0x80000000;

// Access to the ends: record i of the list, and how many are in use (2 per range, 1 for a caret).
TeSelectionEnd* te_selection_end(TeDocument* document, std::int32_t index);
std::int32_t te_selection_end_count(const TeDocument* document);
// The selected ranges, each in order, in the order they were made (empty for a caret).
std::vector<TeRange> te_selected_ranges(TeDocument* document);

void te_get_selection_range(TeMemHandle document, std::int32_t* lowest, std::int32_t* highest);
std::int32_t te_selection_range_count(TeMemHandle document);
// The end of the last selected range that extending by keyboard keeps (its anchor): the one the
// selection was last set or extended from, else its start; the caret when nothing is selected.
std::int32_t te_selection_anchor(TeMemHandle document);
// The end of the last selected range at the offset becomes its anchor; nothing when neither end is there.
void te_set_selection_anchor(TeMemHandle document, std::int32_t offset);
void te_set_insertion_point(TeDocument* document, std::int32_t offset);
void te_compute_selection_end(TeDocument* document, TeSelectionEnd* end);
// Moves an offset out of hidden text and multi-byte sequences; true when it moved.
bool te_snap_offset(TeDocument* document, std::int32_t* offset);
// Brings a range within the text (an end before the start makes it empty at the start) and widens
// it to whole characters: a double-byte character or an embed's two characters are never split;
// an empty range is moved out of one as a caret is.
void te_whole_characters(TeDocument* document, TeRange* range);
// The measured width of the whole character (a double-byte character or an embed's pair) after
// a computed end, as its piece is drawn; 0 at the text's end.
std::int32_t te_char_width_after(TeDocument* document, const TeSelectionEnd* end);

void te_set_selection(TeMemHandle document, std::int32_t start, std::int32_t end, int modifiers, int drawMode);
void te_extend_selection(TeMemHandle document, std::int32_t amount, int modifiers, int drawMode);
void te_set_selection_list(TeMemHandle document, const TeRange* pairs, std::int32_t count, std::int32_t base,
                           int drawMode);
std::int32_t te_track_mouse(TeMemHandle document, const TePoint* point, int verb, int modifiers,
                            std::int32_t objectValue, bool autoScroll);

// The caret's rectangle at the offset (-1: the caret) in window coordinates; true when nothing is selected.
bool te_caret_rect(TeMemHandle document, std::int32_t offset, TeRect* out);
// Whether nothing is selected and the caret stands at the end of the display line before its
// offset (put at a wrap by a click past that line's end), not at the start of the line it begins.
bool te_caret_ends_previous_line(TeMemHandle document);
// Where a selection end's caret stands, the one answer every reader of an end asks: the index of
// the laid-out chunk and of the mark of the piece holding it, and whether it stands at the end of
// the display line before its offset. An end asked to stand at a line's end (a click past that
// end, Up or Down onto it) does so only where that line wraps: a line that ends at a break of its
// own ends before the break, so the offset after it stands on the line it begins, an empty one
// too. An end in hidden text that begins a chunk stands after the last piece shown before it.
struct TeEndPlace {
    std::int32_t chunk;
    std::int32_t mark;
    bool atLineEnd;
};
TeEndPlace te_end_place(TeDocument* document, std::int32_t offset, bool atLineEnd);
// The chunk of an end's place (te_end_place), whose marks its line index counts.
TeTextChunk* te_end_chunk(TeDocument* document, const TeSelectionEnd& end, std::int32_t* index);
// Bounds of the lines of the ranges (none: the selection), in window coordinates when asked, scaled when asked.
void te_range_bounds(TeMemHandle document, const TeRange* ranges, std::int32_t count, bool windowCoordinates,
                     bool scaled, TeRect* out);
void te_invalidate_range(TeDocument* document, std::int32_t first, std::int32_t last);
// The measurements of the chunks over the range and the geometry of the selection ends from the
// first of them are forgotten (the chunks' lines are the caller's).
void te_forget_range_geometry(TeDocument* document, std::int32_t first, std::int32_t last);

// Hook 12's default.
void te_default_hit_test(TeDocument* document, const TePoint* point, int flags, TeSelectionEnd* end);

// The unit around an offset for the unit modifiers (words, paragraphs, lines, sentences, style runs).
TeRange te_unit_around(TeDocument* document, std::int32_t offset, int modifiers, bool forward);
