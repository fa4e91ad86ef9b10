// Test entry point: every test executable runs with an offscreen QGuiApplication
// (a QApplication where it shows widgets), so tests that measure fonts, draw into
// images or drive dialogs need no X server.
#include "TestApplication.h"

#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

testsupport::ApplicationMaker testsupport::gMakeTestApplication = nullptr;

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QCoreApplication> app(testsupport::gMakeTestApplication
                                              ? testsupport::gMakeTestApplication(argc, argv)
                                              : new QGuiApplication(argc, argv));
    return RUN_ALL_TESTS();
}
