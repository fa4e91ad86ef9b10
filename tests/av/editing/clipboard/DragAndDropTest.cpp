// The drop command: a click on the selection, moving and copying text within a window, whole paragraphs by element, and drops into empty space.
#include "DragWindowDouble.h"
#include "QSAVDragAndDropCommandImp.h"
#include "QSAVDropFeedback.h"
#include "QSAVFieldChain.h"
#include "QSAVScrapText.h"
#include "QSAVSelectionScrap.h"
#include "QSDragAndDrop.h"

#include <gtest/gtest.h>

namespace {

using namespace dragtest;

// The drag in progress, started at (100, 100); Control makes it a copy.
class Drag : public QSDragAndDropSingleton {
public:
    // The start point is what a drop is measured against: (101, 99) still counts as a click, while
    // (104, 100) is past the threshold.
    explicit Drag(bool copy = false) : mCopy(copy) { BeginDrag(QSDragNullSource::Get(), QSPoint(100, 100)); }
    bool IsCopyDrag() const override { return mCopy; }

private:
    bool mCopy;
};

// The scrap a drag of the current selection carries.
std::unique_ptr<QSAVScrapText> DragSelection(DragScript& s)
{
    std::unique_ptr<QSAVScrapText> scrap = CreateSelectionScrap(s.context);
    // Records which window the text comes from. The cast picks the drag window interface among the
    // bases of DragScript.
    scrap->SetSourceWindow(static_cast<QSAVDragWindowInterface*>(&s));
    return scrap;
}

// The point only tells how far the pointer has moved; the target is set beforehand in fieldAtPoint
// and offsetAtPoint. The default is 200 units from the start on both axes, so it is a real drag.
// The result is that of Execute, false when the drop leaves the text as it was.
bool Drop(DragScript& s, QSAVScrapText& scrap, QSPoint point = QSPoint(300, 300))
{
    return MakeDropCommand(scrap, point, s)->Execute();
}

TEST(DragAndDrop, ReleasingOnTheSelectionWithoutMovingPlacesTheCaret)
{
    DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "one two three"}});
    Drag drag;
    ASSERT_EQ(QSDragAndDropSingleton::GetInstance(), &drag);
    // Selects "two", characters 4 to 7; the release below is at offset 5, inside that word.
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(4, 7));
    std::unique_ptr<QSAVScrapText> scrap = DragSelection(s);
    s.fieldAtPoint = s.Field(2);
    s.offsetAtPoint = 5;
    s.pointInSelection = true;
    EXPECT_FALSE(Drop(s, *scrap, QSPoint(101, 99)));
    EXPECT_EQ(s.Field(2)->GetText(), "one two three");
    // The selection collapses to an empty range at the offset under the pointer.
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), QSGenericRange<int>(5, 5));
    ASSERT_NE(s.window.focusMgr.GetFocusObject(), nullptr);
    EXPECT_EQ(s.window.focusMgr.GetFocusObject()->GetField(), s.Field(2));

    // Past the threshold, a drop on the selection itself changes nothing.
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(4, 7));
    EXPECT_FALSE(Drop(s, *scrap, QSPoint(104, 100)));
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), QSGenericRange<int>(4, 7));
    // Both drops open and close their bracket, though neither changed any text.
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin 13", "end", "begin 13", "end"}));
}

TEST(DragAndDrop, MovingAndCopyingTextLandsWhereThePointerWas)
{
    // selectIn and dropIn are positions in the list of fields, where 2 and 3 are the two "D"
    // paragraphs. Offsets refer to the text before the command runs.
    struct Row {
        const char* name;
        bool copy;
        std::size_t selectIn;
        QSGenericRange<int> selected;
        std::size_t dropIn;
        std::int32_t dropAt;
        std::vector<std::string> want;
    };
    // In the first row "one " is taken from 0 to 4 and dropped at 8. Removing it shortens the text
    // in front of the target by 4, so it goes in at 4 of "two three" and gives "two one three".
    // The copy row removes nothing, so there the offset stays 8.
    const Row rows[] = {
        {"move to a later offset of the paragraph", false, 2, {0, 4}, 2, 8,
         {"V:shot", "C:ANN", "D:two one three", "D:four five"}},
        // The blank before the moved word goes with it.
        {"move to an earlier offset of the paragraph", false, 2, {8, 13}, 2, 4,
         {"V:shot", "C:ANN", "D:one three two", "D:four five"}},
        {"move into the next paragraph", false, 2, {4, 8}, 3, 5,
         {"V:shot", "C:ANN", "D:one three", "D:four two five"}},
        {"copy keeps the source", true, 2, {0, 4}, 2, 8,
         {"V:shot", "C:ANN", "D:one two one three", "D:four five"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "one two three"}, {"D", "four five"}});
        Drag drag(r.copy);
        s.context.SelectRangeInField(s.Field(r.selectIn), QSRangeSpec(r.selected));
        std::unique_ptr<QSAVScrapText> scrap = DragSelection(s);
        s.fieldAtPoint = s.Field(r.dropIn);
        s.offsetAtPoint = r.dropAt;
        EXPECT_TRUE(Drop(s, *scrap));
        EXPECT_EQ(s.Texts(), r.want);
    }
}

TEST(DragAndDrop, AMoveOverTwoParagraphsDropsAtTheSameTextAfterTheJoin)
{
    // Dropped in the last paragraph after the selection: the join moves that
    // text into the first paragraph and rebuilds every field; the drop still
    // lands before "delta".
    DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "alpha beta"}, {"D", "gamma delta"}});
    Drag drag;
    // The selection covers "beta", 6 to 10 of the first paragraph, and "gamma ", 0 to 6 of the
    // second.
    QSAVSelectionList list(s.Field(2)->GetSelectableID(), {6, 10});
    list.AddRange({s.Field(2)->GetSelectableID(), {6, 10}});
    list.AddRange({s.Field(3)->GetSelectableID(), {0, 6}});
    s.context.SetSelection(list);
    std::unique_ptr<QSAVScrapText> scrap = DragSelection(s);
    ASSERT_TRUE(scrap->IsWholeParagraphs());
    s.fieldAtPoint = s.Field(3);
    s.offsetAtPoint = 8;  // inside "delta": whole paragraphs go to the start of the word
    s.format = kAVRadioFormatName;
    EXPECT_TRUE(Drop(s, *scrap));
    // Taking out the selection joins the rest into "alpha delta". The drop then splits that before
    // "delta", at offset 6, and the two dragged pieces go in between as paragraphs of their own.
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:alpha ", "D:beta", "D:gamma ", "D:delta"}));
    // The removal, the join and the insertion all lie between one opening entry at the front and
    // one closing entry at the end.
    EXPECT_EQ(s.log.front(), "begin 13");
    EXPECT_EQ(s.log.back(), "end");
    EXPECT_NE(s.window.focusMgr.GetFocusObject(), nullptr) << "a pasted field has the focus";
}

TEST(DragAndDrop, AnotherElementGoesInAsAParagraphInEveryFormat)
{
    // The format must make no difference when the dragged element is not the one it is dropped on.
    for (const char* format : {kAVTwoColumnFormatName, kAVRadioFormatName}) {
        SCOPED_TRACE(format);
        DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello there"}});
        Drag drag;
        s.format = format;
        QSAVScrapText scrap;
        // Built by hand and given no source window, so there is no selection to remove and the
        // drop only inserts.
        scrap.AppendItem(QSAVDataItem("C", "BOB"));
        s.fieldAtPoint = s.Field(2);
        // Offset 8 is inside "there", which starts at 6. The paragraph is split at the start of
        // the word, so no word is cut in two.
        s.offsetAtPoint = 8;
        EXPECT_TRUE(Drop(s, scrap));
        EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:hello ", "C:BOB", "D:there"}));
        EXPECT_FALSE(scrap.GetPasteMode()) << "the dropped scrap itself is not changed";
    }
}

TEST(DragAndDrop, ADropInEmptySpaceMakesAParagraphOfTheDraggedElement)
{
    DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    Drag drag;
    // No field is set under the pointer in this test, which is what makes the drop land in empty
    // space.
    QSAVScrapText scrap;
    scrap.AppendItem(QSAVDataItem("C", "BOB"));
    EXPECT_TRUE(Drop(s, scrap));
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"V:shot", "C:ANN", "D:hello", "C:BOB"}));
    // The new paragraph is asked for by the element of the dragged item, within the same bracket
    // as the insertion of its text.
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin 13", "insert C", "end"}));

    // Plain text asks for the column's first element.
    QSAVScrapText text("words");
    // This goes into the document the first drop left behind, so the new paragraph comes after
    // "BOB".
    EXPECT_TRUE(Drop(s, text));
    EXPECT_EQ(s.Texts().back(), "V:words");
}

TEST(DropFeedback, Predicates)
{
    // Fields 0 and 3 are in the Video column; 1 and 2 are the audio of the first shot.
    DragScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}});
    EXPECT_TRUE(IsVideoField(s.Field(0)));
    EXPECT_FALSE(IsVideoField(s.Field(1)));
    EXPECT_FALSE(IsVideoField(nullptr));
    // True takes both a dragged "V" and a target that is not itself a video field, so the next two
    // checks each break one condition.
    EXPECT_TRUE(IsVideoDropOnShot(s.Field(2), "V"));
    EXPECT_FALSE(IsVideoDropOnShot(s.Field(2), "C"));
    EXPECT_FALSE(IsVideoDropOnShot(s.Field(3), "V"));
    // The Video column lies left of the audio column.
    EXPECT_TRUE(NextFieldReachesFurtherRight(s.Field(0)));
    // The last field has no next one, and that must answer false.
    EXPECT_FALSE(NextFieldReachesFurtherRight(s.Field(3)));
    // Field 0 is the "V" before field 1 and lies to its left. The two checks below have no earlier
    // field of the element asked for.
    EXPECT_TRUE(PreviousFieldOfElementLiesLeft(s.Field(1), "V"));
    EXPECT_FALSE(PreviousFieldOfElementLiesLeft(s.Field(1), "C"));
    EXPECT_FALSE(PreviousFieldOfElementLiesLeft(s.Field(0), "V"));
}

} // namespace
