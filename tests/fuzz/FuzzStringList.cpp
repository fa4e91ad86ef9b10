// Fuzzes the string-list files of the Resources folder, which anyone may edit beside the program.
#include "FuzzSeeds.h"
#include "QSStringListSource.h"
#include "QSStringResourceMgr.h"
#include "QWStringListSource.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// One list file held in memory, split into lines as the Resources folder's files are.
class MemoryListSource : public QSStringListSource {
public:
    std::vector<std::string> ListFiles() override { return {"list.txt"}; }
    bool ReadLines(const std::string&, std::vector<std::string>& lines) override
    {
        lines = SplitLines(text);
        return true;
    }

    std::string text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryListSource source;
    source.text.assign(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitLines(source.text);
    std::size_t lineBytes = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        lineBytes += line.size();
    }
    if (lineBytes > size)
        std::abort();

    const QSStringResourceMgr manager;
    // Every list the file names, at every index it may have and one past them.
    constexpr std::size_t kMostNames = 16;
    std::set<std::string> names = {"", "Core"};
    for (const std::string& line : lines) {
        if (line.size() >= 2 && names.size() < kMostNames)
            names.insert(line.substr(2));
    }
    const auto last = static_cast<std::int32_t>(std::min<std::size_t>(lines.size(), 64));
    for (const std::string& name : names) {
        for (std::int32_t index = -1; index <= last; ++index) {
            // Escapes only ever shorten a line.
            if (GetResourceString({name, index}).size() > size)
                std::abort();
        }
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("core list", "##Core\r\n// the core's words\r\nBold\r\nItalic\r\nA\\tB\\n\\\\\r\nx\r\n");
    seeds.Add("two names", "##First\nOne\n##Second\rTwo\rThree\\");
}
