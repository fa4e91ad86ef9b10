// The stream implementation over a file stream, which the binary and text streams make for a file.
#include "QSFileStreamIMP.h"

#include "QSFileStream.h"

QSFileStreamIMP::QSFileStreamIMP(QSFileStream& file) : mFile(&file) {}

QSFileStreamIMP::~QSFileStreamIMP() = default;

std::int32_t QSFileStreamIMP::GetPosition() const { return mFile->GetPosition(); }

void QSFileStreamIMP::SetPosition(std::int32_t position)
{
    if (position != mFile->GetPosition())
        mFile->SetPosition(position);
}

std::int32_t QSFileStreamIMP::GetSize() const { return mFile->GetSize(); }

void QSFileStreamIMP::SetSize(std::int32_t size)
{
    if (size != mFile->GetSize())
        mFile->SetSize(size);
}

std::int32_t QSFileStreamIMP::Read(void* buffer, std::int32_t count)
{
    return mFile->Read(buffer, count);
}

void QSFileStreamIMP::Write(const void* bytes, std::int32_t count) { mFile->Write(bytes, count); }
