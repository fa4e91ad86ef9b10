// A pooled facet lent again lays its next text out as a new facet does, at whatever width and scrolled to the top.
#include "QSAVTextObjectLease.h"
#include "QSColor.h"
#include "QSFontDesc.h"
#include "QSFontSpec.h"
#include "QSGlobalRangeSpecs.h"
#include "QSParagraphDesc.h"
#include "QSTextCalculate.h"
#include "QSTextEdit.h"
#include "QSTextFacetPool.h"
#include "QSTextUpdateSuspender.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sixty words of Arial 12 on a page of the width, as the page layout loads a field's text.
std::int32_t HeightOfWords(QSTextCalculate& facet, std::int32_t width)
{
    std::string text;
    for (int k = 0; k < 60; ++k)
        text += k ? " word" : "word";
    {
        QSTextUpdateSuspender suspended(facet, true);
        facet.SetScale(100);
        facet.SetWordWrap(true);
        facet.SetBounds(QSRect(0, 0, width, 30000));
        facet.SetParagraphDesc(QSParagraphDesc(), QSGlobalRangeSpecs::Document());
        const QSFontSpec font("Arial", 12, 0, QSColor(), QSColor(), 0, 0);
        facet.SetFontDesc(QSFontDesc::FromFontSpec(font), QSGlobalRangeSpecs::Document(), false);
        facet.ReplaceText(text, QSGlobalRangeSpecs::Document(), true, false);
    }
    return facet.GetTextHeight();
}

// The wipe at the end of a lease once kept the right edge at the last
// lease's width, so a narrower page got lines of a character each.
TEST(CalculateFacetReuse, ALeaseAtANarrowerWidthWrapsAsANewFacet)
{
    for (const std::int32_t width : {266, 800, 200, 1000, 266, 120}) {
        SCOPED_TRACE(width);
        QSTextCalculate fresh;
        fresh.BeginUse();
        const std::int32_t expected = HeightOfWords(fresh, width);
        QSAVTextObjectLease lease;
        EXPECT_EQ(HeightOfWords(lease.Get(), width), expected);
    }
}

// The wipe at the end of a lease kept the text scrolled where the last borrower left it, so a
// field's focus lent that text next had its first line above the field and clicks missed it.
TEST(CalculateFacetReuse, ALeaseStartsScrolledToTheTop)
{
    {
        QSTextFacetLease<QSTextEdit> lease;
        QSTextEdit& edit = lease.Get();
        HeightOfWords(edit, 120);
        edit.SetBounds(QSRect(0, 0, 120, 30));
        edit.SetScrollSwitches(true);
        edit.ScrollToBarValues(QSPoint(0, 40));
        ASSERT_GT(edit.GetScrollPosition().y, 0) << "the text scrolls within its bounds";
    }
    QSTextFacetLease<QSTextEdit> next;
    EXPECT_EQ(next.Get().GetScrollPosition(), QSPoint(0, 0));
}

} // namespace
