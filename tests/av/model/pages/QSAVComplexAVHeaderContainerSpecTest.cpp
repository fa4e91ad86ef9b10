// Tests of the detailed-header specification: height from entries, row edits, default column infos and stored forms.
#include "QSAVComplexAVHeaderContainerSpec.h"

#include "ModelTestSupport.h"
#include "QSAVDataMgr.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;
using Range = QSGenericRange<int>;

// Names count from 1 while the edits below take zero-based indexes, so index 5 is "e6". The
// distinct texts let a comparison show which entries went and whether the rest kept their order.
Strings Numbered(int count)
{
    Strings entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back("e" + std::to_string(i));
    return entries;
}

// Two pairs a row of 18 points at (36, 51, 540, ...).
std::unique_ptr<QSAVComplexAVHeaderContainerSpec> TwoPairRows(int entries)
{
    // The height of 0 is only a placeholder. Storing the entries fits it to the full rows: 14
    // entries at two a row make 7 rows of 18, or 126.
    auto spec = std::make_unique<QSAVComplexAVHeaderContainerSpec>();
    spec->SetNumberOfColumns(2);
    spec->SetLocation(QSRect(36, 51, 540, 0));
    spec->SetHeaderEntries(Numbered(entries));
    return spec;
}

} // namespace

// The height is the count of full rows times the row height, so a half-filled last row adds
// nothing: 15 entries at two a row still give 7 * 18 = 126.
TEST(QSAVComplexAVHeaderContainerSpec, HeightFollowsFullRows)
{
    struct Row {
        const char* name;
        int entries;
        std::int32_t columns;
        std::int32_t height;
    };
    const Row rows[] = {
        {"fourteen entries, two a row", 14, 2, 126},
        {"a fifteenth entry starts no row", 15, 2, 126},
        {"one a row", 3, 1, 54},
        {"no entries", 0, 2, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVComplexAVHeaderContainerSpec spec;
        spec.SetNumberOfColumns(r.columns);
        // The height of 7 matches no expected value, so the checks pass only if the fit to the
        // entries replaces it, while the top of 51 must survive.
        spec.SetLocation(QSRect(36, 51, 540, 7));
        spec.SetHeaderEntries(Numbered(r.entries));
        EXPECT_EQ(spec.GetFirstPageLocation().height, r.height);
        EXPECT_EQ(spec.GetOtherPageLocation().height, r.height);
        EXPECT_EQ(spec.GetFirstPageLocation().top, 51);
    }
    auto owned = TwoPairRows(14);
    QSAVComplexAVHeaderContainerSpec& spec = *owned;
    // A new row height leaves the area as it is until FitHeightToEntries is called; only then do
    // the 7 rows become 7 * 20 = 140.
    spec.SetRowHeight(20);
    EXPECT_EQ(spec.GetFirstPageLocation().height, 126);
    spec.FitHeightToEntries();
    EXPECT_EQ(spec.GetFirstPageLocation().height, 140);
    spec.SetNumberOfColumns(0);
    EXPECT_EQ(spec.GetNumberOfColumns(), 1);
}

// The mediator is attached after the 14 entries are in, so setup changes are not counted. The
// fifteenth entry leaves 7 full rows and sends no change; the sixteenth completes the eighth row,
// which sends one change and makes both pages' areas 8 * 18 = 144 high.
TEST(QSAVComplexAVHeaderContainerSpec, AddingAnEntryMovesTheAreaOnlyForANewRow)
{
    StartModel();
    QSAVDataMgr list;
    list.AppendItem(QSAVDataItem("QSHL", "Editor"));
    auto owned = TwoPairRows(14);
    QSAVComplexAVHeaderContainerSpec& spec = *owned;
    CountingMediator mediator;
    spec.SetMediator(&mediator);
    spec.AddHeaderEntry(list.GetItemAt(0));
    EXPECT_EQ(mediator.changes, 0);
    EXPECT_EQ(spec.GetHeaderEntries().back(), "Editor");
    spec.AddHeaderEntry(list.GetItemAt(0));
    EXPECT_EQ(mediator.changes, 1);
    EXPECT_EQ(spec.GetFirstPageLocation().height, 144);
    EXPECT_EQ(spec.GetOtherPageLocation().height, 144);
}

TEST(QSAVComplexAVHeaderContainerSpec, RowEdits)
{
    struct Row {
        const char* name;
        std::int32_t columns;
        std::function<void(QSAVComplexAVHeaderContainerSpec&)> edit;
        Strings want;
    };
    // Removal starts at an entry index, with negatives taken as 0, and takes up to one row's
    // worth: index 5 of six entries removes just "e6". Insertion adds one blank per column, but
    // where they land depends on the column count: argument 3 puts them at entry index 2 with two
    // a row and at index 4 with one a row. Arguments out of range insert at the nearer end;
    // 2147483647 also catches arithmetic that would overflow before the limit is applied.
    const Row rows[] = {
        {"remove row 0", 2, [](auto& s) { s.RemoveHeaderRow(0); }, {"e3", "e4", "e5", "e6"}},
        {"remove row from a negative index", 2, [](auto& s) { s.RemoveHeaderRow(-5); }, {"e3", "e4", "e5", "e6"}},
        {"remove row at the last entry", 2, [](auto& s) { s.RemoveHeaderRow(5); }, {"e1", "e2", "e3", "e4", "e5"}},
        {"remove row past the end", 2, [](auto& s) { s.RemoveHeaderRow(6); }, Numbered(6)},
        {"remove entry 1", 2, [](auto& s) { s.RemoveHeaderEntry(1); }, {"e1", "e3", "e4", "e5", "e6"}},
        {"remove entry below 1", 2, [](auto& s) { s.RemoveHeaderEntry(-1); }, {"e2", "e3", "e4", "e5", "e6"}},
        {"remove entry past the end", 2, [](auto& s) { s.RemoveHeaderEntry(6); }, Numbered(6)},
        {"insert row 3, two a row", 2, [](auto& s) { s.InsertHeaderRow(3); },
         {"e1", "e2", "", "", "e3", "e4", "e5", "e6"}},
        {"insert row 3, one a row", 1, [](auto& s) { s.InsertHeaderRow(3); },
         {"e1", "e2", "e3", "e4", "", "e5", "e6"}},
        {"insert row far beyond the end", 2, [](auto& s) { s.InsertHeaderRow(2147483647); },
         {"e1", "e2", "e3", "e4", "e5", "e6", "", ""}},
        {"insert row before the start", 2, [](auto& s) { s.InsertHeaderRow(-9); },
         {"", "", "e1", "e2", "e3", "e4", "e5", "e6"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVComplexAVHeaderContainerSpec spec;
        spec.SetNumberOfColumns(r.columns);
        spec.SetHeaderEntries(Numbered(6));
        r.edit(spec);
        EXPECT_EQ(spec.GetHeaderEntries(), r.want);
        // This holds for edits that change nothing as well, so the stored height may not drift
        // from the entries after any row of the table.
        EXPECT_EQ(spec.GetFirstPageLocation().height, spec.GetFittedHeight());
    }
    QSAVComplexAVHeaderContainerSpec empty;
    empty.RemoveHeaderRow(0);
    empty.RemoveHeaderEntry(0);
    EXPECT_TRUE(empty.GetHeaderEntries().empty());
}

TEST(QSAVComplexAVHeaderContainerSpec, DefaultColumnInfosFollowTheFirstPageWidth)
{
    auto owned = TwoPairRows(14);
    QSAVComplexAVHeaderContainerSpec& spec = *owned;
    // Each info lists its label range first, then its entry range. The width is shared equally
    // between the pairs and the label takes 30 percent of its share: 540 / 2 = 270, with 81 for
    // the label.
    const std::vector<QSAVColumnInfo> want540{{{0, 81}, {81, 270}}, {{270, 351}, {351, 540}}};
    EXPECT_EQ(spec.GetColumnInfos(), want540);

    // An emptied list does not stay empty here: once a page location has been set again, the
    // default ranges are back.
    spec.SetColumnInfos({});
    spec.SetOtherPageLocation(QSRect(36, 37, 540, 126));
    EXPECT_EQ(spec.GetColumnInfos(), want540);

    // Heights passed with a location, 500 here and 1 below, give way to the fitted 126 on either
    // page. The narrower width is what counts: 100 / 2 = 50 a pair, with 15 for the label.
    spec.SetFirstPageLocation(QSRect(36, 51, 100, 500));
    EXPECT_EQ(spec.GetFirstPageLocation().height, 126);
    spec.SetOtherPageLocation(QSRect(36, 37, 100, 1));
    EXPECT_EQ(spec.GetOtherPageLocation().height, 126);
    const std::vector<QSAVColumnInfo> want100{{{0, 15}, {15, 50}}, {{50, 65}, {65, 100}}};
    EXPECT_EQ(spec.GetColumnInfos(), want100);

    EXPECT_EQ(spec.GetColumnInfo(1), want100[1]);
    // An index outside the list yields a default info instead of failing. Its ranges start above
    // their end, so they cover nothing.
    EXPECT_EQ(spec.GetColumnInfo(2), QSAVColumnInfo());
    EXPECT_EQ(spec.GetColumnInfo(-1).entry, Range(2147483647, 0));
}

TEST(QSAVComplexAVHeaderContainerSpec, StoredFormKeepsBothRangesAndFontsAsStored)
{
    StartModel();
    auto owned = TwoPairRows(4);
    QSAVComplexAVHeaderContainerSpec& spec = *owned;
    spec.SetWhichPages(kAVFirstPageOnly);
    // These ranges differ from the defaults for a width of 540, so a reader that recomputed them
    // instead of loading them would fail the comparison below.
    spec.SetColumnInfos({{{0, 10}, {10, 50}}, {{50, 60}, {60, 100}}});
    // Only the label font is altered. The data font's style must still read back as 0, which shows
    // that the two fonts are stored apart.
    QSFontSpec label = MakeDefaultAVFontSpec();
    label.SetName("Courier");
    label.SetStyle(kStyleBold);
    spec.SetDefaultLabelFontSpec(label);

    // Binary: entry range, then label range.
    const std::string binary = WriteBinary(spec);
    // The bytes hold the count of 2, then each info with its entry range ahead of its label range,
    // the reverse of the initializer's order: 10, 50, 0, 10 and then 60, 100, 50, 60. Changing the
    // order would make stored binary documents read back with the ranges swapped.
    EXPECT_NE(binary.find(Int32(2) + Int32(10) + Int32(50) + Int32(0) + Int32(10) + Int32(60) + Int32(100) +
                          Int32(50) + Int32(60)),
              std::string::npos);
    const std::string xml = WriteXml("Header", spec);
    EXPECT_NE(Compact(xml).find("<Object_1><EntryRange End=\"50\" Start=\"10\"/>"
                                "<LabelRange End=\"10\" Start=\"0\"/></Object_1>"),
              std::string::npos)
        << xml;
    for (bool asXml : {false, true}) {
        SCOPED_TRACE(asXml ? "XML" : "binary");
        QSAVComplexAVHeaderContainerSpec back;
        if (asXml)
            ASSERT_TRUE(ReadXml(xml, "Header", back));
        else
            ReadBinary(binary, back);
        EXPECT_EQ(back.GetColumnInfos(), spec.GetColumnInfos());
        EXPECT_EQ(back.GetHeaderEntries(), Numbered(4));
        EXPECT_EQ(back.GetNumberOfColumns(), 2);
        EXPECT_EQ(back.GetWhichPages(), kAVFirstPageOnly);
        EXPECT_EQ(back.GetDefaultLabelFontSpec().GetName(), "Courier");
        EXPECT_EQ(back.GetDefaultLabelFontSpec().GetStyle(), kStyleBold);
        EXPECT_EQ(back.GetDefaultDataFontSpec().GetStyle(), 0u);
    }
}

TEST(QSAVComplexAVHeaderContainerSpec, StoredValuesThatAreCorrected)
{
    StartModel();
    // The 31 entries sit just past the limit of fifteen full rows: at two a row they make 15 rows
    // and a spare entry and are all kept, while at one a row just the first 15 remain.
    std::string fifteenRows;
    for (int i = 1; i <= 31; ++i)
        fifteenRows += "<Object_" + std::to_string(i) + ">e" + std::to_string(i) + "</Object_" + std::to_string(i) + ">";
    struct Row {
        const char* name;
        std::string body;
        std::int32_t columns;
        std::size_t entries;
        std::vector<QSAVColumnInfo> infos;
    };
    // The older form has Start and End on the object itself, and that one range fills both the
    // label and the entry range. Column counts below 1 become 1 and huge ones become 15.
    const Row rows[] = {
        {"older single-range column info",
         "<H><ColumnInfoVector><VectorSize>1</VectorSize><Object_1 Start=\"270\" End=\"351\"/></ColumnInfoVector></H>",
         1, 0, {{{270, 351}, {270, 351}}}},
        {"no columns is one column", "<H><NumberOfColumns>0</NumberOfColumns></H>", 1, 0, {}},
        {"negative columns is one column", "<H><NumberOfColumns>-4</NumberOfColumns></H>", 1, 0, {}},
        {"a row of more pairs than a page holds", "<H><NumberOfColumns>2147483647</NumberOfColumns></H>", 15, 0, {}},
        {"fifteen rows and a half kept", "<H><NumberOfColumns>2</NumberOfColumns><HeaderEntryVector><VectorSize>31"
                                         "</VectorSize>" + fifteenRows + "</HeaderEntryVector></H>",
         2, 31, {}},
        {"sixteen rows cut to fifteen", "<H><HeaderEntryVector><VectorSize>31</VectorSize>" + fifteenRows +
                                            "</HeaderEntryVector></H>",
         1, 15, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVComplexAVHeaderContainerSpec spec;
        ASSERT_TRUE(ReadXml(XmlDocument(r.body), "H", spec));
        EXPECT_EQ(spec.GetNumberOfColumns(), r.columns);
        EXPECT_EQ(spec.GetHeaderEntries().size(), r.entries);
        // Reading does not fill in default ranges: where the document stores none, the list stays
        // empty.
        EXPECT_EQ(spec.GetColumnInfos(), r.infos);
        spec.FitHeightToEntries();
        EXPECT_LE(spec.GetFirstPageLocation().height, 15 * 18);
        // A new row adds as many blanks as there are columns, so an unlimited stored count would
        // ask for billions of entries here. The fifteen-row cut applies to reading, not to this
        // edit: 15 entries grow to 16 and 31 to 33.
        spec.InsertHeaderRow(0);
        EXPECT_EQ(spec.GetHeaderEntries().size(), r.entries + static_cast<std::size_t>(r.columns));
    }
}
