// Fuzzes the reader of the requests a second start sends the running program: any process of the user may send one.
#include "FuzzSeeds.h"
#include "ShellOpenChannel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> paths;
    if (!mfc::ShellOpenChannel::DecodeRequestBody(body, paths))
        return 0;
    // What is taken is a list of absolute paths, which a request of its own carries back unchanged.
    std::vector<std::string> again;
    const std::string request = mfc::ShellOpenChannel::EncodeRequest(paths);
    if (paths.empty() || request.size() < 4 || !mfc::ShellOpenChannel::DecodeRequestBody(request.substr(4), again) ||
        again != paths)
        __builtin_trap();
    for (const std::string& path : paths) {
        if (path.empty() || path[0] != '/')
            __builtin_trap();
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds) {
    seeds.Add("two paths", std::string("/home/writer/Script.qvx\0/home/writer/Notes.txt\0", 47));
    seeds.Add("accented name", std::string("/home/writer/Caf\xc3\xa9 Scene.qvx\0", 29));
    seeds.Add("relative", std::string("Script.qvx\0", 11));
    const std::string names = mfc::ShellOpenChannel::EncodeRequest(
        {"/home/writer/\xd0\x9c\xd0\xb8\xd1\x80.qvx", "/home/writer/\xff\xfe.qvx"});
    seeds.Add("names of any bytes", names.substr(4));
}
