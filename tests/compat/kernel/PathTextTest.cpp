// Tests of paths as the file system holds them: put into text and shown, named by Qt's strings, made clean and absolute.
#include "Cp1252.h"
#include "KnownFolders.h"
#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString Shown(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

} // namespace

// A path goes into a message and comes back out of it whole, and the message
// shows it as the file system spells it; a name the code page holds stays the
// code page's text, as stored preferences and messages always had it.
TEST(PathText, EveryNameComesBackAndShowsAsSpelt)
{
    struct Row {
        const char* name;
        std::string path;
        const char* plain;  // the text of a path the code page holds exactly; null for one it carries
    };
    const Row rows[] = {
        {"ASCII", "/home/writer/Script.qvx", "/home/writer/Script.qvx"},
        {"code-page letters and punctuation", "/home/caf\xc3\xa9 \xe2\x80\x93 \xe2\x80\x9cOne\xe2\x80\x9d.qvx",
         "/home/caf\xe9 \x96 \x93One\x94.qvx"},
        {"Cyrillic", "/tmp/\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.qvx", nullptr},
        {"CJK", "/tmp/\xe8\x84\x9a\xe6\x9c\xac.qvx", nullptr},
        {"emoji", "/tmp/\xf0\x9f\x8e\xac Scene.qvx", nullptr},
        {"an accent typed as a combining mark", "/tmp/Cafe\xcc\x81.qvx", nullptr},
        {"bytes that are not UTF-8", "/tmp/a\xff\xfe.qvx", nullptr},
        {"a control the code page has at its name markers", "/tmp/\xc2\x90x\xc2\x9d.qvx", nullptr},
        {"code-page and other letters in one name",
         "/tmp/\xd0\xa1\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb0\xd1\x80\xd0\xb8\xd0\xb9 \xc3\xbc \xe2\x80\x93 \xe2\x9c\x93.qvx",
         nullptr},
        {"a folder the code page lacks above a plain name", "/tmp/\xd0\x9c\xd0\xb8\xd1\x80/Script.qvx", nullptr},
        {"empty", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string text = kernel::PathInText(r.path);
        EXPECT_EQ(kernel::PathFromText(text), r.path);
        EXPECT_EQ(kernel::TextToQString("The file " + text + " does not exist."),
                  "The file " + Shown(r.path) + " does not exist.");
        EXPECT_EQ(kernel::PathToQString(r.path), Shown(r.path));
        if (r.plain)
            EXPECT_EQ(text, r.plain);
        else
            EXPECT_NE(cp1252::ToQString(text), Shown(r.path)) << "carried as plain code-page text";
        // Each name on its own: the parts of a path put into text are the parts' texts.
        EXPECT_EQ(kernel::FileNameOf(text), kernel::PathInText(kernel::FileNameOf(r.path)));
    }
}

TEST(PathText, ANameThatIsNotUtf8ShowsReadablyAndKeepsItsBytes)
{
    const std::string path = "/tmp/Scene \xff\xfe.qvx";
    EXPECT_EQ(kernel::TextToQString(kernel::PathInText(path)), QStringLiteral("/tmp/Scene \uFFFD\uFFFD.qvx"));
    EXPECT_EQ(kernel::PathFromText(kernel::PathInText(path)), path);
}

// A typed text quoted in a message shows as typed, the code page's letters and
// slashes among others the code page lacks; text it holds stays as it is.
TEST(PathText, ATypedTextShowsAsTyped)
{
    const QString rows[] = {
        QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80"),
        QString::fromUtf8("Caf\xC3\xA9 / \xD0\x9C\xD0\xB8\xD1\x80 \xF0\x9F\x98\x80?"),
        QStringLiteral("e") + QChar(char16_t{0x0301}),
        QStringLiteral("What??? \u201CReally\u201D"),
    };
    for (const QString& typed : rows) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(kernel::TextToQString("Not \"" + kernel::TypedTextInText(typed) + "\"."),
                  QStringLiteral("Not \"") + typed + QStringLiteral("\"."));
    }
    EXPECT_EQ(kernel::TypedTextInText(QStringLiteral("What??? \u201CReally\u201D")), "What??? \x93Really\x94");
}

// Text that holds no carried name (a path an earlier version stored, or text
// with the marker bytes that are no carried name) reads as code-page text.
TEST(PathText, OtherTextIsTheCodePagesText)
{
    struct Row { const char* name; std::string text; };
    const Row rows[] = {
        {"a path stored as code-page text", "/home/caf\xe9 \x93One\x94.qvx"},
        {"a start marker alone", "a\x90 b"},
        {"markers with nothing between", "a\x90\x9D b"},
        {"an odd count of digits", "a\x90" "ABC\x9D b"},
        {"small letters", "a\x90" "ab\x9D b"},
        {"not digits", "a\x90ZZ\x9D b"},
        {"no end marker", "a\x90" "AB"},
        {"an end marker alone", "a\x9D" "AB"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(kernel::TextToQString(r.text), cp1252::ToQString(r.text));
        EXPECT_EQ(kernel::PathFromText(r.text), cp1252::ToUtf8(r.text));
    }
    // A malformed start does not hide a carried name after it.
    const std::string name = "\xd0\x9c\xd0\xb8\xd1\x80.qvx";
    EXPECT_EQ(kernel::TextToQString("\x90 then " + kernel::PathInText(name)),
              QStringLiteral("\u0090 then ") + Shown(name));
}

// Whatever text the preference store holds, the path read from it is stored
// again as text that reads as the same path.
TEST(PathText, APathReadFromAnyTextIsStoredAgainAsItReads)
{
    struct Row { const char* name; std::string text; };
    const Row rows[] = {
        {"a stored path", kernel::PathInText("/tmp/\xd0\x9c\xd0\xb8\xd1\x80 \xff.qvx")},
        // Found by fuzzing: a marker byte that starts no carried name, with a NUL.
        {"a marker byte and a NUL", std::string("\x90\0", 2)},
        {"a carried NUL", std::string("/tmp/\x90" "6100" "\x9D.qvx")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = kernel::PathFromText(r.text);
        EXPECT_EQ(kernel::PathFromText(kernel::PathInText(path)), path);
    }
}

// Qt cannot spell a name that is not UTF-8; the file it lists as a
// replacement character is found again by its own bytes.
TEST(PathText, QtStringsNameTheFilesTheyShow)
{
    QTemporaryDir folder;
    const std::string root = kernel::PathFromQString(folder.path()) + "/";
    ASSERT_FALSE(kernel::MakeFolder(root + "d\xff").Failed());
    const std::string files[] = {
        root + "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.qvx",
        root + "n\xfe.qvx",
        root + "d\xff/n\xfe.qvx",
        root + "x\xfe",
        root + "x\xff",
    };
    for (const std::string& file : files)
        ASSERT_FALSE(kernel::TouchFile(file).Failed()) << file;

    struct Row { const char* name; std::string path; std::string want; };
    const Row rows[] = {
        {"UTF-8", files[0], files[0]},
        {"a name that is not UTF-8", files[1], files[1]},
        {"a folder and a name that are not UTF-8", files[2], files[2]},
        {"two names Qt shows alike stay Qt's", files[3], root + "x\xef\xbf\xbd"},
        {"a new name with a replacement character is Qt's", root + "new \xff.qvx", root + "new \xef\xbf\xbd.qvx"},
        {"a new name in a folder that is not UTF-8", root + "d\xff/new.qvx", root + "d\xff/new.qvx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(kernel::PathFromQString(kernel::PathToQString(r.path)), r.want);
    }
    // Qt does not see these names, so the temporary folder would not go with them.
    for (const std::string& file : files)
        kernel::RemoveFile(file);
    ::rmdir((root + "d\xff").c_str());
}

TEST(NativePath, CleanByTheTextAlone)
{
    struct Row { const char* name; const char* path; const char* want; };
    const Row rows[] = {
        {"clean already", "/a/b.qvx", "/a/b.qvx"},
        {"doubled and trailing separators", "//a///b/", "/a/b"},
        {"dot parts", "/a/./b/.", "/a/b"},
        {"a part taken back", "/a/x/../b", "/a/b"},
        {"above the root", "/../../a", "/a"},
        {"the root", "/", "/"},
        {"relative above its start", "../a/../../b", "../../b"},
        {"relative to nothing", "a/..", "."},
        {"bytes kept", "/t/\xff/./\xd0\x9c", "/t/\xff/\xd0\x9c"},
        {"empty", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(kernel::CleanPath(r.path), r.want);
    }
}

TEST(NativePath, RelativeNamesAreOfTheCurrentFolder)
{
    const std::string current = kernel::CurrentFolder();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), '/');
    EXPECT_EQ(kernel::AbsolutePath("a\xff/../\xd0\x9c.qvx"), current + "\xd0\x9c.qvx");
    EXPECT_EQ(kernel::AbsolutePath("/x/./y"), "/x/y");
}
