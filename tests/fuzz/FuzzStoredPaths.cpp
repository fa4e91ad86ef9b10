// Fuzzes paths read from their text in the preference store's file (recent files, last folder, last template), which anyone may edit.
#include "FuzzSeeds.h"
#include "PathText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = kernel::PathFromText(text);
    // What was read is stored again as it reads, and shows as the file system spells it.
    const std::string again = kernel::PathInText(path);
    if (kernel::PathFromText(again) != path || kernel::TextToQString(again) != kernel::PathToQString(path))
        __builtin_trap();
    (void)kernel::TextToQString(text);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const struct {
        const char* name;
        std::string path;
    } paths[] = {
        {"plain", "/home/writer/Script.qvx"},
        {"code page", "/home/writer/Caf\xc3\xa9 \xe2\x80\x93 One.qvx"},
        {"Cyrillic", "/home/writer/\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.qvx"},
        {"CJK and emoji", "/home/\xe8\x84\x9a\xe6\x9c\xac/\xf0\x9f\x8e\xac.qvx"},
        {"combining mark", "/home/writer/Cafe\xcc\x81.qvx"},
        {"not UTF-8", "/home/writer/\xff\xfe.qvx"},
    };
    for (const auto& entry : paths)
        seeds.Add(entry.name, kernel::PathInText(entry.path));
    seeds.Add("stored by an earlier version", "/home/writer/Caf\xe9.qvx");
}
