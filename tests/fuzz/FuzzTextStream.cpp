// Fuzzes the plain-text input stream, as imported text files and pasted text reach it.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSITextStream.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "StoredBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Feeds arbitrary bytes to the text input stream twice, first line by line and then as a repeating
// mix of token, 32-bit, 16-bit and character reads. It aborts when a read stalls or when the lines
// hold more bytes than were supplied. Both passes share one memory object, which ReadAll rewinds
// before each. The seeds are made with the output stream, and Written captures them as bytes.
std::string Written(void (*write)(QSOTextStream&))
{
    QSMemObject memory;
    {
        // Destroyed before Contents takes the bytes, so whatever its destructor does is finished
        // by then.
        QSOTextStream out(memory);
        write(out);
    }
    return testsupport::Contents(memory);
}

// Every read must move on or end the stream, or an import would never finish.
template <class Read>
void ReadAll(QSMemObject& memory, Read read)
{
    memory.SetPosition(0);
    QSITextStream in(memory);
    while (!in.IsAtEnd()) {
        const std::int32_t before = in.GetPosition();
        read(in);
        // A read that consumes nothing passes only if it left the stream at its end.
        if (in.GetPosition() == before && !in.IsAtEnd())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QSMemObject memory;
    memory.Write(data, static_cast<std::int32_t>(size));
    ReadOrRefuse([&] {
        std::size_t lineBytes = 0;
        ReadAll(memory, [&](QSITextStream& in) {
            std::string line;
            in.ReadLine(line);
            lineBytes += line.size();
        });
        // ReadLine may drop bytes but not invent them: 5 bytes of input giving lines of 6 in total
        // aborts.
        if (lineBytes > size)
            std::abort();
        ReadAll(memory, [](QSITextStream& in) {
            std::string token;
            std::int32_t number = 0;
            std::int16_t shortNumber = 0;
            char c = 0;
            in.ReadByteString(token);
            in.ReadInt32(number);
            in.ReadInt16(shortNumber);
            in.ReadChar(c);
        });
    });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("lines", Written([](QSOTextStream& out) {
                  out.WriteLine("INT. KITCHEN - DAY", true);
                  out.WriteLine("", true);
                  out.WriteLine("Anna pours coffee.", false);
              }));
    seeds.Add("numbers and tokens", Written([](QSOTextStream& out) {
                  out.WriteInt32(-2147483647);
                  out.WriteByteString(" word ");
                  out.WriteInt16(32767);
                  // 4294967296 is 2^32, too large for either integer read, and the last "-" is a
                  // sign without digits.
                  out.WriteLine(" 4294967296 +12 -", true);
              }));
}
