// The main window's stored placement: the value "WindowPos" of the profile's section "Settings".
#pragma once

#include "GdiTypes.h"

#include <cstdint>
#include <string>

struct QWWindowPlacement {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCommand = 0;
    gdi::Point minPosition;
    gdi::Point maxPosition;
    gdi::Rect normalPosition;
    friend bool operator==(const QWWindowPlacement&, const QWWindowPlacement&) = default;
};

// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d": flags, show command, minimised x and y, maximised
// x and y, normal left, top, right, bottom.
std::string FormatWindowPlacement(const QWWindowPlacement& placement);
// True only when all ten numbers are there and each fits its field (the first two
// unsigned 32-bit, the rest signed); the placement is left alone otherwise.
bool ParseWindowPlacement(const std::string& text, QWWindowPlacement& placement);
// Keeps the normal rectangle on the work area: no larger than it, moved inside it.
void ClampWindowPlacement(QWWindowPlacement& placement, const gdi::Rect& workArea);

// From the application profile, clamped to the screen's work area as it is now, so
// a window saved on a larger or a detached screen still opens where it can be seen.
bool ReadWindowPlacement(QWWindowPlacement& placement);
void WriteWindowPlacement(const QWWindowPlacement& placement);
