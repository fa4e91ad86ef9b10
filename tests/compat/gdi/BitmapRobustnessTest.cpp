// Bitmaps from bits whose size and depth come from elsewhere: too few bytes give no bitmap, never a read past them.
#include "Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

using gdi::Bitmap;

namespace {

// The bytes a well-formed image of that shape takes: rows padded to 16 bits.
std::size_t Needed(int width, int height, int bits)
{
    const std::size_t rowBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits);
    return (rowBits + 15) / 16 * 2 * static_cast<std::size_t>(height);
}

} // namespace

TEST(BitmapRobustness, ByteCountsAroundTheNeededOne)
{
    // Each buffer is allocated at exactly the count given, so a read past it
    // is caught by the address sanitizer.
    for (const int bits : {1, 24, 32}) {
        for (int width = 1; width <= 19; ++width) {
            for (int height = 1; height <= 3; ++height) {
                const std::size_t needed = Needed(width, height, bits);
                for (const std::size_t count : {std::size_t{1}, needed / 2, needed - 1, needed, needed + 1}) {
                    if (count == 0)
                        continue;
                    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " at " +
                                 std::to_string(bits) + " bits, " + std::to_string(count) + " bytes");
                    const auto bytes = std::make_unique<unsigned char[]>(count);
                    const Bitmap bitmap = Bitmap::FromBits(width, height, bits, bytes.get(), count);
                    EXPECT_EQ(bitmap.IsNull(), count < needed);
                }
            }
        }
    }
}

TEST(BitmapRobustness, ShapesThatCannotBeMade)
{
    unsigned char small[64] = {};
    struct Row {
        const char* name;
        int width, height, bits;
        std::size_t count;
    };
    const Row rows[] = {
        {"negative width", -1, 1, 32, sizeof small},
        {"negative height", 1, INT_MIN, 32, sizeof small},
        {"largest width, few bytes", INT_MAX, 1, 32, sizeof small},
        {"largest height, few bytes", 1, INT_MAX, 1, sizeof small},
        {"largest of both, few bytes", INT_MAX, INT_MAX, 32, sizeof small},
        {"depth 0", 1, 1, 0, sizeof small},
        {"depth -32", 1, 1, -32, sizeof small},
        {"depth 16", 1, 1, 16, sizeof small},
        {"no bits", 1, 1, 32, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(Bitmap::FromBits(r.width, r.height, r.bits, r.count ? small : nullptr, r.count).IsNull());
    }
}
