// The application profile over the registry store.
#include "Profile.h"

#include "RegistryStore.h"
#include "RegistryValue.h"

namespace mfc {
namespace {

// Reads and writes settings as values of the registry store, under one root key held here for the
// whole program. The getters go through Query and the writers through Write, and both give up
// while the root is empty. A store object is made for each call, so this code keeps no setting
// between calls.
std::string& Root()
{
    static std::string root;
    return root;
}

// With the root "Software\A\B", section "View" gives "Software\A\B\View".
std::string KeyOf(const std::string& section) { return Root() + "\\" + section; }

bool Query(const std::string& section, const std::string& entry, registry::RegistryValue& value)
{
    if (Root().empty())
        return false;
    const registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    return store.QueryValue(KeyOf(section), entry, value);
}

bool Write(const std::string& section, const std::string& entry, const registry::RegistryValue& value)
{
    if (Root().empty())
        return false;
    registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    // The key has to exist before the value is set; if it cannot be made, the value is not tried
    // and the caller gets false.
    return store.CreateKey(KeyOf(section)) && store.SetValue(KeyOf(section), entry, value);
}

} // namespace

void SetProfileRoot(const std::string& company, const std::string& application)
{
    Root() = "Software\\" + company + "\\" + application;
}

const std::string& GetProfileRoot() { return Root(); }

std::int32_t GetProfileInt(const std::string& section, const std::string& entry, std::int32_t fallback)
{
    registry::RegistryValue value;
    std::int32_t number = 0;
    // One fallback serves an unset root, a missing entry and a value that does not read as a
    // number.
    if (Query(section, entry, value) && value.GetDword(number))
        return number;
    return fallback;
}

std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& fallback)
{
    registry::RegistryValue value;
    // A value of another type counts as missing, but a stored empty string is returned as it is,
    // not replaced by the fallback.
    if (Query(section, entry, value) && value.type == registry::ValueType::String)
        return value.bytes;
    return fallback;
}

bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value)
{
    return Write(section, entry, registry::RegistryValue::FromDword(value));
}

bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    return Write(section, entry, registry::RegistryValue::FromString(value));
}

} // namespace mfc
