// Header, footer and detailed-header fields on the pages: their heights, the grid's rows and its limits.
#include "CountingUserLiaison.h"
#include "LayoutFixture.h"
#include "QSAVColumnInfo.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVHeaderFooterField.h"
#include "DialogFactoryDouble.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVScrapText.h"
#include "QSCoreEmbeddedRef.h"
#include "QSUserLiason.h"
#include "ScrapBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace paginationtest;


// The started document's two-column detailed header: 2 columns, 7 rows of 17 points.
struct HeaderScript {
    HeaderScript() : s(kAVTwoColumnFormatName, {{"V", X(34), true}, {"C", X(10)}, {"D", X(47)}})
    {
        s.container->RebuildFields();
    }
    QSAVComplexAVHeaderContainerSpec& Spec() { return *s.container->GetPageContainerSpec()->GetDetailedHeaderSpec(); }
    std::int32_t Rows() { return static_cast<std::int32_t>(Spec().GetHeaderEntries().size()) / Spec().GetNumberOfColumns(); }
    // The list position of the grid's last item.
    std::int32_t LastGridItem()
    {
        std::int32_t last = -1;
        for (std::int32_t k = 0; k < s.Data().GetItemCount(); ++k)
            if (s.Data().GetItemAt(k).GetType() == kAVElementHeaderValue)
                last = k;
        return last;
    }
    QSAVHeaderFooterField& Header()
    {
        return dynamic_cast<QSAVHeaderFooterField&>(*s.container->GetFirstPage()->FindHeaderField());
    }

    testsupport::CountingUserLiaison liaison;
    LaidOutScript s;
};

TEST(HeaderFields, DetailedHeaderRowsStopAtFifteenWithABeep)
{
    HeaderScript h;
    ASSERT_EQ(QSUserLiason::GetUserLiason(), &h.liaison);
    ASSERT_EQ(h.Rows(), 7);
    for (int k = 0; k < 8; ++k)
        ASSERT_TRUE(h.s.container->InsertDetailedHeaderRow(h.LastGridItem())) << "row " << 8 + k;
    EXPECT_EQ(h.liaison.beeps, 0);
    EXPECT_FALSE(h.s.container->InsertDetailedHeaderRow(h.LastGridItem()));
    EXPECT_EQ(h.liaison.beeps, 1);
    EXPECT_EQ(h.Rows(), kAVMaxDetailedHeaderRows);
    EXPECT_EQ(GridFields(*h.s.container->GetFirstPage()).size(), 4u * kAVMaxDetailedHeaderRows);
}

// Only a whole row goes: a grid whose last stretch lost a field keeps that stretch.
TEST(HeaderFields, OnlyCompleteEmptyRowsAreRemovable)
{
    HeaderScript h;
    ASSERT_TRUE(h.s.container->InsertDetailedHeaderRow(h.LastGridItem()));
    std::vector<QSAVHeaderEntryField*> fields = GridFields(*h.s.container->GetFirstPage());
    ASSERT_EQ(fields.size(), 32u);
    QSAVHeaderEntryField* emptyRow = fields[28];
    EXPECT_TRUE(emptyRow->CanRemoveWhenEmpty()) << "the inserted row is whole and empty";
    EXPECT_FALSE(fields[24]->CanRemoveWhenEmpty()) << "a row with text stays";

    // The last entry goes: the last row is three fields, past the end of the grid.
    h.s.container->RemoveDetailedHeaderItem(h.s.Data().GetItemAt(h.LastGridItem()));
    fields = GridFields(*h.s.container->GetFirstPage());
    ASSERT_EQ(fields.size(), 31u);
    EXPECT_FALSE(fields[28]->CanRemoveWhenEmpty());
    h.s.container->RemoveDetailedHeaderRow(fields[28]->GetHandle().GetIndex());
    EXPECT_EQ(GridFields(*h.s.container->GetFirstPage()).size(), 31u);
}

// Rows are as many fields as the header has columns, not two.
TEST(HeaderFields, EntriesAreLaidOutByTheNumberOfColumns)
{
    HeaderScript h;
    h.Spec().SetNumberOfColumns(3);
    const std::int32_t rowHeight = h.Spec().GetRowHeight();
    const std::vector<QSAVHeaderEntryField*> fields = GridFields(*h.s.container->GetFirstPage());
    ASSERT_EQ(fields.size(), 28u);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        SCOPED_TRACE("field " + std::to_string(k));
        // Label and entry of a pair side by side, three pairs a row; the third
        // column has no place in the two-column format and shows nowhere.
        const QSRect frame = fields[k]->GetFrame();
        if (k % 6 >= 4)
            EXPECT_EQ(frame, QSRect());
        else
            EXPECT_EQ(frame.top, static_cast<std::int32_t>(k / 6) * rowHeight);
    }
}

// Each cell stands where its place in the grid's stretch of fields puts it,
// after rows are inserted and removed in the middle of the grid and an entry
// goes: the places the grid keeps for its cells follow every change.
TEST(HeaderFields, EveryCellStandsAtItsPlaceInTheGridAfterEachChange)
{
    HeaderScript h;
    const std::int32_t columns = h.Spec().GetNumberOfColumns();
    const std::int32_t rowHeight = h.Spec().GetRowHeight();
    const auto expectCellsInPlace = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<QSAVHeaderEntryField*> cells = GridFields(*h.s.container->GetFirstPage());
        ASSERT_FALSE(cells.empty());
        const QSAVField* first = cells.front();
        while (first->GetPreviousField())
            first = first->GetPreviousField();
        std::int32_t place = 0;
        for (const QSAVField* field = first; field; field = field->GetNextField(), ++place) {
            SCOPED_TRACE("cell " + std::to_string(place) + ": " + field->GetText());
            const auto* cell = static_cast<const QSAVHeaderEntryField*>(field);
            EXPECT_EQ(cell->GetGridNumber(), place);
            const std::int32_t pair = place / 2;
            const QSAVColumnInfo info = h.Spec().GetColumnInfo(pair % columns);
            const QSRect frame = cell->GetFrame();
            EXPECT_EQ(frame.top, pair / columns * rowHeight);
            EXPECT_EQ(frame.left, (cell->GetFieldId() == kAVFieldHeaderLabel ? info.label : info.entry).start);
        }
        EXPECT_EQ(static_cast<std::size_t>(place), cells.size()) << "the grid's cells are one stretch";
    };
    expectCellsInPlace("as laid out");
    // Items 4r to 4r + 3 are row r's two label/entry pairs.
    ASSERT_TRUE(h.s.container->InsertDetailedHeaderRow(7));
    expectCellsInPlace("a row inserted after the second");
    h.s.container->RemoveDetailedHeaderRow(16);
    expectCellsInPlace("the fifth row removed");
    h.s.container->RemoveDetailedHeaderItem(h.s.Data().GetItemAt(13));
    expectCellsInPlace("an entry of the fourth row removed");
    ASSERT_TRUE(h.s.container->InsertDetailedHeaderRow(3));
    expectCellsInPlace("a row inserted after the first");
}

// A header stored taller than the limit (typing and pasting never make one)
// keeps its text, but its area stops at the limit, so the body keeps its room.
TEST(HeaderFields, PaginationStopsAHeaderStoredTallerThanTheLimitAtTheLimit)
{
    HeaderScript h;
    QSAVHeaderFooterField& header = h.Header();
    const std::string tall = X(5000);
    header.SetText(tall);
    h.s.container->RepaginateAll();
    ASSERT_GT(header.MeasureTextHeight(), kAVMaxHeaderFooterHeight);
    EXPECT_EQ(header.GetFrame().height, kAVMaxHeaderFooterHeight);
    EXPECT_EQ(header.GetText(), tall) << "pagination never cuts the text";
}

// Typing never cuts: cutting at the limit would drop the last lines even
// when the writer typed above them.
TEST(HeaderFields, AnEditThatTakesTheTextPastTheLimitIsRefusedWithABeep)
{
    struct Row {
        const char* name;
        std::string before;
        std::string after;
        bool refused;
    };
    const Row rows[] = {
        {"an edit within the limit is kept", X(10), X(100), false},
        {"an edit past the limit goes back", X(10), X(5000), true},
        {"an edit that makes a text already too tall taller goes back", X(4000), X(5000), true},
        {"an edit that shortens a text stored too tall is kept", X(5000), X(4000), false},
        {"a key that changed nothing in a text stored too tall keeps it", X(5000), X(5000), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HeaderScript h;
        QSAVHeaderFooterField& header = h.Header();
        header.SetText(r.after);
        header.FitHeightToText(r.before);
        EXPECT_EQ(h.liaison.beeps, r.refused ? 1 : 0);
        EXPECT_EQ(header.GetText(), r.refused ? r.before : r.after);
        EXPECT_EQ(header.GetFrame().height, std::min(header.MeasureTextHeight(), kAVMaxHeaderFooterHeight));
    }
}

using testsupport::ScrapOf;

std::string Lines(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += (k ? "\n" : "") + std::string("line");
    return text;
}

// Header and footer take the first pasted item as text, keep what fits in
// 100 points (six 15-point lines here) and grow to it; a cut is named for the
// command's alert. The field's own text after the caret is never what is cut,
// and only a paste of the whole scrap, uncut, is a whole one.
TEST(HeaderFields, PastingIntoTheHeaderOrFooterKeepsWhatFitsAndSaysSo)
{
    struct Row {
        const char* name;
        bool footer;
        std::string text;
        std::vector<Para> scrap;
        std::string kept;
        QSAVTaken taken;
        std::string cutIn;
    };
    HeaderScript probe;
    const auto perLine = static_cast<std::size_t>(probe.Header().GetFrame().width / 6);
    const Row rows[] = {
        {"one paragraph goes in at the caret", false, "ab", {{"D", "XY"}}, "aXYb", QSAVTaken::Whole, ""},
        {"of several paragraphs only the first goes in", false, "ab", {{"D", "XY"}, {"C", "ZZ"}}, "aXYb",
         QSAVTaken::Part, ""},
        {"a header keeps the lines within the limit, its own text after the caret too", false, "ab",
         {{"D", X(20 * perLine)}}, "a" + X(6 * perLine - 2) + "b", QSAVTaken::Part, "Header"},
        {"a footer keeps the lines within the limit as the header does, the last line feed dropped", true, "ab",
         {{"D", Lines(9)}}, "a" + Lines(6) + "b", QSAVTaken::Part, "Footer"},
        {"a footer wraps its text as the header does", true, "ab", {{"D", X(20 * perLine)}},
         "a" + X(6 * perLine - 2) + "b", QSAVTaken::Part, "Footer"},
        // The alert then says that none of it fitted.
        {"a header stored taller than the limit takes nothing and keeps its lines", false, Lines(7),
         {{"D", "more"}}, Lines(7), QSAVTaken::Nothing, "Header"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HeaderScript h;
        RecordingDialogFactory dialogs;
        QSAVHeaderFooterField& field =
            r.footer ? dynamic_cast<QSAVHeaderFooterField&>(*h.s.container->GetFirstPage()->FindFooterField()) : h.Header();
        field.SetText(r.text);
        field.SetSelectedRange({1, 1});
        QSAVScrapText scrap = ScrapOf(r.scrap);
        const QSAVPasteOutcome outcome = field.PasteScrap(scrap, true);
        EXPECT_EQ(field.GetText(), r.kept);
        if (r.taken != QSAVTaken::Nothing) {
            EXPECT_EQ(field.GetFrame().height, std::min(field.MeasureTextHeight(), kAVMaxHeaderFooterHeight))
                << "the field grows to the text it keeps, its area no further than the limit";
        }
        EXPECT_EQ(outcome.taken, r.taken);
        EXPECT_EQ(outcome.cutIn, r.cutIn);
        EXPECT_TRUE(dialogs.alerts.empty()) << "the command that pasted shows the alert";
        const auto pastedEnd = static_cast<std::int32_t>(1 + r.kept.size() - r.text.size());
        EXPECT_EQ(field.GetSelectedRange(), QSGenericRange<int>(1, pastedEnd)) << "the kept pasted text is selected";
    }
}

// A pasted embed keeps its place after the caret; runs past the cut are dropped.
TEST(HeaderFields, PastedStyleRunsMoveToTheCaret)
{
    HeaderScript h;
    QSAVHeaderFooterField& header = h.Header();
    header.SetText("ab");
    header.SetSelectedRange({1, 1});
    QSAVScrapText scrap;
    const QSTextStyleRun page(QSFontDesc(), QSGenericRange<int>(5, 7),
                              std::make_shared<QSCoreStringEmbeddedRef>("1", kCorePageEmbed));
    scrap.AppendItem(QSAVDataItem("D", "Page [] of", false, {page}, 0, QSParagraphDesc()));
    header.PasteScrap(scrap, false);
    EXPECT_EQ(header.GetText(), "aPage [] ofb");
    const QSAVStyleRunVector runs = header.GetHandle().GetStyleRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].GetRange(), QSGenericRange<int>(6, 8));
    EXPECT_EQ(runs[0].GetEmbedType(), kCorePageEmbed);
}

// A cell is one line: tabs and line breaks become blanks, and the grid keeps its size.
TEST(HeaderFields, PastingIntoADetailedHeaderCellMakesOneLine)
{
    HeaderScript h;
    RecordingDialogFactory dialogs;
    QSAVHeaderEntryField& cell = *GridFields(*h.s.container->GetFirstPage()).at(1);
    const QSRect frame = cell.GetFrame();
    cell.SetText("");
    cell.SetSelectedRange({0, 0});
    QSAVScrapText scrap = ScrapOf({{"D", "a\tb\r\nc"}});
    cell.PasteScrap(scrap, true);
    EXPECT_EQ(cell.GetText(), "a b  c");
    EXPECT_EQ(cell.GetFrame(), frame);
    EXPECT_TRUE(dialogs.alerts.empty());
}

// A script imported from another program stores its header and footer after its paragraphs: every
// page, the first and those made after it, shows those very items.
TEST(HeaderFields, EveryPageShowsTheHeaderAndFooterStoredAfterTheParagraphs)
{
    std::vector<Para> script;
    for (int k = 0; k < 40; ++k) {
        script.push_back({"V", X(34), k % 4 == 0});
        script.push_back({"C", X(10)});
        script.push_back({"D", X(200)});
    }
    LaidOutScript s(kAVTwoColumnFormatName, script);
    std::int32_t ids[2] = {};
    const char* types[2] = {kAVElementHeader, kAVElementFooter};
    for (int k = 0; k < 2; ++k) {
        QSAVDataItemHandle stored = s.Data().FindFirstItemOfType(types[k]);
        ASSERT_TRUE(stored.IsValid()) << types[k];
        QSAVDataItem item = stored.GetItem();
        stored.DeleteItem();
        ids[k] = s.Data().AppendItem(QSAVDataItem(item.GetType(), std::string("moved ") + types[k])).GetUniqueID();
    }
    s.container->RebuildFields();
    ASSERT_GE(s.container->GetPageCount(), 3);
    for (std::int32_t n = 0; n < s.container->GetPageCount(); ++n) {
        const QSAVPage& page = *s.container->GetPage(n);
        const QSAVHeaderFooterField* shown[2] = {HeaderOf(page), FooterOf(page)};
        for (int k = 0; k < 2; ++k) {
            ASSERT_NE(shown[k], nullptr) << types[k] << " of page " << n;
            EXPECT_EQ(shown[k]->GetHandle().GetUniqueID(), ids[k]) << types[k] << " of page " << n;
            EXPECT_EQ(shown[k]->GetHandle().GetText(), std::string("moved ") + types[k]) << "page " << n;
        }
    }
}

} // namespace
