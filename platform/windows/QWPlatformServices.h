// The platform services of the core, made in one place at start-up and released in reverse order at exit.
#pragma once

#include <memory>

class QSDirectoryFactory;
class QSDragAndDropSingleton;
class QSFontMappingMgr;
class QSFontSubstitutionStore;
class QSGraphicsFactory;
class QSIdleTaskRunner;
class QSInternetLauncher;
class QSKeyboardState;
class QSPDFFactory;
class QSPeriodicActionFactory;
class QSPictureFactory;
class QSFileSystemFactory;
class QSPreferencesFactory;
class QSPrefsDataStore;
class QSPrintFactory;
class QSStringListSource;
class QSStringResourceFactory;
class QSStyledDrawerFactory;
class QSStyledFactory;
class QSTransferWaitDisplay;
class QSWaitCursorDisplay;
class QSXMLFactory;

// Owns the XML library (through the XML factory), the folders, file system,
// preferences, stored objects, string sources, graphics, pictures, drag and drop,
// the text drawer and engine graphics of the text layer,
// the font substitution table, timers and idle tasks, printing and PDF, the web
// launcher, the wait pointer and the window of a wait for another program's data,
// and the keyboard state of this platform (installed unless a test has
// installed its own). Made before the core
// application object starts (it needs these to load its string lists) and
// destroyed after it shuts down. Going, it first deletes the objects registered
// for deletion at exit (QSAtExit), which may still store preferences, then the
// services in reverse order. The application may pass its own directory factory
// or string table in place of the platform's.
class QWPlatformServices {
public:
    QWPlatformServices();
    QWPlatformServices(std::unique_ptr<QSDirectoryFactory> folders,
                       std::unique_ptr<QSStringResourceFactory> strings);
    QWPlatformServices(const QWPlatformServices&) = delete;
    QWPlatformServices& operator=(const QWPlatformServices&) = delete;
    virtual ~QWPlatformServices();

private:
    // Made first and gone last: every XML tree must be gone before the library ends.
    std::unique_ptr<QSXMLFactory> mXml;
    std::unique_ptr<QSFileSystemFactory> mFileSystem;
    std::unique_ptr<QSDirectoryFactory> mFolders;
    std::unique_ptr<QSPreferencesFactory> mPreferences;
    std::unique_ptr<QSPrefsDataStore> mDataStore;
    std::unique_ptr<QSStringResourceFactory> mStrings;
    std::unique_ptr<QSStringListSource> mStringLists;
    std::unique_ptr<QSGraphicsFactory> mGraphics;
    std::unique_ptr<QSPictureFactory> mPictures;
    std::unique_ptr<QSDragAndDropSingleton> mDragAndDrop;
    std::unique_ptr<QSStyledFactory> mStyledGraphics;
    std::unique_ptr<QSStyledDrawerFactory> mStyledDrawers;
    std::unique_ptr<QSFontMappingMgr> mFontMapping;
    std::unique_ptr<QSFontSubstitutionStore> mFontMappingStore;
    std::unique_ptr<QSPeriodicActionFactory> mPeriodicActions;
    std::unique_ptr<QSIdleTaskRunner> mIdleTasks;
    std::unique_ptr<QSPrintFactory> mPrinting;
    std::unique_ptr<QSPDFFactory> mPdf;
    std::unique_ptr<QSInternetLauncher> mLauncher;
    std::unique_ptr<QSWaitCursorDisplay> mWaitCursor;
    std::unique_ptr<QSTransferWaitDisplay> mTransferWait;
    std::unique_ptr<QSKeyboardState> mKeyboard;
};
