// Character classes: the class word the line builder, word finder, splitter and typing ask of every byte.
#pragma once

#include <cstdint>

struct TeDocument;
struct TeFormatCursor;

// Class bits used across the engine.
constexpr std::uint32_t kTeClassBlank = 0x1;
constexpr std::uint32_t kTeClassBreakAfter = 0x100;
constexpr std::uint32_t kTeClassLineBreak = 0x200;
constexpr std::uint32_t kTeClassTab = 0x400;
constexpr std::uint32_t kTeClassInSequence = 0x3000;
constexpr std::uint32_t kTeClassContainerBreak = 0x4000;
constexpr std::uint32_t kTeClassPageBreak = 0x8000;
constexpr std::uint32_t kTeClassNoBreakAfter = 0x10000;
constexpr std::uint32_t kTeClassNoBreakBefore = 0x20000;
constexpr std::uint32_t kTeClassUpper = 0x100000;

// The class word of text[index] AND the query; the cursor stands at that byte. absoluteOffset is the
// document offset of text[0], or -1 when the caller does not have it.
std::uint32_t te_default_char_class(TeDocument* document, TeFormatCursor* cursor, const unsigned char* text,
                                    std::int32_t absoluteOffset, std::int32_t lowest, std::int32_t end,
                                    std::int32_t index, std::uint32_t query);
// The class the format's hook gives the byte at a document offset.
std::uint32_t te_char_class_at(TeDocument* document, std::int32_t offset, std::uint32_t query);
// Whether the byte at a document offset goes on with the character before it (the rest of a
// multi-byte or combining sequence): no offset there is a character boundary. Never at the text's ends.
bool te_inside_sequence(TeDocument* document, std::int32_t offset);
