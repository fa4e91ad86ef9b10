// Bringing a chunk's line marks up to date: re-placing lines that moved, rebuilding changed or new
// lines, and the container geometry every line is placed by.
#include "TeLineBuilder.h"

#include "TeCharPosCache.h"
#include "TeContainers.h"
#include "TeDirection.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <climits>

// What a builder has read past its chunk's end: its chunk's text, positions and class words and
// those of the chunks after it that a line runs into, as one run, with where each chunk begins in it.
struct TeTextReach {
    std::vector<unsigned char> text;
    std::vector<std::int32_t> positions;
    std::vector<std::uint16_t> classes;
    std::vector<std::int32_t> chunkStarts;
    std::int32_t lastChunk = -1;
};

namespace {

constexpr std::int32_t kUnboundedBottom = 0x7FFFFFF0;
constexpr std::uint32_t kAttrFixedHeight = 0x40000000;
constexpr std::uint32_t kShapeDiffersInWidth = 0x02;
constexpr std::uint32_t kShapeTouches = 0x10;
constexpr std::uint16_t kChunkBuildResults = kTeChunkAllHidden | kTeChunkBeyondPage | kTeChunkOverflow |
                                             kTeChunkEndsInParagraph;
constexpr int kBeingBuilt = 4;
constexpr std::int32_t kProgressCharacters = 500;
// Line-mark offsets are 16-bit: a line reads on past its chunk no further than they reach.
constexpr std::int32_t kMostReadable = 0xFFFF;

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
        const TeTextChunk* before = te_chunk_record(d, i);
        if (!(before->layoutFlags & kTeChunkAllHidden)) {
            return &before->lastLine;
        }
    }
    return nullptr;
}

// Whether the document has text and all of it is hidden. Hidden text elsewhere is laid out by the
// line builder wherever the chunk boundaries fall, as pieces of the lines it lies on: a chunk of
// hidden text alone is no line of its own.
bool allTextHidden(TeDocument* d)
{
    if (d->textLength == 0) {
        return false;
    }
    for (std::int32_t at = 0; at < d->textLength;) {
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

// Whether all of the text is hidden decides how every chunk of text is laid out: as one empty line
// of its own, or as pieces of the lines of the text shown. A chunk laid out under the other rule
// (an edit elsewhere hid the last text shown, or showed some) is laid out again.
void layOutAgainForHiddenText(TeDocument* d)
{
    const bool all = allTextHidden(d);
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        TeTextChunk* chunk = te_chunk_record(d, i);
        const bool laidOutAllHidden = (chunk->layoutFlags & kTeChunkAllHidden) != 0;
        if (chunk->end > chunk->begin && (chunk->layoutFlags & kTeChunkMarksValid) && laidOutAllHidden != all) {
            chunk->layoutFlags |= kTeChunkTextChanged;
            chunk->layoutFlags &= static_cast<std::uint16_t>(~kTeChunkMarksValid);
        }
    }
}

void countLines(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = te_chunk_record(d, index);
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
    const TeTextChunk* before = index > 0 ? te_chunk_record(d, index - 1) : nullptr;
    chunk->layoutValues[kTeChunkLinesBefore] =
        before ? before->layoutValues[kTeChunkLinesBefore] + before->layoutValues[kTeChunkLineCount] : 0;
    chunk->layoutValues[kTeChunkParagraphsBefore] =
        before ? before->layoutValues[kTeChunkParagraphsBefore] + before->layoutValues[kTeChunkParagraphCount] : 0;
    chunk->layoutValues[kTeChunkLineCount] = lines;
    chunk->layoutValues[kTeChunkParagraphCount] = paragraphs;
    chunk->layoutFlags = static_cast<std::uint16_t>(chunk->layoutFlags & ~kTeChunkRecount);
}

// The builder of one chunk, with its measurements and text held for the build; one that may read on
// past the chunk's end builds a line that runs into the chunks after it as a whole.
class ChunkBuild {
public:
    ChunkBuild(TeDocument* d, std::int32_t index, bool readOn) : d_(d)
    {
        TeLineBuilder& b = builder;
        b = TeLineBuilder{};
        b.document = d;
        b.chunkIndex = index;
        b.chunk = te_chunk_record(d, index);
        b.length = b.chunk->end - b.chunk->begin;
        b.chunkLength = b.length;
        b.reach = readOn ? &reach_ : nullptr;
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
    TeTextReach reach_;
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

// The last mark kept that is not hidden, as a line is started after and the chunk's
// last line is copied from.
const TeLineMark* lastShown(const std::vector<TeLineMark>& marks)
{
    const TeLineMark* shown = nullptr;
    for (const TeLineMark& m : marks) {
        if (!(m.flags & kTeMarkHidden)) {
            shown = &m;
        }
    }
    return shown;
}

// The terminator, the empty line after a final paragraph end and the chunk's copy of its last line.
void closeChunk(TeDocument* d, TeLineBuilder& b, TeRect& bounds, bool& any, bool reachedEnd)
{
    TeTextChunk* chunk = b.chunk;
    if (reachedEnd && !b.marks.empty() && isDocumentLast(d, b) && (b.marks.back().flags & kTeMarkEndsAtBreak)) {
        const TeLineMark ended = b.marks.back();
        te_builder_step(d, &b, ended, chunk->end);
        b.previousFlags = ended.flags;
        b.previousLine = ended.rect;
        const std::int32_t saved = b.maxChars;
        b.maxChars = 0;
        buildOneLine(d, b, b.chunkLength);
        b.maxChars = saved;
        for (std::size_t i = static_cast<std::size_t>(b.lineMark); i < b.marks.size(); ++i) {
            joinBounds(bounds, b.marks[i], any);
        }
    }
    const TeLineMark previous = b.marks.empty() ? TeLineMark{} : b.marks.back();
    if (previous.flags & kTeMarkContinues) {
        chunk->layoutFlags |= kTeChunkEndsInParagraph;
    }
    // The copy gives the chunk after this one where its lines start and whether the first of them
    // begins a paragraph: the geometry of the last piece shown, the way the line ended.
    const TeLineMark* shown = lastShown(b.marks);
    if (!shown && !b.marks.empty() && !(chunk->layoutFlags & kTeChunkAllHidden)) {
        shown = &b.marks.back();
    }
    if (shown) {
        chunk->lastLine = *shown;
        chunk->lastLine.flags = static_cast<std::uint16_t>(
            shown->flags | kTeMarkLineLast | (previous.flags & (kTeMarkEndsAtBreak | kTeMarkContinues)));
    }
    TeLineMark terminator{};
    terminator.offset = static_cast<std::uint16_t>(b.chunkLength);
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

// A line that ran on into the chunks after this one keeps here the pieces of this chunk's text, the
// last flagged to go on; each chunk it runs into takes its own pieces when it is laid out.
void keepOwnPieces(TeLineBuilder& b)
{
    if (b.lineEnd <= b.chunkLength) {
        return;
    }
    auto beyond = b.marks.begin() + b.lineMark;
    while (beyond != b.marks.end() && beyond->offset < b.chunkLength) {
        ++beyond;
    }
    b.marks.erase(beyond, b.marks.end());
    b.marks.back().flags |= kTeMarkContinues;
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
    while (at < b.chunkLength) {
        buildOneLine(d, b, at);
        keepOwnPieces(b);
        ++rebuilt;
        pieces += static_cast<std::int32_t>(b.marks.size()) - b.lineMark;
        for (std::size_t i = static_cast<std::size_t>(b.lineMark); i < b.marks.size(); ++i) {
            joinBounds(bounds, b.marks[i], any);
        }
        const TeLineMark last = b.marks.back();
        at = std::max(b.lineEnd, at + 1);
        if (at >= b.chunkLength) {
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
        // An earlier edit left this line to be built again: the build goes on from there, after
        // the last kept line, in its container (the kept lines may have run on into later ones).
        const TeLineMark kept = (*old)[stop - 1];
        at = (*old)[stop].offset;
        next = stop;
        b.lineMark = static_cast<std::int32_t>(b.marks.size());
        te_builder_enter_container(d, &b, kept.container);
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

// Where a build starts: the marks kept (those before an edit's first changed line, or the pieces of
// a line begun in the chunk before) and the chunk offset lines are built from.
struct Start {
    std::vector<TeLineMark> kept;
    std::int32_t at = 0;
    bool partBuilt = false;  // the pieces of a line begun before were built again
};

Start whereToStart(TeDocument* d, std::int32_t index, const std::vector<TeLineMark>& old)
{
    const bool continued = te_line_runs_into(d, index);
    std::size_t oldPart = 0;
    while (oldPart < old.size() && !(old[oldPart].flags & kTeMarkLineFirst)) {
        ++oldPart;
    }
    if (!old.empty()) {
        // The old pieces of a line begun before hold only while none of them changed.
        const std::size_t from = rebuildFrom(d, te_chunk_record(d, index), old);
        const bool partHolds = oldPart > 0 && from >= oldPart && !te_chunk_record(d, index)->layoutValues[kTeChunkPartStale];
        if (continued ? partHolds : oldPart == 0) {
            return Start{std::vector<TeLineMark>(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(from)),
                         old[from].offset, false};
        }
    }
    if (!continued) {
        return Start{};
    }
    TeContinuedPart part = te_continued_part(d, index);
    return Start{std::move(part.pieces), part.end, true};
}

// Text that starts below the last container of a page area that does not repeat is not laid out:
// one mark one unit below the page area stands for it.
bool placeBeyondPage(TeDocument* d, TeLineBuilder& b, TeRect& bounds, bool& any)
{
    const bool lastContainer = !b.pagesRepeat && b.container >= containerCount(d) - 1;
    const TeRect real = containerRectOf(d, b.container);
    if (!lastContainer || (d->layout.flags & kTeLayoutStretchLast) || containerCount(d) == 0 || b.line.top <= real.bottom) {
        return false;
    }
    TeRect whole{};
    te_rect_set_bounds(d->pageArea, &whole);
    TeLineMark m{};
    m.flags = kTeMarkLineLast | kTeMarkNewLine;
    m.rect = TeRect{whole.bottom + 1, whole.left, whole.bottom + 2, whole.right};
    m.container = b.container;
    b.marks.assign(1, m);
    joinBounds(bounds, m, any);
    b.chunk->layoutFlags |= kTeChunkBeyondPage;
    closeChunk(d, b, bounds, any, false);
    return true;
}

int fullPath(TeDocument* d, std::int32_t index, TeChangedRange* changed)
{
    TeTextChunk* chunk = te_chunk_record(d, index);
    if (chunk->layoutFlags & kTeChunkFullRebuild) {
        chunk->layoutFlags = kTeChunkTextChanged;
    }
    const bool incremental = (chunk->layoutFlags & kTeChunkMarksValid) && !(chunk->layoutFlags & kTeChunkMoved);
    const std::vector<TeLineMark> old = incremental ? readMarks(chunk) : std::vector<TeLineMark>{};
    const Start start = whereToStart(d, index, old);
    chunk = te_chunk_record(d, index);
    chunk->layoutFlags = static_cast<std::uint16_t>(chunk->layoutFlags & ~kChunkBuildResults);
    chunk->layoutValues[kBeingBuilt] = 1;
    ChunkBuild build(d, index, true);
    TeLineBuilder& b = build.builder;
    build.measure();
    notice(d, b, 0);
    TeRect bounds{};
    bool any = false;
    int how = incremental && !old.empty() ? 4 : 5;
    b.marks = start.kept;
    for (const TeLineMark& m : b.marks) {
        joinBounds(bounds, m, any);
    }
    if (start.partBuilt && changed) {
        changed->first = std::min(changed->first, chunk->begin);
    }
    if (b.marks.empty() && (chunk->end == chunk->begin || allTextHidden(d))) {
        startAfter(d, b, markBeforeChunk(d, index), chunk->begin);
        emptyChunk(d, b, bounds, any);
        closeChunk(d, b, bounds, any, false);
        how = 1;
    } else if (start.at >= b.chunkLength) {
        // The line begun before covers the chunk: its pieces are all the chunk's.
        const TeLineMark last = b.marks.back();
        te_builder_enter_container(d, &b, last.container);
        b.previousFlags = last.flags;
        b.previousLine = last.rect;
        closeChunk(d, b, bounds, any, true);
    } else {
        const TeLineMark* shown = lastShown(b.marks);
        const TeLineMark previous = shown ? *shown : TeLineMark{};
        startAfter(d, b, shown ? &previous : markBeforeChunk(d, index), chunk->begin + start.at);
        if (b.marks.empty() && how == 5 && placeBeyondPage(d, b, bounds, any)) {
            how = 3;
        } else {
            const bool reached = buildLines(d, b, start.at, old.empty() ? nullptr : &old, bounds, any, changed);
            closeChunk(d, b, bounds, any, reached);
        }
    }
    notice(d, b, 2);
    build.release();
    chunk = te_chunk_record(d, index);
    writeMarks(d, chunk, b.marks);
    chunk->bounds = (chunk->layoutFlags & kTeChunkAllHidden)
                        ? TeRect{bounds.top, bounds.left, bounds.top, bounds.left}
                        : bounds;
    chunk->layoutFlags = static_cast<std::uint16_t>((chunk->layoutFlags & kTeChunkKeptByBuild) | kTeChunkMarksValid);
    chunk->layoutValues[kBeingBuilt] = 0;
    chunk->layoutValues[kTeChunkPartStale] = 0;
    return how;
}

// The chunk's lines keep their shape and move to their new places; false when a line would need
// another width, so that the chunk must be rebuilt.
bool fastPath(TeDocument* d, std::int32_t index)
{
    TeTextChunk* chunk = te_chunk_record(d, index);
    std::vector<TeLineMark> marks = readMarks(chunk);
    // The pieces of a line begun in the chunk before go where that line now goes: built again with it.
    if (marks.empty() || te_chunk_continues_line(chunk) || te_line_runs_into(d, index)) {
        return false;
    }
    TeLineBuilder b{};
    {
        ChunkBuild build(d, index, false);
        b = build.builder;
        b.reach = nullptr;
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
        // Tab stops are counted from a fixed origin: a line that moves across may change shape (one
        // with a tab, or one that broke where a tab overflowed, here or in the chunks after).
        if (dx != 0) {
            return false;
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
    TeTextChunk* chunk = te_chunk_record(d, index);
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    const std::int32_t top = index > 0 ? te_chunk_record(d, index - 1)->bounds.bottom : page.top;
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


void te_compute_chunk_lines(TeDocument* d, TeTextChunk* chunk, TeChangedRange* changed, bool force)
{
    if (chunk->layoutFlags & kTeChunkNeedsLayout) {
        layOutAgainForHiddenText(d);
    }
    if (!(d->attributes & kAttrFixedHeight)) {
        // The chunks before that are laid out with this one join their line parts too: a chunk whose
        // marks an edit dropped holds the rest of a line begun in the chunk before it, which is then
        // built again from its first piece.
        const std::int32_t index = te_chunk_index(d, chunk);
        te_join_line_parts(d, index);
        for (std::int32_t i = index - 1;
             i >= 0 && (te_chunk_record(d, i)->layoutFlags & (kTeChunkTextChanged | kTeChunkMoved)); --i) {
            te_join_line_parts(d, i);
        }
        chunk = te_chunk_record(d, index);
    }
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
    const std::int32_t requested = te_chunk_index(d, chunk);
    const bool fixed = (d->attributes & kAttrFixedHeight) != 0;
    const std::int32_t lineHeight = fixed ? fixedLineHeight(d) : 0;
    const std::uint32_t pageBit = d->attributes & kTeAttrPageRelevant;
    d->attributes &= ~kTeAttrPageRelevant;
    const bool complex = (te_rect_set_shape_flags(d->pageArea) & (kShapeDiffersInWidth | kShapeTouches)) ||
                         !te_rect_set_is_empty(d->exclusionArea);
    std::int32_t first = requested;
    if (!(fixed && force)) {
        while (first > 0 && (te_chunk_record(d, first - 1)->layoutFlags & (kTeChunkTextChanged | kTeChunkMoved))) {
            --first;
        }
    }
    // From chunks before the requested one, what each rebuilt joins the range (a line that runs
    // across a boundary is built again from its first chunk at every change of its second part).
    const bool walkedBack = first < requested;
    if (changed) {
        *changed = TeChangedRange{0, INT32_MAX, 0, static_cast<std::int16_t>(walkedBack ? -1 : 0),
                                  static_cast<std::int16_t>(walkedBack ? -1 : 0)};
    }
    TeChangedRange local{};
    const std::int32_t total = requested - first + 1;
    const bool report = total > 1 || (chunk->end - chunk->begin > kProgressCharacters && !(flags & kTeChunkMarksValid));
    const std::int32_t oldBottom = te_chunk_record(d, requested)->lastLine.rect.bottom;
    const std::int32_t oldRight = te_chunk_record(d, requested)->lastLine.rect.right;
    for (std::int32_t i = first; i <= requested; ++i) {
        if (report && d->hooks.progress) {
            d->hooks.progress(d, 0, i - first, total);
        }
        TeTextChunk* c = te_chunk_record(d, i);
        c->layoutFlags = static_cast<std::uint16_t>(c->layoutFlags & ~kTeChunkVisited);
        TeChangedRange part{0, INT32_MAX, 0, 0, 0};
        TeChangedRange* range = walkedBack ? &part : (changed ? changed : &local);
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
            redoDirection(d, te_chunk_record(d, i));
        }
        c = te_chunk_record(d, i);
        if (how == 0) {
            part = TeChangedRange{0, c->begin, c->end, 0, 0};
        }
        if (d->hooks.paginationControl) {
            d->hooks.paginationControl(d, c, range, 0, c->end - c->begin, how);
        }
        countLines(d, i);
        if (walkedBack && changed && part.first != INT32_MAX) {
            changed->first = std::min(changed->first, part.first);
            changed->last = std::max(changed->last, part.last);
        }
        if (i < requested) {
            // The next chunk, built next, starts where this one now ends, and takes its part again
            // of a line that runs into it.
            TeTextChunk* next = te_chunk_record(d, i + 1);
            const std::int32_t dy = te_chunk_record(d, i)->lastLine.rect.bottom - bottomBefore;
            if (dy != 0 && (next->layoutFlags & kTeChunkMarksValid)) {
                te_move_chunk_lines(next, 0, dy);
                next->layoutFlags |= kTeChunkMoved;
            }
            if (dy != 0 && changed) {
                changed->last = d->textLength;
            }
            te_line_parts_changed(d, i);
        }
    }
    if (report && d->hooks.progress) {
        d->hooks.progress(d, 0, total, total);
    }
    TeTextChunk* done = te_chunk_record(d, requested);
    const std::int32_t moved = done->lastLine.rect.bottom - oldBottom;
    const std::int32_t count = te_record_count(d->chunks);
    if (moved != 0 || done->lastLine.rect.right != oldRight) {
        if (moved != 0 && changed) {
            changed->last = d->textLength;
            changed->lines = -1;
        }
        for (std::int32_t i = requested + 1; i < count; ++i) {
            TeTextChunk* after = te_chunk_record(d, i);
            te_move_chunk_lines(after, 0, moved);
            after->layoutFlags |= kTeChunkMoved;
        }
    }
    te_line_parts_changed(d, requested);
    d->attributes |= pageBit;
    te_compute_document_bounds(d);
    te_unlock_memory(d->chunks);
    if (changed && changed->first == INT32_MAX) {
        changed->first = chunk->begin;
    }
}

namespace {

// The chunk's last line as far as the chunk after it can tell: where its last piece lies and how it ends.
struct LastLine {
    std::int32_t offset;
    TeLineMark mark;
    bool operator==(const LastLine& o) const
    {
        return offset == o.offset && mark.flags == o.mark.flags && mark.container == o.mark.container &&
               te_rects_equal(&mark.rect, &o.mark.rect);
    }
};

LastLine lastLineOf(TeDocument* d, std::int32_t index)
{
    const TeTextChunk* chunk = te_chunk_record(d, index);
    return LastLine{chunk->begin + chunk->lastLine.offset, chunk->lastLine};
}

} // namespace

void te_compute_edited_lines(TeDocument* d, std::int32_t index, TeChangedRange* changed)
{
    LastLine was = lastLineOf(d, index);
    te_compute_chunk_lines(d, te_chunk_record(d, index), changed, true);
    // While a chunk's last line came out otherwise, the chunk after it may hold other lines too:
    // the paragraph it ends inside goes on there, or the line runs on into it. A chunk after it that
    // the edit changed itself (the rest of a joined paragraph, taking the format it keeps) is built
    // again with it, whatever the last line did.
    for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
        const bool lastLineChanged = !(lastLineOf(d, i - 1) == was);
        TeTextChunk* next = te_chunk_record(d, i);
        if (!lastLineChanged && !(next->layoutFlags & (kTeChunkTextChanged | kTeChunkFullRebuild))) {
            break;
        }
        if (lastLineChanged && (te_chunk_record(d, i - 1)->layoutFlags & kTeChunkEndsInParagraph)) {
            next->layoutFlags |= kTeChunkTextChanged;
        }
        te_join_line_parts(d, i);
        if (!(te_chunk_record(d, i)->layoutFlags & (kTeChunkTextChanged | kTeChunkFullRebuild))) {
            break;
        }
        was = lastLineOf(d, i);
        TeChangedRange built{0, INT32_MAX, 0, 0, 0};
        te_compute_chunk_lines(d, te_chunk_record(d, i), &built, true);
        changed->first = std::min(changed->first, built.first);
        changed->last = std::max(changed->last, built.last);
        changed->lines = static_cast<std::int16_t>(changed->lines < 0 || built.lines < 0 ? -1 : changed->lines + built.lines);
        changed->flags = 0;
    }
}

void te_compute_lines_through(TeDocument* d, std::int32_t offset)
{
    const std::int32_t count = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < count; ++i) {
        if (te_chunk_record(d, i)->end - te_chunk_record(d, i)->begin > kTeChunkHardLimit) {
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
        te_compute_chunk_lines(d, te_chunk_record(d, i), nullptr, false);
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

bool te_builder_read_on(TeDocument* d, TeLineBuilder* b)
{
    TeTextReach* reach = b->reach;
    if (!reach) {
        return false;
    }
    if (reach->chunkStarts.empty()) {
        reach->text.assign(b->text, b->text + b->length);
        reach->positions.assign(b->positions, b->positions + b->length + 1);
        reach->classes.assign(b->classes, b->classes + b->length);
        reach->chunkStarts.push_back(0);
        reach->lastChunk = b->chunkIndex;
    }
    const std::int32_t next = reach->lastChunk + 1;
    if (next >= te_record_count(d->chunks)) {
        return false;
    }
    TeTextChunk* chunk = te_chunk_record(d, next);
    const std::int32_t count = chunk->end - chunk->begin;
    if (count <= 0 || b->length + count > kMostReadable) {
        return false;
    }
    TeMemHandle positions = kTeNullHandle;
    TeMemHandle classes = kTeNullHandle;
    const std::int32_t* p = te_measure_chunk(d, chunk, &positions, &classes);
    chunk = te_chunk_record(d, next);
    const auto* c = static_cast<const std::uint16_t*>(te_record_pointer(classes, 0, false));
    const auto* t = static_cast<const unsigned char*>(te_record_pointer(chunk->text, 0, false));
    const std::int32_t pen = reach->positions.back();
    reach->chunkStarts.push_back(b->length);
    reach->text.insert(reach->text.end(), t, t + count);
    reach->classes.insert(reach->classes.end(), c, c + count);
    for (std::int32_t k = 1; k <= count; ++k) {
        reach->positions.push_back(pen + p[k]);
    }
    te_release_measure(d, positions, classes);
    reach->lastChunk = next;
    b->text = reach->text.data();
    b->positions = reach->positions.data();
    b->classes = reach->classes.data();
    b->length += count;
    return true;
}

std::int32_t te_builder_chunk_end(const TeLineBuilder* b, std::int32_t offset)
{
    if (offset < b->chunkLength) {
        return b->chunkLength;
    }
    if (b->reach) {
        for (std::int32_t start : b->reach->chunkStarts) {
            if (start > offset) {
                return start;
            }
        }
    }
    return b->length;
}

std::vector<TeBuiltPiece> te_build_line_again(TeDocument* d, std::int32_t index, std::int32_t mark)
{
    const TeLineMark first = te_chunk_marks(te_chunk_record(d, index))[mark];
    ChunkBuild build(d, index, true);
    TeLineBuilder& b = build.builder;
    build.measure();
    notice(d, b, 0);
    // Where the chunk's own build put the line, whatever moved it there (a container it did not
    // fit, a forced break): it is built again in the same place, so to the same pieces.
    te_builder_enter_container(d, &b, first.container);
    b.line.top = first.rect.top;
    b.leftEdge = b.containerRect.left;
    b.previousFlags = (first.flags & kTeMarkParagraphFirst) ? kTeMarkLineLast | kTeMarkParagraphEnd : kTeMarkLineLast;
    b.previousLine = first.rect;
    buildOneLine(d, b, first.offset);
    notice(d, b, 2);
    const std::int32_t begin = b.chunk->begin;
    std::vector<TeBuiltPiece> pieces;
    for (std::size_t i = 0; i < b.marks.size(); ++i) {
        const std::int32_t end = i + 1 < b.marks.size() ? b.marks[i + 1].offset : b.lineEnd;
        pieces.push_back(TeBuiltPiece{begin + b.marks[i].offset, begin + end, b.marks[i]});
    }
    return pieces;
}
