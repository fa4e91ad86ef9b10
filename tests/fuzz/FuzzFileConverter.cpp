// Fuzzes the reader of the File Converter interchange file, which other programs write.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVFileConverterExport.h"
#include "QSFileConverterOpener.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "StoredBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The records of the bytes read into a list. Bytes without the header are
// read as records from their start, so the records get fuzzed either way.
void Read(const std::string& bytes, QSAVDataMgr& data)
{
    QSMemObject memory;
    testsupport::Fill(memory, bytes);
    QSIStream in(memory);
    if (!QSFileConverterOpener::ReadHeader(in))
        in.SetPosition(0);
    QSFileConverterOpener::ReadRecords(in, data);
}

std::string Export(QSAVDataMgr& data)
{
    QSMemObject memory;
    QSOStream out(memory);
    if (!QSAVFileConverterExport(data, out).Export().written)
        std::abort();
    return testsupport::Contents(memory);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    ReadOrRefuse([&] {
        QSAVDataMgr data;
        Read(input, data);
        QSAVDataItemHandle item = data.GetItemAt(0);
        for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next()) {
            if (!IsAVBodyElement(item.GetType()) || item.IsSceneSeparator() != (item.GetType() == kAVElementVideo))
                std::abort();
        }
        // What was read writes a file that reads back to the same file.
        const std::string written = Export(data);
        QSAVDataMgr again;
        Read(written, again);
        if (Export(again) != written)
            std::abort();
    });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    QSAVDataMgr data;
    seeds.Add("empty", Export(data));
    const struct {
        const char* type;
        const char* text;
    } items[] = {{"V", "FADE IN"}, {"C", "ANNA"}, {"P", "smiling"}, {"D", "Hello.\r\x93" "yes\x94"}, {"P", ""},
                 {"QSHL", "Agency"}, {"X", "other"}};
    for (const auto& item : items)
        data.AppendItem(QSAVDataItem(item.type, item.text));
    const std::string script = Export(data);
    seeds.Add("script", script);
    seeds.Add("script-cut", script.substr(0, script.size() - 3));
    seeds.Add("records-only", script.substr(QSFileConverterOpener::kHeaderSize));
}
