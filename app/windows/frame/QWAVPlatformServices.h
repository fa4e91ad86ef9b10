// Everything the program needs before its application object starts: the platform's services, dialogs, context menus, the printer and the spelling engine.
#pragma once

#include <memory>

class QSProxSpellCheckEngine;
class QWContextMenuFactory;
class QWDialogFactory;
class QWPlatformServices;
class QWSystemPrinterSource;

// Made after the Qt application and before the application object, gone
// after it, in the reverse order of making.
class QWAVPlatformServices {
public:
    QWAVPlatformServices();
    QWAVPlatformServices(const QWAVPlatformServices&) = delete;
    QWAVPlatformServices& operator=(const QWAVPlatformServices&) = delete;
    ~QWAVPlatformServices();

private:
    std::unique_ptr<QWPlatformServices> mPlatform;
    std::unique_ptr<QWDialogFactory> mDialogs;
    std::unique_ptr<QWContextMenuFactory> mContextMenus;
    std::unique_ptr<QWSystemPrinterSource> mPrinter;
    std::unique_ptr<QSProxSpellCheckEngine> mSpelling;
};
