// The line hooks' defaults: building one line and its pieces, finding where it breaks, and placing it in a container.
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"

#include "TeBoundaries.h"
#include "TeCharClass.h"
#include "TeContainers.h"
#include "TeDirection.h"
#include "TeDocument.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeRectSet.h"
#include "TeRects.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kUnboundedRight = 0x7FFFFFF0;
constexpr std::uint32_t kAttrFixedHeight = 0x40000000;
constexpr std::uint32_t kAttrOptionalHyphenNoBreak = 0x2000;
constexpr std::uint32_t kBreakQuery = 0x3301B;
// The answer to the break query of a character the line may break at (a blank, a hyphen, a control).
constexpr std::uint32_t kClassBreaks = 0x2;
constexpr std::int16_t kAlignJustify = 3;
constexpr int kMostExclusionMoves = 16;

std::int32_t charSize(const TeCharFormat* format)
{
    return std::max<std::int32_t>(format->unitValue + 1, 1);
}

const TeCharFormat* formatAt(TeLineBuilder* b, std::int32_t at)
{
    te_cursor_set(&b->cursor, b->chunk->begin + at);
    return b->cursor.charFormat;
}

std::uint32_t classAt(TeDocument* d, TeLineBuilder* b, std::int32_t at, std::uint32_t query)
{
    if (at < 0 || at >= b->length) {
        return 0;
    }
    te_cursor_set(&b->cursor, b->chunk->begin + at);
    const TeCharClassProc proc = b->cursor.charFormat->hooks.charClass;
    return proc ? proc(d, &b->cursor, b->text, b->chunk->begin, 0, b->length, at, query) : 0;
}

bool endsLine(const TeDocument* d, std::uint16_t cls)
{
    if (cls & (kTeMeasureParagraphEnd | kTeMeasureContainerBreak | kTeMeasurePageBreak)) {
        return true;
    }
    return (cls & kTeMeasureLineBreak) && !(d->attributes & kTeAttrLineFeedInParagraph);
}

bool splits(const TeDocument* d, std::uint16_t cls)
{
    return (cls & kTeMeasureSplit) || ((cls & kTeMeasureLineBreak) && (d->attributes & kTeAttrLineFeedInParagraph));
}

std::uint16_t endFlags(const TeDocument* d, std::uint16_t cls, bool lineFeedTaken)
{
    if (cls & kTeMeasureParagraphEnd) {
        return static_cast<std::uint16_t>(kTeMarkParagraphEnd | (lineFeedTaken ? kTeMarkLineBreak : 0));
    }
    if ((cls & kTeMeasureLineBreak) && !(d->attributes & kTeAttrLineFeedInParagraph)) {
        return kTeMarkLineBreak;
    }
    if (cls & kTeMeasureContainerBreak) {
        return kTeMarkContainerBreak;
    }
    return (cls & kTeMeasurePageBreak) ? kTeMarkPageBreak : 0;
}

// The free spans of the line's band: the band less the exclusion area; the band moves below an
// exclusion that leaves too little room.
std::vector<TeRect> freeSpans(TeDocument* d, TeLineBuilder* b, std::int32_t height)
{
    const std::int32_t minimum = d->globals->lineMinimumWidth;
    for (int move = 0; move < kMostExclusionMoves; ++move) {
        TeRect band{b->line.top, b->line.left, b->line.top + std::max(height, 1), b->line.right};
        std::vector<TeRect> blocked;
        std::int32_t lowest = 0;
        if (te_exclusions_on_line(d, &band, minimum, &lowest, b->chunk->begin + b->lineStart, &blocked) == 0) {
            return {TeRect{band.top, band.left, band.bottom, band.right}};
        }
        std::vector<TeRect> spans;
        std::int32_t left = band.left;
        for (std::size_t i = 0; i + 1 < blocked.size(); ++i) {
            if (blocked[i].left - left >= minimum) {
                spans.push_back(TeRect{band.top, left, band.bottom, blocked[i].left});
            }
            left = std::max(left, blocked[i].right);
        }
        if (band.right - left >= minimum) {
            spans.push_back(TeRect{band.top, left, band.bottom, band.right});
        }
        if (!spans.empty()) {
            return spans;
        }
        if (lowest <= b->line.top) {
            break;
        }
        b->line.top = lowest;
    }
    return {TeRect{b->line.top, b->line.left, b->line.top, b->line.right}};
}

struct LineWalk {
    std::vector<std::int32_t> pen;         // pen[j]: x before character lineStart + j
    std::vector<std::int16_t> tabValues;   // the tab hook's answer for a tab at j
    std::vector<bool> segmentStart;        // character j begins after an exclusion gap
    std::int32_t end = -1;
    std::uint16_t endClass = 0;
    bool lineFeedTaken = false;
    bool broke = false;
    bool hyphen = false;

    std::size_t limit = 0;  // entries for every character the builder reads from the line's start

    // The entries grow as the walk goes: a line takes a few dozen characters of a chunk of
    // thousands, and entries for all of them, made for every line, cost more than building it.
    void fit(const TeLineBuilder* b)
    {
        limit = static_cast<std::size_t>(b->length - b->lineStart) + 1;
        room(std::min<std::size_t>(limit - 1, 128));
    }
    void room(std::size_t j)
    {
        if (j < pen.size()) {
            return;
        }
        const std::size_t size = std::min(std::max(j + 1, pen.size() * 2), limit);
        pen.resize(size, 0);
        tabValues.resize(size, 0);
        segmentStart.resize(size, false);
    }
};

// A line that reaches the end of its chunk goes on with the text of the chunk after it, as it would
// in one chunk: false when there is none to read.
bool readOn(TeDocument* d, TeLineBuilder* b, LineWalk& w)
{
    if (!te_builder_read_on(d, b)) {
        return false;
    }
    w.fit(b);
    return true;
}

// A centred, right or decimal tab is measured with the text after it up to the next tab or line
// end: that text is read first, whatever chunks hold it, and the tab is measured with what was
// read, so that where a chunk ends does not change where the tab ends. The end of what was read.
std::int32_t readTextAfterTab(TeDocument* d, TeLineBuilder* b, LineWalk& w, std::int32_t from)
{
    constexpr std::uint16_t kEndsTabText = kTeMeasureTab | kTeMeasureParagraphEnd | kTeMeasureLineBreak;
    for (std::int32_t k = from;; ++k) {
        if (k >= b->length && !readOn(d, b, w)) {
            return b->length;
        }
        if (b->classes[k] & kEndsTabText) {
            return k;
        }
    }
}

// Characters taken one by one until the line ends, overflows or the text ends.
void walkLine(TeDocument* d, TeLineBuilder* b, const std::vector<TeRect>& spans, LineWalk& w)
{
    const std::int32_t start = b->lineStart;
    w.fit(b);
    const bool noWrap = (d->attributes & kTeAttrNoWrap) != 0;
    std::size_t segment = 0;
    std::int32_t segLeft = spans[0].left;
    std::int32_t segRight = noWrap ? kUnboundedRight : spans[0].right;
    std::int32_t segFirst = start;
    std::int32_t segBase = b->positions[start];
    std::int32_t tabAdd = 0;
    w.pen[0] = segLeft;
    std::int32_t i = start;
    for (; i < b->length || readOn(d, b, w); ++i) {
        const auto j = static_cast<std::size_t>(i - start);
        if (b->maxChars > 0 && i - start >= b->maxChars) {
            w.end = i;
            return;
        }
        const std::uint16_t cls = b->classes[i];
        std::int32_t penAfter = segLeft + (b->positions[i + 1] - segBase) + tabAdd;
        if ((cls & kTeMeasureTab) && !(cls & kTeMeasureParagraphEnd)) {
            te_cursor_set(&b->cursor, b->chunk->begin + i);
            const TeParaFormat* para = b->cursor.paraFormat;
            std::int32_t tabIndex = 0;
            std::int32_t after = penAfter;
            if (para && para->hooks.tabMeasure) {
                const std::int32_t read = readTextAfterTab(d, b, w, i + 1);
                after = para->hooks.tabMeasure(d, b, w.pen[j], b->chunk->begin + i, b->leftEdge, b->text + i + 1,
                                               read - i - 1, b->positions + i + 1, &tabIndex);
            }
            after = std::max(after, w.pen[j]);
            tabAdd += after - penAfter;
            penAfter = after;
            w.tabValues[j] = static_cast<std::int16_t>(tabIndex);
        }
        w.room(j + 2);
        if (endsLine(d, cls)) {
            w.pen[j + 1] = penAfter;
            w.end = i + 1;
            w.endClass = cls;
            if ((cls & kTeMeasureParagraphEnd) && (d->attributes & kTeAttrLineFeedInParagraph) && i + 1 < b->length &&
                (b->classes[i + 1] & kTeMeasureLineBreak)) {
                w.pen[j + 2] = penAfter;
                w.end = i + 2;
                w.lineFeedTaken = true;
            }
            return;
        }
        // Known before the overflow test: a break may still keep this character (a line's only one).
        w.pen[j + 1] = penAfter;
        // Blanks may reach past the line's end, and so may hidden text, which takes no room: only
        // a character shown overflows, so that hidden text before a break stays on its line.
        const bool blank = (cls & kTeMeasureBlank) && !(cls & kTeMeasureControl);
        if (!blank && penAfter > segRight && !te_text_hidden(d, formatAt(b, i))) {
            const bool gapAhead = segment + 1 < spans.size();
            std::int32_t breakAt = i;
            std::int32_t width = 0;
            const bool hyphen = d->hooks.breakWalk && d->hooks.breakWalk(d, b, segFirst, &breakAt, &width, gapAhead);
            if (!d->hooks.breakWalk) {
                breakAt = i > segFirst ? i : i + 1;
            }
            if (gapAhead) {
                // The rest goes on after the gap, as a new piece.
                ++segment;
                segLeft = spans[segment].left;
                segRight = spans[segment].right;
                segFirst = std::max(breakAt, start);
                segBase = b->positions[segFirst];
                tabAdd = 0;
                w.pen[static_cast<std::size_t>(segFirst - start)] = segLeft;
                w.segmentStart[static_cast<std::size_t>(segFirst - start)] = true;
                i = segFirst - 1;
                continue;
            }
            w.end = std::max(breakAt, start);
            w.broke = true;
            w.hyphen = hyphen;
            return;
        }
    }
    w.end = i;
}

// Blanks after the break stay on the line without counting toward its width.
void hangBlanks(TeDocument* d, TeLineBuilder* b, LineWalk& w)
{
    const std::int32_t start = b->lineStart;
    while (w.end < b->length || readOn(d, b, w)) {
        const std::uint16_t cls = b->classes[w.end];
        if (!(cls & (kTeMeasureBlank | kTeMeasureSplit))) {
            break;
        }
        if ((cls & kTeMeasureTab) && w.end > start) {
            break;
        }
        const auto j = static_cast<std::size_t>(w.end - start);
        w.room(j + 1);
        w.pen[j + 1] = w.pen[j] + (b->positions[w.end + 1] - b->positions[w.end]);
        ++w.end;
        if (cls & kTeMeasureControl) {
            w.endClass = endsLine(d, cls) ? cls : w.endClass;
            break;
        }
    }
}

// The blanks that end an aligned line, with the break that ends it: the line neither measures nor
// draws them (te_piece_measured_count), so they take no room either and the line ends where its
// text does, whatever pieces and chunks they fall in, and whatever hidden text lies among them.
// Every paragraph's end is alike: blanks before its paragraph end, before a line break, where the
// line wraps, and where the text ends. A left-aligned line leaves out only the blanks of
// right-to-left text, where it does not end its paragraph.
void blanksTakeNoRoom(TeDocument* d, TeLineBuilder* b, LineWalk& w, const TeParaFormat* para)
{
    const bool aligned = para->alignment != 0;
    const bool endsParagraph = (w.endClass & kTeMeasureParagraphEnd) ||
                               (b->chunk->begin + w.end >= d->textLength && !endsLine(d, w.endClass));
    if (!aligned && endsParagraph) {
        return;
    }
    const std::int32_t start = b->lineStart;
    const auto hangs = [&](std::int32_t k) {
        const std::uint16_t cls = b->classes[k];
        return ((cls & (kTeMeasureBlank | kTeMeasureControl)) && !(cls & kTeMeasureTab)) ||
               te_text_hidden(d, formatAt(b, k));
    };
    std::int32_t from = w.end;
    while (from > start && hangs(from - 1)) {
        --from;
    }
    std::int32_t before = w.pen[static_cast<std::size_t>(from - start)];
    std::int32_t pen = before;
    for (std::int32_t k = from; k < w.end; ++k) {
        const auto j = static_cast<std::size_t>(k - start);
        const std::int32_t width = w.pen[j + 1] - before;
        before = w.pen[j + 1];
        pen += aligned || (formatAt(b, k)->flags & kTeFormatRightToLeft) ? 0 : width;
        w.pen[j + 1] = pen;
    }
}

struct Metrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t leading = 0;
    bool any = false;
};

void takeMetrics(Metrics& m, const TeCharFormat* f)
{
    m.ascent = std::max<std::int32_t>(m.ascent, f->ascent);
    m.descent = std::max<std::int32_t>(m.descent, f->descent);
    m.leading = std::max<std::int32_t>(m.leading, f->leading);
    m.any = true;
}

bool blankThenText(const TeLineBuilder* b, std::int32_t from, std::int32_t to)
{
    for (std::int32_t k = from; k + 1 < to; ++k) {
        if ((b->classes[k] & kTeMeasureBlank) && !(b->classes[k] & kTeMeasureControl) &&
            !(b->classes[k + 1] & kTeMeasureBlank)) {
            return true;
        }
    }
    return false;
}

// Where the next piece must end: at a run's end, after a tab or split, before a gap, or where a
// chunk ends (each chunk holds the pieces of its own text).
std::int32_t pieceEnd(TeDocument* d, TeLineBuilder* b, const LineWalk& w, std::int32_t from, std::int32_t end)
{
    te_cursor_set(&b->cursor, b->chunk->begin + from);
    const auto* runs = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
    const std::int32_t runEnd = std::min(runs[std::min(b->cursor.nextCharRun, te_record_count(d->charRuns) - 1)].offset -
                                             b->chunk->begin,
                                         te_builder_chunk_end(b, from));
    std::int32_t k = from;
    while (k < end && k < runEnd) {
        const std::uint16_t cls = b->classes[k];
        ++k;
        if ((cls & kTeMeasureTab) || splits(d, cls)) {
            break;
        }
        if (k < end && w.segmentStart[static_cast<std::size_t>(k - b->lineStart)]) {
            break;
        }
    }
    return std::max(k, from + 1);
}

void writePieces(TeDocument* d, TeLineBuilder* b, const LineWalk& w, std::uint16_t baseFlags, Metrics& metrics)
{
    const std::int32_t start = b->lineStart;
    const bool justify = b->cursor.paraFormat && b->cursor.paraFormat->alignment == kAlignJustify;
    for (std::int32_t at = start; at < w.end;) {
        std::int32_t next = std::min(pieceEnd(d, b, w, at, w.end), w.end);
        TeLineMark mark{};
        mark.offset = static_cast<std::uint16_t>(at);
        mark.flags = static_cast<std::uint16_t>(at == start ? baseFlags : kTeMarkValid);
        mark.container = b->container;
        if (d->hooks.pieceLimit) {
            const std::int32_t kept = d->hooks.pieceLimit(d, b, b->text, &mark, at, next - at);
            if (kept > 0 && kept < next - at) {
                next = at + kept;
            }
        }
        const TeCharFormat* format = formatAt(b, at);
        if (format->flags & kTeFormatRightToLeft) {
            mark.flags |= kTeMarkRightToLeft;
        }
        if (te_text_hidden(d, format)) {
            mark.flags |= kTeMarkHidden;
        } else {
            takeMetrics(metrics, format);
        }
        if (format->flags & kTeFormatUnits) {
            mark.flags |= kTeMarkUnits;
        }
        const std::uint16_t lastClass = b->classes[next - 1];
        if (lastClass & kTeMeasureTab) {
            mark.flags |= kTeMarkTab;
            mark.pieceValue = w.tabValues[static_cast<std::size_t>(next - 1 - start)];
        } else if (splits(d, lastClass)) {
            mark.flags |= kTeMarkSplit;
        }
        if (justify && blankThenText(b, at, next)) {
            mark.flags |= kTeMarkJustifiedBlanks;
        }
        mark.rect.left = w.pen[static_cast<std::size_t>(at - start)];
        mark.rect.right = w.pen[static_cast<std::size_t>(next - start)];
        b->marks.push_back(mark);
        at = next;
    }
}

// The x after the last character of the line that is not a blank. Hidden text takes no room: blanks
// before hidden text that ends the line end it as they would without that text. A tab takes its
// room: tabs that end a line are aligned with it.
std::int32_t textRightOf(TeDocument* d, TeLineBuilder* b, const LineWalk& w)
{
    const auto takesNoRoom = [&](std::int32_t k) {
        const std::uint16_t cls = b->classes[k];
        return ((cls & (kTeMeasureBlank | kTeMeasureControl)) && !(cls & kTeMeasureTab)) ||
               te_text_hidden(d, formatAt(b, k));
    };
    std::int32_t k = w.end;
    while (k > b->lineStart && takesNoRoom(k - 1)) {
        --k;
    }
    return w.pen[static_cast<std::size_t>(k - b->lineStart)];
}

void finishBand(TeDocument* d, TeLineBuilder* b, const Metrics& metrics, const TeParaFormat* para)
{
    std::int32_t baseline = metrics.leading + metrics.ascent;
    std::int32_t height = baseline + metrics.descent;
    if (d->attributes & kAttrFixedHeight) {
        const TeCharFormat* f = te_char_format_record(d, 0);
        height = f->ascent + f->descent + f->leading;
        baseline = f->leading + f->ascent;
    }
    b->line.bottom = b->line.top + height;
    for (std::size_t i = static_cast<std::size_t>(b->lineMark); i < b->marks.size(); ++i) {
        b->marks[i].rect.top = b->line.top;
        b->marks[i].rect.bottom = b->line.bottom;
        b->marks[i].baseline = static_cast<std::int16_t>(baseline);
    }
    if (d->hooks.lineAdjust) {
        d->hooks.lineAdjust(d, b, b->marks.data() + b->lineMark, static_cast<std::int32_t>(b->marks.size()) - b->lineMark,
                            &b->line, para);
    }
}

void emptyLine(TeDocument* d, TeLineBuilder* b, std::uint16_t baseFlags, const TeParaFormat* para)
{
    TeLineMark mark{};
    mark.offset = static_cast<std::uint16_t>(b->lineStart);
    mark.flags = static_cast<std::uint16_t>(baseFlags | kTeMarkLineLast);
    mark.container = b->container;
    mark.rect = TeRect{b->line.top, b->line.left, b->line.top, b->line.left};
    b->marks.push_back(mark);
    b->lineEnd = b->lineStart;
    b->textRight = b->line.left;
    b->hyphenBreak = false;
    Metrics metrics;
    te_cursor_set(&b->cursor, b->chunk->begin + b->lineStart);
    takeMetrics(metrics, b->cursor.charFormat);
    finishBand(d, b, metrics, para);
}

std::int32_t tallestContainer(TeDocument* d)
{
    std::int32_t tallest = 0;
    for (std::int32_t i = 0; i < te_rect_set_count(d->pageArea); ++i) {
        const TeRect r = te_rect_set_rect(d->pageArea, i);
        tallest = std::max(tallest, r.bottom - r.top);
    }
    return tallest;
}

// Which pieces of the line go on the piece before them as one (te_piece_joins_previous).
std::vector<bool> joinedAtChunkEnds(TeDocument* d, TeLineBuilder* b, const TeLineMark* marks, std::int32_t count)
{
    std::vector<bool> joined(static_cast<std::size_t>(count), false);
    for (std::int32_t k = 1; k < count; ++k) {
        const std::int32_t at = marks[k].offset;
        joined[static_cast<std::size_t>(k)] = te_piece_joins_previous(
            d, marks[k - 1], marks[k], b->chunk->begin + at, te_builder_chunk_end(b, marks[k - 1].offset) == at);
    }
    return joined;
}

void orderForDirection(TeDocument* d, TeLineBuilder* b)
{
    TeLineMark* marks = b->marks.data() + b->lineMark;
    const auto count = static_cast<std::int32_t>(b->marks.size()) - b->lineMark;
    if (te_line_has_rtl(marks, count)) {
        const std::vector<bool> joined = joinedAtChunkEnds(d, b, marks, count);
        te_reverse_rtl_runs(marks, count, &joined);
    }
    te_cursor_set(&b->cursor, b->chunk->begin + b->lineStart);
    if (te_paragraph_direction(b->cursor.paraFormat) == -1) {
        TeRect page{};
        te_rect_set_bounds(d->pageArea, &page);
        te_mirror_line_runs(&page, marks, count);
        te_mirror_rect(&page, &b->line);
    }
}

} // namespace

void te_default_build_lines(TeDocument* d, TeLineBuilder* b)
{
    const std::int32_t start = b->lineStart;
    // The empty line after a break that ends the text is the last paragraph's: after a paragraph
    // end, the empty paragraph's own format, not that of the paragraph the break ended.
    te_cursor_set(&b->cursor, b->chunk->begin + start);
    const TeParaFormat* para = b->cursor.paraFormat ? b->cursor.paraFormat : te_para_format_record(d, 0);
    const bool paragraphFirst = (b->previousFlags & kTeMarkParagraphEnd) != 0;
    const auto baseFlags = static_cast<std::uint16_t>(kTeMarkLineFirst | kTeMarkValid |
                                                      (paragraphFirst ? kTeMarkParagraphFirst : 0));
    const std::int32_t indentLeft = std::max(para->leftIndent + (paragraphFirst ? para->firstIndent : 0), 0);
    const std::int32_t left = b->containerRect.left + indentLeft;
    const std::int32_t right = std::max(b->containerRect.right - std::max(para->rightIndent, 0), left);
    b->line = TeRect{b->line.top, left, b->line.top, right};
    if (start >= b->length || b->maxChars < 0) {
        emptyLine(d, b, baseFlags, para);
        return;
    }
    const TeCharFormat* first = formatAt(b, start);
    const std::vector<TeRect> spans = freeSpans(d, b, first->ascent + first->descent + first->leading);
    LineWalk w;
    walkLine(d, b, spans, w);
    if (w.broke) {
        hangBlanks(d, b, w);
    }
    if (w.end <= start) {
        // A line always takes at least one character, so that building moves on.
        w.end = std::min(start + charSize(formatAt(b, start)), b->length);
        for (std::int32_t k = start; k < w.end; ++k) {
            const auto j = static_cast<std::size_t>(k - start);
            w.room(j + 1);
            w.pen[j + 1] = w.pen[j] + (b->positions[k + 1] - b->positions[k]);
        }
        w.hyphen = false;
    }
    blanksTakeNoRoom(d, b, w, para);
    b->lineEnd = w.end;
    b->hyphenBreak = w.hyphen;
    Metrics metrics;
    writePieces(d, b, w, baseFlags, metrics);
    TeLineMark& last = b->marks.back();
    last.flags |= kTeMarkLineLast | endFlags(d, w.endClass, w.lineFeedTaken) | (w.hyphen ? kTeMarkHyphenBreak : 0);
    b->textRight = textRightOf(d, b, w);
    finishBand(d, b, metrics, para);
}

std::int32_t te_default_finish_line(TeDocument* d, TeLineBuilder* b)
{
    std::int32_t allowed = te_builder_allowed_bottom(d, b);
    const bool forced = d->forcedBreak != -1 && d->forcedBreak == b->chunk->begin + b->lineStart;
    if (forced) {
        allowed = b->line.bottom - 1;
        d->forcedBreak = -1;
    }
    if (b->keepCode == -3) {
        return 0;
    }
    if (b->keepCode == 1) {
        return b->line.bottom <= allowed ? 1 : 0;
    }
    orderForDirection(d, b);
    if (b->line.bottom <= allowed || (d->layout.flags & kTeLayoutLinesStay)) {
        return 1;
    }
    const std::int32_t height = b->line.bottom - b->line.top;
    const std::int32_t atTop = b->containerRect.top + (b->pagesRepeat && b->container % b->perPage == 0 ? b->insets.top : 0);
    if (!forced && b->line.top <= atTop && height > b->containerRect.bottom - atTop && height > tallestContainer(d)) {
        // Taller than every container: it overflows this one rather than being pushed on for ever.
        b->chunk->layoutFlags |= kTeChunkOverflow;
        return 1;
    }
    // A line with characters moves whole to a container of its width right below, at its place
    // across: one further left or right is built again there, as tab stops are counted from a
    // fixed origin and may fall elsewhere in it, or in the text it broke before.
    const TeRect old = b->containerRect;
    const std::int32_t top = te_builder_next_container(d, b, false);
    b->leftEdge = b->containerRect.left;
    const bool hasCharacters = b->lineEnd > b->lineStart;
    const bool sameWidth = b->containerRect.right - b->containerRect.left == old.right - old.left;
    const std::int32_t dx = b->containerRect.left - old.left;
    if (hasCharacters && !b->containersTouch && sameWidth && height <= b->containerRect.bottom - top &&
        te_rect_set_is_empty(d->exclusionArea) && dx == 0) {
        const std::int32_t dy = top - b->line.top;
        for (std::size_t i = static_cast<std::size_t>(b->lineMark); i < b->marks.size(); ++i) {
            te_shift_rect(&b->marks[i].rect, dx, dy);
            b->marks[i].container = b->container;
        }
        te_shift_rect(&b->line, dx, dy);
        return 1;
    }
    b->line.top = top;
    return 0;
}

std::int32_t te_default_piece_limit(TeDocument*, TeLineBuilder*, const unsigned char*, TeLineMark*, std::int32_t,
                                    std::int32_t count)
{
    return count;
}

bool te_default_break_walk(TeDocument* d, TeLineBuilder* b, std::int32_t lineFirst, std::int32_t* overflow,
                           std::int32_t* width, bool exclusionGap)
{
    const std::uint32_t breakClass = (d->attributes & kAttrOptionalHyphenNoBreak) ? 0 : 0x0008;
    std::int32_t found = -1;
    bool hyphen = false;
    // Where the blanks walked over last begin: a blank inside them gives the same place, so a long
    // run of blanks is walked over once, not once for each of its blanks.
    std::int32_t blanksStart = -1;
    for (std::int32_t c = std::min(*overflow, b->length - 1); c >= lineFirst && found < 0; --c) {
        const TeCharFormat* format = formatAt(b, c);
        if (format->flags & kTeFormatPassOver) {
            continue;
        }
        // A break after the overflowing character would keep the character that does not fit.
        const bool breakAfterFits = c < *overflow;
        if (format->flags & kTeFormatWholeRun) {
            const bool runStart = te_char_run_at(d, b->chunk->begin + c, nullptr)->offset == b->chunk->begin + c;
            if (runStart) {
                found = c;
            } else if (breakAfterFits &&
                       !(formatAt(b, std::max(*overflow - 1, lineFirst))->flags & kTeFormatWholeRun)) {
                found = c + 1;
            }
            continue;
        }
        const std::uint32_t cls = classAt(d, b, c, kBreakQuery);
        if (cls & kTeClassInSequence) {
            continue;
        }
        if (!(cls & kClassBreaks) && !(cls & breakClass)) {
            continue;
        }
        std::int32_t at = c + 1;
        // A tab that does not fit goes on to the next line as a blank would, and alone: the text
        // before it stays, even where it stands at a stop (the text after a centre or right tab
        // that a tab past the last stop follows).
        const bool tabThatOverflows = !breakAfterFits && (b->classes[c] & kTeMeasureTab);
        if ((cls & kTeClassBlank) || tabThatOverflows) {
            at = blanksStart >= 0 && c >= blanksStart ? blanksStart : c;
            while (at > lineFirst && (classAt(d, b, at - 1, kBreakQuery) & kTeClassBlank)) {
                --at;
            }
            blanksStart = at;
        } else if (!breakAfterFits) {
            continue;
        } else {
            hyphen = (cls & breakClass) != 0;
        }
        while (at > lineFirst && at < b->length && (classAt(d, b, at, kBreakQuery) & kTeClassNoBreakBefore) &&
               !(classAt(d, b, at - 1, kBreakQuery) & kTeClassNoBreakAfter)) {
            --at;
        }
        // Off a place inside a multi-byte sequence, one way only: forwards from before the overflow,
        // else backwards (choosing again at each step went back and forth between two such places).
        const std::int32_t step = at <= *overflow ? 1 : -1;
        while (at < b->length && at > lineFirst && (classAt(d, b, at, kTeClassInSequence) & kTeClassInSequence)) {
            at += step;
        }
        if (at > lineFirst) {
            found = at;
        } else {
            hyphen = false;
        }
    }
    if (found < 0) {
        hyphen = false;
        if (exclusionGap) {
            *overflow = lineFirst;
            return false;
        }
        found = te_walk_back_sequence(d, b, std::min(*overflow, b->length));
        if (found <= lineFirst) {
            found = std::min(lineFirst + charSize(formatAt(b, lineFirst)), b->length);
        }
    }
    *overflow = found;
    if (hyphen && found > 0) {
        *width = b->positions[found] - b->positions[found - 1];
    }
    return hyphen;
}

std::int32_t te_walk_back_sequence(TeDocument* d, TeLineBuilder* b, std::int32_t offset)
{
    while (offset > 0 && offset < b->length && (classAt(d, b, offset, kTeClassInSequence) & kTeClassInSequence)) {
        --offset;
    }
    return offset;
}
