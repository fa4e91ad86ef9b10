// How the test entry point makes the Qt application: a QGuiApplication unless the
// executable links the widget application maker.
#pragma once

class QCoreApplication;

namespace testsupport {

using ApplicationMaker = QCoreApplication* (*)(int& argc, char** argv);

// Set before main by WidgetTestApplication.cpp in executables that show widgets;
// null otherwise.
extern ApplicationMaker gMakeTestApplication;

} // namespace testsupport
