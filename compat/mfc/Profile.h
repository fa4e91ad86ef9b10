// The application profile: small settings of the framework kept under the application's key of the preferences store.
#pragma once

#include <cstdint>
#include <string>

namespace mfc {

// The profile lives under "Software\<company>\<application>" of the store;
// until the key is set nothing is read or written.
void SetProfileRoot(const std::string& company, const std::string& application);
const std::string& GetProfileRoot();

std::int32_t GetProfileInt(const std::string& section, const std::string& entry, std::int32_t fallback);
std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& fallback = {});
bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value);
bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);

} // namespace mfc
