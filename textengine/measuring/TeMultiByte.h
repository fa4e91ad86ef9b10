// Multi-byte text: double-byte characters, East Asian line-break classes, character types, typographic quotes, 16-bit text.
#pragma once

#include <cstdint>

struct TeDocument;
struct TeCharFormat;
struct TeFontEntry;
struct TeFormatCursor;

constexpr std::uint32_t kTeDbcsFirstByte = 0x0800;
constexpr std::uint32_t kTeDbcsSecondByte = 0x1000;

// 0x0800 (first byte of a two-byte character), 0x1000 (its second byte) or 0; without a known start
// the text is scanned back to a byte that cannot be a lead byte.
std::uint32_t te_dbcs_byte_kind(std::int32_t index, std::uint16_t codePage, const unsigned char* text,
                                std::int32_t lowest, bool knownStart);
// The byte's kind with the code page's class bits of its character; type and code are given back
// when asked for.
std::uint32_t te_dbcs_char_class(std::int32_t index, bool knownStart, TeDocument* document, TeFormatCursor* cursor,
                                 const unsigned char* text, std::int32_t lowest, std::int32_t end,
                                 std::uint32_t query, std::uint16_t* type, std::uint32_t* code);
// Whether the character after the offset begins a run whose font is in another script.
bool te_font_script_changes(const TeFormatCursor* cursor, std::int32_t absoluteOffset);
bool te_find_code16(const std::uint16_t* zeroTerminated, std::uint32_t code);

// Hook defaults.
std::uint32_t te_default_dbcs_break_classes(TeDocument* document, const unsigned char* character, std::int32_t length,
                                            const TeCharFormat* format, const TeFontEntry* font, std::uint32_t cls);
std::uint16_t te_default_char_type(TeDocument* document, const unsigned char* character, std::int32_t length,
                                   const TeCharFormat* format, const TeFontEntry* font);
// The typographic quote replacing a typed straight one at the offset: up to three bytes and their count.
void te_default_smart_quotes(TeDocument* document, std::int32_t offset, std::uint32_t cls, unsigned char* out,
                             std::int32_t* outLength);

// 16-bit text: a text whose first unit is 0xFEFF or 0xFFFE carries a byte-order mark.
std::int32_t te_default_text_in(const unsigned char* source, std::uint16_t* destination, const TeCharFormat* format,
                                std::int32_t byteCount);
std::int32_t te_default_text_out(const std::uint16_t* source, unsigned char* destination, const TeCharFormat* format,
                                 std::int32_t unitCount);
std::int32_t te_normalize_wide_text(std::uint16_t* text, std::int32_t count, bool swap);
