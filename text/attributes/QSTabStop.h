// One tab stop as text objects hand it out and take it in.
#pragma once

#include <cstdint>

struct QSTabStop {
    std::int32_t position;  // points
    std::int32_t kind;      // 0 none, 1 left, 2 centred, 3 right, 4 the engine's fourth kind
    // The stop is the same wherever it occurs in the range it was read from.
    bool consistent;

    QSTabStop(std::int32_t pos, std::int32_t k, bool same) : position(pos), kind(k), consistent(same) {}
};
