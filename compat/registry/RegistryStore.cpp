// The registry store's key tree and its persistence in one file.
#include "RegistryStore.h"

#include "AtomicFile.h"
#include "CharClass.h"
#include "KnownFolders.h"
#include "NativePath.h"
#include "PosixFile.h"
#include "RegistryFileFormat.h"

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace registry {
namespace {

// Keeps all keys in memory in a flat map and writes the full set to disk after each change.
// Lookups go through KeyId and Fold, so spelling variants of a path or name meet at one map entry,
// while the entry itself keeps the spelling to be stored. A change copies the map, edits it, and
// calls CommitOrRevert, which saves or puts the copy back. Load fills the map in the constructor;
// the damage flag it sets is not touched by later saves.
std::string Fold(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded)
        c = cp1252::ToLower(c);
    return folded;
}

// "a\\b\" and "\a\b" name the same key as "a\b".
std::vector<std::string> Components(const std::string& keyPath)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : keyPath) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Joins only the first count parts, which lets CreateKey name each ancestor: a, b, c with count 2
// gives "a\b".
std::string Join(const std::vector<std::string>& parts, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            path += '\\';
        path += parts[i];
    }
    return path;
}

// The key's place in the tree: its normalised path, folded.
std::string KeyId(const std::string& keyPath)
{
    const auto parts = Components(keyPath);
    return Fold(Join(parts, parts.size()));
}

// Creates the folders of the store's path that are missing.
void MakeParentFolders(const std::string& filePath)
{
    const auto slash = filePath.rfind(kernel::kPathSeparator);
    // A separator at position 0 means the file sits in the root folder, and none means the current
    // one; neither needs a folder made.
    if (slash != std::string::npos && slash > 0)
        kernel::MakeFolderPath(filePath.substr(0, slash));
}

} // namespace

RegistryStore::RegistryStore(const std::string& filePath) : mFilePath(filePath)
{
    Load();
}

RegistryStore::~RegistryStore() = default;

std::string RegistryStore::DefaultFilePath()
{
    // A variable that is set but empty counts as unset.
    if (const char* file = std::getenv("TAVRIN_AV_REGISTRY_FILE"); file && *file)
        return file;
    return kernel::UserConfigFolder() + "Tavrin/Tavrin AV.registry";
}

void RegistryStore::Load()
{
    mKeys.clear();
    std::string bytes;
    const kernel::FileError e = kernel::ReadWholeFile(mFilePath, bytes);
    if (e.Failed()) {
        // A file that does not exist yet is a normal first start; any other read failure counts as
        // damage.
        mDamaged = e.code != ENOENT;
        return;
    }
    std::vector<StoredKey> keys;
    mDamaged = !DecodeRegistryFile(bytes, keys);
    for (const StoredKey& stored : keys) {
        // Stored keys whose paths fold to the same id are merged: the later path spelling and the
        // later value of the same name win.
        Key& key = mKeys[KeyId(stored.path)];
        key.path = stored.path;
        for (const auto& [name, value] : stored.values)
            key.values[Fold(name)] = {name, value};
    }
}

bool RegistryStore::Save() const
{
    std::vector<StoredKey> keys;
    for (const auto& [folded, key] : mKeys) {
        StoredKey stored{key.path, {}};
        // Folded names are not written, since Load derives them again.
        for (const auto& [foldedName, value] : key.values)
            stored.values.push_back(value);
        keys.push_back(std::move(stored));
    }
    MakeParentFolders(mFilePath);
    return !kernel::ReplaceFileAtomically(mFilePath, EncodeRegistryFile(keys)).Failed();
}

bool RegistryStore::CommitOrRevert(std::map<std::string, Key> previous)
{
    if (Save())
        return true;
    mKeys = std::move(previous);
    return false;
}

bool RegistryStore::KeyExists(const std::string& keyPath) const
{
    return mKeys.count(KeyId(keyPath)) != 0;
}

bool RegistryStore::CreateKey(const std::string& keyPath)
{
    const auto parts = Components(keyPath);
    // An existing key succeeds without writing the file; a path with no components, such as "\",
    // fails.
    if (parts.empty() || KeyExists(keyPath))
        return !parts.empty();
    auto previous = mKeys;
    // Works from the root down: "Software\Tavrin" gives entries "software" and "software\tavrin".
    // Parents that exist already keep their first spelling, because a path is set only where it is
    // empty.
    for (std::size_t n = 1; n <= parts.size(); ++n) {
        const std::string path = Join(parts, n);
        Key& key = mKeys[Fold(path)];
        if (key.path.empty())
            key.path = path;
    }
    return CommitOrRevert(std::move(previous));
}

bool RegistryStore::QueryValue(const std::string& keyPath, const std::string& name, RegistryValue& value) const
{
    const auto key = mKeys.find(KeyId(keyPath));
    if (key == mKeys.end())
        return false;
    const auto found = key->second.values.find(Fold(name));
    if (found == key->second.values.end())
        return false;
    // The caller's value is assigned only here, so it is left as it was when the key or name is
    // missing.
    value = found->second.second;
    return true;
}

bool RegistryStore::SetValue(const std::string& keyPath, const std::string& name, const RegistryValue& value)
{
    const auto key = mKeys.find(KeyId(keyPath));
    if (key == mKeys.end())
        return false;
    // Copying the map leaves the key iterator valid, as it still points into mKeys.
    auto previous = mKeys;
    // A value keeps the spelling of its name from when it was first set.
    auto [slot, added] = key->second.values.try_emplace(Fold(name), name, value);
    if (!added)
        slot->second.second = value;
    return CommitOrRevert(std::move(previous));
}

} // namespace registry
