// A handle to a folder specification; copies share the platform's implementation.
#include "QSDirectorySpec.h"

#include "QSDirectorySpecImp.h"

// Forwards each query to a shared implementation and answers false or an empty string when the
// handle has none.
QSDirectorySpec::QSDirectorySpec() = default;

QSDirectorySpec::QSDirectorySpec(std::unique_ptr<QSDirectorySpecImp> imp) : mImp(imp.release()) {}

QSDirectorySpec::~QSDirectorySpec() = default;

QSDirectorySpec::QSDirectorySpec(const QSDirectorySpec&) = default;

QSDirectorySpec& QSDirectorySpec::operator=(const QSDirectorySpec&) = default;

bool QSDirectorySpec::Exists() const { return mImp && mImp->Exists(); }

std::string QSDirectorySpec::GetPath() const { return mImp ? mImp->GetPath() : std::string(); }

bool QSDirectorySpec::IsSameAs(const QSDirectorySpec& other) const
{
    // Two empty handles are not the same either, so an empty handle does not even equal itself.
    return mImp && other.mImp && mImp->IsEqual(*other.mImp);
}
