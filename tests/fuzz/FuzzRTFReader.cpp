// Fuzzes the RTF reader, as imported RTF files reach it; seeded with the program's own RTF exports and
// small files in the shapes word processors write.
#include "FuzzSeeds.h"
#include "QSAVDataMgr.h"
#include "QSAVRTFExport.h"
#include "QSAVRTFParser.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Script = std::vector<std::pair<std::string, std::string>>;

std::string Exported(const Script& script, const QSAVRTFExportOptions& options)
{
    QSAVDataMgr data;
    for (const auto& [type, text] : script)
        data.AppendItem(QSAVDataItem(type, text, false, {}, 0, QSParagraphDesc()));
    QSMemObject memory;
    QSOTextStream out(memory);
    if (!QSAVRTFExport(data, out, options).Export().written)
        std::abort();
    return std::string(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
}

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
    QSAVRTFParser parser(std::string(reinterpret_cast<const char*>(data), size));
    parser.Parse();
    CheckItems(parser, size);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const Script script = {
        {"QSHDR", "Header"}, {"QSFTR", ""},       {"QSHL", "Client:"},         {"QSHV", "Acme {Films}"},
        {"QSHL", "Date:"},   {"QSHV", "1 May"},   {"V", "wide shot"},          {"C", "john"},
        {"P", "softly"},     {"D", "It\x92s \\ caf\xE9\nnow."}, {"V", "close-up"}, {"D", "Hi."},
    };
    seeds.Add("export-three-columns", Exported(script, {false, false}));
    seeds.Add("export-two-columns-header", Exported(script, {true, true}));
    seeds.Add("export-empty", Exported({}, {false, true}));
    seeds.Add("paragraphs", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                            "\\pard JOHN:\\par (softly)\\par Hello\\line there\\tab x\\par}");
    seeds.Add("escapes", "{\\rtf1\\ansi\\uc1 caf\\u233\\'e9 \\'93q\\'94 \\lquote a\\rquote \\u8230?"
                         "{\\uc2\\u8220\\'93\\'93}\\u-10179?\\u-8704?\\~\\_\\-\\\\\\{\\}\\par}");
    seeds.Add("table", "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default;}}"
                       "\\trowd\\cellx100\\cellx200\\pard\\intbl Date:\\cell 1 May\\cell Client:\\cell Acme\\cell\\row"
                       "\\trowd a\\par b\\cell c\\cell{\\trowd\\row}\\pard Tail\\par}");
    seeds.Add("skipped", "{\\rtf1{\\info{\\author A}}{\\*\\generator W;}{\\pict\\pngblip 0a\\}}"
                         "{\\headerr H}{\\footer F}{\\field{\\*\\fldinst X}{\\fldrslt Link}}\\\n}");
}
