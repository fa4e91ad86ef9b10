// Fuzzes the plain-text import: the choice between UTF-8 and Windows-1252 and the reading of lines.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVTextImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The five listed values have no character in Windows-1252. Control bytes, tab and 127 included,
// must not survive the import either.
bool IsKeptByte(unsigned char c)
{
    const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    return (c >= 32 && c != 127 && !undefined);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    ReadOrRefuse([&] {
        QSAVDataMgr data;
        QSAVTextImport::AppendLines(input, data);
        // A paragraph per line at most, each a scene-starting Video
        // Description holding printable characters only.
        if (static_cast<std::size_t>(data.GetItemCount()) > size)
            std::abort();
        std::size_t kept = 0;
        QSAVDataItemHandle item = data.GetItemAt(0);
        // Driven by the count, so with no items the handle from GetItemAt(0) is never used.
        for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next()) {
            if (item.GetType() != kAVElementVideo || !item.IsSceneSeparator())
                std::abort();
            for (const char c : item.GetText()) {
                if (!IsKeptByte(static_cast<unsigned char>(c)))
                    std::abort();
            }
            kept += item.GetText().size();
        }
        // Conversion may shrink text but never lengthen it: a UTF-8 é goes from two bytes to one.
        if (kept > size)
            std::abort();
    });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("empty", "");
    seeds.Add("windows-1252", "INT. HALL\r\n\r\n\x93Hi\x94 \x96 caf\xE9\x85\r\nCUT TO:\r\n");
    seeds.Add("utf-8", "\xEF\xBB\xBFINT. CAF\xC3\x89\n\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x94 \xE6\x97\xA5\n\nend");
    // C0 AF and the cut-off E2 80 are not valid UTF-8, so this seed tests the choice of encoding
    // along with the dropped control bytes.
    seeds.Add("mixed", "a\tb\x01\x7f\n\xC0\xAF\xE2\x80\n");
}
