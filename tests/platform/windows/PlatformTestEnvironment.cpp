// The private home of this folder's tests, set up before any test runs.
#include "FileBytes.h"
#include "PlatformTestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Makes a temporary folder, points the program's environment variables into it and hands its paths
// to the tests. All of this happens in the constructor, which runs during static initialisation,
// so the variables are set before main starts. TestFolders reads the one instance through gHome,
// and the reset and write helpers work on the same paths; the folder lasts until gtest deletes the
// instance.
class PrivateHome : public ::testing::Environment {
public:
    PrivateHome()
    {
        mFolders.root = mTemp.path().toStdString() + "/";
        mFolders.programDir = mFolders.root + "program/";
        mFolders.commonData = mFolders.root + "common/";
        mFolders.registryFile = mFolders.root + "config/Tavrin/test.registry";
        ::setenv("TAVRIN_AV_HOME", (mFolders.root + "home").c_str(), 1);
        ::setenv("TAVRIN_AV_PROGRAM_DIR", mFolders.programDir.c_str(), 1);
        ::setenv("TAVRIN_AV_COMMON_DATA", mFolders.commonData.c_str(), 1);
        ::setenv("TAVRIN_AV_REGISTRY_FILE", mFolders.registryFile.c_str(), 1);
        ::setenv("TAVRIN_AV_TEMP", (mFolders.root + "temp").c_str(), 1);
        // Values inherited from the shell would otherwise still be seen by the tests.
        for (const char* name : {"TAVRIN_AV_USER_DATA", "TAVRIN_AV_DOCUMENTS", "TAVRIN_AV_CONFIG"})
            ::unsetenv(name);
        QDir().mkpath(QString::fromStdString(mFolders.root + "temp"));
    }

    const PlatformTestFolders& Folders() const { return mFolders; }

private:
    QTemporaryDir mTemp;
    PlatformTestFolders mFolders;
};

PrivateHome* gHome = nullptr;

// Registered before main runs the tests; gtest owns and deletes it.
const bool gRegistered = [] {
    gHome = new PrivateHome;
    ::testing::AddGlobalTestEnvironment(gHome);
    return true;
}();

} // namespace

const PlatformTestFolders& TestFolders()
{
    return gHome->Folders();
}

void ResetTestFolders()
{
    QFile::remove(QString::fromStdString(TestFolders().registryFile));
    QDir(QString::fromStdString(TestFolders().programDir)).removeRecursively();
    QDir(QString::fromStdString(TestFolders().commonData)).removeRecursively();
    // Temp is kept, since only the constructor makes it.
    QDir(QString::fromStdString(TestFolders().root + "home")).removeRecursively();
}

void WriteTestFile(const std::string& path, const std::string& bytes)
{
    // mkpath also succeeds when the folder exists, so a file can be written again.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    testsupport::WriteAll(path, bytes);
}
