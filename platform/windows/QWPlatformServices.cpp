// Making and releasing the platform services of the core.
#include "QWPlatformServices.h"

#include "QSAtExit.h"
#include "QSDragAndDrop.h"
#include "QSFontMappingMgr.h"
#include "QSCompactXMLFactory.h"
#include "QWDirectoryFactory.h"
#include "QWFileSystemFactory.h"
#include "QWGraphicsFactory.h"
#include "QWIdleTaskList.h"
#include "QWInternetLauncher.h"
#include "QWKeyboardState.h"
#include "QWPDFFactory.h"
#include "QWPeriodicActionFactory.h"
#include "QWPicture.h"
#include "QWPreferencesFactory.h"
#include "QWPrefsDataStore.h"
#include "QWPrintFactory.h"
#include "QWStringListSource.h"
#include "QWStringResourceFactory.h"
#include "QWStyledDrawerImp.h"
#include "QWStyledFactory.h"

QWPlatformServices::QWPlatformServices()
    : QWPlatformServices(std::make_unique<QWDirectoryFactory>(), std::make_unique<QWStringResourceFactory>())
{
}

QWPlatformServices::QWPlatformServices(std::unique_ptr<QSDirectoryFactory> folders,
                                       std::unique_ptr<QSStringResourceFactory> strings)
    : mXml(std::make_unique<QSCompactXMLFactory>()),
      mFileSystem(std::make_unique<QWFileSystemFactory>()),
      mFolders(std::move(folders)),
      mPreferences(std::make_unique<QWPreferencesFactory>()),
      mDataStore(std::make_unique<QWPrefsDataStore>()),
      mStrings(std::move(strings)),
      mStringLists(std::make_unique<QWStringListSource>()),
      mGraphics(std::make_unique<QWGraphicsFactory>()),
      mPictures(std::make_unique<QWPictureFactory>()),
      mDragAndDrop(std::make_unique<QWDragAndDropSingleton>()),
      mStyledGraphics(std::make_unique<QWStyledFactory>()),
      mStyledDrawers(std::make_unique<QWStyledDrawerFactory>()),
      mFontMapping(std::make_unique<QSFontMappingMgr>()),
      mFontMappingStore(std::make_unique<QSFontMappingStore>()),
      mPeriodicActions(std::make_unique<QWPeriodicActionFactory>()),
      mIdleTasks(std::make_unique<QWIdleTaskList>()),
      mPrinting(std::make_unique<QWPrintFactory>()),
      mPdf(std::make_unique<QWPDFFactory>()),
      mLauncher(std::make_unique<QWInternetLauncher>())
{
    if (!QSKeyboardState::GetInstalled()) {
        mKeyboard = std::make_unique<QWKeyboardState>();
        QSKeyboardState::Install(mKeyboard.get());
    }
}

// What stores at exit goes while the store is there; then the members are destroyed
// in reverse order: the font table, pictures, string lists and stored objects go
// before the folders and the file system they use, the XML library last.
QWPlatformServices::~QWPlatformServices()
{
    QSAtExit::RunDeletions();
}
