// Entry point of Tavrin AV: makes the start-up services and the application object, then runs the editor.
#include "CTavrinAVApp.h"
#include "FreedMemory.h"
#include "NativePath.h"
#include "QSException.h"
#include "QWAVPlatformServices.h"
#include "QWCommandLineInfo.h"
#include "ShellOpenChannel.h"

#include <QApplication>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Run(int argc, char** argv)
{
    QWAVPlatformServices services;
    QWCommandLineInfo commandLine;
    commandLine.ParseCommandLine(argc, argv);
    std::vector<std::string> files;
    // Relative names are the shell's: they name files of the folder it ran us in.
    for (const std::string& file : commandLine.GetFilesToOpen())
        files.push_back(kernel::AbsolutePath(file));
    // A program of this user runs on this display already: it opens the
    // files and comes to the front, and this start ends. A start without
    // files starts a program of its own, as always.
    mfc::ShellOpenChannel shell;
    if (!files.empty() && shell.SendToRunningProgram(files))
        return 0;
    CTavrinAVApp app;
    app.SetFilesToOpen(files);
    shell.Listen([&app](const std::vector<std::string>& paths) { app.OnShellOpen(paths); },
                 [&app] { return app.TakesShellOpens(); });
    const int code = app.Run();
    shell.Close();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt starts threads of its own.
    ShareOneHeap();
    // Windows, fonts and the clipboard need the Qt application before any service uses them.
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin AV"));
    try {
        return Run(argc, argv);
    } catch (const QSException& e) {
        std::cerr << "Tavrin AV could not start: " << e.GetMessage() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "Tavrin AV could not start: " << e.what() << std::endl;
    }
    return 1;
}
