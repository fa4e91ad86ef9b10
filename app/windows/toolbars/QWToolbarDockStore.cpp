// Storing and reading the toolbars' docking layout.
#include "QWToolbarDockStore.h"

#include "QWToolbarLayout.h"
#include "RegistryStore.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr char kToolbarKey[] = "Software\\Tavrin\\Tavrin AV\\2.5\\toolbar";
constexpr char kCountValue[] = "Bars";
constexpr int kFields = 8;

std::string BarValueName(int index) { return "Bar" + std::to_string(index); }

// Takes exactly eight decimal numbers with single commas between them: "40000,1,0" fails at the
// fourth number, where the text has already ended. std::from_chars accepts a minus sign but no
// leading space or plus, and reports a number too large for 32 bits as an error.
bool ParseNumbers(const std::string& text, std::int32_t (&numbers)[kFields])
{
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < kFields; ++i) {
        if (i > 0) {
            if (p == end || *p != ',')
                return false;
            ++p;
        }
        const auto [next, error] = std::from_chars(p, end, numbers[i]);
        if (error != std::errc() || next == p)
            return false;
        p = next;
    }
    // Anything after the eighth number, even a trailing comma, makes the record invalid.
    return p == end;
}

bool IsFlag(std::int32_t value) { return value == 0 || value == 1; }

} // namespace

// A visible, docked bar 40001 on side 2, row 0, position 10, with float point 0,0 gives
// "40001,1,0,2,0,10,0,0". ParseBarState reads the fields by the same positions, so both must
// change together.
std::string FormatBarState(const mfc::BarState& state)
{
    const std::int32_t numbers[kFields] = {state.id,           state.visible ? 1 : 0, state.floating ? 1 : 0,
                                           static_cast<std::int32_t>(state.side), state.row, state.position,
                                           state.floatPoint.x, state.floatPoint.y};
    std::string text;
    for (int i = 0; i < kFields; ++i)
        text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

bool ParseBarState(const std::string& text, mfc::BarState& state)
{
    std::int32_t n[kFields] = {};
    if (!ParseNumbers(text, n))
        return false;
    // The side is checked before it is cast to the enumeration. A row may be -1 but a position may
    // not be negative, and the float point may have any value.
    const bool valid = n[0] >= kFirstToolbarId && n[0] < kFirstToolbarId + kToolbarIdCount && IsFlag(n[1]) &&
                       IsFlag(n[2]) && n[3] >= 0 && n[3] <= 3 && n[4] >= -1 && n[5] >= 0;
    if (!valid)
        return false;
    state.id = n[0];
    state.visible = n[1] == 1;
    state.floating = n[2] == 1;
    state.side = static_cast<mfc::DockSide>(n[3]);
    state.row = n[4];
    state.position = n[5];
    state.floatPoint = {n[6], n[7]};
    return true;
}

void SaveToolbarDockState(const std::vector<mfc::BarState>& states)
{
    registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    store.CreateKey(kToolbarKey);
    for (std::size_t i = 0; i < states.size(); ++i)
        store.SetValue(kToolbarKey, BarValueName(static_cast<int>(i)),
                       registry::RegistryValue::FromString(FormatBarState(states[i])));
    // The count bounds what loading reads, so any records left from a longer list, such as Bar3
    // and Bar4 after a save of three bars, are not read.
    store.SetValue(kToolbarKey, kCountValue, registry::RegistryValue::FromDword(static_cast<std::int32_t>(states.size())));
}

bool LoadToolbarDockState(std::vector<mfc::BarState>& states)
{
    const registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    registry::RegistryValue value;
    std::int32_t count = 0;
    // Without a usable count the caller's list is left as it was.
    if (!store.QueryValue(kToolbarKey, kCountValue, value) || !value.GetDword(count))
        return false;
    states.clear();
    // The count is read from the profile: only as many bars as there can be toolbars.
    for (int i = 0; i < count && i < kToolbarIdCount; ++i) {
        // A missing or invalid record is skipped and the rest are still read, so the result may
        // hold fewer bars than the count, or none, and still be a success.
        mfc::BarState state;
        if (store.QueryValue(kToolbarKey, BarValueName(i), value) && value.type == registry::ValueType::String &&
            ParseBarState(value.bytes, state))
            states.push_back(state);
    }
    return true;
}
