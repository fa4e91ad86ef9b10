// Tests of the stored main-window placement: its text form, clamping to the screen and the profile value.
#include "PlatformTestEnvironment.h"
#include "QWWindowPlacement.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

TEST(QWWindowPlacement, TextForm)
{
    QWWindowPlacement placement;
    placement.flags = 2;
    placement.showCommand = 3;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-8, -30};
    placement.normalPosition = {10, 20, 810, 620};
    const std::string text = FormatWindowPlacement(placement);
    EXPECT_EQ(text, "2,3,-1,-1,-8,-30,10,20,810,620");

    QWWindowPlacement read;
    // The text carries no length, so clearing it here shows that parsing sets it. The expected 44
    // is the size of the Win32 WINDOWPLACEMENT: three 4-byte fields, two 8-byte points and a
    // 16-byte rectangle.
    read.length = 0;
    ASSERT_TRUE(ParseWindowPlacement(text, read));
    EXPECT_EQ(read, placement);
    EXPECT_EQ(read.length, 44u);

    struct Row {
        const char* name;
        const char* text;
    };
    // Nine numbers lack just the bottom edge. The text must still be refused whole, with none of
    // the nine kept.
    const Row rows[] = {{"nine numbers", "2,3,-1,-1,-8,-30,10,20,810"}, {"empty", ""}, {"words", "a,b,c"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWWindowPlacement untouched;
        EXPECT_FALSE(ParseWindowPlacement(r.text, untouched));
        EXPECT_EQ(untouched, QWWindowPlacement());
    }
}

TEST(QWWindowPlacement, ClampedToTheWorkArea)
{
    const gdi::Rect workArea{0, 0, 1024, 768};
    struct Row {
        const char* name;
        gdi::Rect stored;
        gdi::Rect want;
    };
    // Size is kept where it fits and the rectangle is shifted: 2000 to 2400 is 400 wide, so it
    // ends at 1024 and starts at 624. At -500 and -300 it moves to 0,0 and stays 400 by 400. A
    // width of 3010 cannot fit and is cut to 1024. For an inverted rectangle right and bottom take
    // the values of left and top.
    const Row rows[] = {
        {"inside stays", {10, 20, 810, 620}, {10, 20, 810, 620}},
        {"off to the right moves in", {2000, 100, 2400, 500}, {624, 100, 1024, 500}},
        {"above and left moves in", {-500, -300, -100, 100}, {0, 0, 400, 400}},
        {"larger than the screen shrinks", {-10, -10, 3000, 2000}, {0, 0, 1024, 768}},
        {"inverted becomes empty at its corner", {100, 100, 50, 50}, {100, 100, 100, 100}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWWindowPlacement placement;
        placement.normalPosition = r.stored;
        ClampWindowPlacement(placement, workArea);
        EXPECT_EQ(placement.normalPosition, r.want);
    }
}

TEST(QWWindowPlacement, ProfileRoundTrip)
{
    // This test has no fixture, so it clears the folders itself, here to make the first read find
    // nothing and at the end to remove the damaged value it stores.
    ResetTestFolders();
    QWWindowPlacement none;
    EXPECT_FALSE(ReadWindowPlacement(none));

    QWWindowPlacement placement;
    placement.showCommand = 1;
    placement.normalPosition = {10, 20, 110, 220};
    WriteWindowPlacement(placement);
    registry::RegistryStore store(TestFolders().registryFile);
    registry::RegistryValue value;
    ASSERT_TRUE(store.QueryValue("Software\\Tavrin\\Tavrin AV\\2.5\\Settings", "WindowPos", value));
    // The zeros for the flags and both points are the defaults of QWWindowPlacement; the test sets
    // just the show command and the rectangle.
    EXPECT_EQ(value.bytes, "0,1,0,0,0,0,10,20,110,220");

    QWWindowPlacement read;
    ASSERT_TRUE(ReadWindowPlacement(read));
    EXPECT_EQ(read, placement);

    // Nine numbers again, this time through the profile: a value that exists but cannot be parsed
    // is reported like a missing one.
    store.SetValue("Software\\Tavrin\\Tavrin AV\\2.5\\Settings", "WindowPos",
                   registry::RegistryValue::FromString("0,1,0,0,0,0,10,20,110"));
    EXPECT_FALSE(ReadWindowPlacement(read));
    ResetTestFolders();
}
