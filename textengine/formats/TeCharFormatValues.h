// What a character format's values mean to the device: its style bits, point size, line kind and case.
#pragma once

#include "TeMemory.h"

#include <cstdint>

struct TeDocument;
struct TeCharFormat;

std::uint32_t te_style_values_to_bits(const TeCharFormat* format);
void te_style_bits_to_values(std::uint32_t mask, TeCharFormat* format);

std::int32_t te_effective_point_size(const TeCharFormat* format);
std::uint32_t te_line_kind(const TeCharFormat* format);
TeMemHandle te_case_text(TeDocument* document, const TeCharFormat* format, const char* text, std::int32_t length);
