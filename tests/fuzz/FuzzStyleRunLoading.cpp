// Fuzzes loading a data item's text and style runs into a text facet and reading them back: runs of any range, font and embed over any text.
#include "FuzzSeeds.h"
#include "QSColor.h"
#include "QSCoreEmbeddedRef.h"
#include "QSFontDesc.h"
#include "QSFontSpec.h"
#include "QSParagraphDesc.h"
#include "QSTextCalculate.h"
#include "QSTextStyleRunLoading.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The input: a count byte, that many run records, then the text.
struct RunRecord {
    // Both offsets come raw from the input, so they may be negative, reversed or far past the
    // text. The loader has to cope with that, and nothing here narrows them first.
    std::int32_t start;
    std::int32_t end;
    std::uint8_t style;
    std::uint8_t size;
    std::uint8_t kind;  // 0 plain, 1 page embed, 2 string embed
};
// 4 + 4 + 1 + 1 + 1 bytes, packed. sizeof(RunRecord) would also count the struct's tail padding,
// so the fields are copied one by one at fixed offsets.
constexpr std::size_t kRecordSize = 11;

// Must mirror the parsing in LLVMFuzzerTestOneInput byte for byte. The count is taken modulo 8
// there, so a seed can carry at most seven runs.
std::string Encode(const std::vector<RunRecord>& runs, const std::string& text)
{
    std::string bytes(1, static_cast<char>(runs.size()));
    for (const RunRecord& r : runs) {
        char record[kRecordSize];
        std::memcpy(record, &r.start, 4);
        std::memcpy(record + 4, &r.end, 4);
        record[8] = static_cast<char>(r.style);
        record[9] = static_cast<char>(r.size);
        record[10] = static_cast<char>(r.kind);
        bytes.append(record, kRecordSize);
    }
    return bytes + text;
}

QSTextStyleRun MakeRun(const RunRecord& r)
{
    // Any byte gives a usable font: sizes run from 6 to 45. A size byte of 6 gives Courier New at
    // 12, and 20 gives Arial at 26.
    const QSFontSpec spec(r.size % 3 ? "Arial" : "Courier New", 6 + r.size % 40, r.style & 0x807u, QSColor::Black(),
                          QSColor::White(), 0, 0);
    const QSFontDesc desc = QSFontDesc::FromFontSpec(spec);
    const QSGenericRange<int> range(r.start, r.end);
    switch (r.kind % 3) {
    case 1:
        return QSTextStyleRun(desc, range, std::make_shared<QSCoreStringEmbeddedRef>("7", "Core Page Embed"));
    case 2:
        return QSTextStyleRun(desc, range, std::make_shared<QSCoreStringEmbeddedRef>("text", "Core String Embed"));
    default:
        return QSTextStyleRun(desc, range);
    }
}

void StartOnce()
{
    // Qt allows one application object per process and keeps references to argc and argv, hence
    // the statics.
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz_StyleRunLoading";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
}

// Read-back runs lie inside the text, in order, without overlapping.
void CheckRuns(const std::vector<QSTextStyleRun>& runs, std::size_t length)
{
    std::int32_t last = 0;
    for (const QSTextStyleRun& run : runs) {
        const QSGenericRange<int> range = run.GetRange();
        // Because last starts at 0, a negative start fails as well. Runs may touch or leave gaps,
        // but an empty run is an error.
        if (range.start < last || range.end <= range.start || range.end > static_cast<std::int32_t>(length))
            std::abort();
        last = range.end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartOnce();
    if (size == 0)
        return 0;
    const std::size_t count = data[0] % 8;
    // Checked before any record is read. With one run the smallest accepted input is 12 bytes,
    // which leaves an empty text.
    if (size < 1 + count * kRecordSize)
        return 0;
    std::vector<QSTextStyleRun> runs;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + 1 + i * kRecordSize;
        RunRecord r{};
        // Copied bytewise because the records start at offset 1 and are 11 bytes apart, so the
        // integers are seldom aligned.
        std::memcpy(&r.start, p, 4);
        std::memcpy(&r.end, p + 4, 4);
        r.style = p[8];
        r.size = p[9];
        r.kind = p[10];
        runs.push_back(MakeRun(r));
    }
    const std::size_t offset = 1 + count * kRecordSize;
    const std::string text(reinterpret_cast<const char*>(data + offset), std::min<std::size_t>(size - offset, 2000));

    // One facet for the whole run, never deleted: the engine shuts down at exit before static objects go.
    static QSTextCalculate* const facet = new QSTextCalculate;
    facet->BeginUse();
    ApplyTextAndStyleRuns(*facet, text, runs, QSParagraphDesc(), {}, QSRect(0, 0, 300, 200));
    std::string back;
    std::vector<QSTextStyleRun> read;
    ExtractTextAndStyleRuns(*facet, back, read, QSFontSpec("Arial", 12, 0, QSColor::Black(), QSColor::White(), 0, 0));
    CheckRuns(read, back.size());
    if (facet->GetTextHeight() < 0)
        std::abort();
    facet->EndUse();
    // The facet is shared by all inputs, so text left after EndUse would make one result depend on
    // the input before it.
    if (facet->GetLength() != 0)
        std::abort();
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("plain", Encode({}, "Hello world"));
    seeds.Add("bold", Encode({{6, 11, 1, 6, 0}}, "Hello world"));
    // The first run covers the first "[]" at 5 to 7 and the second covers "Page", so the runs
    // arrive out of order.
    seeds.Add("embed", Encode({{5, 7, 0, 6, 1}, {0, 4, 2, 12, 0}}, "Page [] of [] pages"));
    // The text is three bytes long, so the run starts at its very end and reaches two past it.
    seeds.Add("string embed past end", Encode({{3, 5, 0, 6, 2}}, "ab["));
    seeds.Add("lines", Encode({{0, 100, 3, 20, 0}}, "one\rtwo\rthree\r"));
}
