// Parsing the command line.
#include "QWCommandLineInfo.h"

void QWCommandLineInfo::ParseCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        // A file name stays the bytes the file system holds; switches are ASCII.
        const std::string word = argv[i] ? argv[i] : "";
        const bool isSwitch = !word.empty() && word[0] == '-';
        ParseParam(isSwitch ? word.substr(1) : word, isSwitch, i + 1 == argc);
    }
}

// The program's own switches are tried in this order: a word after a switch
// names that switch's test before the next switch is looked at.
void QWCommandLineInfo::ParseParam(const std::string& parameter, bool isSwitch, bool)
{
    struct OwnSwitch {
        const char* name;
        bool QWCommandLineInfo::*seen;
        std::string QWCommandLineInfo::*value;
    };
    static const OwnSwitch kOwnSwitches[] = {
        {"test", &QWCommandLineInfo::mTest, &QWCommandLineInfo::mTestName},
        {"unittest", &QWCommandLineInfo::mUnitTest, &QWCommandLineInfo::mUnitTestName},
    };
    for (const OwnSwitch& own : kOwnSwitches) {
        if (this->*own.seen) {
            this->*own.value = parameter;
            return;
        }
        if (isSwitch && parameter == own.name) {
            this->*own.seen = true;
            return;
        }
    }
    if (!isSwitch && !parameter.empty())
        mFiles.push_back(parameter);
}
