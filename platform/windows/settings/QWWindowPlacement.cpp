// The main window's stored placement.
#include "QWWindowPlacement.h"

#include "RegistryStore.h"
#include "UserMetrics.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kSettingsKey = "Software\\Tavrin\\Tavrin AV\\2.5\\Settings";
constexpr const char* kPlacementValue = "WindowPos";
constexpr int kFieldCount = 10;

// One edge pair kept inside [low, high): the length shrinks to fit, then the
// pair moves in. Stored edges may lie at the ends of the range, so the
// distances are taken in 64 bits.
void ClampSpan(int& start, int& end, int low, int high)
{
    const std::int64_t length = std::min<std::int64_t>(std::max<std::int64_t>(std::int64_t{end} - start, 0),
                                                       std::int64_t{high} - low);
    const std::int64_t clamped = std::clamp<std::int64_t>(start, low, high - length);
    start = static_cast<int>(clamped);
    end = static_cast<int>(clamped + length);
}

// One number of the stored text, as scanf's conversion reads it: white space,
// an optional sign, digits. A value outside [lowest, highest] is refused
// rather than converted, which scanf leaves undefined.
bool ReadNumber(const char*& p, std::int64_t lowest, std::int64_t highest, std::int64_t& value)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    std::int64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > highest - lowest)
            return false;
    }
    value = negative ? -magnitude : magnitude;
    return value >= lowest && value <= highest;
}

} // namespace

std::string FormatWindowPlacement(const QWWindowPlacement& p)
{
    char text[160];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCommand, p.minPosition.x,
                  p.minPosition.y, p.maxPosition.x, p.maxPosition.y, p.normalPosition.left, p.normalPosition.top,
                  p.normalPosition.right, p.normalPosition.bottom);
    return text;
}

bool ParseWindowPlacement(const std::string& text, QWWindowPlacement& placement)
{
    QWWindowPlacement read;
    std::uint32_t* const unsignedFields[] = {&read.flags, &read.showCommand};
    int* const signedFields[] = {&read.minPosition.x,        &read.minPosition.y,     &read.maxPosition.x,
                                 &read.maxPosition.y,        &read.normalPosition.left, &read.normalPosition.top,
                                 &read.normalPosition.right, &read.normalPosition.bottom};
    static_assert(std::size(unsignedFields) + std::size(signedFields) == kFieldCount);
    // The fields are separated by single commas; whatever follows the last is ignored.
    const char* p = text.c_str();
    for (int field = 0; field < kFieldCount; ++field) {
        if (field > 0 && *p++ != ',')
            return false;
        std::int64_t value = 0;
        if (field < 2) {
            if (!ReadNumber(p, 0, UINT32_MAX, value))
                return false;
            *unsignedFields[field] = static_cast<std::uint32_t>(value);
        } else {
            if (!ReadNumber(p, INT32_MIN, INT32_MAX, value))
                return false;
            *signedFields[field - 2] = static_cast<int>(value);
        }
    }
    read.length = 44;
    placement = read;
    return true;
}

void ClampWindowPlacement(QWWindowPlacement& placement, const gdi::Rect& workArea)
{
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
