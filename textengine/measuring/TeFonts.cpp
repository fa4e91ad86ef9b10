// Completing font entries, the shared logical fonts, format metrics, font selection and measuring runs.
#include "TeFonts.h"

#include "CharClass.h"
#include "DeviceContext.h"
#include "MulDiv.h"
#include "TeCharFormatValues.h"
#include "TeCodePage.h"
#include "TeColors.h"
#include "TeDocument.h"
#include "TeFontNames.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeMultiByte.h"
#include "TeRuns.h"
#include "TeSymbols.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Bits of the document's attributes, read by te_default_format_setup.
constexpr std::uint32_t kAttrNoLeading = 0x4;
constexpr std::uint32_t kAttrNoExtraUnderlineHeight = 0x40000000;
// Indexes into a format's styles array.
constexpr int kStyleDoubleUnderline = 7;
constexpr int kStyleSpaceAbove = 12;
constexpr int kStyleSpaceBelow = 13;
constexpr int kStyleOverline = 18;

// Fetch the base again after anything that may append to the table, as recordOf does after
// te_make_format_font.
TeFontRecord* records(TeGlobals* g)
{
    return static_cast<TeFontRecord*>(te_record_pointer(g->fontTable, 0, false));
}

// The code page a character set's text is in; single-byte sets are Windows-1252 here.
std::uint16_t codePageOf(std::int32_t charSet)
{
    // te_default_font_setup passes 0 when no specific set was asked for, which gives 1252. That
    // page has no lead bytes, so such text is measured byte by byte.
    switch (charSet) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    default: return 1252;
    }
}

// Valid only once te_normalize_font_names has run, because the first byte is then the length.
bool nameEmpty(const TeFontEntry* font)
{
    return font->name[0] == 0;
}

gdi::LogFont toGdi(const TeLogFont& lf)
{
    gdi::LogFont out;
    out.height = lf.height;
    out.width = lf.width;
    out.weight = lf.weight;
    out.italic = lf.italic != 0;
    out.underline = lf.underline != 0;
    out.strikeOut = lf.strikeOut != 0;
    out.charSet = lf.charSet;
    out.outPrecision = lf.outPrecision;
    out.clipPrecision = lf.clipPrecision;
    out.quality = lf.quality;
    out.pitchAndFamily = lf.pitchAndFamily;
    // The length is bounded by the field, so a face name that fills it without a terminator is
    // still read correctly.
    out.faceName.assign(lf.faceName, strnlen(lf.faceName, sizeof(lf.faceName)));
    return out;
}

TeLogFont logFontOf(TeDocument* d, const TeCharFormat* format, const TeFontEntry* font)
{
    // The zero fill matters: findOrMakeFont compares whole structures byte by byte, so leftover
    // bytes behind a short face name would make equal fonts look different.
    TeLogFont lf{};
    // The high word of the resolution is used as dots per inch, and a value that is not positive
    // falls back to the engine's default.
    const std::int32_t dpi = static_cast<std::int32_t>(static_cast<std::uint32_t>(d->resolution) >> 16);
    // A negative height asks GDI for a character height instead of a cell height. 12 points at 96
    // dots per inch give -(12 * 96 / 72) = -16.
    lf.height = -MulDiv(te_effective_point_size(format), dpi > 0 ? dpi : d->globals->defaultResolution, 72);
    lf.width = format->metrics[kTeMetricWidth] >> 16;
    lf.weight = format->styles[kTeStyleBold] ? 700 : 400;
    lf.italic = format->styles[kTeStyleItalic] != 0;
    lf.underline = format->styles[kTeStyleUnderline] != 0;
    lf.strikeOut = format->styles[kTeStyleStrikeOut] != 0;
    lf.outPrecision = static_cast<std::uint8_t>(font->outputPrecision);
    lf.clipPrecision = static_cast<std::uint8_t>(font->clipPrecision);
    lf.quality = static_cast<std::uint8_t>(font->quality);
    lf.charSet = static_cast<std::uint8_t>(font->charsetAsked);
    lf.pitchAndFamily = static_cast<std::uint8_t>(font->pitchFamily & 0xFF);
    const std::string face = te_font_face(font);
    // One byte less than the field is copied at most, so the zero fill leaves a terminator behind
    // a long name.
    std::memcpy(lf.faceName, face.data(), std::min<std::size_t>(face.size(), sizeof(lf.faceName) - 1));
    return lf;
}

// Formats with the same logical font share one record. The point size is stored for information
// and takes no part in the comparison. A new record's index is the count from before the append.
std::int32_t findOrMakeFont(TeGlobals* g, const TeLogFont& lf, std::int32_t pointSize)
{
    const std::int32_t count = te_record_count(g->fontTable);
    const TeFontRecord* table = records(g);
    for (std::int32_t i = 0; i < count; ++i) {
        if (std::memcmp(&table[i].logFont, &lf, sizeof(TeLogFont)) == 0) {
            return i;
        }
    }
    auto* fresh = static_cast<TeFontRecord*>(te_append_records(g->fontTable, 1, true));
    // The record owns this font until te_dispose_font_table deletes it.
    fresh->font = new gdi::Font(gdi::Font::Create(toGdi(lf)));
    fresh->pointSize = pointSize;
    fresh->logFont = lf;
    te_unlock_memory(g->fontTable);
    return count;
}

// The format's font-table record, made when the format has none yet (or one of another engine run).
TeFontRecord* recordOf(TeDocument* d, TeCharFormat* format, const TeFontEntry* font)
{
    TeGlobals* g = d->globals;
    // The handle only says that a font was made, so the index is also checked against the present
    // table. Making the font writes to the format, which is why te_measure_positions and
    // te_default_select_font pass a copy.
    if (format->fontHandle == 0 || format->fontTableIndex < 0 || format->fontTableIndex >= te_record_count(g->fontTable)) {
        te_make_format_font(d, format, font);
    }
    return &records(g)[format->fontTableIndex];
}

// Fills the record's width table once per record. The map mode and font are changed between SaveDC
// and RestoreDC, so the target's context keeps its own selection, and MM_TEXT makes the widths
// device pixels.
void measureWidths(TeDocument* d, TeFontRecord* record)
{
    gdi::DeviceContext* dc = te_acquire_dc(&d->target);
    const int saved = dc->SaveDC();
    dc->SetMapMode(gdi::MM_TEXT);
    dc->SelectFont(*record->font);
    int widths[256] = {};
    dc->GetCharWidth(0, 255, widths);
    dc->RestoreDC(saved);
    te_release_dc(&d->target);
    std::copy(widths, widths + 256, record->widths);
    // Line ends take no room.
    record->widths[d->globals->codes.paragraphEnd & 0xFF] = 0;
    record->widths[d->globals->codes.lineBreak & 0xFF] = 0;
    record->flags |= kTeFontWidthsMeasured;
}

const TeFontEntry* fontOfFormat(TeDocument* d, const TeCharFormat* format)
{
    return te_font_record(d, format->fontIndex);
}

std::int32_t fromFixed(std::int64_t value)
{
    // Rounds 16.16 fixed point to the nearest whole unit, halves away from zero. The division
    // truncates, so the half is added with the sign of the value: 1.5 gives 2 and -1.5 gives -2.
    return static_cast<std::int32_t>((value + (value < 0 ? -0x8000 : 0x8000)) / 0x10000);
}

// Class words of a run for the line builder: blanks, line and paragraph ends, tabs, breaks.
void classWordsOf(const TeGlobals* g, const unsigned char* text, std::int32_t count, std::uint16_t* out)
{
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const unsigned char c = text[i];
        std::uint16_t word = 0;
        if (c == ' ') {
            word = kTeMeasureBlank;
        } else if (c < 32) {
            // A control byte that matches none of the codes below keeps just this bit. The codes
            // are compared only with bytes under 32, and the first match wins.
            word = kTeMeasureControl;
            if (c == g->codes.paragraphEnd) {
                word |= kTeMeasureParagraphEnd;
            } else if (c == g->codes.lineBreak) {
                word |= kTeMeasureLineBreak;
            } else if (c == g->codes.tab) {
                word |= kTeMeasureTab;
            } else if (c == g->codes.containerBreak) {
                word |= kTeMeasureContainerBreak;
            } else if (c == g->codes.pageBreak) {
                word |= kTeMeasurePageBreak;
            } else if (c == g->codes.code31) {
                word |= kTeMeasureSplit;
            }
        }
        out[i] = word;
    }
}

// Positions of one stretch in one format, from the given start.
void measureStretch(TeDocument* d, const TeCharFormat* format, const unsigned char* text, std::int32_t count,
                    std::int32_t extra, std::int32_t blanks, std::int32_t* positions)
{
    // te_measure_positions starts its values at 0, so it writes to a buffer of its own.
    // positions[0] is the caller's pen position and stays as it is; the values are added to it.
    std::vector<std::int32_t> values(static_cast<std::size_t>(count) + 1);
    te_measure_positions(d, format, kTeMeasurePositions, text, count, extra, blanks, values.data());
    const std::int32_t start = positions[0];
    for (std::int32_t i = 1; i <= count; ++i) {
        positions[i] = start + values[static_cast<std::size_t>(i)];
    }
}

// Small capitals: stretches of capitals in the format, the rest in its related (scaled) format.
void measureSmallCaps(TeDocument* d, const TeCharFormat* format, const unsigned char* original,
                      const unsigned char* text, std::int32_t count, std::int32_t extra, std::int32_t* positions)
{
    const TeCharFormat* related = te_char_format_record(d, format->relatedIndex);
    // The original text decides what is a capital, while the cased text supplies the widths. The
    // stretches have to come in text order, because each starts from the position the one before
    // it wrote at its end.
    te_for_each_case_stretch(original, count, extra,
                             [&](std::int32_t at, std::int32_t end, bool capital, std::int32_t share, std::int32_t blanks) {
                                 measureStretch(d, capital ? format : related, text + at, end - at, share, blanks,
                                                positions + at);
                             });
}

// Every optional hyphen takes the width of the display hyphen symbol.
void widenOptionalHyphens(TeDocument* d, const TeCharFormat* format, const unsigned char* text, std::int32_t count,
                          std::int32_t* positions)
{
    const auto hyphen = static_cast<unsigned char>(te_symbol_code(d->globals->symbols[0]) & 0xFF);
    // -1 means not measured yet, so the symbol is measured once, at the first optional hyphen, and
    // not at all when there is none.
    std::int32_t hyphenWidth = -1;
    std::int32_t shift = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        positions[i] += shift;
        if (text[i] != d->globals->codes.code31) {
            continue;
        }
        if (hyphenWidth < 0) {
            te_measure_positions(d, format, kTeMeasureWidths, &hyphen, 1, 0, 0, &hyphenWidth);
        }
        // positions[i] is already shifted here and positions[i + 1] is not, hence the shift in the
        // sum. With positions 0, 5, 8, 14, an optional hyphen second and a symbol 4 wide, the old
        // width is 3, the shift becomes 1 and the result is 0, 5, 9, 15.
        const std::int32_t had = positions[i + 1] + shift - positions[i];
        shift += hyphenWidth - had;
    }
    positions[count] += shift;
}

} // namespace

bool te_is_capital(unsigned char byte)
{
    return cp1252::IsUpper(static_cast<char>(byte));
}

// Counts the same byte that te_measure_positions treats as a place for extra width, so the number
// of places there agrees with this count.
std::int32_t te_count_blanks(const unsigned char* text, std::int32_t count)
{
    return static_cast<std::int32_t>(std::count(text, text + count, ' '));
}

// The total that the first places have taken together, not the share of one place. The remainder
// goes one unit at a time to the earliest places: 7 over 3 gives totals 3, 5 and 7, so shares of
// 3, 2 and 2. A negative extra is spread the same way with its sign put back.
std::int32_t te_spread_extra(std::int32_t extra, std::int64_t places, std::int64_t first)
{
    if (places <= 0 || first <= 0) {
        return 0;
    }
    const std::int64_t magnitude = std::abs(std::int64_t{extra});
    const std::int64_t taken = magnitude / places * first + std::min(first, magnitude % places);
    return static_cast<std::int32_t>(extra < 0 ? -taken : taken);
}

std::string te_font_face(const TeFontEntry* font)
{
    const bool alternate = (font->flags & kTeFontUseAlternate) != 0;
    const unsigned char* field = alternate ? font->altName : font->name;
    // Each of the two names has its own terminated flag, so the face can be read before or after
    // te_normalize_font_names has run.
    const bool terminated = (font->flags & (alternate ? kTeFontAltTerminated : kTeFontNameTerminated)) != 0;
    return te_font_name_text(field, terminated);
}

void te_default_font_setup(TeDocument* d, TeFontEntry* font)
{
    // Comes first because the tests and name readings below expect counted names. An entry with an
    // empty name gets no further setup and no font.
    te_normalize_font_names(font);
    if (nameEmpty(font)) {
        return;
    }
    if (font->encoding == 0) {
        font->encoding = 257;
    }
    font->flags &= static_cast<std::uint16_t>(~(kTeFontUseAlternate | kTeFontNoTrueType));
    if (!(font->flags & kTeFontTrueType)) {
        const std::string name = te_font_name_text(font->name, false);
        const std::string alternate = te_font_name_text(font->altName, false);
        // The entry's own name is preferred. Finding it also resets the character set asked for to
        // 1, so the code page worked out below is 1252. Finding only the alternate leaves the
        // precisions, quality and character set as they were.
        if (gdi::IsFontFamilyInstalled(name)) {
            font->flags |= kTeFontTrueType;
            font->outputPrecision = 7;
            font->clipPrecision = 0;
            font->quality = 1;
            font->charsetAsked = 1;
        } else if (!alternate.empty() && gdi::IsFontFamilyInstalled(alternate)) {
            font->flags |= kTeFontTrueType | kTeFontUseAlternate;
        } else {
            font->flags |= kTeFontNoTrueType;
        }
    }
    if (font->outputPrecision == 0) {
        font->outputPrecision = 7;
    }
    if (font->quality == 0) {
        font->quality = 1;
    }
    // A specific character set asked for keeps its own code page; the text of every other font
    // is Windows-1252.
    const std::int32_t charSet = font->charsetAsked > 2 ? (font->charsetAsked & 0xFF) : 0;
    font->codePage = codePageOf(charSet);
    // The low byte holds the character set and the top four bits are carried over. Asking for set
    // 128 with an empty word gives 0x6080 and code page 932; the 0x2000 within it is what
    // te_measure_positions tests before looking for pairs.
    std::uint16_t word = static_cast<std::uint16_t>((font->charsetWord & 0xF000) | charSet);
    if (font->charsetAsked > 2) {
        word |= 0x6000;
    }
    if (charSet == 177 || charSet == 178 || charSet == 222) {
        // te_default_format_setup turns this bit into the multi-byte and right-to-left flags of a
        // format.
        word |= 0x8000;
    }
    font->charsetWord = word;
    // Making the entry's font now puts it in the table before text needs it.
    TeCharFormat probe = d->globals->defaultCharFormat;
    // The index and handle land in the probe and are dropped with it. What lasts is the table
    // record, which a later format with the same logical font finds.
    te_make_format_font(d, &probe, font);
}

// Looks the font up anew even if the format already has one, so it can be called after a change of
// size or style. The former record stays in the table for other formats.
void te_make_format_font(TeDocument* d, TeCharFormat* format, const TeFontEntry* font)
{
    const TeLogFont lf = logFontOf(d, format, font);
    const std::int32_t index = findOrMakeFont(d->globals, lf, te_effective_point_size(format));
    format->fontTableIndex = index;
    format->fontHandle = index + 1;  // nonzero: the format has its font
}

TeFontRecord* te_font_table_record(TeGlobals* globals, std::int32_t index)
{
    if (index < 0 || index >= te_record_count(globals->fontTable)) {
        return nullptr;
    }
    return &records(globals)[index];
}

std::int32_t te_default_format_setup(TeDocument* d, TeCharFormat* format, TeFontEntry* font)
{
    // Must come before the selection below, which uses the table index this call sets.
    te_make_format_font(d, format, font);
    gdi::DeviceContext* dc = te_acquire_dc(&d->target);
    const int saved = dc->SaveDC();
    dc->SetMapMode(gdi::MM_TEXT);
    dc->SelectFont(*records(d->globals)[format->fontTableIndex].font);
    const gdi::TextMetrics tm = dc->GetTextMetrics();
    dc->RestoreDC(saved);
    te_release_dc(&d->target);

    std::int32_t ascent = tm.ascent;
    std::int32_t descent = tm.descent;
    std::int32_t leading = (d->attributes & kAttrNoLeading) ? 0 : tm.externalLeading;
    // Taken before any spacing is added, so the space above does not enlarge a percentage below.
    // With unit 1, ascent 12, descent 4 and a value of 50 the added space is 8; with other units
    // the value is added as it is.
    const std::int32_t cell = ascent + descent;
    auto spacing = [&](std::int16_t value) {
        return format->spacingUnit == 1 ? MulDiv(cell, value, 100) : static_cast<std::int32_t>(value);
    };
    ascent += format->styles[kStyleSpaceAbove] ? spacing(format->styles[kStyleSpaceAbove]) : 0;
    descent += format->styles[kStyleSpaceBelow] ? spacing(format->styles[kStyleSpaceBelow]) : 0;
    format->metrics[kTeMetricOverhang] = tm.overhang;
    const std::uint16_t word = font->charsetWord;
    // Cleared first so that a format set up again with another font does not keep the flags of the
    // old one.
    format->flags &= ~(kTeFormatMultiByte | kTeFormatRightToLeft);
    if (word & (0x2000 | 0x8000)) {
        format->flags |= kTeFormatMultiByte;
    }
    if (word & 0x8000) {
        format->flags |= kTeFormatRightToLeft;
    }
    std::int32_t added = 0;
    // The two extra units go above the text when the format is overlined and into the leading
    // otherwise. The answer tells the caller how much was added, 0 or 2.
    if (format->styles[kStyleDoubleUnderline] && !(d->attributes & kAttrNoExtraUnderlineHeight)) {
        (format->styles[kStyleOverline] ? ascent : leading) += 2;
        added = 2;
    }
    // Clamped before narrowing to 16 bits, where a larger value would wrap round.
    format->ascent = static_cast<std::int16_t>(std::clamp(ascent, -32768, 32767));
    format->descent = static_cast<std::int16_t>(std::clamp(descent, -32768, 32767));
    format->leading = static_cast<std::int16_t>(std::clamp(leading, -32768, 32767));
    return added;
}

void te_default_select_font(TeDocument* d, const TeCharFormat* format, const TeFontEntry* font, TeCharFormat* usedCopy,
                            bool alsoOffscreen)
{
    TeGlobals* g = d->globals;
    TeCharFormat used = *format;
    // The effective size is written into the 16.16 point size and both styles are cleared, so it
    // is not worked out from them a second time. The setup hook then completes the copy, and it
    // gets a copy of the font entry because it may write to it.
    if (used.styles[kTeStyleTwelfths] || used.styles[kTeStyleOwnSize]) {
        used.metrics[kTeMetricPointSize] = te_effective_point_size(format) << 16;
        used.styles[kTeStyleTwelfths] = 0;
        used.styles[kTeStyleOwnSize] = 0;
        TeFontEntry entry = *font;
        if (used.hooks.formatSetup) {
            used.hooks.formatSetup(d, &used, &entry);
        }
    }
    const TeFontRecord* record = recordOf(d, &used, font);
    gdi::Font selected = *record->font;
    if (g->fontFlushMode) {
        // Printing with the switch on: a fresh font for every selection, the one before dropped.
        selected = gdi::Font::Create(toGdi(record->logFont));
        // Empties the list, so it holds just the latest font after the append. It also switches
        // the mode off, which is why the mode is set again right after; otherwise the next
        // selection would use the shared font.
        te_end_font_flush(g);
        g->fontFlushMode = 1;
        *static_cast<gdi::Font**>(te_append_records(g->fontFlushList, 1, false)) = new gdi::Font(selected);
        te_unlock_memory(g->fontFlushList);
    }
    g->currentTarget = &d->target;
    gdi::DeviceContext* dc = te_acquire_dc(&d->target);
    // There is no SaveDC here, unlike in measureWidths: the font and colour are left in the
    // context for the drawing that follows.
    dc->SelectFont(selected);
    dc->SetTextColor(te_color_to_colorref(&used.textColor) | d->target.colourFlag);
    // Extra width is already part of the pen positions from te_measure_positions, so justification
    // left in the context would count it twice.
    dc->SetTextJustification(0, 0);
    te_release_dc(&d->target);
    // The offscreen context gets the font only, not the colour or the justification.
    if (alsoOffscreen && g->offscreen.active && g->offscreen.dc) {
        g->offscreen.dc->SelectFont(selected);
    }
    if (usedCopy) {
        *usedCopy = used;
    }
}

std::int32_t te_measure_positions(TeDocument* d, const TeCharFormat* format, int mode, const unsigned char* text,
                                  std::int32_t count, std::int32_t extra, std::int32_t blankCount,
                                  std::int32_t* values)
{
    // recordOf may write a font index and handle, so it works on a copy and the caller's format
    // stays unchanged.
    TeCharFormat own = *format;
    TeFontRecord* record = recordOf(d, &own, fontOfFormat(d, format));
    if (!(record->flags & kTeFontWidthsMeasured)) {
        measureWidths(d, record);
    }
    const TeFontEntry* font = fontOfFormat(d, format);
    const bool multiByte = (font->charsetWord & 0x2000) != 0;
    const std::int64_t spacing = format->metrics[kTeMetricSpacing];
    // The extra width over the blanks, or over every character without blanks, in whole units, as
    // te_spread_extra spreads it: however a line's text is split into runs, each place takes the same.
    const std::int32_t spreadOver = blankCount > 0 ? blankCount : count;
    std::int32_t places = 0;
    // The pen is kept in 16.16 and only the running total is rounded, so errors do not add up.
    // Three characters 5 wide with a spacing of half a unit end at 6, 11 and 17.
    std::int64_t pen = 0;
    if (mode != kTeMeasureWidths) {
        values[0] = 0;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int64_t width = static_cast<std::int64_t>(record->widths[text[i]]) << 16;
        // A lead byte at the very end of the run has no partner and is measured as a single byte.
        const bool pair = multiByte && i + 1 < count && te_is_lead_byte(font->codePage, text[i]);
        if (pair) {
            width = (static_cast<std::int64_t>(record->widths[text[i]]) + record->widths[text[i + 1]]) << 16;
        }
        width += spacing * (pair ? 2 : 1);
        if (extra != 0 && (blankCount > 0 ? text[i] == ' ' : true)) {
            ++places;
            // The difference of two running totals is this place's own share in whole units, so
            // the shares add up exactly to what te_spread_extra gives for all places taken.
            width += static_cast<std::int64_t>(te_spread_extra(extra, spreadOver, places) -
                                               te_spread_extra(extra, spreadOver, places - 1))
                     << 16;
        }
        const std::int32_t before = fromFixed(pen);
        pen += width;
        const std::int32_t after = fromFixed(pen);
        if (mode == kTeMeasureWidths) {
            // In width mode the first byte of a pair gets 0 and the second the whole width, so a
            // sum over the bytes stays right.
            values[i] = pair ? 0 : after - before;
            if (pair) {
                values[i + 1] = after - before;
            }
        } else {
            // A position inside a pair is set halfway, which keeps the positions in step with the
            // bytes: a pair from 10 to 27 has 18 in between.
            values[i + 1] = pair ? before + (after - before) / 2 : after;
            if (pair) {
                values[i + 2] = after;
            }
        }
        if (pair) {
            ++i;
        }
    }
    return fromFixed(pen);
}

// positions[0] must hold the starting pen position on entry, and count further positions are
// written behind it. With no characters nothing is written.
void te_default_measure(TeDocument* d, TeDrawContext* context, const unsigned char* text, std::int32_t count,
                        std::int32_t extra, std::int32_t* positions, std::uint16_t* classWords, std::int32_t)
{
    const TeCharFormat* format = context->format;
    if (count <= 0) {
        return;
    }
    if (te_text_hidden(d, format)) {
        // Hidden text has no width, and its class words are cleared so that its blanks and breaks
        // do not count for the line builder.
        std::fill(positions + 1, positions + count + 1, positions[0]);
        if (classWords) {
            std::fill(classWords, classWords + count, std::uint16_t{0});
        }
        return;
    }
    const unsigned char* measured = text;
    std::vector<unsigned char> cased;
    if (const TeMemHandle handle = te_case_text(d, format, reinterpret_cast<const char*>(text), count)) {
        const auto* bytes = static_cast<const unsigned char*>(te_record_pointer(handle, 0, false));
        // Copied out of the block so that no pointer into it is held during the measuring calls.
        // Without a cased text the original is measured.
        cased.assign(bytes, bytes + count);
        measured = cased.data();
    }
    if (format->styles[kTeStyleSmallCaps] && !(format->flags & kTeFormatNoCaseChange)) {
        measureSmallCaps(d, format, text, measured, count, extra, positions);
    } else {
        measureStretch(d, format, measured, count, extra, te_count_blanks(measured, count), positions);
    }
    // Done last, since it corrects finished positions. It searches the original text, as the cased
    // text serves only for widths.
    if (std::find(text, text + count, static_cast<unsigned char>(d->globals->codes.code31)) != text + count) {
        widenOptionalHyphens(d, format, text, count, positions);
    }
    if (classWords) {
        // Characters of a format with a unit value get no classes, so no blank or break is
        // reported inside them.
        if (format->unitValue != 0) {
            std::fill(classWords, classWords + count, std::uint16_t{0});
        } else {
            classWordsOf(d->globals, text, count, classWords);
        }
    }
}

std::int32_t te_text_width(gdi::DeviceContext* dc, const unsigned char* text, std::int32_t length)
{
    // Without a context or text the width is 0, and a very wide text is cut to the 16-bit range
    // below.
    if (!dc || length <= 0) {
        return 0;
    }
    const gdi::Size size = dc->GetTextExtentPoint32(std::string_view(reinterpret_cast<const char*>(text),
                                                                     static_cast<std::size_t>(length)));
    return std::clamp(size.cx, -32768, 32767);
}

void te_set_flush_fonts_on_print(TeGlobals* globals, bool on)
{
    // Only sets the switch; te_begin_font_flush reads it and turns the mode on.
    globals->fontFlushSwitch = on ? 1 : 0;
}

void te_begin_font_flush(TeGlobals* globals)
{
    if (!globals->fontFlushSwitch) {
        return;
    }
    // Ending comes first because it drops fonts left in the list and resets the mode, which is
    // then set.
    te_end_font_flush(globals);
    globals->fontFlushMode = 1;
}

void te_end_font_flush(TeGlobals* globals)
{
    const std::int32_t count = te_record_count(globals->fontFlushList);
    auto** fonts = static_cast<gdi::Font**>(te_record_pointer(globals->fontFlushList, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        delete fonts[i];
    }
    // The count goes to zero once the fonts are deleted, so a second call finds none to delete and
    // the list can be used again.
    te_set_record_count(globals->fontFlushList, 0);
    globals->fontFlushMode = 0;
}

void te_dispose_font_table(TeGlobals* globals)
{
    // The list is tested first because te_end_font_flush reads its count without a test of its
    // own.
    if (globals->fontFlushList) {
        te_end_font_flush(globals);
    }
    if (!globals->fontTable) {
        return;
    }
    const std::int32_t count = te_record_count(globals->fontTable);
    for (std::int32_t i = 0; i < count; ++i) {
        // Matches the new in findOrMakeFont. Formats keep only an index into the table, so no
        // format owns a font.
        delete records(globals)[i].font;
    }
}
