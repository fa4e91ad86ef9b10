// Where words, lines and paragraphs begin and end; spacing and alignment of built lines; keeping
// paragraphs together across pages; where tabs stop.
#pragma once

#include "TeTypes.h"

#include <cstdint>

struct TeDocument;
struct TeGlobals;
struct TeLineBuilder;
struct TeLineMark;
struct TeParaFormat;
struct TeTab;
struct TeTextChunk;
struct TeChangedRange;

// Word-bound flags: 4 a word, 5 a word and the blanks after it, 64 a span of one class.
constexpr std::uint32_t kTeBoundWord = 4;
constexpr std::uint32_t kTeBoundWordAndBlanks = 5;
constexpr std::uint32_t kTeBoundClassSpan = 64;

void te_set_line_spacing_mode(TeGlobals* globals);

// A carriage return ends a paragraph unless its text is hidden.
bool te_is_paragraph_end(std::int32_t offset, TeDocument* document);
void te_default_paragraph_bounds(TeDocument* document, TeRange* range);
void te_find_paragraph(TeDocument* document, std::int32_t offset, std::int32_t* begin, std::int32_t* end);
void te_find_line(TeDocument* document, std::int32_t offset, std::int32_t* begin, std::int32_t* end);
void te_find_word_bounds(TeDocument* document, std::int32_t offset, std::uint32_t flags, std::int32_t* begin,
                         std::int32_t* end, bool previous);
void te_find_word(TeDocument* document, std::int32_t offset, std::int32_t* begin, std::int32_t* end, bool previous,
                  bool withBlanks);
void te_find_class_span(TeDocument* document, std::int32_t offset, std::int32_t* begin, std::int32_t* end,
                        bool previous);

void te_default_line_adjust(TeDocument* document, TeLineBuilder* builder, TeLineMark* marks, std::int32_t count,
                            TeRect* line, const TeParaFormat* format);
void te_default_pagination_control(TeDocument* document, TeTextChunk* chunk, TeChangedRange* changed,
                                   std::int32_t begin, std::int32_t end, int how);

// The tab stop after a position (origin: where tab positions are counted from): the index of a
// stored tab | 0x8000, or 0 for a computed left tab, which is written to the out tab.
std::int32_t te_tab_position(const TeParaFormat* format, TeTab* out, std::int32_t origin, std::int32_t position);
std::int32_t te_default_tab_measure(TeDocument* document, TeLineBuilder* context, std::int32_t position,
                                    std::int32_t offset, std::int32_t leftEdge, const unsigned char* text,
                                    std::int32_t count, const std::int32_t* positions, std::int32_t* tabIndex);

// The justification extra a piece carries in its piece value (0 when the value holds none).
std::int32_t te_piece_extra(const TeLineMark* mark);
std::int16_t te_encode_piece_extra(std::int32_t extra);
// The span of paragraphs to be kept on one page around the range; false when there is none.
bool te_keep_together_span(TeDocument* document, TeRange* range);
