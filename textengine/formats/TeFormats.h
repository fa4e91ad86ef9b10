// Character formats, paragraph formats, font entries and tabs: the records and their de-duplicated lists.
#pragma once

#include "TeHooks.h"
#include "TeMemory.h"
#include "TeTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Style values of a character format (index into TeCharFormat::styles).
enum TeStyleValue : int {
    kTeStyleBold = 0,
    kTeStyleItalic = 1,
    kTeStyleUnderline = 2,
    kTeStyleHidden = 10,
    kTeStyleStrikeOut = 11,
    kTeStyleAllCaps = 15,
    kTeStyleLowerCase = 16,
    kTeStyleSmallCaps = 17,
    kTeStyleTwelfths = 20,
    kTeStyleBasedOn = 21,
    kTeStyleOwnSize = 23,
};

// The flag bits of the records below are in TeLayoutAndFormatFlags.h.
constexpr std::int32_t kTeDefaultPointSize = 12 << 16;

// Verbs told to a format entering a list.
enum TeFormatVerb : int {
    kTeVerbCopied = 2,
    kTeVerbInsertion = 7,
    kTeVerbNamedStyle = 8,
    kTeVerbChanged = 9,
    kTeVerbNewDocument = 14,
};

// Messages sent to every format of a list.
enum TeFormatMessage : int {
    kTeMessageDropped = 10,
    kTeMessageDisposed = 11,
};

struct TeCharFormat {
    std::int16_t fontIndex;  // -1 stands for font 0
    std::int16_t styles[32];
    std::int16_t unitValue;  // characters go in units of value + 1
    std::int16_t spare16;
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t leading;
    std::int16_t spacingUnit;
    std::int16_t values16[4];
    TeColor textColor;
    TeColor backColor;
    std::int16_t padding;  // keeps the 32-bit fields aligned; always 0
    std::uint32_t flags;
    std::int32_t namedStyleKey;  // > 0 in a named-style definition, negated in text made from one
    std::int32_t savedValue;
    std::int32_t relatedIndex;
    std::int32_t fontHandle;
    std::int32_t fontTableIndex;
    std::int32_t metrics[12];  // [0] character width, [1] point size (16.16), [3] overhang, [7] spacing
    std::int32_t savedValue2;
    std::int32_t appValues[8];
    std::int32_t embedValue;
    TeCharFormatHooks hooks;
    std::uint32_t listFlags;
    std::int32_t useCount;
};

constexpr int kTeMetricWidth = 0;
constexpr int kTeMetricPointSize = 1;
constexpr int kTeMetricOverhang = 3;
constexpr int kTeMetricSpacing = 7;

struct TeTab {
    std::int32_t kind;  // 0 = no tab; low 12 bits 1 left, 2 centre, 3 right, 4 decimal
    std::int32_t value;
    std::int32_t position;  // a tab's identity
    std::int32_t value2;
};

constexpr int kTeMaxTabs = 32;

struct TeParaFormat {
    std::int16_t alignment;  // 0 left, 1 centre, 2 right, 3 justify, 4 and 5 no shift
    std::int16_t value16;
    std::int16_t flags;      // 1 keep together, 4 page break before, 0x200 not saved
    std::int16_t values16[4];
    std::int16_t tabCount;
    TeTab tabs[kTeMaxTabs];
    std::int32_t namedStyleKey;
    std::int32_t value32;
    std::int32_t defaultTabInterval;
    std::int32_t leftIndent;
    std::int32_t rightIndent;
    std::int32_t firstIndent;  // relative to the left indent
    std::int32_t lineSpacing;  // 16.16 factor, 0 = single
    std::int32_t spacingValues[3];
    std::int32_t spaceBefore;
    std::int32_t spaceAfter;
    std::int32_t moreValues[6];
    std::int32_t value32b;
    std::int32_t appValues[8];
    std::int32_t classValue;
    TeParaFormatHooks hooks;
    std::uint32_t listFlags;
    std::int32_t useCount;
};

struct TeFontEntry {
    unsigned char name[64];       // length byte + up to 63 characters, or terminated under flag 0x01
    unsigned char altName[64];    // the same under flag 0x40
    std::uint16_t flags;
    // The five 16-bit values, numbered from 1 after the flag word; the file format stores them by number.
    std::uint16_t value1;
    std::uint16_t pitchFamily;    // value 2: pitch and family in the low byte
    std::uint16_t value3;
    std::uint16_t charsetWord;    // value 4
    std::uint16_t codePage;       // value 5
    std::int32_t encoding;        // 257 by default
    std::int32_t locale;
    std::int32_t outputPrecision;
    std::int32_t clipPrecision;
    std::int32_t quality;
    std::int32_t charsetAsked;
    std::int32_t savedLocale;
    std::int32_t languageInfo;
    std::int32_t values32[3];
};

// Records are compared and masked as raw bytes: they must hold no padding.
static_assert(std::has_unique_object_representations_v<TeCharFormat>);
static_assert(std::has_unique_object_representations_v<TeParaFormat>);
static_assert(std::has_unique_object_representations_v<TeFontEntry>);
static_assert(std::is_trivially_copyable_v<TeCharFormat> && std::is_trivially_copyable_v<TeParaFormat>);

constexpr std::size_t kTeCharCompareBytes = offsetof(TeCharFormat, listFlags);
constexpr std::size_t kTeParaCompareBytes = offsetof(TeParaFormat, listFlags);

enum TeMaskKind : int { kTeMaskChar = 0, kTeMaskPara = 1, kTeMaskFont = 2 };

struct TeDocument;
struct TeGlobals;

// Lists.
std::int32_t te_add_char_format(TeDocument* document, TeDocument* source, int verb, const TeCharFormat* format);
std::int32_t te_add_para_format(TeDocument* document, TeDocument* source, int verb, const TeParaFormat* format);
std::int32_t te_add_font(TeDocument* document, const TeFontEntry* font);
TeCharFormat* te_find_named_style(TeDocument* document, std::int32_t key, std::int32_t* index);
void te_release_char_format(TeDocument* document, std::int32_t index);
void te_retain_char_format(TeDocument* document, std::int32_t index);
void te_release_para_format(TeDocument* document, std::int32_t index);
void te_retain_para_format(TeDocument* document, std::int32_t index);
TeCharFormat* te_char_format_record(TeDocument* document, std::int32_t index);
TeParaFormat* te_para_format_record(TeDocument* document, std::int32_t index);
TeFontEntry* te_font_record(TeDocument* document, std::int32_t index);
void te_refresh_char_metrics(TeDocument* document, TeCharFormat* format);
// The scaled format a small-capitals format draws its lower case with (made when missing), 0 without
// small capitals. Adding a format may move the list: hold no format pointer across the call.
std::int32_t te_related_format_index(TeDocument* document, TeDocument* source, int verb, const TeCharFormat* format);
// After a format's related index changed in place: its uses move from the old related format
// (-1 = none) to the one it now names.
void te_move_related_uses(TeDocument* document, std::int32_t index, std::int32_t oldRelated);

// Masks: a mask has the layout of its record; a nonzero field counts (input) or is equal (output).
void te_merge_mask(const void* record, const void* other, void* mask, int kind, int mode);
bool te_apply_masked(void* destination, const void* source, const void* mask, std::int32_t byteCount);
// Whether the format has the values in every field the mask counts.
bool te_char_format_matches(const TeCharFormat* format, const TeCharFormat* values, const TeCharFormat* mask);
void te_fill_char_mask(TeCharFormat* mask, unsigned char byte);
void te_fill_para_mask(TeParaFormat* mask, unsigned char byte);
bool te_font_names_equal(const unsigned char* a, bool aTerminated, const unsigned char* b, bool bTerminated);
// A font-name field as plain text: length-prefixed unless the terminated flag says otherwise.
std::string te_font_name_text(const unsigned char* field, bool terminated);
// Writes the name length-prefixed, cut to the 63 characters a field holds.
void te_store_font_name(unsigned char* field, const char* name);
