// The registry store: keys in a tree of '\'-separated paths holding typed values, kept in one file.
#pragma once

#include "RegistryValue.h"

#include <map>
#include <string>

namespace registry {

// Key paths keep their Windows form ("Software\Tavrin\Tavrin AV\2.5\Preferences");
// key and value names are compared without regard to case, as in the registry.
//
// A store loads its file when made and writes the whole file again, atomically,
// on every change, so each call works on what is on the disk as a registry
// call would. A damaged file is ignored: the store starts empty and the next
// change replaces the file.
class RegistryStore {
public:
    explicit RegistryStore(const std::string& filePath);
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;
    virtual ~RegistryStore();

    // The user's store: $TAVRIN_AV_REGISTRY_FILE, else "Tavrin/Tavrin AV.registry"
    // in the user's configuration folder.
    static std::string DefaultFilePath();

    const std::string& GetFilePath() const { return mFilePath; }
    bool WasDamaged() const { return mDamaged; }

    bool KeyExists(const std::string& keyPath) const;
    // Creates the key and every missing parent. False when the file cannot be written.
    bool CreateKey(const std::string& keyPath);
    // False when the key or the value is missing.
    bool QueryValue(const std::string& keyPath, const std::string& name, RegistryValue& value) const;
    // Sets a value of an existing key. False when the key is missing or the
    // file cannot be written; the store is then unchanged.
    bool SetValue(const std::string& keyPath, const std::string& name, const RegistryValue& value);

private:
    struct Key {
        std::string path;
        std::map<std::string, std::pair<std::string, RegistryValue>> values;  // by folded name
    };

    void Load();
    bool Save() const;
    bool CommitOrRevert(std::map<std::string, Key> previous);

    std::string mFilePath;
    std::map<std::string, Key> mKeys;  // by folded, normalised path
    bool mDamaged = false;
};

} // namespace registry
