// Benchmarks of the binary and XML object streams: a script-sized run of small objects.
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "QSStreamObjectVector.h"
#include "QSCompactXMLFactory.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times a full write and read back of a list of small objects held in memory, once through the
// binary streams and once through the XML ones. Item writes its two fields by name and reads them
// by the same names in the same order. Each pass starts with a fresh memory object and an empty
// result vector, so no pass reads what an earlier one left.
struct Item : QSStreamObject {
    std::int32_t type = 5;
    std::string data = "A line of dialogue, long enough to be typical of a script.";
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "Type", type);
        ReadNamedString(stream, "Data", data);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "Type", type);
        WriteNamedString(stream, "Data", data);
    }
};

std::vector<Item> MakeScript(int items) { return std::vector<Item>(static_cast<std::size_t>(items)); }

void BinaryRoundTrip(benchmark::State& state)
{
    // Built before the loop, so making the items is not part of the measured time.
    const auto script = MakeScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QSMemObject memory;
        {
            QSOStream out(memory);
            out.WriteObject(QSStreamObjectVector<Item>(script));
        }
        std::vector<Item> back;
        QSStreamObjectVector<Item> reader(back);
        QSIStream in(memory);
        in.ReadObject(reader);
        benchmark::DoNotOptimize(back);
    }
}
// Two sizes ten times apart show whether the cost grows in step with the item count.
BENCHMARK(BinaryRoundTrip)->Arg(1000)->Arg(10000);

void XmlRoundTrip(benchmark::State& state)
{
    // Made on the first call and kept until the program ends, outside the timed loop.
    static const auto factory = std::make_unique<QSCompactXMLFactory>();
    const auto script = MakeScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QSMemObject memory;
        {
            QSXMLOStream out("AV", memory);
            WriteNamedObject(out, "ScriptData", QSStreamObjectVector<Item>(script));
            out.Close();
        }
        std::vector<Item> back;
        QSStreamObjectVector<Item> reader(back);
        QSXMLIStream in(memory);
        // The name must match the one the object was written under above.
        ReadNamedObject(in, "ScriptData", reader);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(XmlRoundTrip)->Arg(1000)->Arg(10000);

} // namespace
