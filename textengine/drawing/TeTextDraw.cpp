// Drawing one run of a piece with its background, case, decorations and hyphen; invisible-character marks; tab leaders.
#include "TeTextDraw.h"

#include "DeviceContext.h"
#include "TeCharFormatValues.h"
#include "TeColors.h"
#include "TeDeviceDrawing.h"
#include "TeDocument.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"
#include "TeRuns.h"
#include "TeScaling.h"
#include "TeSymbols.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Draws one run at the pen of a TeDrawContext and then adds what belongs to it. The run drawing
// sets the background, changes case, and outputs stretches that each move penH on; box, underline
// and strike then span from the remembered start to the new penH. The marks for invisible
// characters read that same penH, so they have to come after the run's text. Tab leaders work on a
// copy of the context and leave the caller's pen where it was. Device access is taken and given
// back around each drawing step, and the step relies on the target staying the same in between.
constexpr int kStyleGreyStrike = 10;
constexpr int kStyleBox = 19;
constexpr std::uint32_t kKindDouble = 1;
constexpr std::uint32_t kKindDotted = 2;
constexpr std::uint32_t kKindWords = 4;
// No drawing code here tests this bit. It makes the kind nonzero, and with neither the double nor
// the dotted bit set the decoration comes out as one solid line.
constexpr std::uint32_t kKindPlain = 8;
constexpr std::uint32_t kKindOverline = 0x10;
// The kSymbol values index the globals' symbols table; symbolByte turns an entry into the byte to
// draw.
constexpr int kSymbolHyphen = 0;
constexpr int kSymbolParagraph = 2;
constexpr int kSymbolLineBreak = 3;
constexpr int kSymbolTab = 4;
constexpr int kSymbolEnd = 5;
constexpr int kSymbolContainerBreak = 6;
constexpr int kSymbolBlank = 8;
constexpr int kMarksPointSize = 12;

gdi::DeviceContext* currentDC(TeDocument* d)
{
    return te_drawing_dc(d);
}

void releaseDC(TeDocument* d)
{
    te_release_drawing_dc(d);
}

// Makes a view over the caller's bytes without copying them, so they must outlive the drawing
// call. A negative length gives an empty view.
std::string_view bytes(const unsigned char* text, std::int32_t length)
{
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(std::max(length, 0)));
}

// Draws one stretch in one format at the pen, moving the pen on; the widths come from measuring,
// so every glyph lands where measuring put it. Every stretch stands on the piece's baseline, drawn
// from its own font's ascent above it: the lower case of small capitals, in a smaller font, starts
// lower than the capitals by the difference of the ascents.
void drawStretch(TeDocument* d, TeDrawContext* context, const TeCharFormat* format, const unsigned char* text,
                 std::int32_t count, std::int32_t extra, std::int32_t blanks, bool opaque)
{
    // An empty stretch leaves both the pen and the selected font as they were.
    if (count <= 0) {
        return;
    }
    // The font must be selected before the text metrics are read below, since the ascent taken
    // from them places the glyphs.
    if (format->hooks.selectFont) {
        format->hooks.selectFont(d, format, te_font_record(d, format->fontIndex), nullptr, true);
    }
    gdi::DeviceContext* dc = currentDC(d);
    std::vector<int> widths(static_cast<std::size_t>(count));
    const std::int32_t total =
        te_measure_positions(d, format, kTeMeasureWidths, text, count, extra, blanks, widths.data());
    const gdi::TextMetrics tm = dc->GetTextMetrics();
    // With the baseline at 100, a font of ascent 12 starts at 88 and a smaller one of ascent 9 at
    // 91, so both stand on 100.
    const int top = context->baseline - tm.ascent;
    dc->SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
    if (opaque) {
        // The filled rectangle runs from the context's top to its bottom, not just the font's
        // height, so stretches in a smaller font leave no gaps in the background. ETO_OPAQUE fills
        // with the background colour the caller has set on the device.
        const gdi::Rect back{context->penH, context->top, context->penH + total, context->bottom};
        dc->ExtTextOut(context->penH, top, gdi::ETO_OPAQUE, &back, bytes(text, count), widths.data());
    } else {
        dc->ExtTextOut(context->penH, top, 0, nullptr, bytes(text, count), widths.data());
    }
    context->penH += total;
    releaseDC(d);
}

// Underlines each word by itself: bytes above a blank form words, while blanks and control bytes
// get no line. With characters 10 wide, "ab cd" gets a line from 0 to 20 and another from 30 to
// 50, counted from start.
void drawWordLines(TeDocument* d, const TeDrawContext* context, const unsigned char* text, std::int32_t count,
                   std::int32_t start, const TeCharFormat* format, std::uint32_t kind)
{
    // Positions need one entry more than the text has bytes, because a word that ends the text
    // reads positions[count] as its right edge.
    std::vector<std::int32_t> positions(static_cast<std::size_t>(count) + 1);
    te_measure_positions(d, format, kTeMeasurePositions, text, count, 0, 0, positions.data());
    for (std::int32_t i = 0; i < count;) {
        if (text[i] <= ' ') {
            ++i;
            continue;
        }
        std::int32_t end = i;
        while (end < count && text[end] > ' ') {
            ++end;
        }
        te_draw_line_decoration(d, start + positions[static_cast<std::size_t>(i)], context->baseline + 1,
                                positions[static_cast<std::size_t>(end)] - positions[static_cast<std::size_t>(i)],
                                format, kind & ~kKindWords);
        i = end;
    }
}

// Right and bottom are exclusive, as LineTo leaves out its end point: for left 10 and right 30 the
// upright sides stand at 10 and 29. The pen of width 0 stays one device pixel wide at any scale.
void drawBox(TeDocument* d, const TeDrawContext* context, std::int32_t left, std::int32_t right,
             const TeCharFormat* format)
{
    gdi::DeviceContext* dc = currentDC(d);
    const gdi::Pen old = dc->SelectPen(gdi::SolidPen(0, te_color_to_colorref(&format->textColor)));
    dc->MoveTo(left, context->top);
    dc->LineTo(right, context->top);
    dc->MoveTo(left, context->bottom - 1);
    dc->LineTo(right, context->bottom - 1);
    dc->MoveTo(left, context->top);
    dc->LineTo(left, context->bottom);
    dc->MoveTo(right - 1, context->top);
    dc->LineTo(right - 1, context->bottom);
    dc->SelectPen(old);
    releaseDC(d);
}

// A mark in the globals' default font at 12 points times the document's scale, on the baseline.
void drawMark(TeDocument* d, std::int32_t x, std::int32_t baseline, unsigned char symbol)
{
    // Works on a copy, so the default format in the globals keeps its own font and size.
    TeCharFormat marks = d->globals->defaultCharFormat;
    marks.fontIndex = 0;
    // Metrics hold sizes with 16 fraction bits, so 12 points are stored as 786432.
    marks.metrics[kTeMetricPointSize] = kMarksPointSize << 16;
    te_make_format_font(d, &marks, &d->globals->defaultFont);
    const TeFontRecord* record = te_font_table_record(d->globals, marks.fontTableIndex);
    gdi::DeviceContext* dc = currentDC(d);
    // The mark's font stays selected on return; te_default_text_output selects the run's font
    // again once its marks are drawn.
    dc->SelectFont(*record->font);
    // Here y is the baseline itself, unlike in drawStretch, which subtracts the ascent. The
    // alignment goes back to the top below.
    dc->SetTextAlign(gdi::TA_LEFT | gdi::TA_BASELINE);
    dc->SetBkMode(gdi::TRANSPARENT);
    dc->TextOut(x, baseline, bytes(&symbol, 1));
    dc->SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
    releaseDC(d);
}

unsigned char symbolByte(const TeDocument* d, int symbol)
{
    return static_cast<unsigned char>(te_symbol_code(d->globals->symbols[symbol]) & 0xFF);
}

} // namespace

// Picks the target being drawn on if it has a device, else the document's own target, and acquires
// the device there. Pair each call with te_release_drawing_dc.
gdi::DeviceContext* te_drawing_dc(TeDocument* d)
{
    TeGlobals* g = d->globals;
    TeDrawTarget* t = g->currentTarget ? g->currentTarget : &d->target;
    if (!t->currentDC) {
        t = &d->target;
    }
    return te_acquire_dc(t);
}

// Works out the target anew instead of remembering it. The current target, and whether it has a
// device, must therefore not change between acquire and release, or the release would go to
// another target than the acquire.
void te_release_drawing_dc(TeDocument* d)
{
    TeGlobals* g = d->globals;
    TeDrawTarget* t = g->currentTarget ? g->currentTarget : &d->target;
    if (!t->currentDC) {
        t = &d->target;
    }
    te_release_dc(t);
}

// Draws the run in a fixed order: background settings, text, the hyphen of a broken word, box,
// underline and strike. The decorations come after the text because their width is known only once
// the pen has moved. Hidden or empty text returns at once, with the pen unmoved.
void te_default_draw_text(TeDocument* d, TeDrawContext* context, const unsigned char* text, std::int32_t,
                          std::int32_t length, std::int32_t extra, int)
{
    const TeCharFormat* format = context->format;
    if (length <= 0 || te_text_hidden(d, format)) {
        return;
    }
    TeGlobals* g = d->globals;
    // Set once for the whole run; drawStretch sets neither the background colour nor the mode, and
    // counts on the device still holding them.
    gdi::DeviceContext* dc = currentDC(d);
    const bool opaque = !te_is_transparent_colour(g, &format->backColor);
    if (opaque) {
        dc->SetBkColor(te_color_to_colorref(&format->backColor) | d->target.colourFlag);
    }
    dc->SetBkMode(opaque ? gdi::OPAQUE : gdi::TRANSPARENT);
    releaseDC(d);
    // Kept because drawStretch moves penH; the decorations below take this as their left edge.
    const std::int32_t start = context->penH;
    const unsigned char* drawn = text;
    std::vector<unsigned char> cased;
    // The case-changed bytes are copied into a vector that lives until the decorations are done.
    // The copy takes exactly length bytes, so a case change must keep the byte count.
    if (const TeMemHandle handle = te_case_text(d, format, reinterpret_cast<const char*>(text), length)) {
        const auto* b = static_cast<const unsigned char*>(te_record_pointer(handle, 0, false));
        cased.assign(b, b + length);
        drawn = cased.data();
    }
    if (format->styles[kTeStyleSmallCaps] && !(format->flags & kTeFormatNoCaseChange)) {
        const TeCharFormat* related = te_char_format_record(d, format->relatedIndex);
        // The stretches are found in the original text, since the converted bytes no longer show
        // which letters were lower case. The same offsets then index the converted bytes. Capitals
        // are drawn in the run's own format, the others in its related one.
        te_for_each_case_stretch(text, length, extra,
                                 [&](std::int32_t at, std::int32_t end, bool capital, std::int32_t share,
                                     std::int32_t stretchBlanks) {
                                     drawStretch(d, context, capital ? format : related, drawn + at, end - at, share,
                                                 stretchBlanks, opaque);
                                 });
    } else {
        drawStretch(d, context, format, drawn, length, extra, te_count_blanks(drawn, length), opaque);
    }
    // The hyphen is not in the text; it is added where the line breaks inside a word. Drawing it
    // before the decorations moves the pen, so a box or an unbroken underline reaches past it.
    if (context->mark && (context->mark->flags & kTeMarkHyphenBreak)) {
        const unsigned char hyphen = symbolByte(d, kSymbolHyphen);
        drawStretch(d, context, format, &hyphen, 1, 0, 0, false);
    }
    if (format->styles[kStyleBox]) {
        drawBox(d, context, start, context->penH, format);
    }
    const std::uint32_t kind = te_line_kind(format);
    if (kind & kKindWords) {
        drawWordLines(d, context, drawn, length, start, format, kind);
    } else if (kind) {
        te_draw_line_decoration(d, start, context->baseline + 1, context->penH - start, format, kind);
    }
    if (format->styles[kStyleGreyStrike]) {
        gdi::DeviceContext* line = currentDC(d);
        const gdi::Pen old = line->SelectPen(gdi::SolidPen(1, gdi::Rgb(128, 128, 128)));
        // The strike stands a third of the ascent above the baseline: baseline 100 and ascent 12
        // give 96.
        const int y = context->baseline - format->ascent / 3;
        line->MoveTo(start, y);
        line->LineTo(context->penH, y);
        line->SelectPen(old);
        releaseDC(d);
    }
    // Puts the document's background colour back, so that the run's own colour does not carry over
    // into later drawing.
    gdi::DeviceContext* back = currentDC(d);
    back->SetBkColor(te_color_to_colorref(&d->background) | d->target.colourFlag);
    releaseDC(d);
}

// Callers pass y one unit below the baseline, and the overline shift counts on that. A width of
// zero or less draws nothing.
void te_draw_line_decoration(TeDocument* d, std::int32_t x, std::int32_t y, std::int32_t width,
                             const TeCharFormat* format, std::uint32_t kind)
{
    if (width <= 0) {
        return;
    }
    if (kind & kKindOverline) {
        // The extra 1 takes back the caller's offset below the baseline: baseline 100 and ascent
        // 12 come in as 101 and give 88, the top of the ascent.
        y -= format->ascent + 1;
    }
    std::int32_t thickness = 1;
    TeScale scale = d->target.scale;
    if (scale.factor) {
        std::int32_t num = 0;
        std::int32_t den = 0;
        if (te_scale_ratio(scale.factor, &num, &den) && den != 0) {
            // Integer division, but never under one unit: a scale of 5/2 gives 2, and 1/2 gives 0,
            // which is raised to 1.
            thickness = std::max(1, num / den);
        }
    }
    gdi::DeviceContext* dc = currentDC(d);
    const gdi::Pen pen{(kind & kKindDotted) ? gdi::PS_DOT : gdi::PS_SOLID, thickness,
                       te_color_to_colorref(&format->textColor)};
    const gdi::Pen old = dc->SelectPen(pen);
    dc->MoveTo(x, y);
    dc->LineTo(x + width, y);
    if (kind & kKindDouble) {
        // The second line stands two thicknesses lower, which leaves one thickness clear between
        // them: 101 and 103 at thickness 1.
        dc->MoveTo(x, y + 2 * thickness);
        dc->LineTo(x + width, y + 2 * thickness);
    }
    dc->SelectPen(old);
    releaseDC(d);
}

// Draws the marks for one piece after its text, reading penH as the piece's right end. At most one
// end mark is drawn, the first that applies in the order paragraph, line break, container break,
// end of text; tab and blank marks are decided apart from it.
void te_default_text_output(TeDocument* d, TeDrawContext* context, std::int32_t offset, std::int32_t pieceStart,
                            std::int32_t length)
{
    if (!(d->attributes & kTeAttrShowInvisibles) || !context->mark) {
        return;
    }
    const std::uint16_t flags = context->mark->flags;
    const std::int32_t after = context->penH;
    if (flags & kTeMarkParagraphEnd) {
        drawMark(d, after, context->baseline, symbolByte(d, kSymbolParagraph));
    } else if (flags & kTeMarkLineBreak) {
        drawMark(d, after, context->baseline, symbolByte(d, kSymbolLineBreak));
    } else if (flags & kTeMarkContainerBreak) {
        // The end mark needs both the last piece of a line and a piece that reaches the text's
        // end, so other lines do not show it.
        drawMark(d, after, context->baseline, symbolByte(d, kSymbolContainerBreak));
    } else if ((flags & kTeMarkLineLast) && offset + length >= d->textLength) {
        drawMark(d, after, context->baseline, symbolByte(d, kSymbolEnd));
    }
    if (flags & kTeMarkTab) {
        // The tab's mark starts halfway between the piece's left edge and the pen: for 20 and 60,
        // at 40.
        drawMark(d, context->mark->rect.left + (after - context->mark->rect.left) / 2, context->baseline,
                 symbolByte(d, kSymbolTab));
    }
    const unsigned char blank = symbolByte(d, kSymbolBlank);
    // A symbol byte of 0 means blanks are not marked, and the text is then not fetched at all.
    if (blank && length > 0) {
        std::vector<std::int32_t> positions(static_cast<std::size_t>(length) + 1);
        TeMemHandle text = kTeNullHandle;
        const char* at = te_chunk_text_at(d, offset, &text, nullptr);
        if (at) {
            const auto* b = reinterpret_cast<const unsigned char*>(at);
            te_measure_positions(d, context->format, kTeMeasurePositions, b, length, 0, 0, positions.data());
            for (std::int32_t i = 0; i < length; ++i) {
                if (b[i] == ' ') {
                    drawMark(d, pieceStart + positions[static_cast<std::size_t>(i)], context->baseline, blank);
                }
            }
            // Unlocked only when the text was found; a null pointer skips both the marks and the
            // unlock.
            te_unlock_memory(text);
        }
    }
    // drawMark left its own font on the device, so the run's font is selected again.
    if (context->format->hooks.selectFont) {
        context->format->hooks.selectFont(d, context->format, te_font_record(d, context->format->fontIndex),
                                          nullptr, false);
    }
}

// Fills a tab's space with its leader character, then carries the run's decoration across it. The
// low byte of the tab's value is the leader, and 0 means none.
void te_default_draw_symbols(TeDocument* d, TeDrawContext* context, const TeTab* tab, const TeRect* tabRect)
{
    const TeCharFormat* format = context->format;
    const auto leader = static_cast<unsigned char>(tab->value & 0xFF);
    const std::int32_t tabWidth = tabRect->right - tabRect->left;
    if (leader != 0 && tabWidth > 0) {
        const unsigned char four[4] = {leader, leader, leader, leader};
        const std::int32_t fourWide = te_measure_positions(d, format, kTeMeasurePositions, four, 4, 0, 0,
                                                           std::vector<std::int32_t>(5).data());
        // A leader character without width would need no end of them.
        const std::int32_t each = std::max(fourWide / 4, 1);
        // A quarter of four characters' width is only an estimate, so the count starts two higher
        // and shrinks until the measured width fits. For a tab 100 wide and leaders of 6, it
        // starts at 18 (108 wide), tries 17 (102) and stops at 16 (96).
        std::int32_t count = tabWidth / each + 2;
        std::vector<unsigned char> leaders;
        for (; count > 0; --count) {
            leaders.assign(static_cast<std::size_t>(count), leader);
            std::vector<std::int32_t> positions(static_cast<std::size_t>(count) + 1);
            if (te_measure_positions(d, format, kTeMeasurePositions, leaders.data(), count, 0, 0, positions.data()) <=
                tabWidth) {
                break;
            }
        }
        // The count reaches 0 when even one leader is wider than the tab; none is drawn then.
        if (count > 0) {
            std::vector<std::int32_t> positions(static_cast<std::size_t>(count) + 1);
            const std::int32_t width =
                te_measure_positions(d, format, kTeMeasurePositions, leaders.data(), count, 0, 0, positions.data());
            TeDrawContext leaderContext = *context;
            // Leaders end at the tab's right edge and any remainder stays on the left, so leaders
            // running to the same stop line up from line to line.
            leaderContext.penH = tabRect->right - width;
            leaderContext.baseline = tabRect->bottom - format->descent;
            drawStretch(d, &leaderContext, format, leaders.data(), count, 0, 0, false);
        }
    }
    // The underline style adds the plain bit, so an underlined tab gets its line even when
    // te_line_kind answers 0.
    std::uint32_t kind = te_line_kind(format) | (format->styles[kTeStyleUnderline] ? kKindPlain : 0);
    if (kind) {
        te_draw_line_decoration(d, tabRect->left, context->baseline + 1, tabWidth, format, kind & ~kKindWords);
    }
}
