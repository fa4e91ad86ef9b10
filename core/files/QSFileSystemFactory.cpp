// The platform's maker of file specs, files, folders and open files.
#include "QSFileSystemFactory.h"

#include "QSException.h"

QSFileSystemFactory::~QSFileSystemFactory() = default;

QSFileSystemFactory& QSFileSystemFactory::Get()
{
    QSFileSystemFactory* factory = GetInstance();
    if (!factory)
        throw QSException("No file system", 0);
    return *factory;
}
