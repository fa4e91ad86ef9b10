// The registry stream: one stored preference object's bytes, loaded and saved whole.
#include "QWRegistryStreamIMP.h"

#include "QWPreferencesFactory.h"
#include "RegistryStore.h"

namespace {

// Holds one registry value in memory between construction and destruction. The constructor fills
// the buffer from the store, the stream calls then touch that buffer alone, and the destructor
// saves it if Write was called. Loading and saving each open the store afresh, so a change made to
// the value in between is replaced by the save.
constexpr std::int32_t kGrowth = 256;

} // namespace

QWRegistryStreamIMP::QWRegistryStreamIMP(const std::string& valueName)
    : mValueName(valueName), mBuffer(0, kGrowth)
{
    LoadFromRegistry();
}

QWRegistryStreamIMP::~QWRegistryStreamIMP()
{
    if (mWritten)
        SaveToRegistry();
}

std::string QWRegistryStreamIMP::GetObjectsKeyPath()
{
    // With the built-in preferences key the path ends in \Preferences\Preferences.
    return CurrentPreferencesKeyPath() + "\\Preferences";
}

void QWRegistryStreamIMP::LoadFromRegistry()
{
    mBuffer.SetSize(0);
    registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    registry::RegistryValue value;
    // The value's type is not checked: whatever bytes are stored are read.
    if (store.QueryValue(GetObjectsKeyPath(), mValueName, value) && !value.bytes.empty()) {
        mBuffer.Write(value.bytes.data(), static_cast<std::int32_t>(value.bytes.size()));
        // Reading starts at the first byte, not behind the bytes just loaded.
        mBuffer.SetPosition(0);
    }
    mWritten = false;
}

void QWRegistryStreamIMP::SaveToRegistry()
{
    mWritten = false;
    // An empty buffer keeps the value stored before rather than replacing it with nothing.
    if (mBuffer.GetSize() == 0)
        return;
    // Copied by range, not as a C string, so zero bytes in the object survive.
    const std::string bytes(mBuffer.GetBytes(), mBuffer.GetBytes() + mBuffer.GetSize());
    registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    // A failed write leaves the previous value; nothing is reported.
    if (store.CreateKey(GetObjectsKeyPath()))
        store.SetValue(GetObjectsKeyPath(), mValueName, registry::RegistryValue::FromBinary(bytes));
}

std::int32_t QWRegistryStreamIMP::GetPosition() const
{
    return mBuffer.GetPosition();
}

void QWRegistryStreamIMP::SetPosition(std::int32_t position)
{
    mBuffer.SetPosition(position);
}

std::int32_t QWRegistryStreamIMP::GetSize() const
{
    return mBuffer.GetSize();
}

void QWRegistryStreamIMP::SetSize(std::int32_t size)
{
    mBuffer.SetSize(size);
}

std::int32_t QWRegistryStreamIMP::Read(void* buffer, std::int32_t count)
{
    return mBuffer.Read(buffer, count);
}

void QWRegistryStreamIMP::Write(const void* bytes, std::int32_t count)
{
    mBuffer.Write(bytes, count);
    mWritten = true;
}
