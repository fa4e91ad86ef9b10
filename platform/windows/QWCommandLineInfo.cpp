// Parsing the command line.
#include "QWCommandLineInfo.h"

#include "NativePath.h"

// Sorts the words after the program name into files and the name of a test to run. Words before a
// test switch are files; those after it set the name, so "a.txt -test b" gives one file and the
// name b.
void QWCommandLineInfo::ParseCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = kernel::FromNativePath(argv[i] ? argv[i] : "");
        const bool isSwitch = !word.empty() && word[0] == '-';
        ParseParam(isSwitch ? word.substr(1) : word, isSwitch, i + 1 == argc);
    }
}

void QWCommandLineInfo::ParseParam(const std::string& parameter, bool isSwitch, bool)
{
    if (mTest) {
        mTestName = parameter;
        return;
    }
    if (isSwitch && parameter == "test") {
        mTest = true;
        return;
    }
    if (mUnitTest) {
        mUnitTestName = parameter;
        return;
    }
    if (isSwitch && parameter == "unittest") {
        mUnitTest = true;
        return;
    }
    // Unknown switches end here and are ignored.
    if (!isSwitch && !parameter.empty())
        mFiles.push_back(parameter);
}
