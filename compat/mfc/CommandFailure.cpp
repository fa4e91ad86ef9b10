// Catching and reporting a command's failure.
#include "CommandFailure.h"

#include "MfcConstants.h"
#include "WinApp.h"

#include <exception>
#include <new>

namespace mfc {

namespace {

CommandFailureReporter& Reporter()
{
    static CommandFailureReporter reporter;
    return reporter;
}

constexpr char kGeneralFailure[] = "The command could not be completed.";
constexpr char kNoMemory[] = "There is not enough memory to complete the command.";

} // namespace

void SetCommandFailureReporter(CommandFailureReporter reporter) { Reporter() = std::move(reporter); }

std::string CurrentFailureMessage()
{
    // Failures travel as the program's exceptions, a few as plain strings.
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (const std::exception& failure) {
        const std::string message = failure.what();
        return message.empty() ? kGeneralFailure : message;
    } catch (const std::string& message) {
        return message.empty() ? kGeneralFailure : message;
    } catch (const char* message) {
        return message && *message ? message : kGeneralFailure;
    } catch (...) {
        return kGeneralFailure;
    }
}

void ReportFailure(const std::string& message)
{
    // The report must not fail in its turn: it is the last stop before the event loop.
    try {
        if (Reporter())
            Reporter()(message);
        else
            AppMessageBox(message, MB_OK | MB_ICONHAND);
    } catch (...) {
    }
}

bool RunReportingFailure(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportFailure(CurrentFailureMessage());
        return false;
    }
}

} // namespace mfc
