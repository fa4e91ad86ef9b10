// Makes the test entry point start a QApplication, for test executables that build widgets.
#include "TestApplication.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// QTest remembers which mouse buttons its own presses hold down, across tests,
// and a double click leaves its button held. While one is held, QTest's mouse
// moves are drags, so in a later test the pointer would never rest on
// anything. Each test starts as the program does, with no button held.
class ReleasedMouseButtons : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { QTestPrivate::qtestMouseButtons = Qt::NoButton; }
};

QCoreApplication* MakeWidgetApplication(int& argc, char** argv)
{
    testing::UnitTest::GetInstance()->listeners().Append(new ReleasedMouseButtons);
    return new QApplication(argc, argv);
}

// Only a function pointer is set here; the application itself is made in main.
struct Registration {
    Registration() { testsupport::gMakeTestApplication = &MakeWidgetApplication; }
} gRegistration;

} // namespace
