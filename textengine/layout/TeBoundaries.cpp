// Paragraph, line and word bounds; line spacing and alignment; keeping paragraphs together; tab stops.
#include "TeBoundaries.h"

#include "MulDiv.h"
#include "TeCharClass.h"
#include "TeChunks.h"
#include "TeDisplayLine.h"
#include "TeDocument.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeSymbols.h"
#include "TeViewGeometry.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr std::int16_t kAlignCentre = 1;
constexpr std::int16_t kAlignRight = 2;
constexpr std::int16_t kAlignJustify = 3;
// While this bit is set in the document's attributes, te_default_tab_measure ignores tab stops and
// the tab origin and advances by the paragraph's default interval from wherever the text stands.
constexpr std::uint32_t kAttrTabsByInterval = 0x10000000;
constexpr std::uint32_t kAttr2Overflow = 0x2000;
constexpr std::int32_t kTabLeft = 1;
constexpr std::int32_t kTabCentre = 2;
constexpr std::int32_t kTabDecimal = 4;

// An offset outside the text has no class bits at all, so the scans for word bounds can ask about
// either end without a check of their own and never stop there because of a class.
std::uint32_t classAt(TeDocument* d, std::int32_t offset, std::uint32_t query)
{
    return offset >= 0 && offset < d->textLength ? te_char_class_at(d, offset, query) : 0;
}

// The step gives the direction, -1 to reach the front of a sequence and 1 to get past it. The loop
// ends only where te_inside_sequence says no, so an offset already outside a sequence comes back
// unchanged.
std::int32_t offSequence(TeDocument* d, std::int32_t offset, int step)
{
    while (te_inside_sequence(d, offset)) {
        offset += step;
    }
    return offset;
}

// One display line of a chunk as pagination sees it.
struct Line {
    // Index of the line's first mark in the chunk's lineMarks; te_default_pagination_control
    // clears the valid flags from here on when the line has to move.
    std::int32_t mark;
    std::int32_t offset;  // in the document
    std::int32_t container;
    bool paragraphFirst;
    bool paragraphEnd;
};

std::vector<Line> displayLines(const TeDocument* d, const TeTextChunk* chunk)
{
    std::vector<Line> lines;
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    const std::int32_t count = te_record_count(chunk->lineMarks);
    for (std::int32_t i = 0; i < count && marks[i].flags != kTeMarkTerminator; ++i) {
        // Only a visible mark that opens a line starts an entry. The line's further marks are
        // passed over here, and a line whose opening mark is hidden is left out whole.
        if (!(marks[i].flags & kTeMarkLineFirst) || (marks[i].flags & kTeMarkHidden)) {
            continue;
        }
        std::int32_t last = i;
        // The test looks at the current mark before stepping on, so a mark that is both first and
        // last of its line stands alone. Paragraph end is then read from the last mark and
        // paragraph start from the first.
        while (last + 1 < count && marks[last + 1].flags != kTeMarkTerminator && !(marks[last].flags & kTeMarkLineLast)) {
            ++last;
        }
        // The end of the text ends its last paragraph too.
        const bool textEnds = marks[last + 1].flags == kTeMarkTerminator && chunk->end == d->textLength;
        lines.push_back(Line{i, chunk->begin + marks[i].offset, marks[i].container,
                             (marks[i].flags & kTeMarkParagraphFirst) != 0,
                             (marks[last].flags & kTeMarkParagraphEnd) != 0 || textEnds});
    }
    return lines;
}

// The container of the line before the chunk's first, or -1 when the text starts there.
std::int32_t containerBefore(TeDocument* d, const TeTextChunk* chunk)
{
    const std::int32_t index = te_chunk_index(d, chunk);
    // Chunks that are hidden throughout put no line in a container, so the search goes back past
    // them to the nearest chunk whose last line counts.
    for (std::int32_t i = index - 1; i >= 0; --i) {
        const auto* before = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
        if (!(before->layoutFlags & kTeChunkAllHidden)) {
            return before->lastLine.container;
        }
    }
    return -1;
}

// The first line of the first paragraph (or run of paragraphs kept together) of the chunk that
// breaks a rule at a container boundary, or -1. A paragraph already at the top of a container is
// never moved: no break brings it anywhere better, and forcing one would lay it out again forever.
std::int32_t paragraphToMove(TeDocument* d, const TeTextChunk* chunk, const std::vector<Line>& lines)
{
    const std::int32_t widows = d->layout.widows;
    const std::int32_t orphans = d->layout.orphans;
    const std::int32_t before = containerBefore(d, chunk);
    auto beginsContainer = [&](std::size_t line) {
        return (line == 0 ? before : lines[line - 1].container) != lines[line].container;
    };
    // Gives to + 1 when every line from "from" up to "to" shares one container, which is why
    // callers take a result as a boundary only when it is no greater than "to".
    auto firstOtherContainer = [&](std::size_t from, std::size_t to) {
        std::size_t at = from;
        while (at <= to && lines[at].container == lines[from].container) {
            ++at;
        }
        return at;
    };
    // Start of the current run of kept-together paragraphs; lines.size() stands for no run.
    std::size_t keepRun = lines.size();
    for (std::size_t first = 0; first < lines.size(); ++first) {
        std::size_t last = first;
        while (last + 1 < lines.size() && !lines[last].paragraphEnd) {
            ++last;
        }
        // These lines continue a paragraph begun in an earlier chunk. Its first line is not in
        // this list, so the paragraph cannot be moved from here and its rules are not tested.
        if (!lines[first].paragraphFirst) {
            first = last;
            continue;
        }
        const bool keep = (te_para_format_at(d, lines[first].offset)->flags & kTeParaKeepTogether) != 0;
        if (keep && keepRun == lines.size()) {
            keepRun = first;
        } else if (!keep) {
            keepRun = lines.size();
        }
        if (keep) {
            // The run is tested as a whole each time a paragraph joins it, so a boundary between
            // two kept paragraphs counts as much as one inside a paragraph, and the break goes
            // before the run's first line.
            if (firstOtherContainer(keepRun, last) <= last && !beginsContainer(keepRun)) {
                return static_cast<std::int32_t>(keepRun);
            }
            first = last;
            continue;
        }
        const std::size_t boundary = firstOtherContainer(first, last);
        if (boundary <= last && !beginsContainer(first)) {
            const auto linesBefore = static_cast<std::int32_t>(boundary - first);
            const auto linesCarried = static_cast<std::int32_t>(firstOtherContainer(boundary, last) - boundary);
            // With widows at 2, a five-line paragraph split 4 and 1 has linesBefore 4 and
            // linesCarried 1, so it moves. The paragraph must end in this chunk for this test,
            // because otherwise more of its lines may follow and the carried count is not final.
            const bool widow = widows > 0 && lines[last].paragraphEnd && linesCarried < widows;
            const bool orphan = orphans > 0 && linesBefore < orphans;
            if (widow || orphan) {
                // The whole paragraph moves, not just enough lines to satisfy the rule.
                return static_cast<std::int32_t>(first);
            }
        }
        first = last;
    }
    return -1;
}

// Documents whose pagination is under way: the re-layout it asks for comes back to it.
std::vector<const TeDocument*>& paginatingDocuments()
{
    static std::vector<const TeDocument*> documents;
    return documents;
}

bool paginating(const TeDocument* d)
{
    const auto& documents = paginatingDocuments();
    return std::find(documents.begin(), documents.end(), d) != documents.end();
}

// Holds the document in the list for as long as pagination runs, and takes it out on every way out
// of the function. Copying is ruled out because a second destructor would look for an entry
// already erased.
class Paginating {
public:
    explicit Paginating(const TeDocument* d) : d_(d) { paginatingDocuments().push_back(d); }
    ~Paginating()
    {
        auto& documents = paginatingDocuments();
        documents.erase(std::find(documents.begin(), documents.end(), d_));
    }
    Paginating(const Paginating&) = delete;
    Paginating& operator=(const Paginating&) = delete;

private:
    const TeDocument* d_;
};

// Only the last chunk can tell how much text runs past the page, so a call for another chunk
// leaves d->overflow as it was. The result is 0 when the chunk fits, otherwise the count of
// characters from the first piece that crosses the page bottom.
void setOverflow(TeDocument* d, const TeTextChunk* chunk)
{
    if (te_record_count(d->chunks) == 0 ||
        chunk != static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, te_record_count(d->chunks) - 1, false))) {
        return;
    }
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    if (chunk->bounds.bottom <= page.bottom) {
        d->overflow = 0;
        return;
    }
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    std::int32_t from = chunk->end;
    for (std::int32_t i = 0; marks[i].flags != kTeMarkTerminator; ++i) {
        if (marks[i].rect.bottom > page.bottom) {
            from = chunk->begin + marks[i].offset;
            break;
        }
    }
    const std::int32_t characters = d->textLength - from;
    // With a text of 500 characters and the first crossing piece at 460, overflow becomes 40. When
    // the chunk is too tall but no characters are left to count, -1 still tells this apart from 0,
    // which means that everything fits.
    d->overflow = characters > 0 ? characters : -1;
}

// The share of a justified line's extra width each piece takes, from the first given: a piece's
// blanks take it as one piece holding them all would spread it, so that where a line is split into
// pieces (a change of format, hidden text, a chunk boundary) does not move its text. The blanks that
// hang at the line's end take none, whichever pieces hold them: a piece followed by blanks only is
// measured without its own. A line without blanks spreads it over its characters, as a piece does;
// without the builder's text, over the pieces' widths.
std::vector<std::int64_t> justifiedShares(TeDocument* d, const TeLineBuilder* b, const TeLineMark* marks,
                                          std::int32_t from, std::int32_t count)
{
    std::vector<std::int64_t> blanks;
    std::vector<std::int64_t> characters;
    std::vector<std::int64_t> widths;
    // The blanks that hang take none, nor do the blanks that only hidden text, other blanks and the
    // break follow: they hang too (te_piece_measured_count leaves them all out).
    std::int32_t hanging = b ? b->lineEnd : 0;
    while (b && hanging > marks[from].offset) {
        // Offsets in the builder count from the chunk's start, while te_hidden_at wants a document
        // offset, hence the added chunk begin below. A tab is not taken as a hanging blank and
        // ends the walk back.
        const std::uint16_t cls = b->classes[hanging - 1];
        const bool blank = (cls & (kTeMeasureBlank | kTeMeasureControl)) && !(cls & kTeMeasureTab);
        if (!blank && !te_hidden_at(d, b->chunk->begin + hanging - 1)) {
            break;
        }
        --hanging;
    }
    for (std::int32_t i = from; i < count; ++i) {
        widths.push_back(marks[i].rect.right - marks[i].rect.left);
        // A hidden piece still gets an entry, with a share of 0, so that the share at index i -
        // from keeps matching its mark.
        if (!b || (marks[i].flags & kTeMarkHidden)) {
            blanks.push_back(0);
            characters.push_back(0);
            continue;
        }
        // The piece's end is cut at the hanging blanks but never falls before its own start. With
        // hanging at 15, a piece from 10 to 20 counts 5 characters, and one starting at 20 counts
        // 0 rather than a negative number.
        const std::int32_t end = std::max<std::int32_t>(std::min(i + 1 < count ? marks[i + 1].offset : b->lineEnd, hanging),
                                                        marks[i].offset);
        blanks.push_back(te_count_blanks(b->text + marks[i].offset, end - marks[i].offset));
        characters.push_back(end - marks[i].offset);
    }
    auto sum = [](const std::vector<std::int64_t>& v) { return std::accumulate(v.begin(), v.end(), std::int64_t{0}); };
    if (!b) {
        return widths;
    }
    return sum(blanks) > 0 ? blanks : characters;
}

// A headerValue of 0 or more is itself the origin, -1 measures tabs from the left of the page
// area, and other negative values from the line's left edge.
std::int32_t tabOrigin(TeDocument* d, std::int32_t leftEdge)
{
    if (d->headerValue >= 0) {
        return d->headerValue;
    }
    if (d->headerValue == -1) {
        TeRect page{};
        te_rect_set_bounds(d->pageArea, &page);
        return page.left;
    }
    return leftEdge;
}

} // namespace

// In this mode te_default_line_adjust applies no line spacing to the first line of a paragraph;
// its space before still counts.
void te_set_line_spacing_mode(TeGlobals* globals)
{
    globals->lineSpacingMode = 1;
}

bool te_is_paragraph_end(std::int32_t offset, TeDocument* d)
{
    if (offset < 0 || offset >= d->textLength) {
        return false;
    }
    // A paragraph end in hidden text does not count, so the paragraphs on both sides of it are
    // treated as one.
    return te_text_byte(d, offset) == d->globals->codes.paragraphEnd && !te_format_hidden(te_char_format_at(d, offset));
}

// A paragraph runs from after one real paragraph end up to and including the next.
void te_default_paragraph_bounds(TeDocument* d, TeRange* range)
{
    if (!range) {
        return;
    }
    std::int32_t begin = range->start;
    while (begin > 0 && !te_is_paragraph_end(begin - 1, d)) {
        --begin;
    }
    std::int32_t stop = std::max(range->end, range->start);
    // A range that already ends just after a paragraph end is not carried into the next paragraph.
    // In a text with paragraph ends at 2 and 5, the range 0 to 3 stays 0 to 3, while the empty
    // range at 3 grows to 3 to 6.
    if (stop > range->start && te_is_paragraph_end(stop - 1, d)) {
        range->start = begin;
        range->end = stop;
        return;
    }
    while (stop < d->textLength && !te_is_paragraph_end(stop, d)) {
        ++stop;
    }
    range->start = begin;
    // The end takes in the paragraph end itself; the limit covers a last paragraph that has none.
    range->end = std::min(stop + 1, d->textLength);
}

void te_find_paragraph(TeDocument* d, std::int32_t offset, std::int32_t* begin, std::int32_t* end)
{
    TeRange range{std::clamp(offset, 0, d->textLength), std::clamp(offset, 0, d->textLength)};
    te_paragraph_bounds(d, &range);
    *begin = range.start;
    *end = range.end;
}

void te_find_line(TeDocument* d, std::int32_t offset, std::int32_t* begin, std::int32_t* end)
{
    offset = std::clamp(offset, 0, d->textLength);
    // The hook is called with 0 before the line is measured and with 1 after, so the two calls
    // must stay paired around te_display_line_at.
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, &d->target, nullptr);
    }
    const TeDisplayLine line = te_display_line_at(d, offset);
    *begin = line.start();
    *end = line.end();
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
    }
}

void te_find_word_bounds(TeDocument* d, std::int32_t offset, std::uint32_t flags, std::int32_t* begin,
                         std::int32_t* end, bool previous)
{
    if (d->textLength == 0) {
        *begin = *end = 0;
        return;
    }
    offset = std::clamp(offset, 0, d->textLength);
    const TeCharFormat* format = te_char_format_at(d, std::min(offset, d->textLength - 1));
    // Such text is divided into fixed units of unitValue + 1 characters, counted from the start of
    // its run, whatever the characters are. With unitValue 3, a run at 10 and offset 17, the unit
    // is 14 to 18.
    if ((flags & kTeBoundWord) && format->unitValue != 0) {
        const std::int32_t n = format->unitValue + 1;
        const std::int32_t runStart = te_char_run_at(d, offset, nullptr)->offset;
        *begin = runStart + (offset - runStart) / n * n;
        *end = std::min(*begin + n, d->textLength);
        return;
    }
    // The lowest bit is not a stop. It asks for the second pass below, which extends the end over
    // characters that have that class bit without 0x40.
    const std::uint32_t stops = flags & ~1u;
    const std::uint32_t query = flags | kTeClassInSequence | 0x40;
    // A position inside a sequence never stops the scan, whatever its class, so that no bound is
    // set in the middle of one character sequence.
    auto stopsAt = [&](std::int32_t at) {
        const std::uint32_t cls = classAt(d, at, query);
        return (cls & stops) != 0 && !(cls & kTeClassInSequence);
    };
    std::int32_t b = offset;
    while (b > 0 && !stopsAt(b - 1)) {
        --b;
    }
    std::int32_t e = offset;
    while (e < d->textLength && !stopsAt(e)) {
        ++e;
    }
    if (flags & 1) {
        while (e < d->textLength) {
            const std::uint32_t cls = classAt(d, e, 1 | 0x40 | kTeClassInSequence);
            if (!(((cls & 1) && !(cls & 0x40)) || (cls & kTeClassInSequence))) {
                break;
            }
            ++e;
        }
    }
    // The offset lies between two stops, so the span is widened by one character, backward if the
    // caller wants the previous one and there is one, otherwise forward. At the end of the text
    // without "previous" it stays empty.
    if (b == e) {
        if (previous && b > 0) {
            b = offSequence(d, b - 1, -1);
        } else if (e < d->textLength) {
            e = offSequence(d, e + 1, 1);
        }
    }
    *begin = offSequence(d, b, -1);
    *end = offSequence(d, e, 1);
}

void te_find_word(TeDocument* d, std::int32_t offset, std::int32_t* begin, std::int32_t* end, bool previous,
                  bool withBlanks)
{
    te_find_word_bounds(d, offset, withBlanks ? kTeBoundWordAndBlanks : kTeBoundWord, begin, end, previous);
}

void te_find_class_span(TeDocument* d, std::int32_t offset, std::int32_t* begin, std::int32_t* end, bool previous)
{
    te_find_word_bounds(d, offset, kTeBoundClassSpan, begin, end, previous);
}

void te_default_line_adjust(TeDocument* d, TeLineBuilder* builder, TeLineMark* marks, std::int32_t count,
                            TeRect* line, const TeParaFormat* format)
{
    if (count <= 0) {
        return;
    }
    const TeLineMark& first = marks[0];
    const TeLineMark& last = marks[count - 1];
    const bool paragraphFirst = (first.flags & kTeMarkParagraphFirst) != 0;
    // The first line of the document gets no space before unless its paragraph also asks for a
    // break before it. Without a builder the position is unknown and the line is treated as not
    // the first.
    const bool documentFirst = builder && builder->chunk->begin == 0 && first.offset == 0;
    std::int32_t above = 0;
    if (paragraphFirst && (!documentFirst || (format->flags & kTeParaBreakBefore))) {
        above += format->spaceBefore;
    }
    if (format->lineSpacing != 0 && !(d->globals->lineSpacingMode && paragraphFirst)) {
        const std::int32_t height = line->bottom - line->top;
        above += MulDiv(height, format->lineSpacing, 65536) - height;
    }
    const std::int32_t below = (last.flags & kTeMarkParagraphEnd) ? format->spaceAfter : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        marks[i].rect.bottom += above + below;
        // The baseline moves by the space above only, since the space below lies under the text.
        marks[i].baseline = static_cast<std::int16_t>(marks[i].baseline + above);
    }
    line->bottom += above + below;

    const std::int32_t textRight = builder ? builder->textRight : last.rect.right;
    // Room left in the line. Centring and right alignment treat a negative value as 0, so text
    // wider than the line stays at the left; justifying lets it through and narrows the pieces.
    const std::int32_t free = line->right - line->left - (textRight - first.rect.left);
    std::int32_t shift = 0;
    if (format->alignment == kAlignCentre) {
        shift = std::max(free, 0) / 2;
    } else if (format->alignment == kAlignRight) {
        shift = std::max(free, 0);
    }
    if (shift != 0) {
        for (std::int32_t i = 0; i < count; ++i) {
            te_shift_rect(&marks[i].rect, shift, 0);
        }
        if (builder) {
            builder->textRight += shift;
        }
        return;
    }
    const bool lastOfParagraph = (last.flags & kTeMarkEndsAtBreak) != 0;
    const bool atTextEnd = builder && builder->chunk->begin + builder->lineEnd >= d->textLength;
    if (format->alignment != kAlignJustify || lastOfParagraph || atTextEnd || free == 0) {
        return;
    }
    // Spread over the pieces after the last one ending at a tab.
    std::int32_t from = 0;
    // Text up to the last tab keeps its place, because spreading it would pull it away from its
    // tab stops. A tab in the last piece leaves nothing to spread.
    for (std::int32_t i = 0; i < count; ++i) {
        if (marks[i].flags & kTeMarkTab) {
            from = i + 1;
        }
    }
    if (from >= count) {
        return;
    }
    const std::vector<std::int64_t> shares = justifiedShares(d, builder, marks, from, count);
    std::int64_t total = 0;
    for (std::int64_t share : shares) {
        total += share;
    }
    if (total <= 0) {
        return;
    }
    // Each piece takes what its shares bring the running total to, so that the pieces take the
    // whole of the extra width between them, however it divides. Shares of blanks or characters
    // are spread as measuring spreads a piece's extra over its own (te_spread_extra), so that each
    // blank stands where it would if the line were one piece.
    std::int64_t through = 0;
    std::int32_t moved = 0;
    for (std::int32_t i = from; i < count; ++i) {
        through += shares[static_cast<std::size_t>(i - from)];
        // Dividing the running total instead of each share loses nothing to rounding. Without a
        // builder, 10 units over three equal shares reach 3, 6 and 10, so the pieces take 3, 3 and
        // 4.
        const std::int32_t reached = builder ? te_spread_extra(free, total, through)
                                             : static_cast<std::int32_t>(std::int64_t{free} * through / total);
        const std::int32_t extra = reached - moved;
        te_shift_rect(&marks[i].rect, moved, 0);
        marks[i].rect.right += extra;
        marks[i].pieceValue = te_encode_piece_extra(extra);
        moved += extra;
    }
}

void te_default_pagination_control(TeDocument* d, TeTextChunk* chunk, TeChangedRange* changed, std::int32_t begin,
                                   std::int32_t end, int)
{
    const bool repeats = (d->layout.flags & kTeLayoutRepeatDown) != 0;
    if (!repeats) {
        if ((d->attributes2 & kAttr2Overflow) && (d->layout.flags & kTeLayoutKeepLastContainer) && d->textLength > 0) {
            setOverflow(d, chunk);
        }
        return;
    }
    // A forced break or a document already in the list means this call comes from the re-layout
    // started below, and acting on it would nest without end.
    if (d->forcedBreak != -1 || begin >= end || (chunk->layoutFlags & kTeChunkAllHidden) || paginating(d)) {
        return;
    }
    // Paragraphs are moved one after another, each later than the one before; the lines before a
    // moved paragraph are kept as laid out, so a paragraph once moved is never undone by the next.
    Paginating guard(d);
    std::int32_t moved = -1;
    for (;;) {
        const std::vector<Line> lines = displayLines(d, chunk);
        const std::int32_t move = paragraphToMove(d, chunk, lines);
        // Each move must lie later in the text than the last one. This is what ends the loop when
        // a break does not cure the rule it was made for.
        if (move < 0 || lines[static_cast<std::size_t>(move)].offset <= moved) {
            return;
        }
        const Line& line = lines[static_cast<std::size_t>(move)];
        moved = line.offset;
        auto* marks = static_cast<TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
        // Marks before the moved line keep their valid flag, so only the lines from here on are
        // laid out again.
        for (std::int32_t i = line.mark; marks[i].flags != kTeMarkTerminator; ++i) {
            marks[i].flags = static_cast<std::uint16_t>(marks[i].flags & ~kTeMarkValid);
        }
        chunk->layoutFlags |= kTeChunkRebuilt;
        // The break is set only for the length of this one layout call, and -1 means none.
        d->forcedBreak = line.offset;
        te_compute_chunk_lines(d, chunk, nullptr, true);
        d->forcedBreak = -1;
        if (changed) {
            changed->first = std::min(changed->first, line.offset);
            changed->last = d->textLength;
            changed->lines = -1;
        }
    }
}

// Positions passed in are absolute, while those of tabs, including the one returned, are relative
// to origin. The result is the tab's index with 0x8000 added for a set tab, or 0 when the indent
// or the default interval supplies the stop.
std::int32_t te_tab_position(const TeParaFormat* format, TeTab* out, std::int32_t origin, std::int32_t position)
{
    std::int32_t indentStop = origin + format->leftIndent;
    if (format->firstIndent > 0) {
        indentStop += format->firstIndent;
    }
    std::int32_t best = -1;
    const std::int32_t tabs = std::clamp<std::int32_t>(format->tabCount, 0, kTeMaxTabs);
    for (std::int32_t i = 0; i < tabs; ++i) {
        const TeTab& tab = format->tabs[i];
        if (tab.kind == 0 || tab.position + origin <= position) {
            continue;
        }
        if (best < 0 || tab.position < format->tabs[best].position) {
            best = i;
        }
    }
    // The indent acts as a stop of its own and wins when it comes before the nearest set tab. From
    // position 100 with origin 0 and indent 300, a tab at 500 gives way to the indent, while a tab
    // at 200 is used.
    if (best >= 0 && (indentStop < 1 || position >= indentStop || indentStop >= origin + format->tabs[best].position)) {
        *out = format->tabs[best];
        return best | 0x8000;
    }
    *out = TeTab{kTabLeft, 0, 0, 0};
    if (indentStop > 0 && position < indentStop) {
        out->position = indentStop - origin;
        return 0;
    }
    const std::int32_t interval = format->defaultTabInterval > 0 ? format->defaultTabInterval : 1;
    const std::int32_t from = position - origin;
    // From 0 on, a position exactly on a multiple goes to the next: with an interval of 720, both
    // 0 and 719 lead to 720, and 720 leads to 1440.
    const std::int32_t steps = from >= 0 ? from / interval + 1 : -((-from) / interval);
    out->position = steps * interval;
    return 0;
}

std::int32_t te_default_tab_measure(TeDocument* d, TeLineBuilder* context, std::int32_t position, std::int32_t,
                                    std::int32_t leftEdge, const unsigned char* text, std::int32_t count,
                                    const std::int32_t* positions, std::int32_t* tabIndex)
{
    const TeParaFormat* format = context && context->cursor.paraFormat ? context->cursor.paraFormat
                                                                       : te_para_format_record(d, 0);
    if (d->attributes & kAttrTabsByInterval) {
        *tabIndex = 0;
        return position + std::max(format->defaultTabInterval, 1);
    }
    const std::int32_t origin = tabOrigin(d, leftEdge);
    TeTab tab{};
    *tabIndex = te_tab_position(format, &tab, origin, position);
    const std::int32_t kind = tab.kind & 0xFFF;
    // Other kinds simply start the text at the stop. The kinds from centre to decimal depend on
    // the width of the text that follows, which is measured below.
    if (kind < kTabCentre || kind > kTabDecimal) {
        return origin + tab.position;
    }
    const auto decimal = static_cast<unsigned char>(te_symbol_code(d->globals->symbols[1]) & 0xFF);
    std::int32_t walked = 0;
    // The aligned stretch runs to the next tab, paragraph end or line break, and for a decimal tab
    // also to the decimal character. If none is met it takes all count characters, so positions
    // needs an entry at index count as well.
    while (walked < count) {
        const unsigned char c = text[walked];
        const bool stop = c < 32 ? (c == d->globals->codes.tab || c == d->globals->codes.paragraphEnd ||
                                    c == d->globals->codes.lineBreak)
                                 : (kind == kTabDecimal && c == decimal);
        if (stop) {
            break;
        }
        ++walked;
    }
    const std::int32_t width = positions ? positions[walked] - positions[0] : 0;
    const std::int32_t stop = origin + tab.position - (kind == kTabCentre ? width / 2 : width);
    // With a stop at 300 and text 80 wide, a centre tab starts the text at 260 and the others at
    // 220. The limit keeps text that is too wide from running back over what is already placed.
    return std::max(stop, position);
}

// The low 13 bits hold the size and 0x4000 the sign. A value with 0x8000 or 0x2000 set does not
// hold an extra width and counts as 0.
std::int32_t te_piece_extra(const TeLineMark* mark)
{
    const auto value = static_cast<std::uint16_t>(mark->pieceValue);
    if (value & 0xA000) {
        return 0;
    }
    const std::int32_t magnitude = value & 0x1FFF;
    return (value & 0x4000) ? -magnitude : magnitude;
}

std::int16_t te_encode_piece_extra(std::int32_t extra)
{
    // The size is limited to 8191 so that it cannot spill into the bits te_piece_extra tests; -5
    // is stored as 0x4005.
    const std::int32_t magnitude = std::min(std::abs(extra), 0x1FFF);
    return static_cast<std::int16_t>(magnitude | (extra < 0 ? 0x4000 : 0));
}

// When the paragraph at the range's start is not kept together, the range is left untouched and
// the result is false. Otherwise the range grows to whole paragraphs on both sides.
bool te_keep_together_span(TeDocument* d, TeRange* range)
{
    std::int32_t begin = 0;
    std::int32_t end = 0;
    te_find_paragraph(d, range->start, &begin, &end);
    if (!(te_para_format_at(d, begin)->flags & kTeParaKeepTogether)) {
        return false;
    }
    // Back over the paragraphs before that are kept with it, and on over those after.
    while (begin > 0 && (te_para_format_at(d, begin - 1)->flags & kTeParaKeepTogether)) {
        std::int32_t b = 0;
        std::int32_t e = 0;
        te_find_paragraph(d, begin - 1, &b, &e);
        begin = b;
    }
    while (end < d->textLength && (te_para_format_at(d, end)->flags & kTeParaKeepTogether)) {
        std::int32_t b = 0;
        std::int32_t e = 0;
        te_find_paragraph(d, end, &b, &e);
        // Stops the loop if the paragraph found does not reach past the current end, since it
        // would otherwise repeat forever.
        if (e <= end) {
            break;
        }
        end = e;
    }
    range->start = begin;
    // The end is never pulled in, so a range that reached beyond the kept paragraphs still covers
    // what it did.
    range->end = std::max(end, range->end);
    return true;
}
