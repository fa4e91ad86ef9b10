// Fuzzes the decoder of the preference store's file, which anyone can edit.
#include "FuzzSeeds.h"
#include "RegistryFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<registry::StoredKey> keys;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (registry::DecodeRegistryFile(bytes, keys)) {
        // Whatever decodes must encode back to the same bytes.
        if (registry::EncodeRegistryFile(keys) != bytes)
            __builtin_trap();
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds) {
    using registry::RegistryValue;
    seeds.Add("empty", registry::EncodeRegistryFile({}));
    registry::StoredKey prefs{"Software\\Tavrin\\Tavrin AV\\2.5\\Preferences", {}};
    prefs.values.emplace_back("FirstRun", RegistryValue::FromString("false"));
    prefs.values.emplace_back("ToolbarVisible", RegistryValue::FromDword(1));
    prefs.values.emplace_back("SpeL", RegistryValue::FromBinary(std::string("\0\0\0\4abcd", 8)));
    seeds.Add("preferences", registry::EncodeRegistryFile({prefs}));
}
