// Fuzzes the spelling data stored with a text and with a document (ignored ranges and words), then the edits its ranges follow.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "StoredBytes.h"
#include "QSIStream.h"
#include "QSSpellCheckDocData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// What was read writes back and reads again to the same data.
void CheckRoundTrip(const QSSpellCheckDocData& read)
{
    const std::string bytes = testsupport::WriteBinary(read);
    QSMemObject memory;
    testsupport::Fill(memory, bytes);
    QSIStream in(memory);
    QSSpellCheckDocData again;
    in.ReadObject(again);
    if (again.GetRanges().GetRanges() != read.GetRanges().GetRanges() || again.GetWords() != read.GetWords() ||
        again.GetRanges().IsDropOnEdit() != read.GetRanges().IsDropOnEdit())
        std::abort();
}

// Edits of a text's size, taken from the input's last bytes, as typing and deleting reach the ranges.
void Edit(QSSpellCheckDocData& read, const std::uint8_t* data, std::size_t size)
{
    QSSmartRanges& ranges = read.GetRanges();
    for (std::size_t i = 0; i + 2 <= size && i < 16; i += 2) {
        const std::int32_t offset = data[size - 1 - i] * 4;
        const std::int32_t change = static_cast<std::int8_t>(data[size - 2 - i]);
        ranges.ShiftForEdit(offset, change);
        if (change >= 0)
            continue;
        // After a deletion no empty range is kept, and a drop-on-edit list keeps none the deletion met.
        const std::int32_t at = offset + change;
        for (const QSGenericRange<int>& range : ranges.GetRanges()) {
            if (range.end <= range.start)
                std::abort();
            if (ranges.IsDropOnEdit() && range.end >= at && range.start <= at)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QSMemObject memory;
    testsupport::Fill(memory, std::string(reinterpret_cast<const char*>(data), size));
    ReadOrRefuse([&] {
        QSIStream in(memory);
        QSSpellCheckDocData read;
        in.ReadObject(read);
        CheckRoundTrip(read);
        Edit(read, data, size);
    });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    QSSpellCheckDocData data;
    seeds.Add("empty", testsupport::WriteBinary(data));
    data.GetRanges().AddRange({4, 9});
    data.GetRanges().AddRange({12, 18});
    data.GetRanges().AddRange({12, 14});
    data.GetWords() = {"Tavrin", "AV", "caf\xE9"};
    seeds.Add("ranges and words", testsupport::WriteBinary(data));
    QSSmartRanges growing(false);
    growing.AddRange({1, 3});
    QSSpellCheckDocData kept;
    kept.GetRanges() = growing;
    seeds.Add("ranges that grow", testsupport::WriteBinary(kept));
}
