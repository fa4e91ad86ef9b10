// Tests of the stored toolbar layout "TooL": its bytes, round trips, what comes back, and damaged values.
#include "MutationSweep.h"
#include "PersistenceTestHelpers.h"
#include "QSIStream.h"
#include "QWToolbarLayout.h"
#include "ToolbarTestSupport.h"

using namespace toolbartest;
using testsupport::Bool;
using testsupport::Framed;
using testsupport::Int32;
using testsupport::Str;

namespace {

// Builds toolbar layout images by hand and holds them against what the program writes and reads.
// The helpers nest: buttons go into a counted vector, a vector and a name into a state, and states
// and a catalogue into a layout body, which gets its length in front when it is put in the store.
// The fixture tests save or plant the value "TooL", load it and look at the toolbars that result.
// An image that cannot be read whole has to leave the present toolbars as they are. The plain
// tests run the layout reader and writer over memory, without a manager.
std::string ButtonBytes(const std::string& category, std::int32_t image, std::int32_t command, std::int32_t kind)
{
    return Str(category) + Int32(image) + Int32(command) + Int32(kind) + Int32(4) + Int32(0);
}

// Each item has its own length in front, and so has the vector, whose length also covers the
// count. An empty vector is therefore eight bytes: the length 4 and the count 0.
std::string VectorBytes(const std::vector<std::string>& items)
{
    std::string body = Int32(static_cast<std::int32_t>(items.size()));
    for (const std::string& item : items)
        body += Framed(item);
    return Framed(body);
}

// Whether the toolbar is shown has no field here, which is why toolbars read by LoadState alone
// come up hidden.
std::string StateBytes(const std::string& name, const std::vector<std::string>& buttons, std::int32_t id, bool user)
{
    return Str(name) + VectorBytes(buttons) + Int32(id) + Bool(user);
}

// The body of a manager object: three booleans, catalogue, states, next id.
std::string LayoutBytes(bool tooltips, const std::vector<std::string>& catalogue, const std::vector<std::string>& states,
                        std::int32_t nextId)
{
    return Bool(false) + Bool(false) + Bool(tooltips) + VectorBytes(catalogue) + VectorBytes(states) + Int32(nextId);
}

const std::string kNewButton = ButtonBytes("File", 0, kNew, QWToolbarButton::kButton);
const std::string kOpenButton = ButtonBytes("File", 1, kOpen, QWToolbarButton::kButton);

TEST(QWToolbarLayout, WritesTheStoredByteLayout)
{
    QWToolbarLayout layout;
    layout.showTooltips = true;
    layout.catalogue = {QWToolbarButton("File", kNew, 0, QWToolbarButton::kButton)};
    // The catalogue's single button serves as the toolbar's button list too, so the expected bytes
    // hold kNewButton twice.
    layout.states = {QWToolbarState("S", layout.catalogue, 40000, true)};
    layout.nextToolbarId = 40001;
    QSMemObject memory;
    {
        // The scope ends the stream before the memory is compared, so that nothing it may still
        // hold is missed.
        QSOStream out(memory);
        WriteToolbarLayout(out, layout);
    }
    // The writer puts out the body alone. The length in front belongs to the stored value and is
    // checked in the next test.
    EXPECT_EQ(testsupport::Contents(memory),
              LayoutBytes(true, {kNewButton}, {StateBytes("S", {kNewButton}, 40000, true)}, 40001));
}

using QWToolbarStoredLayoutTest = ToolbarTest;

TEST_F(QWToolbarStoredLayoutTest, AStoredImageStartsWithItsLengthAndTheThreeBooleans)
{
    manager->SetShowTooltips(false);
    manager->SaveState();
    const std::string image = store.mValues.at("TooL");
    // Ten bytes are the length of four and three booleans of two bytes each, which the substrings
    // below take apart.
    ASSERT_GE(image.size(), 10u);
    // The length does not count its own four bytes.
    EXPECT_EQ(image.substr(0, 4), Int32(static_cast<std::int32_t>(image.size() - 4)));
    EXPECT_EQ(image.substr(4, 6), Bool(false) + Bool(false) + Bool(false));
    // The next id comes last. It is 40004 because the built-in toolbars hold 40000 to 40003.
    EXPECT_EQ(image.substr(image.size() - 4), Int32(40004));
}

TEST_F(QWToolbarStoredLayoutTest, ToolbarsComeBackAsTheyWereStored)
{
    QWToolbar* mine = manager->AddToolbar("Mine", {kBold, kElementBox, kCut}, true, false, true);
    ASSERT_NE(mine, nullptr);
    const std::int32_t mineId = mine->GetId();
    // With a built-in toolbar renamed, the restored name can come only from the stored value and
    // not from the program's defaults.
    Toolbar(40001).SetName("Files");
    manager->SetShowTooltips(false);
    const std::vector<QWToolbarState> before = manager->GetToolbarStates();
    manager->SaveState();
    const std::string stored = store.mValues.at("TooL");

    // The new manager stands for the next run of the program over the same store. Pointers into
    // the old one are of no use from here on, hence the id kept in mineId.
    MakeManager();
    manager->RestoreState();
    EXPECT_TRUE(manager->WasStoredLayoutFound());
    EXPECT_EQ(manager->GetToolbarStates(), before);
    EXPECT_FALSE(manager->GetShowTooltips());
    const QWToolbar* restored = manager->FindToolbar(mineId);
    ASSERT_NE(restored, nullptr);
    // Index 1 is the element box between Bold and Cut. It has to return as a combo box with its
    // control, not as the bare separator it is stored as.
    EXPECT_EQ(restored->GetButtonAt(1).kind, QWToolbarButton::kComboBox);
    ASSERT_EQ(restored->GetControls().size(), 1u);

    // Stored again unchanged, the image is the same bytes.
    manager->SaveState();
    EXPECT_EQ(store.mValues.at("TooL"), stored);
}

TEST_F(QWToolbarStoredLayoutTest, TheDockingLayoutComesBackWithTheToolbars)
{
    // Each step departs from the starting state, so defaults could not pass for a restored layout:
    // Edit is shown, a new toolbar floats at a set place, and Default is hidden.
    manager->ShowToolbar(40002, true);
    QWToolbar* mine = manager->AddToolbar("Mine", {kCut}, true, false, true);
    ASSERT_NE(mine, nullptr);
    const std::int32_t mineId = mine->GetId();
    mine->MoveFloatingFrame({300, 260});
    manager->ShowToolbar(40000, false);
    Settle();
    manager->SaveState();

    MakeManager();
    manager->RestoreState();
    Settle();
    EXPECT_FALSE(Toolbar(40000).IsVisible());
    EXPECT_TRUE(Toolbar(40002).IsVisible());
    EXPECT_FALSE(Toolbar(40002).IsFloating());
    QWToolbar& restored = Toolbar(mineId);
    EXPECT_TRUE(restored.IsVisible());
    ASSERT_TRUE(restored.IsFloating());
    const QWidget* floating = restored.GetBar().GetFloatingFrame();
    EXPECT_EQ(floating->pos(), QPoint(300, 260));
}

// Stored toolbars of hand-made images: what the program makes of them.
TEST_F(QWToolbarStoredLayoutTest, WhatComesBackOfStoredToolbars)
{
    const std::string separator = ButtonBytes("Separator", -1, 0, QWToolbarButton::kSeparator);
    const std::string unknown = ButtonBytes("File", 3, 99999, QWToolbarButton::kButton);
    // Image and kind both contradict the catalogue, where Open is a plain button with image 1.
    const std::string wrongImage = ButtonBytes("File", 4000, kOpen, QWToolbarButton::kDropDown);
    struct Row {
        const char* name;
        std::vector<std::string> states;
        std::int32_t nextId;
        std::vector<std::int32_t> wantIds;
        std::vector<std::vector<std::int32_t>> wantCommands;
        std::int32_t wantNextId;
    };
    // A next id of 7 gives 40000 + 7 = 40007, and one far too large is held at 40100, just past
    // the last usable id. In the row with four toolbars, A's 7 is out of range and becomes 40002,
    // C repeats B's 40000 and becomes 40003, and B and D keep theirs, which leaves 40004 as the
    // next. Their empty button lists come back as the placeholder, command -1.
    const Row rows[] = {
        {"a next id below the first counts from it", {StateBytes("A", {kNewButton}, 40000, false)}, 7, {40000},
         {{kNew}}, 40007},
        {"unknown commands are dropped, separators stay",
         {StateBytes("A", {kNewButton, separator, unknown, kOpenButton}, 40000, false)}, 40001, {40000},
         {{kNew, 0, kOpen}}, 40001},
        {"a button comes back as the catalogue has it",
         {StateBytes("A", {wrongImage}, 40000, false)}, 40001, {40000}, {{kOpen}}, 40001},
        {"ids outside the range or taken twice get free ones",
         {StateBytes("A", {}, 7, true), StateBytes("B", {}, 40000, true), StateBytes("C", {}, 40000, true),
          StateBytes("D", {}, 40001, true)},
         40002, {40002, 40000, 40003, 40001}, {{-1}, {-1}, {-1}, {-1}}, 40004},
        {"a next id far beyond the range is held at its end", {StateBytes("A", {kNewButton}, 40000, false)},
         2000000000, {40000}, {{kNew}}, 40100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // The stored catalogue is left empty here and known buttons still come back, so they are
        // matched against the program's own catalogue.
        store.mValues["TooL"] = Framed(LayoutBytes(true, {}, r.states, r.nextId));
        manager->LoadState();
        ASSERT_TRUE(manager->WasStoredLayoutFound());
        ASSERT_EQ(manager->GetToolbars().size(), r.wantIds.size());
        for (std::size_t i = 0; i < r.wantIds.size(); ++i) {
            // Toolbars keep their stored order even when ids are changed, so index i fits the
            // row's lists.
            const QWToolbar& toolbar = *manager->GetToolbars()[i];
            EXPECT_EQ(toolbar.GetId(), r.wantIds[i]);
            EXPECT_EQ(Commands(toolbar.GetButtons()), r.wantCommands[i]);
            EXPECT_FALSE(toolbar.IsVisible());
        }
        EXPECT_EQ(manager->GetNextToolbarId(), r.wantNextId);
        const QWToolbar& first = *manager->GetToolbars()[0];
        // Of the rows, only the one with the wrong image starts with Open, so the 4000 and the
        // drop-down kind must have given way to the catalogue's values.
        if (first.GetButtonCount() > 0 && first.GetButtonAt(0).commandId == kOpen) {
            EXPECT_EQ(first.GetButtonAt(0).imageIndex, 1);
            EXPECT_EQ(first.GetButtonAt(0).kind, QWToolbarButton::kButton);
        }
    }
}

TEST_F(QWToolbarStoredLayoutTest, ADamagedValueLeavesTheToolbarsTheProgramMade)
{
    // The first two rows cut four or two bytes from this body and frame the rest anew. The outer
    // length is then right, and it is the last field that runs out.
    const std::string valid = LayoutBytes(true, {kNewButton}, {StateBytes("A", {kNewButton}, 40000, true)}, 40001);
    // The frame ends right after the count, so none of the 2147483647 promised items can follow.
    const std::string hugeCount = Bool(false) + Bool(false) + Bool(true) + Framed(Int32(0x7FFFFFFF)) +
                                  VectorBytes({StateBytes("A", {}, 40000, true)}) + Int32(40001);
    // The catalogue is a proper empty vector, so reading gets as far as the states before it meets
    // the count of -1.
    const std::string negativeCount = Bool(false) + Bool(false) + Bool(true) + VectorBytes({}) +
                                      Framed(Int32(-1)) + Int32(40001);
    // The frames around the state are right. Only the name inside claims 1000 bytes where a single
    // one follows.
    const std::string longName = Bool(false) + Bool(false) + Bool(true) + VectorBytes({}) +
                                 Framed(Int32(1) + Framed(Int32(1000) + "A")) + Int32(40001);
    struct Row {
        const char* name;
        std::string value;
    };
    // The row without toolbars is well formed and still refused: a layout has to bring at least
    // one toolbar.
    const Row rows[] = {
        {"cut before the next id", Framed(valid.substr(0, valid.size() - 4))},
        {"cut inside the next id", Framed(valid.substr(0, valid.size() - 2))},
        {"length beyond the value", Int32(5000) + valid.substr(0, 40)},
        {"a count beyond the bytes", Framed(hugeCount)},
        {"a negative count", Framed(negativeCount)},
        {"a name longer than its object", Framed(longName)},
        {"no toolbar at all", Framed(LayoutBytes(true, {}, {}, 40001))},
        {"only the booleans", Framed(Bool(false) + Bool(false) + Bool(false))},
    };
    // The same manager goes through all the rows, so each refusal must also leave it fit for the
    // next one.
    const std::vector<QWToolbarState> defaults = manager->GetToolbarStates();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        store.mValues["TooL"] = r.value;
        manager->RestoreState();
        EXPECT_FALSE(manager->WasStoredLayoutFound());
        EXPECT_EQ(manager->GetToolbarStates(), defaults);
        EXPECT_TRUE(Toolbar(40000).IsVisible());
        // The row with only the booleans stores tooltips as off. That they stay on shows that
        // values read before the damage are not applied.
        EXPECT_TRUE(manager->GetShowTooltips());
    }
}

TEST_F(QWToolbarStoredLayoutTest, NoStoredValueKeepsTheProgramsToolbars)
{
    const std::vector<QWToolbarState> defaults = manager->GetToolbarStates();
    // A value that is absent ends like a damaged one: the layout counts as not found and the
    // toolbars stay.
    manager->RestoreState();
    EXPECT_FALSE(manager->WasStoredLayoutFound());
    EXPECT_EQ(manager->GetToolbarStates(), defaults);
    EXPECT_TRUE(Toolbar(40000).IsVisible());
}

// Every cut of a stored image is refused whole, and the reader never reads past it.
TEST(QWToolbarLayout, EveryCutOfAnImageIsRefused)
{
    // This is the bare body, as ReadToolbarLayout takes it. With two toolbars and several buttons,
    // the cuts fall inside nested frames as well as between them.
    const std::string sample = LayoutBytes(true, {kNewButton, kOpenButton},
                                           {StateBytes("A", {kNewButton, kOpenButton}, 40000, true),
                                            StateBytes("B", {kOpenButton}, 40001, false)},
                                           40002);
    testsupport::ForEachTruncation(sample, [](const std::string& name, const std::string& bytes) {
        SCOPED_TRACE(name);
        QSMemObject memory;
        testsupport::Fill(memory, bytes);
        QSIStream in(memory);
        QWToolbarLayout layout;
        EXPECT_THROW(ReadToolbarLayout(in, layout), QSException);
        // This must hold even for a cut within the next id, where the states have already been
        // read. The reader may hand them over only after the last field.
        EXPECT_TRUE(layout.states.empty());
    });
}

} // namespace
