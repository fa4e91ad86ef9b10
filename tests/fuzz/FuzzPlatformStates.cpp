// Fuzzes the page-format and window-state records that the platform document hands to the core, read from binary streams.
#include "FuzzSeeds.h"
#include "QSException.h"
#include "QSPageFormatState.h"
#include "QSWindowState.h"
#include "StoredBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using testsupport::WriteBinary;

// Reads the object framed in the bytes; false when refused as "Corrupted file".
template <class T>
bool Read(const std::string& bytes, T& object)
{
    try {
        testsupport::ReadBinary(bytes, object);
        return true;
    } catch (const QSException& e) {
        if (e.GetMessage() != "Corrupted file") {
            std::fprintf(stderr, "refused with \"%s\"\n", e.GetMessage().c_str());
            std::abort();
        }
        return false;
    }
}

// Whatever is read is written, read back and written again to the same bytes.
template <class T>
void CheckRoundTrip(const std::string& bytes)
{
    T object;
    if (!Read(bytes, object))
        return;
    const std::string written = WriteBinary(object);
    T again;
    if (!Read(written, again) || WriteBinary(again) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip<QSPageFormatState>(bytes);
    CheckRoundTrip<QSWindowState>(bytes);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    QSPageFormatState page;
    page.SetBytes(std::string("\x01\x00\x02\x00 page setup", 15));
    seeds.Add("page format", WriteBinary(page));
    seeds.Add("empty page format", WriteBinary(QSPageFormatState()));
    seeds.Add("window state", WriteBinary(QSWindowState(kWindowShowMaximized, QSRect(10, 20, 300, 200), true)));
    seeds.Add("no window", WriteBinary(QSWindowState()));
}
