// Entry point of Tavrin AV: starts the core services and shuts them down again until the editor window exists.
#include "QSApp.h"
#include "QSAVConstants.h"
#include "QSException.h"
#include "QWPlatformServices.h"

#include <QGuiApplication>

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

namespace {

// Stands in for the AV application object until the editing subsystem provides it.
class StartupApp : public QSApp {
public:
    ~StartupApp() override { Shutdown(); }

    std::string GetDefaultFontName() override { return kAVDefaultFontName; }
    std::uint32_t GetDataFileSignature() override { return 0xFAFAFAFA; }
    std::uint32_t GetAltDataFileSignature() override { return 0xFAFAFAFA; }
    QSDocument* GetActiveDocument() override { return nullptr; }
    bool QueryAppFlag() override { return false; }
};

int Run() {
    QWPlatformServices services;
    StartupApp app;
    app.Startup();
    std::cout << "Tavrin AV: the editor window is not built yet." << std::endl;
    app.Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and the clipboard need the Qt application before any service uses them.
    QGuiApplication qtApp(argc, argv);
    try {
        return Run();
    } catch (const QSException& e) {
        std::cerr << "Tavrin AV could not start: " << e.GetMessage() << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "Tavrin AV could not start: " << e.what() << std::endl;
    } catch (const std::string& text) {
        std::cerr << "Tavrin AV could not start: " << text << std::endl;
    }
    return 1;
}
