// The command line: the documents to open and the program's own switches "test" and "unittest".
#pragma once

#include <string>
#include <vector>

// Switches start with "-" ("/" starts every absolute path). Every word that
// is not a switch is a document to open, in order; the shell opens documents
// this way, also several at once. After "-test" or "-unittest" the following
// words name the test instead (the last one counts). Other switches are not
// the program's and are ignored. Words are Windows-1252.
class QWCommandLineInfo {
public:
    enum class ShellCommand { FileNew, FileOpen };

    // The words after the program's name, in the file system's encoding.
    void ParseCommandLine(int argc, const char* const* argv);
    // One word; the switch flag tells it began with "-" (which the parameter
    // then lacks).
    void ParseParam(const std::string& parameter, bool isSwitch, bool isLast);

    ShellCommand GetShellCommand() const { return mFiles.empty() ? ShellCommand::FileNew : ShellCommand::FileOpen; }
    const std::vector<std::string>& GetFilesToOpen() const { return mFiles; }
    bool IsTest() const { return mTest; }
    const std::string& GetTestName() const { return mTestName; }
    bool IsUnitTest() const { return mUnitTest; }
    const std::string& GetUnitTestName() const { return mUnitTestName; }

private:
    bool mTest = false;
    std::string mTestName;
    bool mUnitTest = false;
    std::string mUnitTestName;
    std::vector<std::string> mFiles;
};
