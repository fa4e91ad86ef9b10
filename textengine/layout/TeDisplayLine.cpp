// Display lines whatever chunks hold them: finding one and the lines around it, the part a chunk holds of a line begun before it, and keeping the parts in step.
#include "TeDisplayLine.h"

#include "TeDocument.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRects.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <utility>

namespace {

bool marksValid(const TeTextChunk* chunk)
{
    return (chunk->layoutFlags & kTeChunkMarksValid) && chunk->lineMarks && te_record_count(chunk->lineMarks) > 0;
}

// The index of the chunk's last mark before its terminator, -1 when it has none. Marks past the
// terminator that the block still holds are terminators too, so the search starts from the end.
std::int32_t lastMark(const TeTextChunk* chunk)
{
    const TeLineMark* marks = te_chunk_marks(chunk);
    std::int32_t last = te_record_count(chunk->lineMarks) - 1;
    while (last >= 0 && marks[last].flags == kTeMarkTerminator) {
        --last;
    }
    return last;
}

// The index of the chunk's last mark that begins a line, -1 when every mark goes on with a line
// begun before the chunk.
std::int32_t lastLineStart(const TeTextChunk* chunk)
{
    const TeLineMark* marks = te_chunk_marks(chunk);
    for (std::int32_t k = lastMark(chunk); k >= 0; --k) {
        if (marks[k].flags & kTeMarkLineFirst) {
            return k;
        }
    }
    return -1;
}

bool lastLineRunsOn(const TeTextChunk* chunk)
{
    const std::int32_t last = lastMark(chunk);
    return last >= 0 && (te_chunk_marks(chunk)[last].flags & kTeMarkContinues);
}

// Whether the chunk's last line may take text from the chunk after it: it runs on into it, or it
// ended where the chunk ends without a break of its own (the next word did not fit).
bool lastLineOpen(const TeTextChunk* chunk)
{
    const std::int32_t last = lastMark(chunk);
    return marksValid(chunk) && !(chunk->layoutFlags & kTeChunkAllHidden) && last >= 0 &&
           !(te_chunk_marks(chunk)[last].flags & kTeMarkEndsAtBreak);
}

constexpr std::uint16_t kRebuilds = kTeChunkTextChanged | kTeChunkFullRebuild;

// Whether the chunk's first line (or its part of a line begun before it) will be built again for a
// change of its own: its text, its formats.
bool firstLineToRebuild(const TeTextChunk* chunk)
{
    if (!(chunk->layoutFlags & kRebuilds)) {
        return false;
    }
    if (!marksValid(chunk) || (chunk->layoutFlags & kTeChunkFullRebuild)) {
        return true;
    }
    const TeLineMark* marks = te_chunk_marks(chunk);
    for (std::int32_t k = 0; marks[k].flags != kTeMarkTerminator; ++k) {
        if (!(marks[k].flags & kTeMarkValid)) {
            return true;
        }
        if (marks[k].flags & kTeMarkLineLast) {
            break;
        }
    }
    return false;
}

void clearValid(TeLineMark* marks, std::int32_t from, std::int32_t to)
{
    for (std::int32_t k = from; k <= to; ++k) {
        marks[k].flags = static_cast<std::uint16_t>(marks[k].flags & ~kTeMarkValid);
    }
}

void markRebuilt(TeTextChunk* chunk)
{
    chunk->layoutFlags |= kTeChunkRebuilt;
}

// The line begun before the chunk changes: the chunk takes its part again when it is laid out.
void takePartAgain(TeTextChunk* chunk)
{
    chunk->layoutValues[kTeChunkPartStale] = 1;
    markRebuilt(chunk);
}

// The last line of a chunk is built again from its first piece, back over the chunks it runs
// across; answers the chunk and mark of that piece, the chunk -1 when it has none.
std::pair<std::int32_t, std::int32_t> rebuildLastLine(TeDocument* d, std::int32_t index)
{
    for (std::int32_t i = index; i >= 0; --i) {
        TeTextChunk* chunk = te_chunk_record(d, i);
        markRebuilt(chunk);
        if (!marksValid(chunk)) {
            return {-1, 0};
        }
        const std::int32_t start = lastLineStart(chunk);
        clearValid(te_chunk_marks(chunk), std::max(start, 0), lastMark(chunk));
        if (start >= 0) {
            return {i, start};
        }
    }
    return {-1, 0};
}

// The line that ends the chunk before the given one is built again from its first piece, and so is
// the line before it, which may take back what the changed line no longer holds (unless it ended
// at a break of its own), in that chunk or, when the line begins its chunk, in the chunk before.
void rebuildLineBefore(TeDocument* d, std::int32_t index)
{
    const auto [chunk, start] = rebuildLastLine(d, index - 1);
    if (chunk < 0) {
        return;
    }
    TeLineMark* marks = te_chunk_marks(te_chunk_record(d, chunk));
    if (start > 0 && !(marks[start - 1].flags & kTeMarkEndsAtBreak)) {
        clearValid(marks, te_line_first_piece(marks, start - 1), start - 1);
    } else if (start == 0 && chunk > 0 && lastLineOpen(te_chunk_record(d, chunk - 1))) {
        rebuildLastLine(d, chunk - 1);
    }
}

// Whether a chunk holding part of the line begun before the given one, back to its first piece,
// has its lines to lay out.
bool lineBeforeChanges(TeDocument* d, std::int32_t index)
{
    for (std::int32_t i = index - 1; i >= 0; --i) {
        const TeTextChunk* chunk = te_chunk_record(d, i);
        if (chunk->layoutFlags & kTeChunkNeedsLayout) {
            return true;
        }
        if (!marksValid(chunk) || lastLineStart(chunk) >= 0) {
            return false;
        }
    }
    return false;
}

// Whether a chunk the last line of the given one runs into, or may take text from, builds its
// first line again.
bool lineAfterChanges(TeDocument* d, std::int32_t index)
{
    for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
        const TeTextChunk* chunk = te_chunk_record(d, i);
        if (firstLineToRebuild(chunk)) {
            return true;
        }
        // A chunk whose first line is its last goes on to the chunk after it: a change there
        // builds that line again, and the line before it with it.
        if (!marksValid(chunk) || lastLineStart(chunk) > 0 || !lastLineOpen(chunk)) {
            return false;
        }
    }
    return false;
}

void addPiece(TeDisplayLine& line, std::int32_t index, const TeTextChunk* chunk, std::int32_t k)
{
    const TeLineMark* marks = te_chunk_marks(chunk);
    line.pieces.push_back(
        TeLinePiece{index, k, chunk->begin + marks[k].offset, chunk->begin + marks[k + 1].offset, marks[k]});
}

} // namespace

std::int32_t TeDisplayLine::find(std::int32_t chunk, std::int32_t mark) const
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].chunk == chunk && pieces[i].mark == mark) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool te_chunk_continues_line(const TeTextChunk* chunk)
{
    if (!chunk->lineMarks || te_record_count(chunk->lineMarks) == 0) {
        return false;
    }
    const TeLineMark& first = te_chunk_marks(chunk)[0];
    return first.flags != kTeMarkTerminator && !(first.flags & kTeMarkLineFirst);
}

bool te_line_runs_into(TeDocument* d, std::int32_t index)
{
    if (index <= 0 || index >= te_record_count(d->chunks)) {
        return false;
    }
    const TeTextChunk* before = te_chunk_record(d, index - 1);
    return marksValid(before) && lastLineRunsOn(before);
}

TeDisplayLine te_display_line(TeDocument* d, std::int32_t index, std::int32_t mark)
{
    std::int32_t c = index;
    std::int32_t k = te_line_first_piece(te_chunk_marks(te_chunk_record(d, c)), mark);
    while (k == 0 && c > 0 && te_chunk_continues_line(te_chunk_record(d, c)) && te_line_runs_into(d, c)) {
        --c;
        const TeTextChunk* before = te_chunk_record(d, c);
        k = te_line_first_piece(te_chunk_marks(before), lastMark(before));
    }
    TeDisplayLine line;
    for (;;) {
        const TeTextChunk* chunk = te_chunk_record(d, c);
        const TeLineMark* marks = te_chunk_marks(chunk);
        for (;; ++k) {
            addPiece(line, c, chunk, k);
            if ((marks[k].flags & kTeMarkLineLast) || marks[k + 1].flags == kTeMarkTerminator) {
                break;
            }
        }
        if (!(marks[k].flags & kTeMarkContinues) || c + 1 >= te_record_count(d->chunks)) {
            break;
        }
        te_compute_chunk_lines(d, te_chunk_record(d, c + 1), nullptr, false);
        if (!te_chunk_continues_line(te_chunk_record(d, c + 1))) {
            break;
        }
        ++c;
        k = 0;
    }
    line.band = TeRect{line.first().m.rect.top, line.first().m.rect.left, line.first().m.rect.bottom,
                       line.last().m.rect.right};
    for (const TeLinePiece& p : line.pieces) {
        line.band.bottom = std::max(line.band.bottom, p.m.rect.bottom);
    }
    return line;
}

TeDisplayLine te_display_line_at(TeDocument* d, std::int32_t offset)
{
    std::int32_t mark = 0;
    const TeTextChunk* chunk = te_line_mark_at(d, offset, &mark);
    return te_display_line(d, te_chunk_index(d, chunk), mark);
}

bool te_next_display_line(TeDocument* d, const TeDisplayLine& line, TeDisplayLine* next)
{
    const TeLinePiece& last = line.last();
    if (te_chunk_marks(te_chunk_record(d, last.chunk))[last.mark + 1].flags != kTeMarkTerminator) {
        *next = te_display_line(d, last.chunk, last.mark + 1);
        return true;
    }
    for (std::int32_t c = last.chunk + 1; c < te_record_count(d->chunks); ++c) {
        te_compute_chunk_lines(d, te_chunk_record(d, c), nullptr, false);
        if (!(te_chunk_record(d, c)->layoutFlags & kTeChunkAllHidden)) {
            *next = te_display_line(d, c, 0);
            return true;
        }
    }
    return false;
}

bool te_previous_display_line(TeDocument* d, const TeDisplayLine& line, TeDisplayLine* previous)
{
    const TeLinePiece& first = line.first();
    if (first.mark > 0) {
        *previous = te_display_line(d, first.chunk, first.mark - 1);
        return true;
    }
    for (std::int32_t c = first.chunk - 1; c >= 0; --c) {
        const TeTextChunk* chunk = te_chunk_record(d, c);
        if (!(chunk->layoutFlags & kTeChunkAllHidden) && lastMark(chunk) >= 0) {
            *previous = te_display_line(d, c, lastMark(chunk));
            return true;
        }
    }
    return false;
}

TeContinuedPart te_continued_part(TeDocument* d, std::int32_t index)
{
    TeContinuedPart part;
    std::int32_t owner = index - 1;
    std::int32_t first = -1;
    for (; owner >= 0 && first < 0; --owner) {
        first = lastLineStart(te_chunk_record(d, owner));
    }
    ++owner;
    if (first < 0) {
        return part;
    }
    const std::vector<TeBuiltPiece> line = te_build_line_again(d, owner, first);
    const TeTextChunk* chunk = te_chunk_record(d, index);
    for (const TeBuiltPiece& p : line) {
        if (p.offset >= chunk->begin && p.offset < chunk->end) {
            TeLineMark m = p.mark;
            m.offset = static_cast<std::uint16_t>(p.offset - chunk->begin);
            part.pieces.push_back(m);
        }
    }
    if (part.pieces.empty()) {
        return TeContinuedPart{};
    }
    const std::int32_t end = line.back().end;
    part.end = std::min(end, chunk->end) - chunk->begin;
    if (end > chunk->end) {
        part.pieces.back().flags |= kTeMarkContinues;
    }
    return part;
}

void te_join_line_parts(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = te_chunk_record(d, index);
    // A change at the chunk's start changes the line before too, which may take back what its
    // first line no longer holds, as in one chunk the line before an edited one is built again.
    if (index > 0 && lastLineOpen(te_chunk_record(d, index - 1)) && firstLineToRebuild(chunk)) {
        rebuildLineBefore(d, index);
    } else if (te_line_runs_into(d, index) && lineBeforeChanges(d, index)) {
        takePartAgain(chunk);
    }
    // A change at the next chunk's start: the chunk's last line is built again, as the line before
    // that chunk.
    if (lastLineOpen(chunk) && lineAfterChanges(d, index)) {
        rebuildLineBefore(d, index + 1);
    }
}

void te_line_parts_changed(TeDocument* d, std::int32_t index)
{
    if (index + 1 >= te_record_count(d->chunks)) {
        return;
    }
    TeTextChunk* next = te_chunk_record(d, index + 1);
    if (lastLineRunsOn(te_chunk_record(d, index)) || (marksValid(next) && te_chunk_continues_line(next))) {
        takePartAgain(next);
    }
}
