// The program's start-up services, made in order and released in reverse.
#include "QWAVPlatformServices.h"

#include "QSProxSpellCheckEngine.h"
#include "QWContextMenuImp.h"
#include "QWDefaultPrinter.h"
#include "QWDialogFactory.h"
#include "QWPlatformServices.h"

QWAVPlatformServices::QWAVPlatformServices()
    : mPlatform(std::make_unique<QWPlatformServices>()),
      mDialogs(std::make_unique<QWDialogFactory>()),
      mContextMenus(std::make_unique<QWContextMenuFactory>()),
      mPrinter(std::make_unique<QWSystemPrinterSource>())
{
    SetPrinterSource(mPrinter.get());
    // After the stored-preferences store, which keeps the engine's options.
    mSpelling = std::make_unique<QSProxSpellCheckEngine>();
}

QWAVPlatformServices::~QWAVPlatformServices()
{
    mSpelling.reset();
    SetPrinterSource(nullptr);
    mPrinter.reset();
    mContextMenus.reset();
    mDialogs.reset();
    mPlatform.reset();
}
