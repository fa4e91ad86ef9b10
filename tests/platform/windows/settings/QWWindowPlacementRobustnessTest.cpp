// Damaged stored window placements: the text is read whole or refused, and clamping any numbers it held is sound.
#include "MutationSweep.h"
#include "QWWindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const gdi::Rect kWorkArea{0, 0, 1024, 768};

// Refused text leaves the placement as it was; read text ends inside the work area.
void ParseAndClamp(const std::string& name, const std::string& text)
{
    SCOPED_TRACE(name);
    QWWindowPlacement placement;
    // A text may fail at its last number, after nine good ones. Comparing with a default placement
    // proves that nothing read before the failure was stored.
    if (!ParseWindowPlacement(text, placement)) {
        EXPECT_EQ(placement, QWWindowPlacement());
        return;
    }
    ClampWindowPlacement(placement, kWorkArea);
    const gdi::Rect& r = placement.normalPosition;
    // An empty rectangle passes, since left may equal right, but an inverted one does not. The
    // text is added to the message so that the failing variant can be seen.
    EXPECT_TRUE(r.left >= kWorkArea.left && r.right <= kWorkArea.right && r.left <= r.right) << text;
    EXPECT_TRUE(r.top >= kWorkArea.top && r.bottom <= kWorkArea.bottom && r.top <= r.bottom) << text;
}

} // namespace

TEST(QWWindowPlacementRobustness, DamagedTextsAreReadOrRefused)
{
    QWWindowPlacement placement;
    placement.flags = 2;
    placement.showCommand = 3;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-8, -30};
    // Negative numbers and numbers of one to three digits give the damage signs, digits and commas
    // to hit.
    placement.normalPosition = {10, 20, 810, 620};
    const std::string sample = FormatWindowPlacement(placement);
    // The undamaged text goes first, so a failure there points to the basic path and not to a
    // mutation.
    ParseAndClamp("the sample itself", sample);
    testsupport::ForEachMutation(sample, ParseAndClamp);
}

TEST(QWWindowPlacementRobustness, HandMadeTexts)
{
    struct Row {
        const char* name;
        std::string text;
        bool read;
        gdi::Rect want;  // after clamping, when read
    };
    // The ten numbers are flags, show command, two points, then left, top, right and bottom. In
    // the first row the width is 4294967295, too large for a signed 32-bit difference, yet the
    // result must be the whole work area. In the second the inverted rectangle becomes empty at
    // its left top corner and is then moved to 1024,768. Flags go up to 4294967295, so they are
    // read as unsigned. Spaces are accepted before a number but not before a comma.
    const Row rows[] = {
        {"edges at the ends of the 32-bit range", "0,1,0,0,0,0,-2147483648,-2147483648,2147483647,2147483647", true,
         {0, 0, 1024, 768}},
        {"inverted edges at the ends of the range", "0,1,0,0,0,0,2147483647,2147483647,-2147483648,-2147483648",
         true, {1024, 768, 1024, 768}},
        {"an edge beyond 32 bits", "0,1,0,0,0,0,99999999999,0,10,10", false, {}},
        {"an edge below 32 bits", "0,1,0,0,0,0,-2147483649,0,10,10", false, {}},
        {"flags beyond 32 bits", "4294967296,1,0,0,0,0,10,20,110,220", false, {}},
        {"largest flags", "4294967295,1,0,0,0,0,10,20,110,220", true, {10, 20, 110, 220}},
        {"spaces before the numbers", " 0, 1, 0, 0, 0, 0, 10, 20, 110, 220", true, {10, 20, 110, 220}},
        {"explicit signs", "+0,+1,-0,+0,0,0,+10,20,110,220", true, {10, 20, 110, 220}},
        {"anything after the tenth number", "0,1,0,0,0,0,10,20,110,220,junk", true, {10, 20, 110, 220}},
        {"a space before a comma", "0 ,1,0,0,0,0,10,20,110,220", false, {}},
        {"a sign without digits", "0,1,0,0,0,0,-,20,110,220", false, {}},
        {"a thousand digits", "0,1,0,0,0,0," + std::string(1000, '7') + ",20,110,220", false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWWindowPlacement placement;
        // An ASSERT, because the checks below depend on the row being read or refused as expected.
        ASSERT_EQ(ParseWindowPlacement(r.text, placement), r.read);
        if (!r.read) {
            EXPECT_EQ(placement, QWWindowPlacement());
            continue;
        }
        ClampWindowPlacement(placement, kWorkArea);
        EXPECT_EQ(placement.normalPosition, r.want);
    }
}
