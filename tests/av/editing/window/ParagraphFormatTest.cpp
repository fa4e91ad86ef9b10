// Check marks and application of the alignment and page-break commands over the selected body paragraphs.
#include "BodyFieldFixture.h"
#include "QSAVParagraphFormatApplier.h"
#include "QSAVParagraphFormatQuery.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;

// Turns the query's UI update into a number the test can compare: SetCheck writes 1 or 0 through
// the pointer, while text, enable and radio updates are dropped and so can't affect a result.
class CheckRecorder : public QSCommandUIObjectImp {
public:
    explicit CheckRecorder(int* checks) : mChecks(checks) {}
    void SetText(const std::string&) override {}
    void Enable(bool) override {}
    void SetCheck(bool check) override { *mChecks = check ? 1 : 0; }
    void SetRadio(bool) override {}
    std::int32_t GetCommandID() override { return 0; }

private:
    // Borrowed from the caller, so the int has to outlive every SetCheck call.
    int* mChecks;
};

struct FormatScript : ContextScript {
    using ContextScript::ContextScript;

    // Writes the alignment straight to the item's handle without going through the applier, so the
    // check mark tests depend on the query alone.
    void Align(std::size_t n, std::int32_t alignment)
    {
        QSAVDataItemHandle item = Field(n)->GetHandle();
        item.SetParagraphDesc(QSParagraphDesc::MakeWithAlignment(alignment));
    }
    // -1 unset, else 0 or 1.
    int Check(const QSParagraphDesc& probe)
    {
        // Stays -1 if the query never calls SetCheck, so a command left without an update fails an
        // expectation of 0 instead of passing as unchecked.
        int checks = -1;
        QSAVParagraphFormatQuery(context).UpdateCommand(QSCommandUIObject(new CheckRecorder(&checks)), probe);
        return checks;
    }

};

TEST(ParagraphFormat, CheckMarksFollowTheSelectedParagraphs)
{
    // Field indexes start at 0 and count the V and C entries, so the D paragraphs are 2, 3 and 4.
    // Field 4 is given no alignment.
    FormatScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "left"}, {"D", "centred"}, {"D", "plain"}});
    s.Align(2, kAlignLeft);
    s.Align(3, kAlignCentre);
    const QSParagraphDesc left = QSParagraphDesc::MakeWithAlignment(kAlignLeft);
    const QSParagraphDesc center = QSParagraphDesc::MakeWithAlignment(kAlignCentre);

    // A caret in the centred paragraph.
    s.context.SelectRangeInField(s.Field(3), QSRangeSpec(2, 2));
    EXPECT_EQ(s.Check(center), 1);
    EXPECT_EQ(s.Check(left), 0);

    // Two ranges: the later paragraph decides.
    QSAVSelectionList two(s.Field(2)->GetSelectableID(), {0, 4});
    two.AddRange({s.Field(2)->GetSelectableID(), {0, 4}});
    // Added last, so the centred paragraph decides, although the range covers just the first three
    // characters of its text.
    two.AddRange({s.Field(3)->GetSelectableID(), {0, 3}});
    s.context.SetSelection(two);
    EXPECT_EQ(s.Check(center), 1);
    EXPECT_EQ(s.Check(left), 0);

    // Without an alignment of its own a paragraph has its element's.
    const std::int32_t own = s.Field(4)->GetBodyRules().GetParagraphSpec().ToParagraphDesc().GetAlignment();
    s.context.SelectRangeInField(s.Field(4), QSRangeSpec(1, 1));
    EXPECT_EQ(s.Check(QSParagraphDesc::MakeWithAlignment(own)), 1);
    // The probe must differ from the element's alignment whatever that is: left if it is right,
    // otherwise right.
    EXPECT_EQ(s.Check(QSParagraphDesc::MakeWithAlignment(own == kAlignRight ? kAlignLeft : kAlignRight)), 0);

    // Over several ranges a later paragraph without an alignment of its own decides with its element's.
    QSAVSelectionList plainLast(s.Field(3)->GetSelectableID(), {0, 3});
    plainLast.AddRange({s.Field(3)->GetSelectableID(), {0, 3}});
    // If the query skipped paragraphs without an alignment, field 3 would decide and centre would
    // be checked even where the element's alignment differs.
    plainLast.AddRange({s.Field(4)->GetSelectableID(), {0, 2}});
    s.context.SetSelection(plainLast);
    EXPECT_EQ(s.Check(QSParagraphDesc::MakeWithAlignment(own)), 1);
    EXPECT_EQ(s.Check(center), own == kAlignCentre ? 1 : 0);
}

TEST(ParagraphFormat, MatchesComparesTheLastValidAttributeOfTheProbe)
{
    QSParagraphDesc probe = QSParagraphDesc::MakeWithAlignment(kAlignCentre);
    probe.SetNewPage(true);
    QSParagraphDesc desc = QSParagraphDesc::MakeWithAlignment(kAlignLeft);
    desc.SetNewPage(true);
    // Centre against left differs, yet the result is true because new page is the last valid
    // attribute of the probe and is equal on both sides.
    EXPECT_TRUE(QSAVParagraphFormatQuery::Matches(probe, desc));
    // A probe with no valid attribute has nothing to compare and matches.
    EXPECT_TRUE(QSAVParagraphFormatQuery::Matches(QSParagraphDesc(), desc));
    EXPECT_FALSE(QSAVParagraphFormatQuery::Matches(QSParagraphDesc::MakeWithNewPage(true), QSParagraphDesc()));
}

TEST(ParagraphFormat, ApplySetsEverySelectedParagraph)
{
    FormatScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "a"}, {"D", "b"}, {"D", "c"}, {"D", "untouched"}});
    QSParagraphDesc keep;
    keep.SetLeftIndent(12);
    // Gives the middle paragraph an indent before the alignment is applied, to show that the
    // applier merges attributes rather than replacing the whole description.
    s.Field(3)->GetHandle().SetParagraphDesc(keep);
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(0, 0));
    // The selection runs from an empty range at the start of field 2 to field 4, so 2, 3 and 4
    // must change and 5 must not.
    s.context.ExtendSelectionTo(s.Field(4));
    QSAVParagraphFormatApplier(s.context, &s.window.focusMgr).Apply(QSParagraphDesc::MakeWithAlignment(kAlignRight));
    for (std::size_t n : {2u, 3u, 4u}) {
        SCOPED_TRACE(n);
        const QSParagraphDesc got = s.Field(n)->GetHandle().GetParagraphDesc();
        EXPECT_TRUE(got.IsAlignmentValid());
        EXPECT_EQ(got.GetAlignment(), kAlignRight);
    }
    EXPECT_FALSE(s.Field(5)->GetHandle().GetParagraphDesc().IsAlignmentValid());
    // Attributes the probe leaves alone stay as they were.
    EXPECT_TRUE(s.Field(3)->GetHandle().GetParagraphDesc().IsLeftIndentValid());
    EXPECT_EQ(s.Field(3)->GetHandle().GetParagraphDesc().GetLeftIndent(), 12);
    // Reads the result back through the query on the same context, with no new selection made
    // after Apply.
    EXPECT_EQ(s.Check(QSParagraphDesc::MakeWithAlignment(kAlignRight)), 1);
}

} // namespace
