// Fuzzes our reader of a thesaurus index file, which gives the entries near a word the thesaurus lacks.
#include "FuzzSeeds.h"
#include "Thesaurus.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& entry : linguistic::ParseThesaurusIndex(bytes)) {
        if (entry.empty() || entry.find('\n') != std::string::npos || entry.find('|') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds) {
    seeds.Add("empty", "");
    seeds.Add("index", "UTF-8\n3\nbright|6\nbrightness|80\ndim|120\n");
}
