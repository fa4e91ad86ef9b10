// Fuzzes the binary object streams reading stored objects, as older documents, preference blobs and dragged data reach them.
#include "AppDouble.h"
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSIDataStream.h"
#include "StreamSamples.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace streamtest;

namespace {

constexpr std::int32_t kDataFileSignature = static_cast<std::int32_t>(0xFAFAFAFA);

// The older data files: signature and version, then two words before the object.
std::string DataFile(std::int32_t version, const std::string& framedObject)
{
    using testsupport::Int32;
    return Int32(kDataFileSignature) + Int32(version) + Int32(0) + Int32(0) + framedObject;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static testsupport::AppDouble app;  // answers the data files' signature
    static const bool registered = (RegisterShape(), true);
    (void)registered;
    QSMemObject memory;
    Fill(memory, std::string(reinterpret_cast<const char*>(data), size));
    ReadOrRefuse([&] {
        QSIStream in(memory);
        Everything read;
        in.ReadObject(read);
        in.ReadObject(read);  // a second object after the first, as lists of them are stored
    });
    ReadOrRefuse([&] {
        QSIDataStream in(memory);
        if (!in.CheckSignature())
            return;
        Everything read;
        in.ReadObject(read);
    });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    RegisterShape();
    const std::string sample = WriteBinary(MakeSample());
    seeds.Add("sample", sample);
    seeds.Add("two samples", sample + sample);
    seeds.Add("no block", WriteBinary(MakeSample(false)));
    seeds.Add("data file", DataFile(3, sample));
    seeds.Add("data file after a prefix", std::string(128, 'P') + DataFile(2, sample));
}
