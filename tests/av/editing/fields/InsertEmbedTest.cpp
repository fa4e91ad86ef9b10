// Tests of the inserter's embeds and static date: page numbers and dates at the caret of the focused field, and a plain date in the page header.
#include "BodyFieldFixture.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVInserter.h"
#include "QSAVPage.h"
#include "QSCoreEmbeddedRef.h"
#include "QSStringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bodytest;
using paginationtest::X;
using Range = QSGenericRange<int>;

// What the item holds: its text and, for each embed run, its range, kind and shown text.
std::vector<std::string> Embeds(const QSAVDataItemHandle& item)
{
    std::vector<std::string> embeds;
    for (const QSTextStyleRun& run : item.GetStyleRuns()) {
        const auto* ref = dynamic_cast<const QSCoreStringEmbeddedRef*>(run.GetEmbeddedRef().get());
        if (!ref)
            continue;
        embeds.push_back(std::to_string(run.GetRange().start) + "-" + std::to_string(run.GetRange().end) + " " +
                         ref->GetType() + " " + ref->GetData());
    }
    return embeds;
}

} // namespace

TEST(InsertEmbed, PageNumberOrDateAtTheEndOfTheFocusedSelection)
{
    struct Row {
        const char* name;
        std::string kind;
        std::string shown;
    };
    const Row rows[] = {
        {"a page number shows the field's page", kCorePageEmbed, "2"},
        {"a date shows today", kCoreDateEmbed, GetCurrentDateString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The second Video paragraph lies on the second page.
        BodyScript s({{"V", X(34), true}, {"D", X(1400)}, {"V", "later"}});
        QSAVSingleTextField* field = s.Field(2);
        while (field && field->GetText() != "later")
            field = dynamic_cast<QSAVSingleTextField*>(field->GetNextField());
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->GetPage()->GetPageNumber(), 1);
        field->SetSelectedRange(Range(1, 3));
        field->TakeFocus(s.window.focusMgr, false);
        ASSERT_NE(s.window.focusMgr.GetFocusObject(), nullptr);

        QSAVInserter(*s.container).InsertEmbed(r.kind);
        s.window.focusMgr.ClearFocus();
        // The embed shows as "[]" in the stored text, after the selected text.
        const std::vector<std::string> want{"3-5 " + r.kind + " " + r.shown};
        EXPECT_EQ(Embeds(field->GetHandle()), want);
        EXPECT_EQ(field->GetText(), "lat[]er");
    }
}

TEST(InsertEmbed, WithoutAFocusNothingIsInserted)
{
    BodyScript s({{"V", "shot", true}, {"D", "hello"}});
    QSAVInserter(*s.container).InsertEmbed(kCorePageEmbed);
    EXPECT_EQ(s.Field(1)->GetText(), "hello");
    EXPECT_TRUE(Embeds(s.Field(1)->GetHandle()).empty());
}

TEST(InsertStaticDate, GoesIntoTheSelectedHeaderAsPlainTextOnly)
{
    BodyScript s({{"V", "shot", true}, {"D", "hello"}});
    auto* header = dynamic_cast<QSAVHeaderFooterField*>(s.container->GetFirstPage()->FindHeaderField());
    ASSERT_NE(header, nullptr);
    QSAVDataItemHandle item = header->GetHandle();
    item.SetText("Draft: ");
    const std::string date = GetCurrentDateString();

    // The caret in the body leaves the header and footer selection empty.
    QSAVTextFieldSelectionContext headerFooter(*s.container);
    s.Field(1)->SetSelectedRange(Range(2, 2));
    QSAVInserter(*s.container).InsertStaticDate(headerFooter);
    EXPECT_EQ(s.Field(1)->GetText(), "hello");
    EXPECT_EQ(header->GetText(), "Draft: ");

    headerFooter.SelectRangeInField(header, QSRangeSpec(7, 7));
    QSAVInserter(*s.container).InsertStaticDate(headerFooter);
    EXPECT_EQ(header->GetText(), "Draft: " + date);
    EXPECT_TRUE(Embeds(header->GetHandle()).empty()) << "plain characters, not an embed";
}

TEST(InsertStaticDate, RunsAfterTheDateMoveAlong)
{
    BodyScript s({{"V", "shot", true}, {"D", "hello"}});
    auto* header = dynamic_cast<QSAVHeaderFooterField*>(s.container->GetFirstPage()->FindHeaderField());
    ASSERT_NE(header, nullptr);
    QSAVDataItemHandle item = header->GetHandle();
    // A stored embed stands on its placeholder characters.
    item.SetText("Page [] of");
    const QSTextStyleRun page(QSFontDesc(), QSGenericRange<int>(5, 7),
                              std::make_shared<QSCoreStringEmbeddedRef>("1", kCorePageEmbed));
    item.SetStyleRuns({page});

    QSAVTextFieldSelectionContext headerFooter(*s.container);
    headerFooter.SelectRangeInField(header, QSRangeSpec(0, 0));
    QSAVInserter(*s.container).InsertStaticDate(headerFooter);
    const auto length = static_cast<std::int32_t>(GetCurrentDateString().size());
    const std::vector<std::string> want{std::to_string(5 + length) + "-" + std::to_string(7 + length) +
                                        " Core Page Embed 1"};
    EXPECT_EQ(Embeds(header->GetHandle()), want);
}
