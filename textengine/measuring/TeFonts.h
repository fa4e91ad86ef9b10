// Fonts of the engine: completing font entries, the shared logical fonts, format metrics, font selection and measuring.
#pragma once

#include "TeTypes.h"

#include <cstdint>
#include <string>

namespace gdi {
class DeviceContext;
class Font;
} // namespace gdi

struct TeDocument;
struct TeGlobals;
struct TeCharFormat;
struct TeFontEntry;
struct TeFormatCursor;
struct TeLineMark;

// What a logical font is made from, as plain bytes so that equal fonts compare equal as records.
struct TeLogFont {
    std::int32_t height;  // negative: the em height in device units
    std::int32_t width;
    std::int32_t weight;
    std::uint8_t italic;
    std::uint8_t underline;
    std::uint8_t strikeOut;
    std::uint8_t charSet;
    std::uint8_t outPrecision;
    std::uint8_t clipPrecision;
    std::uint8_t quality;
    std::uint8_t pitchAndFamily;
    char faceName[32];
};

// One logical font made for the engine, shared by every format that asks for the same one.
struct TeFontRecord {
    gdi::Font* font;
    std::int32_t pointSize;
    TeLogFont logFont;
    std::uint16_t flags;  // 1 widths measured
    std::uint16_t spare;
    std::int32_t widths[256];
};

constexpr std::uint16_t kTeFontWidthsMeasured = 1;

// What measuring and drawing a run needs besides its text: the run's format and font, the format
// it is drawn with (the related one for the lower case of small capitals) and, while drawing, the
// piece and where its text goes on the device.
struct TeDrawContext {
    TeFormatCursor* cursor;
    const TeCharFormat* format;
    const TeFontEntry* font;
    TeLineMark* mark;         // the piece being drawn; null while measuring
    std::int32_t penH;        // logical x of the next character; drawing moves it on
    std::int32_t baseline;    // logical y of the piece's baseline
    std::int32_t top;         // the piece's band, logical
    std::int32_t bottom;
    std::int32_t pieceRight;  // logical right of the piece, for the background of opaque runs
};

// Class words the measure hook gives each character (the bits the line builder reads).
constexpr std::uint16_t kTeMeasureBlank = 0x0001;
constexpr std::uint16_t kTeMeasureSplit = 0x0008;
constexpr std::uint16_t kTeMeasureControl = 0x0040;
constexpr std::uint16_t kTeMeasureParagraphEnd = 0x0100;
constexpr std::uint16_t kTeMeasureLineBreak = 0x0200;
constexpr std::uint16_t kTeMeasureTab = 0x0400;
constexpr std::uint16_t kTeMeasureContainerBreak = 0x4000;
constexpr std::uint16_t kTeMeasurePageBreak = 0x8000;

// Hook defaults.
void te_default_font_setup(TeDocument* document, TeFontEntry* font);
std::int32_t te_default_format_setup(TeDocument* document, TeCharFormat* format, TeFontEntry* font);
void te_default_select_font(TeDocument* document, const TeCharFormat* format, const TeFontEntry* font,
                            TeCharFormat* usedCopy, bool alsoOffscreen);
void te_default_measure(TeDocument* document, TeDrawContext* context, const unsigned char* text, std::int32_t count,
                        std::int32_t extra, std::int32_t* positions, std::uint16_t* classWords,
                        std::int32_t callNumber);

// The format's logical font: its font-table index and handle are set.
void te_make_format_font(TeDocument* document, TeCharFormat* format, const TeFontEntry* font);
TeFontRecord* te_font_table_record(TeGlobals* globals, std::int32_t index);
// The face a font entry is drawn with: the alternate name under flag 0x20.
std::string te_font_face(const TeFontEntry* font);

// The blanks of a run: its extra width is spread over them (over every character when it has none).
std::int32_t te_count_blanks(const unsigned char* text, std::int32_t count);
// The extra width that the first given of the places it is spread over take together: whole
// units, one more for each of the first places until the remainder is used up. Any run of
// places takes the difference of two such sums, so wherever a line or run is split into pieces
// or stretches, every place takes the same width.
std::int32_t te_spread_extra(std::int32_t extra, std::int64_t places, std::int64_t first);

// Small capitals split a run into stretches of capitals and of other characters (drawn with the
// related format): visit(at, end, capital, extra, blanks) for each, in order, with the share of the
// run's extra width that the stretch takes and its blanks. The run spreads its extra as one stretch
// would: over its blanks, or over every character when it has none, each place taking the same.
bool te_is_capital(unsigned char byte);
template <class Visit>
void te_for_each_case_stretch(const unsigned char* text, std::int32_t count, std::int32_t extra, Visit&& visit)
{
    const std::int32_t blanks = te_count_blanks(text, count);
    const std::int32_t places = blanks > 0 ? blanks : count;
    std::int32_t before = 0;
    for (std::int32_t at = 0; at < count;) {
        const bool capital = te_is_capital(text[at]);
        std::int32_t end = at + 1;
        while (end < count && te_is_capital(text[end]) == capital) {
            ++end;
        }
        const std::int32_t stretchBlanks = te_count_blanks(text + at, end - at);
        const std::int32_t stretchPlaces = blanks > 0 ? stretchBlanks : end - at;
        visit(at, end, capital,
              te_spread_extra(extra, places, before + stretchPlaces) - te_spread_extra(extra, places, before),
              stretchBlanks);
        before += stretchPlaces;
        at = end;
    }
}

// Measuring core: per-character positions (mode 0, values[0] = 0, values[count] = the total) or
// widths (mode 2) of a run in one format; blank count 0 spreads the extra width over all characters.
enum TeMeasureMode : int { kTeMeasurePositions = 0, kTeMeasureWidths = 2 };
std::int32_t te_measure_positions(TeDocument* document, const TeCharFormat* format, int mode,
                                  const unsigned char* text, std::int32_t count, std::int32_t extra,
                                  std::int32_t blankCount, std::int32_t* values);
// The width of a text on a device with its selected font (16-bit, as the engine keeps widths).
std::int32_t te_text_width(gdi::DeviceContext* dc, const unsigned char* text, std::int32_t length);
// Font-flush mode: while a page prints with the switch on, fonts are made fresh for each selection
// and dropped again when the next one is made or the page ends.
void te_set_flush_fonts_on_print(TeGlobals* globals, bool on);
void te_begin_font_flush(TeGlobals* globals);
void te_end_font_flush(TeGlobals* globals);
void te_dispose_font_table(TeGlobals* globals);
