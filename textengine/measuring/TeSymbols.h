// The display symbols of the globals (paragraph marks, tabs and the like): their codes and copies.
#pragma once

#include <cstdint>

std::int32_t te_symbol_code(const unsigned char* symbol);
std::int32_t te_copy_symbol(const unsigned char* characters, unsigned char* destination, std::int32_t length);
