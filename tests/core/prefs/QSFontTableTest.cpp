// Tests of the table of installed font families.
#include "QSFontTable.h"

#include <gtest/gtest.h>

TEST(QSFontTable, ListsTheWindowsFacesThroughTheirMetricTwins)
{
    const QSFontTable& table = QSFontTable::GetTable();
    EXPECT_EQ(&table, &QSFontTable::GetTable()) << "filled once";
    ASSERT_GT(table.GetCount(), 0);
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Liberation Sans"}) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(table.HasFont(face));
    }
    EXPECT_FALSE(table.HasFont("Courier Tavrin"));
    // Valid indexes run from 0 to GetCount() - 1. The count itself and -1 are the nearest values
    // outside that range, and both must give null.
    EXPECT_EQ(table.GetFamily(table.GetCount()), nullptr);
    EXPECT_EQ(table.GetFamily(-1), nullptr);
    const QSFontTableEntry* first = table.GetFamily(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->reserved, 0);
    EXPECT_EQ(first->family & 0x0F, 0) << "pitch bits cleared";
}

// Font mapping and the font dialog tell faces apart by their class: the script faces
// and their stand-ins have the classes Windows gives them.
TEST(QSFontTable, ScriptFacesAndTheirStandInsHaveTheirFamilyClasses)
{
    const QSFontTable& table = QSFontTable::GetTable();
    struct Row { const char* face; std::int32_t family; };
    const Row rows[] = {
        {"Arial", 0x20},           {"Liberation Sans", 0x20},
        {"Times New Roman", 0x10}, {"Liberation Serif", 0x10},
        {"Courier New", 0x30},     {"Liberation Mono", 0x30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.face);
        // FindFont gives -1 for a face it lacks and GetFamily turns -1 into null, so the assertion
        // below stops a missing face before its entry is read.
        const QSFontTableEntry* entry = table.GetFamily(table.FindFont(r.face));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->family, r.family);
    }
}

TEST(QSFontTable, FindFontComparesWholeNamesWithCase)
{
    const QSFontTable table({{"Arial", 0, 0x20}, {"Times New Roman", 0, 0x10}, {"Arial Black", 0, 0x20}});
    struct Row {
        const char* name;
        const char* font;
        int want;
    };
    // Wanted numbers are positions in the list above. "Arial" must give 0 and "Arial Black" 2,
    // although the one name begins the other.
    const Row rows[] = {
        {"exact", "Times New Roman", 1},   {"other case", "arial", -1}, {"prefix of a face", "Times", -1},
        {"first of two matches", "Arial", 0}, {"longer name", "Arial Black", 2}, {"empty", "", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(table.FindFont(r.font), r.want);
    }
}
