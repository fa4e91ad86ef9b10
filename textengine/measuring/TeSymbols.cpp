// The display symbols of the globals (paragraph marks, tabs and the like): their codes and copies.
#include "TeSymbols.h"

#include <algorithm>

std::int32_t te_symbol_code(const unsigned char* symbol)
{
    return symbol[0] < 2 ? symbol[1] : (symbol[1] << 8 | symbol[2]);
}

std::int32_t te_copy_symbol(const unsigned char* characters, unsigned char* destination, std::int32_t length)
{
    const std::int32_t wanted = length < 2 ? 1 : std::min(length, 3);
    std::int32_t count = 0;
    while (count < wanted) {
        const unsigned char c = characters[count];
        if (destination) {
            destination[count] = c;
        }
        ++count;
        if (c == 0) {
            break;
        }
    }
    return count;
}
