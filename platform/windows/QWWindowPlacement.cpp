// The main window's stored placement.
#include "QWWindowPlacement.h"

#include "RegistryStore.h"
#include "UserMetrics.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps the main window's placement as one string value of ten numbers with commas between them.
// Writing formats the structure and stores it; reading parses the value and then moves the normal
// rectangle into the screen's work area, so a placement stored on a larger screen still fits. The
// formatting and the parsing must name the fields in the same order.
constexpr const char* kSettingsKey = "Software\\Tavrin\\Tavrin AV\\2.5\\Settings";
constexpr const char* kPlacementValue = "WindowPos";
constexpr int kFieldCount = 10;

// One edge pair kept inside [low, high): the length shrinks to fit, then the pair moves in.
void ClampSpan(int& start, int& end, int low, int high)
{
    // In the range 0 to 1920 the pair 1800, 2600 keeps its length of 800 and becomes 1120, 1920. A
    // reversed pair gets length 0. Capping the length at the range also keeps the upper bound of
    // the clamp from falling below low.
    const int length = std::min(std::max(end - start, 0), high - low);
    start = std::clamp(start, low, high - length);
    end = start + length;
}

} // namespace

std::string FormatWindowPlacement(const QWWindowPlacement& p)
{
    // Ten 32-bit numbers with their signs and nine commas take at most 117 characters, so the text
    // is never cut.
    char text[160];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCommand, p.minPosition.x,
                  p.minPosition.y, p.maxPosition.x, p.maxPosition.y, p.normalPosition.left, p.normalPosition.top,
                  p.normalPosition.right, p.normalPosition.bottom);
    return text;
}

bool ParseWindowPlacement(const std::string& text, QWWindowPlacement& placement)
{
    // Parsed into a local first, so a text that fails leaves the caller's placement unchanged.
    QWWindowPlacement read;
    const int fields = std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &read.flags, &read.showCommand,
                                   &read.minPosition.x, &read.minPosition.y, &read.maxPosition.x,
                                   &read.maxPosition.y, &read.normalPosition.left, &read.normalPosition.top,
                                   &read.normalPosition.right, &read.normalPosition.bottom);
    if (fields != kFieldCount)
        return false;
    // The length is not among the ten stored fields, so it is set here.
    read.length = 44;
    placement = read;
    return true;
}

void ClampWindowPlacement(QWWindowPlacement& placement, const gdi::Rect& workArea)
{
    // An empty area would squeeze the window to nothing, so the placement is left alone.
    if (workArea.IsEmpty())
        return;
    gdi::Rect& r = placement.normalPosition;
    ClampSpan(r.left, r.right, workArea.left, workArea.right);
    ClampSpan(r.top, r.bottom, workArea.top, workArea.bottom);
}

bool ReadWindowPlacement(QWWindowPlacement& placement)
{
    const registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    registry::RegistryValue value;
    if (!store.QueryValue(kSettingsKey, kPlacementValue, value) || value.type != registry::ValueType::String)
        return false;
    if (!ParseWindowPlacement(value.bytes, placement))
        return false;
    gdi::Rect workArea;
    // Without a known work area the stored placement is still used, just not clamped.
    if (user::GetScreenWorkArea(workArea))
        ClampWindowPlacement(placement, workArea);
    return true;
}

void WriteWindowPlacement(const QWWindowPlacement& placement)
{
    registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    store.CreateKey(kSettingsKey);
    store.SetValue(kSettingsKey, kPlacementValue, registry::RegistryValue::FromString(FormatWindowPlacement(placement)));
}
