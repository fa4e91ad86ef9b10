// The table of named keys and the lookups over it.
#include "QSKeyMap.h"

namespace {

struct NamedKey {
    std::int32_t code;
    const char* name;
    std::int32_t character;
    std::int32_t virtualKey;
};

const NamedKey kNamedKeys[] = {
    {kKeyUpArrow, "UpArrow", 0x1E, 0x26},
    {kKeyDownArrow, "DownArrow", 0x1F, 0x28},
    {kKeyLeftArrow, "LeftArrow", 0x1C, 0x25},
    {kKeyRightArrow, "RightArrow", 0x1D, 0x27},
    {kKeyEnter, "Enter", 0x0D, 0x0D},
    {kKeyDelete, "Delete", 0x08, 0x08},
    {kKeyFwdDelete, "FwdDelete", 0x7F, 0x2E},
    {kKeyTab, "Tab", 0x09, 0x09},
    {kKeyEsc, "Esc", 0, 0x1B},
    {kKeyHome, "Home", 0, 0x24},
    {kKeyEnd, "End", 0, 0x23},
    {kKeyPageUp, "PageUp", 0, 0x21},
    {kKeyPageDown, "PageDown", 0, 0x22},
};

constexpr std::int32_t kFunctionKeyCount = 15;
constexpr std::int32_t kVirtualKeyF1 = 0x70;

} // namespace

QSKeyMap::QSKeyMap()
{
    for (const NamedKey& k : kNamedKeys)
        Add(k.code, k.name, QSPlatformKey{k.character, k.virtualKey});
    for (std::int32_t i = 0; i < kFunctionKeyCount; ++i)
        Add(kKeyF1 + i, "F" + std::to_string(i + 1), QSPlatformKey{0, kVirtualKeyF1 + i});
    // The numeric-pad digits have names only: the platform sends them as digits.
    for (std::int32_t i = 0; i <= kKeyNum9 - kKeyNum0; ++i)
        Add(kKeyNum0 + i, "Num" + std::to_string(i), std::nullopt);
}

QSKeyMap::~QSKeyMap() = default;

const QSKeyMap& QSKeyMap::GetInstance()
{
    // Made on first use rather than by a static initialiser, so that keys made
    // during the start-up of other static objects find it ready.
    static const QSKeyMap instance;
    return instance;
}

std::int32_t QSKeyMap::MakePlatformKey(std::int32_t character, std::int32_t virtualKey)
{
    // Unsigned arithmetic: a large virtual-key number must not overflow.
    const auto packed = static_cast<std::uint32_t>(character) + (static_cast<std::uint32_t>(virtualKey) << 16);
    return static_cast<std::int32_t>(packed);
}

void QSKeyMap::Add(std::int32_t code, std::string name, std::optional<QSPlatformKey> key)
{
    mNameByCode[code] = std::move(name);
    if (!key)
        return;
    mCodeByPlatformKey[MakePlatformKey(key->character, key->virtualKey)] = code;
    mPlatformKeyByCode[code] = *key;
}

std::optional<std::int32_t> QSKeyMap::FindCode(std::int32_t platformKey) const
{
    const auto it = mCodeByPlatformKey.find(platformKey);
    if (it == mCodeByPlatformKey.end())
        return std::nullopt;
    return it->second;
}

std::optional<QSPlatformKey> QSKeyMap::FindPlatformKey(std::int32_t code) const
{
    const auto it = mPlatformKeyByCode.find(code);
    if (it == mPlatformKeyByCode.end())
        return std::nullopt;
    return it->second;
}

std::string QSKeyMap::GetKeyName(std::int32_t code) const
{
    const auto it = mNameByCode.find(code);
    return it == mNameByCode.end() ? std::string() : it->second;
}
