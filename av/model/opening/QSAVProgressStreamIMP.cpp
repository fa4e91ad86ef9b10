// A stream implementation that reads through another and moves an open's progress display with its position.
#include "QSAVProgressStreamIMP.h"

#include "QSAVReadProgress.h"

QSAVProgressStreamIMP::QSAVProgressStreamIMP(QSStreamIMP& bytes, QSAVReadProgress& progress)
    : mBytes(bytes), mProgress(progress)
{
}

std::int32_t QSAVProgressStreamIMP::GetPosition() const { return mBytes.GetPosition(); }

void QSAVProgressStreamIMP::SetPosition(std::int32_t position) { mBytes.SetPosition(position); }

std::int32_t QSAVProgressStreamIMP::GetSize() const { return mBytes.GetSize(); }

std::int32_t QSAVProgressStreamIMP::Read(void* buffer, std::int32_t count)
{
    const std::int32_t read = mBytes.Read(buffer, count);
    mProgress.Reached(mBytes.GetPosition());
    return read;
}
