// The choice of a folder, as the platform-independent code runs it.
#pragma once

#include <cstdint>

class QSDirectory;

class QSChooseDirectoryDialogImp {
public:
    QSChooseDirectoryDialogImp() = default;
    QSChooseDirectoryDialogImp(const QSChooseDirectoryDialogImp&) = delete;
    QSChooseDirectoryDialogImp& operator=(const QSChooseDirectoryDialogImp&) = delete;
    virtual ~QSChooseDirectoryDialogImp();

    // The folder as the user left it.
    virtual QSDirectory GetDirectory() = 0;
    // 0 when the user confirmed a folder that exists or could be made; 1 otherwise.
    virtual std::int32_t Run() = 0;
};
