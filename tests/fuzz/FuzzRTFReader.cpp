// Fuzzes the RTF reader, as imported RTF files reach it; seeded with the program's own RTF exports and
// small files in the shapes word processors write.
#include "QSAVRTFParser.h"
#include "RTFFuzzSeeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Every byte of text the reader keeps comes from at least one byte of input;
// every item it lists holds something.
void CheckItems(QSAVRTFParser& parser, std::size_t inputSize)
{
    std::size_t textBytes = 0;
    std::size_t items = 0;
    std::int32_t kind = 0;
    std::int32_t index = 0;
    for (parser.NextItem(kind, index); kind != QSAVRTFParser::kEnd; parser.NextItem(kind, index)) {
        ++items;
        if (kind == QSAVRTFParser::kParagraph) {
            const std::string text = parser.GetParagraph(index).GetText();
            if (text.empty())
                std::abort();
            textBytes += text.size();
            continue;
        }
        const QSAVRTFTable table = parser.GetTable(index);
        if (table.IsEmpty())
            std::abort();
        for (const QSAVRTFRow& row : table.GetRows()) {
            if (row.IsEmpty())
                std::abort();
            for (const QSAVRTFCell& cell : row.GetCells())
                textBytes += cell.GetText().size();
        }
    }
    if (textBytes > inputSize || items != parser.GetOrder().size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    QSAVRTFParser parser{std::string(input)};
    parser.Parse();
    // An input without a brace opens no group, so it cannot end inside one.
    if (parser.EndedInsideAGroup() && input.find('{') == std::string_view::npos)
        std::abort();
    CheckItems(parser, size);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds) { AddRTFSeeds(seeds); }
