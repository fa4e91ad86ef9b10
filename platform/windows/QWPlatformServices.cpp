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
#include "QWTransferWaitDisplay.h"
#include "QWWaitCursorDisplay.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Qt's PDF engine deflates each page through buffers of megabytes, made and freed again for every
// page. By default the C library hands the heap's freed top back to the system once it passes twice
// the largest block freed so far, and takes it again for the next page (the heap grew and shrank by
// 32 MB a page): a page fault for every page of memory the buffers touch and, in a program with
// several threads, the other processors' address caches flushed each time, which made a page
// printed in the program cost twice one printed in a process of one thread. Blocks up to 32 MB
// come from the heap, and up to 64 MB of its freed top is kept for the next such block.
void KeepFreedHeapForReuse()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace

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
      mLauncher(std::make_unique<QWInternetLauncher>()),
      mWaitCursor(std::make_unique<QWWaitCursorDisplay>()),
      mTransferWait(std::make_unique<QWTransferWaitDisplay>())
{
    KeepFreedHeapForReuse();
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
