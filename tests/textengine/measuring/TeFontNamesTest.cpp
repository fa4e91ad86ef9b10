// Tests of font entries' names as stored.
#include "TeFontNames.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives te_normalize_font_names a zeroed entry whose two names are flagged as terminated, and
// checks that each then starts with its length and that both flags are cleared.
TEST(TeFontNames, TerminatedNamesBecomeCountedOnes)
{
    TeFontEntry font{};
    font.flags = kTeFontNameTerminated | kTeFontAltTerminated;
    // Bytes 0 to 62 are filled, so byte 63 keeps the zero that ends the name.
    std::memset(font.name, 'n', 63);
    std::strcpy(reinterpret_cast<char*>(font.altName), "Arial");
    te_normalize_font_names(&font);
    EXPECT_EQ(font.name[0], 62) << "a long terminated name keeps 62 characters";
    EXPECT_EQ(font.name[1], 'n');
    EXPECT_EQ(font.name[63], 0);
    EXPECT_EQ(font.altName[0], 5);
    EXPECT_EQ(font.flags & (kTeFontNameTerminated | kTeFontAltTerminated), 0);
}

} // namespace
