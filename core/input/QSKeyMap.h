// Translation between the platform's keys and the platform-independent key codes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Key codes: one code for every printable character, the named keys from 0x20000.
enum QSKeyCode : std::int32_t {
    kKeyPrintable = 0x1FFFF,
    kKeyUpArrow = 0x20000,
    kKeyDownArrow = 0x20001,
    kKeyLeftArrow = 0x20002,
    kKeyRightArrow = 0x20003,
    kKeyEnter = 0x20004,
    kKeyDelete = 0x20005,     // backspace
    kKeyFwdDelete = 0x20006,
    kKeyTab = 0x20007,
    kKeyEsc = 0x20008,
    kKeyHome = 0x20009,
    kKeyEnd = 0x2000A,
    kKeyPageUp = 0x2000B,
    kKeyPageDown = 0x2000C,
    kKeyF1 = 0x2000D,
    kKeyF15 = 0x2001B,
    kKeyNum0 = 0x2001C,
    kKeyNum9 = 0x20025,
};

// The character and virtual-key number a named key arrives with.
struct QSPlatformKey {
    std::int32_t character = 0;
    std::int32_t virtualKey = 0;
};

// One map for the run, filled on first use; it is read only afterwards.
class QSKeyMap {
public:
    QSKeyMap();
    virtual ~QSKeyMap();
    QSKeyMap(const QSKeyMap&) = delete;
    QSKeyMap& operator=(const QSKeyMap&) = delete;

    static const QSKeyMap& GetInstance();

    // The map is keyed by character + (virtual key << 16).
    static std::int32_t MakePlatformKey(std::int32_t character, std::int32_t virtualKey);

    std::optional<std::int32_t> FindCode(std::int32_t platformKey) const;
    std::optional<QSPlatformKey> FindPlatformKey(std::int32_t code) const;
    // The key's name ("UpArrow", "F3", "Num7"); empty for a code without one.
    std::string GetKeyName(std::int32_t code) const;

private:
    void Add(std::int32_t code, std::string name, std::optional<QSPlatformKey> key);

    std::map<std::int32_t, std::int32_t> mCodeByPlatformKey;
    std::map<std::int32_t, std::string> mNameByCode;
    std::map<std::int32_t, QSPlatformKey> mPlatformKeyByCode;
};
