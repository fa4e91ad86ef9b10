// Plain value records shared by every part of the styled-text engine.
#pragma once

#include <cstdint>

// A movable block of the engine's pool, named by its slot: stays valid while the block moves.
using TeMemHandle = std::uint32_t;
constexpr TeMemHandle kTeNullHandle = 0;

// Engine rectangles are ordered top, left, bottom, right; points vertical first.
struct TeRect {
    std::int32_t top;
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t right;
};

struct TePoint {
    std::int32_t v;
    std::int32_t h;
};

// A text range: start included, end excluded.
struct TeRange {
    std::int32_t start;
    std::int32_t end;
};

// Four 16-bit channels; an 8-bit channel c is kept as c * 256 + 255 (0 stays 0).
struct TeColor {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
    std::uint16_t extra;
};

// A scale around an origin; factor = numerator << 16 | denominator, negative = inverse ratio, 0 = none.
struct TeScale {
    std::int32_t originX;
    std::int32_t originY;
    std::int32_t factor;
};

// Failure codes raised through the failure frames.
enum TeFailureCode : std::uint16_t {
    kTeOutOfMemory = 256,
    kTePurgeTooLittle = 257,
    kTeNoScratchFile = 258,
    kTeNoFrameOpen = 522,
    kTeScratchIoFailed = 65535,
};
