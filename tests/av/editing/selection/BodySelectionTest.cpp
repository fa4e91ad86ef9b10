// The body's selection across paragraphs: extending by field, by offset and by dragging, Select All, Select Scene and the rubber band.
#include "BodyFieldFixture.h"
#include "QSAVSetSelectionByRectMessage.h"
#include "QSAVSingleTextFieldSelectionContext.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

struct SelectionScript : BodyScript {
    explicit SelectionScript(const std::vector<Para>& script) : BodyScript(script), context(*container, window)
    {
        window.context = &context;
    }
    ~SelectionScript()
    {
        window.focusMgr.DiscardFocus();
        window.context = &window.body;
    }

    QSAVSelectionRange Whole(std::size_t n) const { return {Field(n)->GetSelectableID(), {0, Field(n)->GetTextLength()}}; }
    QSAVSelectionRange Part(std::size_t n, Range range) const { return {Field(n)->GetSelectableID(), range}; }
    std::vector<QSAVSelectionRange> Ranges() const
    {
        const QSAVSelectionList list = context.GetSelection();
        return std::vector<QSAVSelectionRange>(list.begin(), list.end());
    }

    QSAVSingleTextFieldSelectionContext context;
};

// V "shot" | C "ANN" (suffix ":") | D "hello" | V "next"
const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}};

TEST(BodySelection, ExtendingToAnOffsetForwardsAndBackwards)
{
    struct Row {
        const char* name;
        std::size_t anchor;
        Range anchorRange;
        std::size_t to;
        std::int32_t offset;
        // Field index and range; a range of (-1, -1) stands for the field's whole text.
        std::vector<std::pair<std::size_t, Range>> want;
    };
    const Range whole(-1, -1);
    const Row rows[] = {
        {"forwards: the anchor and the middle whole, the last up to the offset", 0, {2, 2}, 2, 3,
         {{0, whole}, {1, whole}, {2, {0, 3}}}},
        {"backwards: the first from the offset to its end", 3, {2, 2}, 1, 1, {{1, {1, 4}}, {2, whole}, {3, whole}}},
        {"inside the anchor: the anchor range grows to the offset", 2, {1, 3}, 2, 5, {{2, {1, 5}}}},
        {"inside the anchor, before it", 2, {2, 3}, 2, 0, {{2, {0, 3}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SelectionScript s(kScript);
        s.context.SelectRangeInField(s.Field(r.anchor), QSRangeSpec(r.anchorRange.start, r.anchorRange.end));
        s.context.ExtendSelectionToOffset(s.Field(r.to), r.offset);
        std::vector<QSAVSelectionRange> want;
        for (const auto& [n, range] : r.want)
            want.push_back(range == whole ? s.Whole(n) : s.Part(n, range));
        EXPECT_EQ(s.Ranges(), want);
        EXPECT_EQ(s.context.GetSelection().GetAnchor(), s.Part(r.anchor, r.anchorRange)) << "the anchor stays";
    }
}

TEST(BodySelection, ExtendingToAFieldTakesWholeParagraphsAndThePiecesOfThem)
{
    // The long Dialogue runs onto the next page, so it is shown by two pieces.
    using paginationtest::X;
    SelectionScript s({{"V", X(34), true}, {"C", X(10)}, {"P", "aside"}, {"V", X(680)}, {"C", X(10)}, {"D", X(1175)},
                       {"V", "after"}});
    QSAVSingleTextField* partial = FirstPartial(s);
    ASSERT_NE(partial, nullptr);
    QSAVField* firstPiece = partial->GetFirstPiece();
    QSAVField* continuation = firstPiece->GetNextPiece();
    ASSERT_NE(continuation, nullptr);
    QSAVField* after = continuation->GetLastPiece()->GetNextField();
    ASSERT_NE(after, nullptr);

    EXPECT_TRUE(CollectFieldsBetween(nullptr, after).empty());
    EXPECT_EQ(CollectFieldsBetween(continuation, continuation), std::vector<QSAVField*>{continuation});
    const std::vector<QSAVField*> between = CollectFieldsBetween(after, continuation);
    ASSERT_FALSE(between.empty());
    EXPECT_EQ(between.front(), firstPiece) << "from the first piece of the earlier paragraph";
    EXPECT_EQ(between.back(), after);
    EXPECT_EQ(CollectFieldsBetween(continuation, after), between) << "either order";

    // Shift-click back into the continuation: its paragraph is taken from the
    // click on, as on one page; the piece before the click is not selected.
    s.context.SelectRangeInField(after, QSRangeSpec(1, 1));
    s.context.ExtendSelectionToOffset(continuation, 4);
    const std::vector<QSAVSelectionRange> ranges = s.Ranges();
    ASSERT_EQ(ranges.size(), between.size() - 1);
    EXPECT_NE(ranges.front().selectableID, firstPiece->GetSelectableID());
    const auto clicked = std::find_if(ranges.begin(), ranges.end(), [&](const QSAVSelectionRange& r) {
        return r.selectableID == continuation->GetSelectableID();
    });
    ASSERT_NE(clicked, ranges.end());
    EXPECT_EQ(clicked->range, Range(4, continuation->GetTextLength())) << "the field before the anchor keeps what follows";

    s.context.SelectRangeInField(s.Field(1), QSRangeSpec(1, 2));
    s.context.ExtendSelectionTo(continuation);
    EXPECT_EQ(s.context.GetSelection().GetAnchor(), s.Whole(1));
    EXPECT_EQ(s.Ranges().back().selectableID, continuation->GetLastPiece()->GetSelectableID());
}

// The document point on the caret of an offset, from the text's own coordinates.
QSPoint DocumentPointAt(QSAVTextField& field, std::int32_t offset)
{
    const QSRect caret = field.GetCaretRect(offset);
    const QSPoint origin = field.PointToTextCoordinates(QSPoint(0, 0));
    return QSPoint(caret.left - origin.x + 1, caret.top - origin.y + caret.height / 2);
}

TEST(BodySelection, DraggingInsideOneFieldSelectsText)
{
    SelectionScript s(kScript);
    QSAVSingleTextField* field = s.Field(2);
    s.context.SelectRangeInField(field, QSRangeSpec(1, 1));
    field->TakeFocus(s.window.focusMgr, false);
    QSAVFocusable* focus = s.window.focusMgr.GetFocusObject();
    ASSERT_NE(focus, nullptr);

    // As the window drives a drag: the press goes to the focus, which hands the tracking to its context.
    QSMouseEvent press(false, false, false, 0, 1, DocumentPointAt(*field, 1), 0);
    QSMouseListener* tracking = focus->HandleMouseDown(press);
    ASSERT_EQ(tracking, &s.context);
    tracking->BeginTracking(press);
    QSMouseEvent move(false, false, false, 0, 1, DocumentPointAt(*field, 4), 0);
    tracking->TrackMouse(move);
    tracking->EndTracking(move);
    EXPECT_EQ(s.Ranges(), std::vector<QSAVSelectionRange>{s.Part(2, {1, 4})});
}

TEST(BodySelection, DraggingIntoTheNextParagraphSelectsWholeParagraphs)
{
    SelectionScript s(kScript);
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(1, 2));
    s.Field(0)->TakeFocus(s.window.focusMgr, false);
    ASSERT_EQ(s.Focused(), s.Field(0));

    const QSRect target = s.Field(2)->GetDocumentBounds();
    QSMouseEvent move(false, false, false, 0, 1, QSPoint(target.left + 2, target.top + 2), 0);
    s.context.TrackMouse(move);
    EXPECT_EQ(s.Ranges(), (std::vector<QSAVSelectionRange>{s.Whole(0), s.Whole(1), s.Whole(2)}));
    EXPECT_EQ(s.Focused(), s.Field(2)) << "the focus follows the pointer";

    // Back in the anchor's paragraph the selection stays whole paragraphs: that one alone.
    const QSRect anchor = s.Field(0)->GetDocumentBounds();
    QSMouseEvent back(false, false, false, 0, 1, QSPoint(anchor.left + 2, anchor.top + 2), 0);
    s.context.TrackMouse(back);
    EXPECT_EQ(s.Ranges(), std::vector<QSAVSelectionRange>{s.Whole(0)});
    EXPECT_EQ(s.Focused(), s.Field(0));
}

TEST(BodySelection, SelectAllAndSelectScene)
{
    SelectionScript one({{"V", "only", true}});
    one.context.SelectAll();
    EXPECT_EQ(one.Ranges(), std::vector<QSAVSelectionRange>{one.Whole(0)});
    EXPECT_EQ(one.Focused(), one.Field(0));

    SelectionScript s({{"V", "one", true}, {"D", "said"}, {"V", "two", true}, {"D", "more"}});
    s.context.SelectSceneOfField(s.Field(3));
    EXPECT_EQ(s.Ranges(), (std::vector<QSAVSelectionRange>{s.Whole(2), s.Whole(3)}));
    EXPECT_EQ(s.Focused(), s.Field(3));

    SelectionScript noScene({{"V", "shot"}, {"D", "said"}});
    noScene.context.SelectSceneOfField(noScene.Field(1));
    EXPECT_EQ(noScene.window.beeps, 1);
    EXPECT_TRUE(noScene.Ranges().empty());
}

TEST(BodySelection, RubberBandSelectsWhatItMeets)
{
    SelectionScript s(kScript);
    const QSRect first = s.Field(0)->GetDocumentBounds();
    const QSRect third = s.Field(2)->GetDocumentBounds();
    // From the Video's top left to the Dialogue's bottom right, posted as the window's rubber band does.
    QSAVSetSelectionByRectMessage message(
        QSRect(first.left, first.top, third.left + third.width - first.left, third.top + third.height - first.top));
    QSNotification notification{&message, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
    EXPECT_EQ(s.Ranges(), (std::vector<QSAVSelectionRange>{s.Whole(0), s.Whole(1), s.Whole(2)}));
    EXPECT_EQ(s.Focused(), s.Field(2));

    // Off to the right of the pages it meets nothing and the selection empties.
    s.context.SelectByRect(QSRect(first.left + 5000, first.top, 10, 10));
    EXPECT_TRUE(s.Ranges().empty());
}

} // namespace
