// Fuzzes the AV editor's settings as read from the preference store's file, which anyone can edit.
#include "FileBytes.h"
#include "FuzzSeeds.h"
#include "QSAVAppPrefs.h"
#include "QWDirectoryFactory.h"
#include "QWFileSystemFactory.h"
#include "QWPreferencesFactory.h"
#include "RegistryFileFormat.h"
#include "RegistryStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A private program folder and store file for this process, and the platform
// services the settings read through, made once.
struct Platform {
    Platform()
    {
        folder = "/tmp/tavrin-fuzz-avprefs-" + std::to_string(::getpid()) + "/";
        storeFile = folder + "prefs.registry";
        ::setenv("TAVRIN_AV_PROGRAM_DIR", folder.c_str(), 1);
        ::setenv("TAVRIN_AV_REGISTRY_FILE", storeFile.c_str(), 1);
        std::filesystem::create_directories(folder + "Templates");
        std::ofstream(folder + "Templates/AV.qvxt") << "template";
        std::ofstream(folder + "Mine.qvxt") << "template";
    }

    void Store(const std::string& bytes) const { testsupport::WriteAll(storeFile, bytes); }
    // The input is the file without its tag and checksum, which the target
    // supplies: mutated bytes would almost never carry a matching checksum,
    // and the decoder of the file itself has a target of its own.
    void StoreBody(const std::string& body) const
    {
        std::uint32_t checksum = 2166136261u;  // FNV-1a, as the store checks it
        for (char c : body) {
            checksum ^= static_cast<unsigned char>(c);
            checksum *= 16777619u;
        }
        std::string file = kFileTag;
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>((checksum >> shift) & 0xFF);
        Store(file + body);
    }
    // The stored file without its tag and checksum, as a seed.
    std::string StoredBody() const
    {
        const std::string file = Stored();
        return file.size() < kHeaderSize ? std::string() : file.substr(kHeaderSize);
    }

    static constexpr const char* kFileTag = "TAVRREG1";
    static constexpr std::size_t kHeaderSize = 12;
    std::string Stored() const { return testsupport::ReadAll(storeFile); }

    std::string folder;
    std::string storeFile;
    QWFileSystemFactory files;
    QWDirectoryFactory folders;
    QWPreferencesFactory preferences;
};

Platform& Services()
{
    static Platform platform;
    return platform;
}

// Every value, so two reads can be compared.
std::string Describe(const QSAVAppPrefs& p)
{
    auto rect = [](const QSRect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height) + ";";
    };
    std::string text;
    for (bool flag : {p.GetNavKeysMimicWord(), p.GetMaximizedWindow(), p.GetHelpTags(), p.GetTextSmoothing(),
                      p.GetTeleprompterIncludeCharacter(), p.GetTeleprompterIncludeParenthetical(),
                      p.GetTeleprompterIncludeLineFeedAfterDlg(), p.GetShortcutsVisible(), p.GetToolbarVisible(),
                      p.GetFirstRun(), p.GetRTFExportCharacterAboveDialogue(), p.GetRTFExportDetailedHeader()})
        text += flag ? '1' : '0';
    return text + ";" + std::to_string(p.GetTeleprompterLineBreaks()) + ";" + rect(p.GetShortcutsWindowLocation()) +
           rect(p.GetReformatWindowLocation()) + p.GetLastTemplate().GetFullPath();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Platform& platform = Services();
    platform.StoreBody(std::string(reinterpret_cast<const char*>(data), size));
    QSAVAppPrefs read(true);
    // Whatever the store holds, the template offered for new documents exists or is the default.
    if (!read.GetLastTemplate().Exists() &&
        read.GetLastTemplate().GetFullPath() != QSAVAppPrefs::GetDefaultTemplate().GetFullPath())
        std::abort();
    // Reading changes nothing, so a second run reads the same.
    if (Describe(QSAVAppPrefs(true)) != Describe(read))
        std::abort();
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const Platform& platform = Services();
    platform.Store("");
    seeds.Add("no key", registry::EncodeRegistryFile({}).substr(Platform::kHeaderSize));
    {
        QSAVAppPrefs prefs(true);
        prefs.SetMaximizedWindow(false);
        prefs.SetTeleprompterLineBreaks(-7);
        prefs.SetShortcutsWindowLocation(QSRect(-2147483647, 5, 2147483647, -1));
        prefs.SetReformatWindowLocation(QSRect(100, 200, 300, 400));
        prefs.SetLastTemplate(QSFileSpec(QSDirectoryFactory::Get().GetApplicationFolder(), "Mine.qvxt"));
        prefs.SetRTFExportDetailedHeader(false);
    }
    seeds.Add("set by the setters", platform.StoredBody());

    // Values of the wrong type and flags in other spellings, as another program might leave them.
    registry::RegistryStore store(platform.storeFile);
    const std::string key = kPreferencesKeyPath;
    store.CreateKey(key);
    store.SetValue(key, "NavKeysMimicWord", registry::RegistryValue::FromDword(0));
    store.SetValue(key, "HelpTags", registry::RegistryValue::FromString("FALSE"));
    store.SetValue(key, "TeleprompterLineBreaks", registry::RegistryValue::FromString("12"));
    store.SetValue(key, "LastTemplate", registry::RegistryValue::FromString("/no/such/folder/x.qvxt"));
    store.CreateKey(key + "\\ReformatWindowLocation");
    store.SetValue(key + "\\ReformatWindowLocation", "Width", registry::RegistryValue::FromString("wide"));
    seeds.Add("wrong types", platform.StoredBody());
}
