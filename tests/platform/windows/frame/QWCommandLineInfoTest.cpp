// The command line: documents to open, the program's own switches, and the rest ignored.
#include "QWCommandLineInfo.h"

#include <gtest/gtest.h>

#include <vector>

// Feeds argument lists through ParseCommandLine and checks what the getters then report: the
// documents, the shell command, and the two test switches with their names. Every row parses into
// a fresh QWCommandLineInfo, so nothing carries over from the row before. The second test passes
// names with bytes outside ASCII and expects them back byte for byte.
TEST(QWCommandLineInfo, Words)
{
    using Files = std::vector<std::string>;
    struct Row {
        const char* name;
        std::vector<const char*> words;
        Files files;
        bool test;
        std::string testName;
        bool unitTest;
        std::string unitTestName;
    };
    const Row rows[] = {
        {"nothing: a new document", {}, {}, false, "", false, ""},
        {"one document", {"/home/ann/script.qvx"}, {"/home/ann/script.qvx"}, false, "", false, ""},
        {"two documents both open", {"a.qvx", "/b/c.qvx"}, {"a.qvx", "/b/c.qvx"}, false, "", false, ""},
        {"test takes the following words as its name", {"-test", "first", "second"}, {}, true, "second", false, ""},
        {"unittest likewise", {"a.qvx", "-unittest", "suite"}, {"a.qvx"}, false, "", true, "suite"},
        {"Test is not the program's switch", {"-Test", "a.qvx"}, {"a.qvx"}, false, "", false, ""},
        {"unknown switches and a lone dash are ignored", {"-p", "-", "b.qvx"}, {"b.qvx"}, false, "", false, ""},
        {"a slash starts a path, not a switch", {"/test"}, {"/test"}, false, "", false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The program's own name fills argv[0]. No row lists it among its files, so parsing has to
        // begin at the second entry.
        std::vector<const char*> argv{"tavrin-av"};
        argv.insert(argv.end(), r.words.begin(), r.words.end());
        QWCommandLineInfo info;
        info.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(info.GetFilesToOpen(), r.files);
        // Words taken as a test name are no documents: "-test first second" leaves the file list
        // empty and so still expects FileNew.
        EXPECT_EQ(info.GetShellCommand(), r.files.empty() ? QWCommandLineInfo::ShellCommand::FileNew
                                                          : QWCommandLineInfo::ShellCommand::FileOpen);
        EXPECT_EQ(info.IsTest(), r.test);
        // Each further word replaces the name, so "-test first second" ends with "second".
        EXPECT_EQ(info.GetTestName(), r.testName);
        EXPECT_EQ(info.IsUnitTest(), r.unitTest);
        EXPECT_EQ(info.GetUnitTestName(), r.unitTestName);
    }
}

TEST(QWCommandLineInfo, FileNamesStayAsTheFileSystemSpellsThem)
{
    // The byte 0xFF never occurs in valid UTF-8, so a round trip through a Unicode string would
    // change the last name.
    const std::vector<std::string> names = {
        "/tmp/caf\xc3\xa9.qvx", "/tmp/\xd0\x9c\xd0\xb8\xd1\x80.qvx", "/tmp/Cafe\xcc\x81.qvx", "/tmp/\xff.qvx"};
    std::vector<const char*> argv{"tavrin-av"};
    for (const std::string& name : names)
        argv.push_back(name.c_str());
    QWCommandLineInfo info;
    info.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(info.GetFilesToOpen(), names);
}
