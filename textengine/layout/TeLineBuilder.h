// The line builder: the line marks of a chunk, where every display line and piece lies in the page area.
#pragma once

#include "TeChunks.h"
#include "TeRuns.h"
#include "TeTypes.h"

#include <cstdint>
#include <vector>

struct TeDocument;
struct TeParaFormat;
struct TeTextReach;

// The chunk's line counts, kept in its layout values.
constexpr int kTeChunkLinesBefore = 0;
constexpr int kTeChunkLineCount = 1;
constexpr int kTeChunkParagraphsBefore = 2;
constexpr int kTeChunkParagraphCount = 3;
// Set when the line begun before the chunk was built again: the chunk takes its part of it again.
constexpr int kTeChunkPartStale = 5;

// What a line build or an edit changed on the display.
struct TeChangedRange {
    std::uint32_t flags;  // 1: exactly one line was rebuilt
    std::int32_t first;   // the first offset whose display changed
    std::int32_t last;    // the last one, or the text length
    std::int16_t lines;   // lines rebuilt; -1 to the end
    std::int16_t pieces;
};

// The state of one build, handed to the line hooks. Positions and class words are the chunk's
// measurements (position n: the pen after character n - 1, from the chunk's first character). A line
// is built whole whatever chunks it runs into: while it runs past the chunk's end, the text,
// positions and class words go on with those of the chunks after it, and length counts them too.
struct TeLineBuilder {
    TeDocument* document;
    TeTextChunk* chunk;
    std::int32_t chunkIndex;
    const unsigned char* text;
    std::int32_t length;       // the characters readable from the chunk's first
    std::int32_t chunkLength;  // the chunk's own
    const std::int32_t* positions;
    const std::uint16_t* classes;
    TeTextReach* reach;        // what has been read past the chunk's end; null where nothing may be
    TeFormatCursor cursor;
    std::vector<TeLineMark> marks;  // the chunk's marks as they are built
    std::int32_t lineMark;          // index of the first piece of the line being built
    // The line being built.
    std::int32_t lineStart;  // chunk offset of its first character
    std::int32_t lineEnd;    // after building: the chunk offset after its last character
    std::int32_t maxChars;   // most characters it may take
    TeRect line;             // its band: top and bottom, and the left and right it may use
    std::int32_t leftEdge;   // where its text starts (the previous piece's right when it goes on a band)
    std::int32_t textRight;  // after its last character that is not a blank
    bool hyphenBreak;
    // Where it lies.
    std::int32_t container;  // counted through repeated pages
    TeRect containerRect;    // with its page's shift and insets
    std::int32_t perPage;    // containers per page; 0 when pages do not repeat
    std::int32_t page;       // the page last announced, -1 before the first
    TeRect insets;           // of the current page: top, left, bottom, right
    bool pagesRepeat;
    bool containersTouch;
    std::int32_t keepCode;   // 1: the line keeps its pieces (re-placing); -3: start in the next container
    std::uint16_t previousFlags;  // flags of the line before
    TeRect previousLine;
    std::int32_t forcedContainer;  // set when a line had to be accepted above a container's bottom
};

// Brings the chunk's line marks up to date (nothing when they are valid). The changed range, when
// given, receives what changed on the display. Force makes a fixed-line-height document build the
// chunk through the normal paths.
void te_compute_chunk_lines(TeDocument* document, TeTextChunk* chunk, TeChangedRange* changed, bool force);
// After an edit in a chunk: its lines again at once, and those of each chunk after it that the
// re-wrap runs into, the changed range covering every line built again.
void te_compute_edited_lines(TeDocument* document, std::int32_t chunk, TeChangedRange* changed);
// Every chunk up to the one holding the offset (-1: every chunk) laid out.
void te_compute_lines_through(TeDocument* document, std::int32_t offset);

// Hook defaults.
void te_default_build_lines(TeDocument* document, TeLineBuilder* builder);
std::int32_t te_default_finish_line(TeDocument* document, TeLineBuilder* builder);
std::int32_t te_default_piece_limit(TeDocument* document, TeLineBuilder* builder, const unsigned char* text,
                                    TeLineMark* mark, std::int32_t first, std::int32_t count);
bool te_default_break_walk(TeDocument* document, TeLineBuilder* builder, std::int32_t lineFirst,
                           std::int32_t* overflow, std::int32_t* width, bool exclusionGap);

// Reads the next chunk's text, positions and class words into the builder, after what it reads
// already: false at the text's end, at an empty chunk, or when a line could not hold more.
bool te_builder_read_on(TeDocument* document, TeLineBuilder* builder);
// Where the chunk that holds the builder's offset ends, in the builder's offsets: a piece never
// runs across it.
std::int32_t te_builder_chunk_end(const TeLineBuilder* builder, std::int32_t offset);

// A piece of a line built whole: the document offsets of its first character and after its last, and its mark.
struct TeBuiltPiece {
    std::int32_t offset;
    std::int32_t end;
    TeLineMark mark;
};
// Builds again, whole, the line whose first piece is a mark of a chunk, where that chunk's build put
// it: its pieces in every chunk it runs into, in order.
std::vector<TeBuiltPiece> te_build_line_again(TeDocument* document, std::int32_t chunk, std::int32_t mark);

// The chunk holding the offset with its lines laid out, and the index of the mark holding it.
TeTextChunk* te_line_mark_at(TeDocument* document, std::int32_t offset, std::int32_t* mark);
// The part a chunk holds of the display line of a mark: its first piece's index, its start and end
// offsets (in the chunk) and its number of pieces. TeDisplayLine.h gives the whole line.
std::int32_t te_line_pieces(const TeLineMark* marks, std::int32_t mark, std::int32_t* start, std::int32_t* end,
                            std::int32_t* count);
// The largest ascent plus descent of the formats over the pieces a chunk holds of a display line.
std::int32_t te_line_max_height(TeDocument* document, const TeTextChunk* chunk, std::int32_t mark);
// Geometry shared by the build and the line hooks. Entering a container sets the builder's
// container rectangle (with its page's insets) and announces a new repeated page; the next
// container skips those narrower than the minimum width and answers the top a line starts at
// there; stepping places the next line after the given one.
void te_builder_enter_container(TeDocument* document, TeLineBuilder* builder, std::int32_t index);
std::int32_t te_builder_next_container(TeDocument* document, TeLineBuilder* builder, bool nextPage);
void te_builder_step(TeDocument* document, TeLineBuilder* builder, const TeLineMark& last, std::int32_t nextOffset);
// The lowest bottom a line may reach in the builder's container.
std::int32_t te_builder_allowed_bottom(TeDocument* document, const TeLineBuilder* builder);
// Steps back from a chunk offset over the bytes inside a multi-byte or combining sequence.
std::int32_t te_walk_back_sequence(TeDocument* document, TeLineBuilder* builder, std::int32_t offset);
