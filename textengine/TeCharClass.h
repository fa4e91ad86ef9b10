// Character classes of single-byte text: the class word the line builder, word finder and splitter ask for.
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

std::uint32_t te_default_char_class(TeDocument* document, TeFormatCursor* cursor, const unsigned char* text,
                                    std::int32_t absoluteOffset, std::int32_t lowest, std::int32_t end,
                                    std::int32_t index, std::uint32_t query);
