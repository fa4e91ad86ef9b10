// Makes the test entry point start a QApplication, for test executables that build widgets.
#include "TestApplication.h"

#include <QApplication>

namespace {

QCoreApplication* MakeWidgetApplication(int& argc, char** argv) { return new QApplication(argc, argv); }

// Only a function pointer is set here; the application itself is made in main.
struct Registration {
    Registration() { testsupport::gMakeTestApplication = &MakeWidgetApplication; }
} gRegistration;

} // namespace
