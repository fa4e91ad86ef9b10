// Header, footer and detailed-header fields on the pages: their heights, the grid's rows and its limits.
#include "LayoutFixture.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVPageContainerSpec.h"
#include "QSUserLiason.h"

#include <gtest/gtest.h>

namespace {

using namespace paginationtest;

class BeepCounter : public QSUserLiason {
public:
    void Beep() override { ++beeps; }
    void SetStatusText(const std::string&) override {}
    void ShowTip(const std::string&, const QSPoint&) override {}
    void HideTip() override {}
    int beeps = 0;
};

std::vector<QSAVHeaderEntryField*> GridFields(const QSAVPage& page)
{
    std::vector<QSAVHeaderEntryField*> fields;
    auto* grid = dynamic_cast<QSAVComplexAVHeaderContainer*>(page.FindComplexAVHeaderContainer());
    if (!grid)
        return fields;
    for (QSAVContainable* child : grid->GetChildList())
        if (auto* field = dynamic_cast<QSAVHeaderEntryField*>(child))
            fields.push_back(field);
    return fields;
}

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

    BeepCounter liaison;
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

TEST(HeaderFields, PaginationCapsAHeaderAt100Points)
{
    HeaderScript h;
    QSAVHeaderFooterField& header = h.Header();
    const std::string tall = X(5000);
    header.SetText(tall);
    h.s.container->RepaginateAll();
    EXPECT_EQ(header.GetFrame().height, kAVMaxHeaderFooterHeight);
    EXPECT_EQ(header.GetText(), tall) << "pagination never cuts the text";
}

TEST(HeaderFields, AnEditPastTheLimitIsRefusedWithABeep)
{
    struct Row {
        const char* name;
        std::string before;
        std::string after;
        bool beeps;
        bool kept;  // the edited text stays
    };
    const Row rows[] = {
        {"an edit within the limit is kept", X(10), X(100), false, true},
        {"an edit past the limit goes back", X(10), X(5000), true, false},
        {"an edit past the limit from a text already too tall goes back", X(4000), X(5000), true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HeaderScript h;
        QSAVHeaderFooterField& header = h.Header();
        header.SetText(r.after);
        header.FitHeightToText(r.before);
        EXPECT_EQ(h.liaison.beeps, r.beeps ? 1 : 0);
        EXPECT_EQ(header.GetText(), r.kept ? r.after : r.before);
        EXPECT_LE(header.GetFrame().height, kAVMaxHeaderFooterHeight);
        EXPECT_EQ(header.GetFrame().height, std::min(header.MeasureTextHeight(), kAVMaxHeaderFooterHeight));
    }
}

// Without a text to go back to, the text is cut to the lines within the limit, with the beep.
TEST(HeaderFields, ATooTallTextWithNothingToGoBackToIsCutToTheLimit)
{
    HeaderScript h;
    QSAVHeaderFooterField& header = h.Header();
    const std::string tall = X(5000);
    header.SetText(tall);
    header.FitHeightToText(tall);
    EXPECT_EQ(h.liaison.beeps, 1);
    const std::string kept = header.GetText();
    EXPECT_LT(kept.size(), tall.size());
    EXPECT_EQ(tall.compare(0, kept.size(), kept), 0);
    EXPECT_LE(header.MeasureTextHeight(), kAVMaxHeaderFooterHeight);
    EXPECT_EQ(header.GetFrame().height, header.MeasureTextHeight());
}

} // namespace
