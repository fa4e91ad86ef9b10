// Keys made from platform input and from codes, and how they match.
#include "QSKey.h"
#include "QSKeyMap.h"

#include <gtest/gtest.h>

// Checks how a key is built, compared, grouped and named. A key comes either from a typed
// character with its platform key, which the key map turns into a named code, or from a code, for
// which the map supplies the other two values. Typed input without a map entry becomes a printable
// key, so matching has to cope with a printable control character on one side and a named key on
// the other.
TEST(QSKey, FromTypedCharacter)
{
    struct Row { const char* name; char character; int platformKey; std::int32_t code; std::int32_t storedCharacter; };
    // A named code needs both halves to agree: return with 0x0D is Enter, but return with 0x20
    // stays printable. The character and platform key are kept even when no entry is found, so F16
    // is a printable key with character 0. Characters are stored unsigned, 0xE9 as 233 and not as
    // -23 where char is signed.
    const Row rows[] = {
        {"letter, any platform key",     'a', 0x41, kKeyPrintable, 'a'},
        {"letter, no platform key",      'a', 0, kKeyPrintable, 'a'},
        {"blank is printable",           ' ', 0x20, kKeyPrintable, ' '},
        {"digit without map entry",      '5', 0x35, kKeyPrintable, '5'},
        {"return with return key",       '\r', 0x0D, kKeyEnter, 0x0D},
        {"backspace",                    '\b', 0x08, kKeyDelete, 0x08},
        {"tab goes to the map",          '\t', 0x09, kKeyTab, 0x09},
        {"delete character",             '\x7F', 0x2E, kKeyFwdDelete, 0x7F},
        {"up arrow",                     '\x1E', 0x26, kKeyUpArrow, 0x1E},
        {"escape has no character",      '\0', 0x1B, kKeyEsc, 0},
        {"F1",                           '\0', 0x70, kKeyF1, 0},
        {"F15",                          '\0', 0x7E, kKeyF15, 0},
        {"F16 has no code",              '\0', 0x7F, kKeyPrintable, 0},
        {"return with wrong key",        '\r', 0x20, kKeyPrintable, 0x0D},
        {"high letter stored unsigned",  '\xE9', 0xC9, kKeyPrintable, 0xE9},
        {"undefined byte goes to the map", '\x81', 0, kKeyPrintable, 0x81},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSKey key(r.character, r.platformKey);
        EXPECT_EQ(key.GetCode(), r.code);
        EXPECT_EQ(key.GetCharacter(), r.storedCharacter);
        EXPECT_EQ(key.GetPlatformKey(), r.platformKey);
    }
}

TEST(QSKey, FromCode)
{
    struct Row { const char* name; std::int32_t code; std::int32_t character; std::int32_t platformKey; };
    // The code is kept as given even when the map does not know it, and the character and platform
    // key are then 0, as for 0x30000. The Num codes have names but no platform key, so they give 0
    // as well.
    const Row rows[] = {
        {"Enter",                0x20004, 0x0D, 0x0D},
        {"FwdDelete",            0x20006, 0x7F, 0x2E},
        {"PageDown",             0x2000C, 0, 0x22},
        {"F15",                  0x2001B, 0, 0x7E},
        {"printable",            kKeyPrintable, 0, 0},
        {"Num0 has no platform", 0x2001C, 0, 0},
        {"Num9 has no platform", 0x20025, 0, 0},
        {"unknown code",         0x30000, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSKey key(r.code);
        EXPECT_EQ(key.GetCode(), r.code);
        EXPECT_EQ(key.GetCharacter(), r.character);
        EXPECT_EQ(key.GetPlatformKey(), r.platformKey);
    }
}

TEST(QSKey, EveryNamedKeyWithPlatformEntryRoundTrips)
{
    // Stops at F15 because the Num codes after it have neither a character nor a platform key to
    // be recognised from.
    for (std::int32_t code = kKeyUpArrow; code <= kKeyF15; ++code) {
        SCOPED_TRACE(QSKeyMap::GetInstance().GetKeyName(code));
        const QSKey named(code);
        // For Enter this passes 0x0D and 0x0D, which must lead back to 0x20004.
        const QSKey typed(static_cast<char>(named.GetCharacter()), named.GetPlatformKey());
        EXPECT_EQ(typed.GetCode(), code);
    }
}

TEST(QSKey, Matches)
{
    // With platform key 0 the return character finds no map entry, which gives a printable key
    // that holds 0x0D.
    const QSKey printableReturn('\r', 0);
    struct Row { const char* name; QSKey a; QSKey b; bool matches; };
    // The left side picks the rule. A printable key compares characters, so the printable return
    // matches Enter, which also holds 0x0D; a named key compares codes, so Enter, 0x20004, does
    // not match the printable return. Matching is therefore not symmetric, and swapping the
    // operands can change the answer.
    const Row rows[] = {
        {"same printable character",          QSKey('x', 0x58), QSKey('x', 0), true},
        {"different printable characters",    QSKey('x', 0), QSKey('y', 0), false},
        {"printable return matches Enter",    printableReturn, QSKey(kKeyEnter), true},
        {"Enter does not match printable CR", QSKey(kKeyEnter), printableReturn, false},
        {"Enter against printable line feed", QSKey(kKeyEnter), QSKey('\n', 0x0D), false},
        {"Enter typed and Enter by code",     QSKey(kKeyEnter), QSKey('\r', 0x0D), true},
        {"different named keys",              QSKey(kKeyHome), QSKey(kKeyEnd), false},
        {"printable letter is not Enter",     QSKey('a', 0), QSKey(kKeyEnter), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.a.Matches(r.b), r.matches);
        EXPECT_EQ(r.a.DiffersFrom(r.b), !r.matches);
    }
}


TEST(QSKey, KeyGroups)
{
    struct Row { const char* name; std::int32_t code; bool arrow, paging, function; };
    // Rows sit at the ends of the ranges: arrows from 0x20000 to 0x20003, paging keys from 0x20009
    // to 0x2000C, function keys from 0x2000D to 0x2001B. PageDown and F1 are neighbours, so a
    // bound that is off by one shows up here.
    const Row rows[] = {
        {"UpArrow",    0x20000, true, false, false},
        {"RightArrow", 0x20003, true, false, false},
        {"Enter",      0x20004, false, false, false},
        {"Esc",        0x20008, false, false, false},
        {"Home",       0x20009, false, true, false},
        {"PageDown",   0x2000C, false, true, false},
        {"F1",         0x2000D, false, false, true},
        {"F15",        0x2001B, false, false, true},
        {"Num0",       0x2001C, false, false, false},
        {"printable",  kKeyPrintable, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSKey key(r.code);
        EXPECT_EQ(key.IsArrowKey(), r.arrow);
        EXPECT_EQ(key.IsPagingKey(), r.paging);
        EXPECT_EQ(key.IsFunctionKey(), r.function);
    }
}

TEST(QSKeyMap, Names)
{
    const QSKeyMap& map = QSKeyMap::GetInstance();
    EXPECT_EQ(map.GetKeyName(0x20000), "UpArrow");
    EXPECT_EQ(map.GetKeyName(0x20005), "Delete");
    EXPECT_EQ(map.GetKeyName(0x2000D), "F1");
    EXPECT_EQ(map.GetKeyName(0x2001B), "F15");
    EXPECT_EQ(map.GetKeyName(0x2001C), "Num0");
    EXPECT_EQ(map.GetKeyName(0x20025), "Num9");
    // One past Num9; a code without a name gives an empty string and not an error.
    EXPECT_EQ(map.GetKeyName(0x20026), "");
    EXPECT_EQ(map.GetKeyName(kKeyPrintable), "");
}
