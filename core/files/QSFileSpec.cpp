// A handle to a file specification; copies share the platform's implementation.
#include "QSFileSpec.h"

#include "QSFileSpecImp.h"
#include "QSFileSystemFactory.h"

// Forwards queries to the implementation that the file-system factory made for a folder and a
// name; a default-made handle has none and answers with false, an empty string or an empty folder
// spec.
QSFileSpec::QSFileSpec() = default;

// Throws QSException when there is no factory yet, because Get does.
QSFileSpec::QSFileSpec(const QSDirectorySpec& folder, const std::string& name)
    : mImp(QSFileSystemFactory::Get().NewFileSpec(folder, name).release())
{
}

QSFileSpec::~QSFileSpec() = default;

QSFileSpec::QSFileSpec(const QSFileSpec&) = default;

QSFileSpec& QSFileSpec::operator=(const QSFileSpec&) = default;

bool QSFileSpec::Exists() const { return mImp && mImp->Exists(); }

QSDirectorySpec QSFileSpec::GetDirectorySpec() const
{
    return mImp ? mImp->GetDirectorySpec() : QSDirectorySpec();
}

std::string QSFileSpec::GetName() const { return mImp ? mImp->GetName() : std::string(); }

std::string QSFileSpec::GetFullPath() const { return mImp ? mImp->GetFullPath() : std::string(); }
