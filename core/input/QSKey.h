// A key as the platform-independent code sees it: code, character and platform key number.
#pragma once

#include <cstdint>

class QSKey {
public:
    // The key the platform reports for a typed character and virtual key.
    QSKey(char character, int platformKey);
    // The named key of a code, with the character and virtual key it arrives
    // with (both 0 for the printable code and keys without a platform entry).
    explicit QSKey(std::int32_t code);
    QSKey(const QSKey&) = default;
    QSKey& operator=(const QSKey&) = default;
    virtual ~QSKey();

    std::int32_t GetCode() const { return mCode; }
    // The character as an unsigned byte value (0-255), 0 when none.
    std::int32_t GetCharacter() const { return mCharacter; }
    std::int32_t GetPlatformKey() const { return mPlatformKey; }

    // One-sided: a printable carriage return matches Enter, not the reverse,
    // because shortcut tables hold Enter while typed keys may come as characters.
    bool Matches(const QSKey& other) const;
    bool DiffersFrom(const QSKey& other) const { return !Matches(other); }

    bool IsArrowKey() const;
    bool IsPagingKey() const;
    bool IsFunctionKey() const;

private:
    std::int32_t mCode;
    std::int32_t mCharacter;
    std::int32_t mPlatformKey;
};
