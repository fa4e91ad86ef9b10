// Windows-1252 conversion, classes and case.
#include "CharClass.h"
#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(all)), all);
    EXPECT_EQ(cp1252::FromQString(cp1252::ToQString(all)), all);
}

TEST(Cp1252, CodePoints)
{
    struct Row { const char* name; unsigned char byte; char32_t cp; };
    const Row rows[] = {
        {"ascii",              'A',  U'A'},
        {"euro",               0x80, 0x20AC},
        {"left double quote",  0x93, 0x201C},
        {"right single quote", 0x92, 0x2019},
        {"em dash",            0x97, 0x2014},
        {"undefined 0x81",     0x81, 0x0081},
        {"undefined 0x9D",     0x9D, 0x009D},
        {"latin-1 e acute",    0xE9, 0x00E9},
        {"y diaeresis",        0xFF, 0x00FF},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(cp1252::ToUnicode(r.byte), r.cp);
        unsigned char back = 0;
        ASSERT_TRUE(cp1252::FromUnicode(r.cp, back));
        EXPECT_EQ(back, r.byte);
        // Each byte in its place inside a text handed to Qt.
        const QString text = cp1252::ToQString(std::string("<") + static_cast<char>(r.byte) + ">");
        EXPECT_EQ(text, QString("<") + QChar(static_cast<char16_t>(r.cp)) + ">");
    }
    EXPECT_TRUE(cp1252::ToQString("").isEmpty());
}

TEST(Cp1252, CharactersOutsideTheCodePageAndBadUtf8)
{
    unsigned char b = 0;
    EXPECT_FALSE(cp1252::FromUnicode(0x0100, b));
    EXPECT_FALSE(cp1252::FromUnicode(0x0080, b));  // C1 control that 0x80 does not stand for
    EXPECT_EQ(cp1252::FromUtf8("a\xC4\x80z"), "a?z");
    EXPECT_EQ(cp1252::FromUtf8("\xE2\x80\x9Cq\xE2\x80\x9D"), "\x93q\x94");
    EXPECT_EQ(cp1252::FromUtf8("\xFF\xC3"), "??");  // malformed and truncated
}

// A conversion tells whether its question marks stand for something else: a text the code page
// cannot hold is no text of the script, though its bytes may be found in one.
TEST(Cp1252, AConversionTellsWhetherItReplacedAnything)
{
    struct Row {
        const char* name;
        QString text;
        std::string want;
        bool replaced;
    };
    const Row rows[] = {
        {"question marks of the writer's own", QStringLiteral("What??? Really?"), "What??? Really?", false},
        {"letters the code page lacks", QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80"), "???", true},
        {"a letter and a mark that compose into the code page", QStringLiteral("e") + QChar(char16_t{0x0301}), "\xE9",
         false},
        {"one emoji among held letters", QString::fromUcs4(U"ok \U0001F44D"), "ok ?", true},
        {"nothing", QString(), "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const cp1252::Converted fromQt = cp1252::ConvertQString(r.text);
        const cp1252::Converted fromUtf8 = cp1252::ConvertUtf8(r.text.toStdString());
        EXPECT_EQ(fromQt.bytes, r.want);
        EXPECT_EQ(fromQt.replaced, r.replaced);
        EXPECT_EQ(fromUtf8.bytes, r.want);
        EXPECT_EQ(fromUtf8.replaced, r.replaced);
    }
    EXPECT_TRUE(cp1252::ConvertUtf8("a\xFFz").replaced) << "a byte that is no UTF-8 stands for nothing the writer typed";
}

// A letter followed by a combining mark, as pasted from other programs or read from a file, is the
// accented letter of the code page; a letter with a mark the code page cannot hold either way is one
// replacement, whatever composing makes of it.
TEST(Cp1252, ALetterAndACombiningMarkBecomeTheAccentedLetter)
{
    struct Row {
        const char* name;
        QString text;
        std::string want;
    };
    const Row rows[] = {
        {"e and a combining acute", QStringLiteral("Caf") + QChar(u'e') + QChar(char16_t{0x0301}), "Caf\xE9"},
        {"capital A and a combining ring", QString(QChar(u'A')) + QChar(char16_t{0x030A}), "\xC5"},
        {"the Angstrom sign", QString(QChar(char16_t{0x212B})), "\xC5"},
        {"a mark no letter of the code page takes", QString(QChar(u'q')) + QChar(char16_t{0x0301}), "?"},
        {"a letter composing expands to two the code page lacks",
         QStringLiteral("A") + QChar(char16_t{0x0958}) + QStringLiteral("B"), "A?B"},
        {"a mark composing expands to two", QString(QChar(char16_t{0x0344})), "?"},
        {"a letter and that mark, composed into a letter the code page lacks",
         QString(QChar(u'u')) + QChar(char16_t{0x0344}), "?"},
        {"a letter with a mark that composes and one that stays",
         QString(QChar(u'e')) + QChar(char16_t{0x0301}) + QChar(char16_t{0x0358}), "?"},
        {"text the code page holds as it is", QStringLiteral("na\u00EFve \u201Cquote\u201D"), "na\xEFve \x93quote\x94"},
        {"a line break of two characters", QStringLiteral("a\r\nb"), "a\r\nb"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(cp1252::FromQString(r.text), r.want);
        EXPECT_EQ(cp1252::FromUtf8(r.text.toStdString()), r.want);
    }
}

// What the writer sees as one character the code page cannot hold is one replacement, not one for
// each code point in it (they became two to five).
TEST(Cp1252, AGraphemeTheCodePageCannotHoldIsOneReplacement)
{
    struct Row {
        const char* name;
        const char32_t* text;
        std::string want;
    };
    const Row rows[] = {
        {"an emoji", U"a\U0001F600b", "a?b"},
        {"an emoji and a variation selector", U"I \u2764\uFE0F NY", "I ? NY"},
        {"an emoji and a skin tone", U"ok \U0001F44D\U0001F3FD!", "ok ?!"},
        {"a flag", U"\U0001F1EB\U0001F1F7 Paris", "? Paris"},
        {"two flags", U"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", "??"},
        {"emoji joined into one", U"[\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466]", "[?]"},
        {"a joined flag with a variation selector", U"\U0001F3F3\uFE0F\u200D\U0001F308.", "?."},
        {"Hangul in separate jamo", U"\u1112\u1161\u11AB\u1100\u1173\u11AF", "??"},
        {"Hangul syllables", U"\uD55C\uAE00", "??"},
        {"a mark on no letter", U"\u0301x", "?x"},
        {"a letter with a long run of marks", nullptr, "x?y"},
    };
    // Marks of two classes taking turns, as the writer never types them: composing would sort them.
    std::u32string longRun = U"xa";
    for (int i = 0; i < 20000; ++i)
        longRun += i % 2 == 0 ? U'\u0301' : U'\u0316';
    longRun += U"y";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString text = QString::fromUcs4(r.text ? r.text : longRun.c_str());
        EXPECT_EQ(cp1252::FromQString(text), r.want);
        EXPECT_EQ(cp1252::FromUtf8(text.toStdString()), r.want);
    }
    // Malformed UTF-8 stays one replacement a byte, next to a grapheme that is one.
    EXPECT_EQ(cp1252::FromUtf8("\xFF\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xC3"), "???");
}

// Text from outside is measured as the UTF-8 it travels as, whichever way it came.
TEST(Cp1252, TextIsMeasuredAsUtf8)
{
    struct Row {
        const char* name;
        QString text;
        std::size_t want;
    };
    const Row rows[] = {
        {"empty", QString(), 0},
        {"ascii", QStringLiteral("abc"), 3},
        {"Latin-1 letters", QStringLiteral("caf\u00E9"), 5},
        {"the euro sign", QStringLiteral("\u20AC"), 3},
        {"an emoji", QString::fromUcs4(U"\U0001F600"), 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(cp1252::Utf8Size(r.text), r.want);
        EXPECT_EQ(static_cast<std::size_t>(r.text.toUtf8().size()), r.want);
    }
}

TEST(Cp1252, ClassesAndCase)
{
    struct Row { const char* name; char c; bool upper, lower, alpha, space, punct; char up, low; };
    const Row rows[] = {
        {"A",            'A',    true,  false, true,  false, false, 'A',    'a'},
        {"z",            'z',    false, true,  true,  false, false, 'Z',    'z'},
        {"digit",        '7',    false, false, false, false, false, '7',    '7'},
        {"tab",          '\t',   false, false, false, true,  false, '\t',   '\t'},
        {"nbsp",         '\xA0', false, false, false, true,  false, '\xA0', '\xA0'},
        {"apostrophe",   '\'',   false, false, false, false, true,  '\'',   '\''},
        {"curly quote",  '\x92', false, false, false, false, true,  '\x92', '\x92'},
        {"E acute",      '\xC9', true,  false, true,  false, false, '\xC9', '\xE9'},
        {"e acute",      '\xE9', false, true,  true,  false, false, '\xC9', '\xE9'},
        {"S caron",      '\x8A', true,  false, true,  false, false, '\x8A', '\x9A'},
        {"oe",           '\x9C', false, true,  true,  false, false, '\x8C', '\x9C'},
        {"y diaeresis",  '\xFF', false, true,  true,  false, false, '\x9F', '\xFF'},
        {"sharp s",      '\xDF', false, true,  true,  false, false, '\xDF', '\xDF'},
        {"times sign",   '\xD7', false, false, false, false, true,  '\xD7', '\xD7'},
        {"divide sign",  '\xF7', false, false, false, false, true,  '\xF7', '\xF7'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(cp1252::IsUpper(r.c), r.upper);
        EXPECT_EQ(cp1252::IsLower(r.c), r.lower);
        EXPECT_EQ(cp1252::IsAlpha(r.c), r.alpha);
        EXPECT_EQ(cp1252::IsSpace(r.c), r.space);
        EXPECT_EQ(cp1252::IsPunctuation(r.c), r.punct);
        EXPECT_EQ(cp1252::ToUpper(r.c), r.up);
        EXPECT_EQ(cp1252::ToLower(r.c), r.low);
    }
}

TEST(Cp1252, CaseMappingIsAnInvolutionOnPairs)
{
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        if (cp1252::IsUpper(c) && cp1252::ToLower(c) != c) {
            EXPECT_EQ(cp1252::ToUpper(cp1252::ToLower(c)), c) << i;
        }
        if (cp1252::IsLower(c) && cp1252::ToUpper(c) != c) {
            EXPECT_EQ(cp1252::ToLower(cp1252::ToUpper(c)), c) << i;
        }
    }
}
