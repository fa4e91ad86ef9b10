// Tests of the stored docking layout of the toolbars.
#include "PlatformTestEnvironment.h"
#include "QWToolbarDockStore.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

namespace {

// Checks the text form of a bar's docking state and the storing of a list of such states. The
// first test sends rows of text through ParseBarState and, where a row is valid, formats the
// result again and compares it. The second starts from reset folders because it first expects
// nothing to load, then saves two bars, reads them back and spoils the stored values through
// RegistryStore.
TEST(ToolbarDockStore, BarStatesReadBackOnlyWhenWhole)
{
    struct Row {
        const char* name;
        std::string text;
        bool valid;
        std::string written = {};  // when it is written otherwise than read
    };
    // The eight fields are id, two flags, side, row, position and the two numbers of the floating
    // place. Row may be -1 and the place may be negative, but position may not.
    const Row rows[] = {
        {"docked", "40000,1,0,0,0,2,0,0", true},
        {"floating with negative place", "40005,0,1,2,-1,0,-20,-30", true},
        {"leading zeros", "40001,0,01,0,-1,0,100,100", true, "40001,0,1,0,-1,0,100,100"},
        {"missing field", "40000,1,0,0,0,2,0", false},
        {"extra field", "40000,1,0,0,0,2,0,0,0", false},
        {"id below the toolbars", "39999,1,0,0,0,0,0,0", false},
        {"id beyond the toolbar menu", "40100,1,0,0,0,0,0,0", false},
        {"no such side", "40000,1,0,4,0,0,0,0", false},
        {"flag of 2", "40000,2,0,0,0,0,0,0", false},
        {"row below -1", "40000,1,0,0,-2,0,0,0", false},
        {"negative position", "40000,1,0,0,0,-1,0,0", false},
        {"number too large", "40000,1,0,0,0,0,99999999999,0", false},
        {"blank inside", "40000, 1,0,0,0,0,0,0", false},
        {"empty", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mfc::BarState state;
        // No valid row has the id 1, so finding it afterwards shows that refused text left the id
        // alone.
        state.id = 1;
        EXPECT_EQ(ParseBarState(r.text, state), r.valid);
        if (r.valid)
            EXPECT_EQ(FormatBarState(state), r.written.empty() ? r.text : r.written);
        else
            EXPECT_EQ(state.id, 1);
    }
}

TEST(ToolbarDockStore, StoredLayoutsReadBack)
{
    ResetTestFolders();
    std::vector<mfc::BarState> read;
    EXPECT_FALSE(LoadToolbarDockState(read));

    mfc::BarState docked;
    docked.id = 40000;
    docked.visible = true;
    docked.row = 1;
    docked.position = 2;
    mfc::BarState floating;
    floating.id = 40004;
    floating.floating = true;
    floating.side = mfc::DockSide::Right;
    floating.floatPoint = {300, 200};
    SaveToolbarDockState({docked, floating});
    ASSERT_TRUE(LoadToolbarDockState(read));
    EXPECT_EQ(read, (std::vector<mfc::BarState>{docked, floating}));

    // A count from the profile reads no more bars than there can be toolbars, and damaged ones are passed over.
    registry::RegistryStore store(registry::RegistryStore::DefaultFilePath());
    const std::string key = "Software\\Tavrin\\Tavrin AV\\2.5\\toolbar";
    ASSERT_TRUE(store.SetValue(key, "Bars", registry::RegistryValue::FromDword(0x7FFFFFFF)));
    ASSERT_TRUE(store.SetValue(key, "Bar0", registry::RegistryValue::FromString("nonsense")));
    ASSERT_TRUE(store.SetValue(key, "Bar1", registry::RegistryValue::FromDword(5)));
    ASSERT_TRUE(LoadToolbarDockState(read));
    // The list still held two bars from the load before, so loading replaces its contents. Success
    // here means that a layout was stored, even if no bar in it was usable.
    EXPECT_TRUE(read.empty());
}

} // namespace
