// Damaged stored preference objects ("SpeL" spelling options, "FmaP" font substitutions):
// a damaged value fails cleanly and leaves what it would have replaced.
#include "MemoryPrefsDataStore.h"
#include "MutationSweep.h"
#include "QSFontMappingMgr.h"
#include "QSPrefsDataStore.h"
#include "SpellCheckEngineDouble.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace texttest;

namespace {

using testsupport::MemoryPrefsDataStore;

using Engine = testsupport::SpellCheckEngineDouble;

using Table = std::vector<std::pair<std::string, std::string>>;

// Copies the table into plain pairs, so that its state before a load can be compared with its
// state after, order included.
Table TableOf(const QSFontMappingMgr& manager)
{
    Table table;
    for (const QSFontMapObject& entry : manager.GetTable())
        table.emplace_back(entry.GetRequested(), entry.GetSubstitute());
    return table;
}

class StoredPreferenceRobustness : public ::testing::Test {
protected:
    // The store in memory must be the one the code under test reaches through GetInstance, or the
    // tests would work on other preferences. A failed assertion here keeps the test body from
    // running.
    void SetUp() override { ASSERT_EQ(QSPrefsDataStore::GetInstance(), &mStore); }

    MemoryPrefsDataStore mStore;
};

} // namespace

TEST_F(StoredPreferenceRobustness, DamagedSpellingOptionsLeaveTheDefaults)
{
    {
        // The engine stores its options as it is destroyed, so this block has to end before the
        // sample is read. Both options are turned off because the defaults are on: a damaged value
        // that was partly applied would then show.
        Engine engine;
        engine.SetCheckRepeatedWords(false);
        engine.SetAutomaticSpellChecking(false);
    }
    const std::string sample = mStore.mValues.at("SpeL");
    testsupport::ForEachMutation(sample, [&](const std::string& name, const std::string& bytes) {
        SCOPED_TRACE(name);
        mStore.mValues["SpeL"] = bytes;
        bool damaged = false;
        {
            // This engine meets the damaged bytes outside the try block, so an exception from its
            // constructor fails the test. The probe reads the same bytes openly and tells whether
            // they count as damaged.
            Engine engine;
            Engine probe;
            try {
                mStore.ReadObject(probe, "SpeL");
            } catch (const QSException& e) {
                EXPECT_EQ(e.GetMessage(), "Corrupted file");
                damaged = true;
            }
            // Some mutations still read as a sound value with other options, so the defaults are
            // required only after a failed read.
            if (damaged) {
                EXPECT_TRUE(engine.IsCheckCapitalizationOn());
                EXPECT_TRUE(engine.IsCheckRepeatedWordsOn());
                EXPECT_TRUE(engine.IsAutomaticSpellCheckingOn());
            }
        }
        // The engine going away stores a sound value in place of the damaged one.
        Engine again;
        EXPECT_NO_THROW(mStore.ReadObject(again, "SpeL"));
    });
}

TEST_F(StoredPreferenceRobustness, DamagedFontSubstitutionsLeaveTheTable)
{
    QSFontMappingMgr written;
    written.AddSubstitution("Helvetica", "Arial");
    // An empty requested name is a legal entry and is part of the sample too.
    written.AddSubstitution("", "Courier New");
    written.SaveToPreferences();
    const std::string sample = mStore.mValues.at(QSFontMappingMgr::kStoredTag);
    testsupport::ForEachMutation(sample, [&](const std::string& name, const std::string& bytes) {
        SCOPED_TRACE(name);
        mStore.mValues[QSFontMappingMgr::kStoredTag] = bytes;
        QSFontMappingMgr manager;
        // Gives the table an entry that a failed load could lose.
        manager.AddSubstitution("Before", "Load");
        const Table before = TableOf(manager);
        try {
            manager.LoadFromPreferences();
        } catch (const QSException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
            EXPECT_EQ(TableOf(manager), before);
        }
    });
}

TEST_F(StoredPreferenceRobustness, HandMadeFontSubstitutionCounts)
{
    // Takes unsigned values so that 0xFFFFFFFF can be written as it is; the cast turns it into -1.
    auto be = [](std::uint32_t v) { return Int32(static_cast<std::int32_t>(v)); };
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Each value takes four bytes, and the first two are the lengths of what follows them. In the
    // first row 12 covers the 8, the count and the 0, and 8 covers the last two. These outer
    // lengths are right, so only the field named in the row is out of bounds: an entry of 100
    // bytes, for example, where 4 are left.
    const Row rows[] = {
        {"a billion entries", be(12) + be(8) + be(1000000000) + be(0)},
        {"-1 entries", be(8) + be(4) + be(0xFFFFFFFF)},
        {"entry longer than the table", be(16) + be(12) + be(1) + be(100) + be(0)},
        {"name longer than its entry", be(20) + be(16) + be(1) + be(8) + be(0x7FFFFFF0) + be(0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mStore.mValues[QSFontMappingMgr::kStoredTag] = r.bytes;
        QSFontMappingMgr manager;
        const Table before = TableOf(manager);
        ExpectCorrupted([&] { manager.LoadFromPreferences(); });
        EXPECT_EQ(TableOf(manager), before);
    }
}
