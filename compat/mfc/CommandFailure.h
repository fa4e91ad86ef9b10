// A command's failure reported to the writer instead of ending the program.
#pragma once

#include <functional>
#include <string>

namespace mfc {

// Shows a failure's message. The application installs its alert; without one
// a message box titled with the application's name shows it.
using CommandFailureReporter = std::function<void(const std::string& message)>;
void SetCommandFailureReporter(CommandFailureReporter reporter);

// Runs the work of a command (a menu command, a key, a drop). Whatever it
// throws is reported and goes no further: a failure thrown into the event
// loop would end the program with every unsaved script. False when it failed.
bool RunReportingFailure(const std::function<void()>& work);

// The text the writer sees for the failure being handled: the message a
// failure carries, else a general one. Call only inside a catch block.
std::string CurrentFailureMessage();
void ReportFailure(const std::string& message);

} // namespace mfc
