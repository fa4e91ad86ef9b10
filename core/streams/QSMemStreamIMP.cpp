// A stream implementation over a borrowed memory object.
#include "QSMemStreamIMP.h"

#include "QSMemObject.h"

// Forwards position, size, read and write calls to the memory object and keeps no state of its
// own, so two adapters over one object move the same position. The object is not freed here and
// must outlive the adapter.
QSMemStreamIMP::QSMemStreamIMP(QSMemObject& memory) : mMemory(&memory) {}

QSMemStreamIMP::~QSMemStreamIMP() = default;

std::int32_t QSMemStreamIMP::GetPosition() const { return mMemory->GetPosition(); }

void QSMemStreamIMP::SetPosition(std::int32_t position) { mMemory->SetPosition(position); }

std::int32_t QSMemStreamIMP::GetSize() const { return mMemory->GetSize(); }

void QSMemStreamIMP::SetSize(std::int32_t size) { mMemory->SetSize(size); }

std::int32_t QSMemStreamIMP::Read(void* buffer, std::int32_t count)
{
    return mMemory->Read(buffer, count);
}

void QSMemStreamIMP::Write(const void* bytes, std::int32_t count) { mMemory->Write(bytes, count); }
