// Key construction from platform input and key comparison.
#include "QSKey.h"

#include "CharClass.h"
#include "QSKeyMap.h"

namespace {

constexpr std::int32_t kCarriageReturn = 0x0D;

// Printable characters other than digits all share one code; digits go to the
// map first so that a platform could give them a named key.
bool IsPlainPrintable(char c)
{
    return !cp1252::IsControl(c) && c != '\t' && !cp1252::IsDigit(c);
}

} // namespace

QSKey::QSKey(char character, int platformKey)
    : mCode(kKeyPrintable),
      mCharacter(static_cast<unsigned char>(character)),
      mPlatformKey(platformKey)
{
    if (IsPlainPrintable(character))
        return;
    const auto code = QSKeyMap::GetInstance().FindCode(QSKeyMap::MakePlatformKey(mCharacter, platformKey));
    if (code)
        mCode = *code;
}

QSKey::QSKey(std::int32_t code) : mCode(code), mCharacter(0), mPlatformKey(0)
{
    const auto key = QSKeyMap::GetInstance().FindPlatformKey(code);
    if (!key)
        return;
    mCharacter = key->character;
    mPlatformKey = key->virtualKey;
}

QSKey::~QSKey() = default;

bool QSKey::Matches(const QSKey& other) const
{
    if (mCode == other.mCode)
        return mCode != kKeyPrintable || mCharacter == other.mCharacter;
    return other.mCode == kKeyEnter && mCode == kKeyPrintable && mCharacter == kCarriageReturn;
}

bool QSKey::IsArrowKey() const { return mCode >= kKeyUpArrow && mCode <= kKeyRightArrow; }
bool QSKey::IsPagingKey() const { return mCode >= kKeyHome && mCode <= kKeyPageDown; }
bool QSKey::IsFunctionKey() const { return mCode >= kKeyF1 && mCode <= kKeyF15; }
