// Bringing a chunk's line marks up to date: re-placing lines that moved, rebuilding changed or new
// lines, and the container geometry every line is placed by.
#include "TeLineBuilder.h"

#include "TeCharPosCache.h"
#include "TeContainers.h"
#include "TeDirection.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"
#include "TeRects.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::int32_t kUnboundedBottom = 0x7FFFFFF0;
constexpr std::uint32_t kAttrFixedHeight = 0x40000000;
constexpr std::uint32_t kShapeDiffersInWidth = 0x02;
constexpr std::uint32_t kShapeTouches = 0x10;
constexpr std::uint16_t kChunkBuildResults = kTeChunkAllHidden | kTeChunkBeyondPage | kTeChunkOverflow |
                                             kTeChunkEndsInParagraph;
constexpr int kBeingBuilt = 4;
constexpr std::int32_t kProgressCharacters = 500;

TeTextChunk* chunkAt(TeDocument* d, std::int32_t index)
{
    return static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
}

std::int32_t containerCount(TeDocument* d)
{
    return (d->layout.flags & kTeLayoutVisibleAreaOnly) ? 1 : te_rect_set_count(d->pageArea);
}

TeRect containerRectOf(TeDocument* d, std::int32_t index)
{
    TeRect r{};
    if (d->layout.flags & kTeLayoutVisibleAreaOnly) {
        te_rect_set_bounds(d->visibleArea, &r);
    } else if (te_rect_set_count(d->pageArea) > 0) {
        te_container_rect(d, index, &r);
    }
    return r;
}

bool pagesRepeat(TeDocument* d)
{
    return (d->layout.flags & kTeLayoutRepeats) != 0 && containerCount(d) > 0 &&
           !(d->layout.flags & kTeLayoutVisibleAreaOnly);
}

std::int32_t fixedLineHeight(TeDocument* d)
{
    const TeCharFormat* f = te_char_format_record(d, 0);
    return f->ascent + f->descent + f->leading;
}

std::vector<TeLineMark> readMarks(const TeTextChunk* chunk)
{
    const std::int32_t count = te_record_count(chunk->lineMarks);
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    std::vector<TeLineMark> out;
    for (std::int32_t i = 0; i < count && marks[i].flags != kTeMarkTerminator; ++i) {
        out.push_back(marks[i]);
    }
    return out;
}

void writeMarks(TeDocument* d, TeTextChunk* chunk, const std::vector<TeLineMark>& marks)
{
    (void)d;
    te_set_record_count(chunk->lineMarks, static_cast<std::int32_t>(marks.size()));
    auto* out = static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    std::copy(marks.begin(), marks.end(), out);
    te_compact_memory(chunk->lineMarks);
}

// The last laid-out mark before the chunk that is not hidden, or null at the text's start.
const TeLineMark* markBeforeChunk(TeDocument* d, std::int32_t index)
{
    for (std::int32_t i = index - 1; i >= 0; --i) {
        const TeTextChunk* before = chunkAt(d, i);
        if (!(before->layoutFlags & kTeChunkAllHidden)) {
            return &before->lastLine;
        }
    }
    return nullptr;
}

bool textHidden(TeDocument* d, const TeTextChunk* chunk)
{
    if (chunk->end == chunk->begin) {
        return false;
    }
    for (std::int32_t at = chunk->begin; at < chunk->end;) {
        std::int32_t run = 0;
        const TeFormatRun* r = te_char_run_at(d, at, &run);
        if (!te_text_hidden(d, te_char_format_record(d, r->index))) {
            return false;
        }
        const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
        at = std::max(runs[run + 1].offset, at + 1);
    }
    return true;
}

void countLines(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = chunkAt(d, index);
    std::int32_t lines = 0;
    std::int32_t paragraphs = 0;
    if (!(chunk->layoutFlags & kTeChunkAllHidden)) {
        for (const TeLineMark& m : readMarks(chunk)) {
            if ((m.flags & (kTeMarkLineFirst | kTeMarkParagraphFirst)) && !(m.flags & kTeMarkHidden)) {
                ++lines;
                paragraphs += (m.flags & kTeMarkParagraphFirst) ? 1 : 0;
            }
        }
    }
    const TeTextChunk* before = index > 0 ? chunkAt(d, index - 1) : nullptr;
    chunk->layoutValues[kTeChunkLinesBefore] =
        before ? before->layoutValues[kTeChunkLinesBefore] + before->layoutValues[kTeChunkLineCount] : 0;
    chunk->layoutValues[kTeChunkParagraphsBefore] =
        before ? before->layoutValues[kTeChunkParagraphsBefore] + before->layoutValues[kTeChunkParagraphCount] : 0;
    chunk->layoutValues[kTeChunkLineCount] = lines;
    chunk->layoutValues[kTeChunkParagraphCount] = paragraphs;
    chunk->layoutFlags = static_cast<std::uint16_t>(chunk->layoutFlags & ~kTeChunkRecount);
}

// The builder of one chunk, with its measurements and text held for the build.
class ChunkBuild {
public:
    ChunkBuild(TeDocument* d, std::int32_t index) : d_(d)
    {
        TeLineBuilder& b = builder;
        b = TeLineBuilder{};
        b.document = d;
        b.chunkIndex = index;
        b.chunk = chunkAt(d, index);
        b.length = b.chunk->end - b.chunk->begin;
        b.page = -1;
        b.pagesRepeat = pagesRepeat(d);
        b.perPage = b.pagesRepeat ? containerCount(d) : 0;
        b.containersTouch = (te_rect_set_shape_flags(d->pageArea) & kShapeTouches) != 0;
        b.maxChars = d->layout.charsPerLine;
    }
    ChunkBuild(const ChunkBuild&) = delete;
    ChunkBuild& operator=(const ChunkBuild&) = delete;
    ~ChunkBuild() { release(); }

    void measure()
    {
        TeTextChunk* chunk = builder.chunk;
        te_load_chunk_text(d_, chunk);
        text_ = chunk->text;
        builder.text = static_cast<const unsigned char*>(te_lock_memory(text_));
        builder.positions = te_measure_chunk(d_, chunk, &positions_, &classes_);
        builder.classes = static_cast<const std::uint16_t*>(te_record_pointer(classes_, 0, false));
        te_cursor_at(d_, chunk->begin, &builder.cursor, true);
        cursorSet_ = true;
    }

    void release()
    {
        if (cursorSet_) {
            te_cursor_at(d_, 0, nullptr, false);
            cursorSet_ = false;
        }
        if (positions_) {
            te_release_measure(d_, positions_, classes_);
            positions_ = classes_ = kTeNullHandle;
        }
        if (text_) {
            te_unlock_memory(text_);
            text_ = kTeNullHandle;
        }
    }

    TeLineBuilder builder{};

private:
    TeDocument* d_;
    TeMemHandle text_ = kTeNullHandle;
    TeMemHandle positions_ = kTeNullHandle;
    TeMemHandle classes_ = kTeNullHandle;
    bool cursorSet_ = false;
};

// Where the chunk's first line goes: after the mark before it, or at the top of the first
// container of the text.
void startAfter(TeDocument* d, TeLineBuilder& b, const TeLineMark* previous, std::int32_t nextOffset)
{
    if (!previous) {
        te_builder_enter_container(d, &b, 0);
        if (std::int64_t{b.containerRect.right} - b.containerRect.left < d->globals->lineMinimumWidth &&
            containerCount(d) > 1) {
            b.line.top = te_builder_next_container(d, &b, false);
        } else {
            b.line.top = b.containerRect.top + (b.pagesRepeat ? b.insets.top : 0);
        }
        b.leftEdge = b.containerRect.left;
        b.previousFlags = kTeMarkLineLast | kTeMarkParagraphEnd;
        b.previousLine = TeRect{b.line.top, b.containerRect.left, b.line.top, b.containerRect.left};
        return;
    }
    te_builder_enter_container(d, &b, previous->container);
    b.previousFlags = previous->flags;
    b.previousLine = previous->rect;
    te_builder_step(d, &b, *previous, nextOffset);
}

void notice(TeDocument* d, TeLineBuilder& b, int verb)
{
    if (d->hooks.lineNotice) {
        d->hooks.lineNotice(d, &b, verb);
    }
}

// Builds the line at the builder's position until the finish hook lets it stay.
void buildOneLine(TeDocument* d, TeLineBuilder& b, std::int32_t at)
{
    notice(d, b, 1);
    const std::size_t first = b.marks.size();
    const TeRect start = b.line;
    for (int attempt = 0;; ++attempt) {
        b.marks.resize(first);
        b.lineMark = static_cast<std::int32_t>(first);
        b.lineStart = at;
        te_cursor_set(&b.cursor, b.chunk->begin + at);
        if (d->hooks.buildLines) {
            d->hooks.buildLines(d, &b);
        }
        // A finish hook that never lets a line stay would loop for ever; the default always does
        // within one pass over the containers, so a hundred refusals mean a broken hook.
        if (!d->hooks.finishLine || d->hooks.finishLine(d, &b) || attempt >= 100) {
            break;
        }
    }
    (void)start;
}

void joinBounds(TeRect& bounds, const TeLineMark& m, bool& any)
{
    bounds = any ? te_hull_rect(&bounds, &m.rect) : m.rect;
    any = true;
}

bool isDocumentLast(TeDocument* d, const TeLineBuilder& b)
{
    return b.chunkIndex == te_record_count(d->chunks) - 1;
}

// The terminator, the continuation of a line into the next chunk, the empty line after a final
// paragraph end and the chunk's copy of its last line.
void closeChunk(TeDocument* d, TeLineBuilder& b, TeRect& bounds, bool& any, bool reachedEnd)
{
    TeTextChunk* chunk = b.chunk;
    if (reachedEnd && !b.marks.empty()) {
        TeLineMark& last = b.marks.back();
        const bool endsAtBreak = (last.flags & kTeMarkEndsAtBreak) != 0;
        if (!isDocumentLast(d, b) && !endsAtBreak) {
            last.flags |= kTeMarkContinues;
            chunk->layoutFlags |= kTeChunkEndsInParagraph;
        } else if (isDocumentLast(d, b) && endsAtBreak) {
            const TeLineMark ended = last;
            te_builder_step(d, &b, ended, chunk->end);
            b.previousFlags = ended.flags;
            b.previousLine = ended.rect;
            const std::int32_t saved = b.maxChars;
            b.maxChars = 0;
            buildOneLine(d, b, b.length);
            b.maxChars = saved;
            for (std::size_t i = static_cast<std::size_t>(b.lineMark); i < b.marks.size(); ++i) {
                joinBounds(bounds, b.marks[i], any);
            }
        }
    }
    // Kept old marks carry their own continuation into the next chunk.
    if (!b.marks.empty() && (b.marks.back().flags & kTeMarkContinues)) {
        chunk->layoutFlags |= kTeChunkEndsInParagraph;
    }
    const TeLineMark* lastVisible = nullptr;
    for (const TeLineMark& m : b.marks) {
        if (!(m.flags & kTeMarkHidden)) {
            lastVisible = &m;
        }
    }
    const TeLineMark& previous = b.marks.empty() ? TeLineMark{} : b.marks.back();
    if (lastVisible) {
        chunk->lastLine = *lastVisible;
        chunk->lastLine.flags |= kTeMarkLineLast;
        if (!isDocumentLast(d, b) && !(chunk->layoutFlags & kTeChunkEndsInParagraph)) {
            chunk->lastLine.flags |= kTeMarkParagraphEnd;
        }
    }
    TeLineMark terminator{};
    terminator.offset = static_cast<std::uint16_t>(b.length);
    terminator.flags = kTeMarkTerminator;
    terminator.rect = TeRect{previous.rect.bottom, previous.rect.right, previous.rect.bottom, previous.rect.right};
    b.marks.push_back(terminator);
}

// An empty chunk, or one whose text is all hidden: one empty line at the start position.
void emptyChunk(TeDocument* d, TeLineBuilder& b, TeRect& bounds, bool& any)
{
    TeTextChunk* chunk = b.chunk;
    notice(d, b, 1);
    b.lineMark = 0;
    b.lineStart = 0;
    b.marks.clear();
    const bool hidden = chunk->end > chunk->begin;
    const std::int32_t saved = b.maxChars;
    b.maxChars = -1;  // no characters: the line is the empty one
    if (d->hooks.buildLines) {
        d->hooks.buildLines(d, &b);
    }
    b.maxChars = saved;
    if (b.marks.empty()) {
        TeLineMark m{};
        m.flags = kTeMarkLineLast | kTeMarkNewParagraph;
        m.rect = TeRect{b.line.top, b.line.left, b.line.top, b.line.left};
        b.marks.push_back(m);
    }
    if (hidden) {
        chunk->layoutFlags |= kTeChunkAllHidden;
        for (TeLineMark& m : b.marks) {
            m.flags = kTeMarkNewParagraph | kTeMarkHidden;
            m.rect.bottom = m.rect.top;
            m.rect.right = m.rect.left;
        }
    }
    joinBounds(bounds, b.marks.front(), any);
}

// Whether the line before forces the following one into a new container.
bool forcesNewContainer(TeDocument* d, const TeLineMark& m, std::int32_t nextOffset)
{
    if (!(d->layout.flags & kTeLayoutBreaksToContainers)) {
        return false;
    }
    if (m.flags & (kTeMarkPageBreak | kTeMarkContainerBreak)) {
        return true;
    }
    return (m.flags & kTeMarkParagraphEnd) && nextOffset < d->textLength &&
           (te_para_format_at(d, nextOffset)->flags & kTeParaBreakBefore);
}

// The first mark, from a given one, of a line that an edit left without its valid bit; the
// marks' count when every later line still holds.
std::size_t nextInvalidLine(const std::vector<TeLineMark>& old, std::size_t from)
{
    std::size_t k = from;
    while (k < old.size() && (old[k].flags & kTeMarkValid)) {
        ++k;
    }
    if (k >= old.size()) {
        return old.size();
    }
    while (k > from && !(old[k].flags & kTeMarkLineFirst)) {
        --k;
    }
    return k;
}

void noteChanged(TeChangedRange* changed, std::int32_t rebuilt, std::int32_t pieces, std::int32_t first,
                 std::int32_t last)
{
    if (!changed) {
        return;
    }
    changed->flags |= rebuilt == 1 ? 1u : 0u;
    changed->first = std::min(changed->first, first);
    changed->last = std::max(changed->last, last);
    changed->lines = static_cast<std::int16_t>(rebuilt);
    changed->pieces = static_cast<std::int16_t>(pieces);
}

// Lines built one after another from a chunk offset. With old marks, the build stops as soon as an
// old line starts where the next one would, in the same container at the same top: from there the
// old marks still hold, up to the next line that another edit left invalid, where building goes on.
// Answers whether the build reached the chunk's end.
bool buildLines(TeDocument* d, TeLineBuilder& b, std::int32_t at, const std::vector<TeLineMark>* old,
                TeRect& bounds, bool& any, TeChangedRange* changed)
{
    std::size_t next = 0;
    std::int32_t rebuilt = 0;
    std::int32_t pieces = 0;
    const std::int32_t firstRebuilt = b.chunk->begin + at;
    while (at < b.length) {
        buildOneLine(d, b, at);
        ++rebuilt;
        pieces += static_cast<std::int32_t>(b.marks.size()) - b.lineMark;
        for (std::size_t i = static_cast<std::size_t>(b.lineMark); i < b.marks.size(); ++i) {
            joinBounds(bounds, b.marks[i], any);
        }
        const TeLineMark last = b.marks.back();
        at = std::max(b.lineEnd, at + 1);
        if (at >= b.length) {
            break;
        }
        te_builder_step(d, &b, last, b.chunk->begin + at);
        b.previousFlags = last.flags;
        b.previousLine = last.rect;
        if (!old) {
            continue;
        }
        while (next < old->size() && (*old)[next].offset < at) {
            ++next;
        }
        if (next >= old->size()) {
            continue;
        }
        const TeLineMark& candidate = (*old)[next];
        const bool lineStart = (candidate.flags & (kTeMarkLineFirst | kTeMarkValid)) == (kTeMarkLineFirst | kTeMarkValid);
        if (!lineStart || candidate.offset != at || candidate.container != b.container || candidate.rect.top != b.line.top) {
            continue;
        }
        const std::size_t stop = nextInvalidLine(*old, next);
        if (stop == next) {
            continue;
        }
        for (std::size_t k = next; k < stop; ++k) {
            b.marks.push_back((*old)[k]);
            joinBounds(bounds, (*old)[k], any);
        }
        if (stop >= old->size()) {
            noteChanged(changed, rebuilt, pieces, firstRebuilt, b.chunk->begin + at);
            return false;
        }
        // An earlier edit left this line to be built again: the build goes on from there.
        const TeLineMark kept = (*old)[stop - 1];
        at = (*old)[stop].offset;
        next = stop;
        b.lineMark = static_cast<std::int32_t>(b.marks.size());
        te_builder_step(d, &b, kept, b.chunk->begin + at);
        b.previousFlags = kept.flags;
        b.previousLine = kept.rect;
    }
    noteChanged(changed, rebuilt, pieces, firstRebuilt, b.chunk->end);
    return true;
}

// Where the incremental rebuild starts: the first line holding a mark without the valid bit, and
// further back while the line before pushes it into a new container.
std::size_t rebuildFrom(TeDocument* d, const TeTextChunk* chunk, const std::vector<TeLineMark>& old)
{
    std::size_t first = 0;
    while (first < old.size() && (old[first].flags & kTeMarkValid)) {
        ++first;
    }
    if (first >= old.size()) {
        first = old.empty() ? 0 : old.size() - 1;
    }
    while (first > 0 && !(old[first].flags & kTeMarkLineFirst)) {
        --first;
    }
    while (first > 0 && forcesNewContainer(d, old[first - 1], chunk->begin + old[first].offset)) {
        --first;
        while (first > 0 && !(old[first].flags & kTeMarkLineFirst)) {
            --first;
        }
    }
    return first;
}

int fullPath(TeDocument* d, std::int32_t index, TeChangedRange* changed)
{
    TeTextChunk* chunk = chunkAt(d, index);
    if (chunk->layoutFlags & kTeChunkFullRebuild) {
        chunk->layoutFlags = kTeChunkTextChanged;
    }
    const bool incremental = (chunk->layoutFlags & kTeChunkMarksValid) && !(chunk->layoutFlags & kTeChunkMoved);
    const std::vector<TeLineMark> old = incremental ? readMarks(chunk) : std::vector<TeLineMark>{};
    chunk->layoutFlags = static_cast<std::uint16_t>(chunk->layoutFlags & ~kChunkBuildResults);
    chunk->layoutValues[kBeingBuilt] = 1;
    ChunkBuild build(d, index);
    TeLineBuilder& b = build.builder;
    build.measure();
    notice(d, b, 0);
    TeRect bounds{};
    bool any = false;
    int how = 5;
    if (chunk->end == chunk->begin || textHidden(d, chunk)) {
        startAfter(d, b, markBeforeChunk(d, index), chunk->begin);
        emptyChunk(d, b, bounds, any);
        closeChunk(d, b, bounds, any, false);
        how = 1;
    } else if (incremental && !old.empty()) {
        const std::size_t from = rebuildFrom(d, chunk, old);
        b.marks.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(from));
        const TeLineMark* previous = nullptr;
        for (const TeLineMark& m : b.marks) {
            joinBounds(bounds, m, any);
            if (!(m.flags & kTeMarkHidden)) {
                previous = &m;
            }
        }
        const TeLineMark before = previous ? *previous : TeLineMark{};
        startAfter(d, b, previous ? &before : markBeforeChunk(d, index), chunk->begin + old[from].offset);
        const bool reached = buildLines(d, b, old[from].offset, &old, bounds, any, changed);
        closeChunk(d, b, bounds, any, reached);
        how = 4;
    } else {
        startAfter(d, b, markBeforeChunk(d, index), chunk->begin);
        const TeRect whole = [&] {
            TeRect r{};
            te_rect_set_bounds(d->pageArea, &r);
            return r;
        }();
        const bool lastContainer = !b.pagesRepeat && b.container >= containerCount(d) - 1;
        const TeRect real = containerRectOf(d, b.container);
        if (lastContainer && !(d->layout.flags & kTeLayoutStretchLast) && containerCount(d) > 0 &&
            b.line.top > real.bottom) {
            TeLineMark m{};
            m.flags = kTeMarkLineLast | kTeMarkNewLine;
            m.rect = TeRect{whole.bottom + 1, whole.left, whole.bottom + 2, whole.right};
            m.container = b.container;
            b.marks.assign(1, m);
            joinBounds(bounds, m, any);
            chunk->layoutFlags |= kTeChunkBeyondPage;
            closeChunk(d, b, bounds, any, false);
            how = 3;
        } else {
            const bool reached = buildLines(d, b, 0, nullptr, bounds, any, changed);
            closeChunk(d, b, bounds, any, reached);
        }
    }
    notice(d, b, 2);
    build.release();
    chunk = chunkAt(d, index);
    writeMarks(d, chunk, b.marks);
    chunk->bounds = (chunk->layoutFlags & kTeChunkAllHidden)
                        ? TeRect{bounds.top, bounds.left, bounds.top, bounds.left}
                        : bounds;
    chunk->layoutFlags = static_cast<std::uint16_t>((chunk->layoutFlags & kTeChunkKeptByBuild) | kTeChunkMarksValid);
    chunk->layoutValues[kBeingBuilt] = 0;
    return how;
}

// The chunk's lines keep their shape and move to their new places; false when a line would need
// another width, so that the chunk must be rebuilt.
bool fastPath(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = chunkAt(d, index);
    std::vector<TeLineMark> marks = readMarks(chunk);
    if (marks.empty()) {
        return false;
    }
    TeLineBuilder b{};
    {
        ChunkBuild build(d, index);
        b = build.builder;
    }
    b.keepCode = 1;
    startAfter(d, b, markBeforeChunk(d, index), chunk->begin);
    std::size_t line = 0;
    TeRect bounds{};
    bool any = false;
    while (line < marks.size()) {
        std::size_t end = line;
        while (end + 1 < marks.size() && !(marks[end].flags & kTeMarkLineLast)) {
            ++end;
        }
        const TeRect was = containerRectOf(d, marks[line].container);
        std::int32_t dy = b.line.top - marks[line].rect.top;
        std::int32_t dx = b.containerRect.left - was.left;
        const std::int32_t height = marks[line].rect.bottom - marks[line].rect.top;
        const bool fits = marks[line].rect.bottom + dy <= te_builder_allowed_bottom(d, &b) ||
                          (d->layout.flags & kTeLayoutLinesStay);
        const bool forced = d->forcedBreak != -1 && d->forcedBreak == chunk->begin + marks[line].offset;
        if (!fits || forced) {
            const TeRect old = b.containerRect;
            const std::int32_t atTop = b.containerRect.top + (b.pagesRepeat && b.container % std::max(b.perPage, 1) == 0 ? b.insets.top : 0);
            if (!forced && b.line.top <= atTop) {
                return false;  // a line taller than its container: the full path decides
            }
            const std::int32_t top = te_builder_next_container(d, &b, false);
            if (b.containerRect.right - b.containerRect.left != old.right - old.left ||
                height > b.containerRect.bottom - top) {
                return false;
            }
            dy = top - marks[line].rect.top;
            dx = b.containerRect.left - was.left;
        }
        if (was.right - was.left != b.containerRect.right - b.containerRect.left) {
            return false;
        }
        // Tab stops are counted from a fixed origin: a line with a tab changes shape when it moves across.
        for (std::size_t k = line; k <= end && dx != 0; ++k) {
            if (marks[k].flags & kTeMarkTab) {
                return false;
            }
        }
        for (std::size_t k = line; k <= end; ++k) {
            te_shift_rect(&marks[k].rect, dx, dy);
            marks[k].container = b.container;
            joinBounds(bounds, marks[k], any);
        }
        const std::size_t nextLine = end + 1;
        if (nextLine < marks.size()) {
            te_builder_step(d, &b, marks[end], chunk->begin + marks[nextLine].offset);
        }
        line = nextLine;
    }
    TeLineMark terminator{};
    const TeLineMark& previous = marks.back();
    terminator.offset = static_cast<std::uint16_t>(chunk->end - chunk->begin);
    terminator.flags = kTeMarkTerminator;
    terminator.rect = TeRect{previous.rect.bottom, previous.rect.right, previous.rect.bottom, previous.rect.right};
    const TeLineMark* lastVisible = nullptr;
    for (const TeLineMark& m : marks) {
        if (!(m.flags & kTeMarkHidden)) {
            lastVisible = &m;
        }
    }
    const std::uint16_t copyFlags = chunk->lastLine.flags;
    if (lastVisible) {
        chunk->lastLine = *lastVisible;
        chunk->lastLine.flags = static_cast<std::uint16_t>(copyFlags | kTeMarkLineLast);
    }
    marks.push_back(terminator);
    writeMarks(d, chunk, marks);
    chunk->bounds = (chunk->layoutFlags & kTeChunkAllHidden) ? TeRect{bounds.top, bounds.left, bounds.top, bounds.left}
                                                              : bounds;
    chunk->layoutFlags = static_cast<std::uint16_t>((chunk->layoutFlags & kTeChunkKeptByBuild) | kTeChunkMarksValid);
    return true;
}

// A fixed-line-height document lays a chunk out by counting its paragraphs.
void fixedHeightLayout(TeDocument* d, std::int32_t index, std::int32_t height)
{
    countLines(d, index);
    TeTextChunk* chunk = chunkAt(d, index);
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    const std::int32_t top = index > 0 ? chunkAt(d, index - 1)->bounds.bottom : page.top;
    std::int32_t paragraphs = 0;
    const auto* text = static_cast<const unsigned char*>(te_record_pointer(chunk->text, 0, false));
    for (std::int32_t i = 0; i < chunk->end - chunk->begin; ++i) {
        paragraphs += text[i] == d->globals->codes.paragraphEnd ? 1 : 0;
    }
    chunk->bounds = TeRect{top, page.left, top + paragraphs * height, page.right};
    chunk->lastLine = TeLineMark{};
    chunk->lastLine.flags = kTeMarkParagraphEnd;
    chunk->lastLine.rect = TeRect{chunk->bounds.bottom - height, page.left, chunk->bounds.bottom, page.right};
}

void redoDirection(TeDocument* d, TeTextChunk* chunk)
{
    auto* marks = static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    TeRect bounds{};
    bool any = false;
    for (std::int32_t i = 0; marks[i].flags != kTeMarkTerminator; ++i) {
        if ((marks[i].flags & kTeMarkLineFirst) &&
            te_paragraph_direction(te_para_format_at(d, chunk->begin + marks[i].offset)) == -1) {
            std::int32_t count = 1;
            while (!(marks[i + count - 1].flags & kTeMarkLineLast) && marks[i + count].flags != kTeMarkTerminator) {
                ++count;
            }
            te_reverse_rtl_runs(marks + i, count);
            te_mirror_line_runs(&page, marks + i, count);
        }
        joinBounds(bounds, marks[i], any);
    }
    if (any) {
        chunk->bounds = bounds;
    }
    chunk->layoutFlags = static_cast<std::uint16_t>(chunk->layoutFlags & ~kTeChunkRedoDirection);
}

void moveChunk(TeTextChunk* chunk, std::int32_t dy)
{
    if (dy == 0) {
        return;
    }
    te_shift_rect(&chunk->bounds, 0, dy);
    te_shift_rect(&chunk->lastLine.rect, 0, dy);
    const std::int32_t count = te_record_count(chunk->lineMarks);
    auto* marks = static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        te_shift_rect(&marks[i].rect, 0, dy);
    }
}

} // namespace

void te_builder_enter_container(TeDocument* d, TeLineBuilder* b, std::int32_t index)
{
    const std::int32_t count = containerCount(d);
    if (!b->pagesRepeat && count > 0) {
        index = std::clamp(index, 0, count - 1);
    }
    index = std::max(index, 0);
    if (b->pagesRepeat) {
        const std::int32_t page = index / b->perPage;
        if (page != b->page) {
            b->page = page;
            b->insets = TeRect{};
            if (d->hooks.newPage) {
                d->hooks.newPage(d, page + 1, &b->insets);
            }
        }
    }
    TeRect rect = containerRectOf(d, index);
    if (!b->pagesRepeat && index >= count - 1) {
        // Text goes on below the last container of a page area that does not repeat.
        rect.bottom = kUnboundedBottom;
    }
    if (b->pagesRepeat) {
        rect.bottom -= b->insets.bottom;
        if (index % b->perPage == 0) {
            rect.left += b->insets.left;
        }
        if (index % b->perPage == b->perPage - 1) {
            rect.right -= b->insets.right;
        }
    }
    b->container = index;
    b->containerRect = rect;
}

std::int32_t te_builder_next_container(TeDocument* d, TeLineBuilder* b, bool nextPage)
{
    const std::int32_t count = containerCount(d);
    std::int32_t next = b->container + 1;
    if (nextPage && b->pagesRepeat) {
        next = (b->container / b->perPage + 1) * b->perPage;
    }
    if (!b->pagesRepeat && next >= count) {
        next = std::max(count - 1, 0);
    }
    // Containers too narrow for a line are passed over, but never more than a page's worth: a page
    // of narrow containers only would otherwise be skipped for ever.
    for (std::int32_t tries = 0; tries < count; ++tries) {
        const TeRect r = containerRectOf(d, next);
        if (r.right - r.left >= d->globals->lineMinimumWidth || (!b->pagesRepeat && next + 1 >= count)) {
            break;
        }
        ++next;
    }
    te_builder_enter_container(d, b, next);
    std::int32_t top = b->containerRect.top;
    if (b->pagesRepeat && next % b->perPage == 0) {
        top += b->insets.top;
    }
    return top;
}

std::int32_t te_builder_allowed_bottom(TeDocument*, const TeLineBuilder* b)
{
    return b->containerRect.bottom;
}

void te_builder_step(TeDocument* d, TeLineBuilder* b, const TeLineMark& last, std::int32_t nextOffset)
{
    b->leftEdge = b->containerRect.left;
    if (last.flags & kTeMarkContinues) {
        b->line.top = last.rect.top;
        b->leftEdge = last.rect.right;
        return;
    }
    if (forcesNewContainer(d, last, nextOffset)) {
        if (b->pagesRepeat || b->container + 1 < containerCount(d)) {
            const bool nextPage = b->pagesRepeat && !(last.flags & kTeMarkContainerBreak);
            b->line.top = te_builder_next_container(d, b, nextPage);
        } else {
            b->line.top = last.rect.bottom;
        }
        b->leftEdge = b->containerRect.left;
        return;
    }
    if (last.rect.bottom < te_builder_allowed_bottom(d, b) || (d->layout.flags & kTeLayoutLinesStay)) {
        b->line.top = last.rect.bottom;
        return;
    }
    b->line.top = te_builder_next_container(d, b, false);
    b->leftEdge = b->containerRect.left;
}

namespace {

void invalidateContinuation(TeDocument* d, std::int32_t index)
{
    if (!(chunkAt(d, index)->lastLine.flags & kTeMarkContinues) || index + 1 >= te_record_count(d->chunks)) {
        return;
    }
    TeTextChunk* next = chunkAt(d, index + 1);
    if (next->lineMarks && te_record_count(next->lineMarks) > 0) {
        auto* marks = static_cast<TeLineMark*>(te_record_pointer(next->lineMarks, 0, false));
        marks[0].flags = static_cast<std::uint16_t>(marks[0].flags & ~kTeMarkValid);
        next->layoutFlags |= kTeChunkRebuilt;
    }
}

} // namespace

void te_compute_chunk_lines(TeDocument* d, TeTextChunk* chunk, TeChangedRange* changed, bool force)
{
    const std::uint16_t flags = chunk->layoutFlags;
    if (!(flags & kTeChunkNeedsLayout)) {
        return;
    }
    if ((!force && !(flags & (kTeChunkTextChanged | kTeChunkMoved))) ||
        !(flags & (kTeChunkTextChanged | kTeChunkMoved | kTeChunkFullRebuild))) {
        if (flags & kTeChunkRedoDirection) {
            redoDirection(d, chunk);
        }
        return;
    }
    // A chunk whose offsets a line mark cannot hold is left for the balancing to split.
    if (chunk->end - chunk->begin > 0xFFFF || chunk->layoutValues[kBeingBuilt]) {
        return;
    }
    te_lock_memory(d->chunks);
    const std::int32_t requested = static_cast<std::int32_t>(chunk - chunkAt(d, 0));
    const bool fixed = (d->attributes & kAttrFixedHeight) != 0;
    const std::int32_t lineHeight = fixed ? fixedLineHeight(d) : 0;
    const std::uint32_t pageBit = d->attributes & kTeAttrPageRelevant;
    d->attributes &= ~kTeAttrPageRelevant;
    const bool complex = (te_rect_set_shape_flags(d->pageArea) & (kShapeDiffersInWidth | kShapeTouches)) ||
                         !te_rect_set_is_empty(d->exclusionArea);
    std::int32_t first = requested;
    if (!(fixed && force)) {
        while (first > 0 && (chunkAt(d, first - 1)->layoutFlags & (kTeChunkTextChanged | kTeChunkMoved))) {
            --first;
        }
    }
    TeChangedRange local{};
    TeChangedRange* out = changed;
    if (first < requested && changed) {
        *changed = TeChangedRange{0, chunkAt(d, first)->begin, d->textLength, -1, -1};
        out = nullptr;
    } else if (changed) {
        *changed = TeChangedRange{0, INT32_MAX, 0, 0, 0};
    }
    const std::int32_t total = requested - first + 1;
    const bool report = total > 1 || (chunk->end - chunk->begin > kProgressCharacters && !(flags & kTeChunkMarksValid));
    const std::int32_t oldBottom = chunkAt(d, requested)->lastLine.rect.bottom;
    const std::int32_t oldRight = chunkAt(d, requested)->lastLine.rect.right;
    for (std::int32_t i = first; i <= requested; ++i) {
        if (report && d->hooks.progress) {
            d->hooks.progress(d, 0, i - first, total);
        }
        TeTextChunk* c = chunkAt(d, i);
        c->layoutFlags = static_cast<std::uint16_t>(c->layoutFlags & ~kTeChunkVisited);
        TeChangedRange* range = i == requested ? (out ? out : &local) : &local;
        if (fixed && !(i == requested && force)) {
            fixedHeightLayout(d, i, lineHeight);
            continue;
        }
        const std::int32_t bottomBefore = c->lastLine.rect.bottom;
        const bool reusable = !(c->layoutFlags & (kTeChunkTextChanged | kTeChunkFullRebuild)) && !complex &&
                              (c->layoutFlags & kTeChunkMarksValid);
        int how = 0;
        if (!(reusable && fastPath(d, i))) {
            how = fullPath(d, i, range);
        } else if (c->layoutFlags & kTeChunkRedoDirection) {
            redoDirection(d, chunkAt(d, i));
        }
        c = chunkAt(d, i);
        if (d->hooks.paginationControl) {
            d->hooks.paginationControl(d, c, range, 0, c->end - c->begin, how);
        }
        countLines(d, i);
        if (i < requested) {
            // The next chunk, built next, starts where this one now ends, and goes on with its last
            // line when that line continues.
            TeTextChunk* next = chunkAt(d, i + 1);
            const std::int32_t dy = chunkAt(d, i)->lastLine.rect.bottom - bottomBefore;
            if (dy != 0 && (next->layoutFlags & kTeChunkMarksValid)) {
                moveChunk(next, dy);
                next->layoutFlags |= kTeChunkMoved;
            }
            invalidateContinuation(d, i);
        }
    }
    if (report && d->hooks.progress) {
        d->hooks.progress(d, 0, total, total);
    }
    TeTextChunk* done = chunkAt(d, requested);
    const std::int32_t moved = done->lastLine.rect.bottom - oldBottom;
    const std::int32_t count = te_record_count(d->chunks);
    if (moved != 0 || done->lastLine.rect.right != oldRight) {
        if (moved != 0 && changed) {
            changed->last = d->textLength;
            changed->lines = -1;
        }
        for (std::int32_t i = requested + 1; i < count; ++i) {
            TeTextChunk* after = chunkAt(d, i);
            moveChunk(after, moved);
            after->layoutFlags |= kTeChunkMoved;
        }
    }
    invalidateContinuation(d, requested);
    d->attributes |= pageBit;
    te_compute_document_bounds(d);
    te_unlock_memory(d->chunks);
    if (changed && changed->first == INT32_MAX) {
        changed->first = chunk->begin;
    }
}

void te_compute_lines_through(TeDocument* d, std::int32_t offset)
{
    const std::int32_t count = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < count; ++i) {
        if (chunkAt(d, i)->end - chunkAt(d, i)->begin > kTeChunkHardLimit) {
            te_balance_chunks(d);
            break;
        }
    }
    std::int32_t last = te_record_count(d->chunks) - 1;
    if (offset >= 0) {
        te_chunk_at_offset(d, offset, &last, false, false);
        te_unlock_memory(d->chunks);
    }
    for (std::int32_t i = 0; i <= last; ++i) {
        te_compute_chunk_lines(d, chunkAt(d, i), nullptr, false);
    }
}

TeTextChunk* te_line_mark_at(TeDocument* d, std::int32_t offset, std::int32_t* mark)
{
    offset = std::clamp(offset, 0, d->textLength);
    te_compute_lines_through(d, offset);
    TeTextChunk* chunk = te_chunk_at_offset(d, offset, nullptr, false, true);
    te_unlock_memory(d->chunks);
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    *mark = 0;
    for (std::int32_t i = 0; marks[i].flags != kTeMarkTerminator && marks[i].offset <= offset - chunk->begin; ++i) {
        *mark = i;
    }
    return chunk;
}

std::int32_t te_line_pieces(const TeLineMark* marks, std::int32_t mark, std::int32_t* start, std::int32_t* end,
                            std::int32_t* count)
{
    if (marks[mark].flags == kTeMarkTerminator) {
        *start = *end = marks[mark].offset;
        *count = 1;
        return mark;
    }
    std::int32_t first = mark;
    while (first > 0 && !(marks[first - 1].flags & kTeMarkLineLast)) {
        --first;
    }
    std::int32_t last = first;
    while (!(marks[last].flags & kTeMarkLineLast) && marks[last + 1].flags != kTeMarkTerminator) {
        ++last;
    }
    *start = marks[first].offset;
    *end = marks[last + 1].offset;
    *count = last - first + 1;
    return first;
}

bool te_first_line_continues(TeDocument* d, const TeTextChunk* chunk)
{
    const std::int32_t index = static_cast<std::int32_t>(chunk - chunkAt(d, 0));
    if (index <= 0 || index >= te_record_count(d->chunks) || !chunk->lineMarks) {
        return false;
    }
    const TeLineMark& last = chunkAt(d, index - 1)->lastLine;
    const auto* first = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    return (last.flags & kTeMarkContinues) && first->flags != kTeMarkTerminator && first->container == last.container &&
           first->rect.top == last.rect.top;
}

std::int32_t te_line_max_height(TeDocument* d, const TeTextChunk* chunk, std::int32_t mark)
{
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t count = 0;
    const std::int32_t first = te_line_pieces(marks, mark, &start, &end, &count);
    std::int32_t height = 0;
    for (std::int32_t i = first; i < first + count; ++i) {
        const TeCharFormat* f = te_char_format_at(d, chunk->begin + marks[i].offset);
        height = std::max(height, f->ascent + f->descent);
    }
    return height;
}
