// The selection of body fields over several ranges: ordering, dropping fields that are gone, extending, carrying it across repagination; change case of a field's text.
#include "BodyFieldFixture.h"
#include "QSAVTextFieldSelectionContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

// The script's fields select through a real context.
struct SelectionScript : ContextScript {
    using ContextScript::ContextScript;

    std::int32_t Id(std::size_t n) const { return Field(n)->GetSelectableID(); }

};

TEST(ChangeCase, ModesOverAField)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t mode;
        Range range;
        std::string want;
    };
    const Row rows[] = {
        {"title case", "hELLO wORLD", 0, {0, 11}, "Hello World"},
        {"title case: an apostrophe stays inside the word", "don't", 0, {0, 5}, "Don't"},
        {"title case: a digit ends the word start", "3rd", 0, {0, 3}, "3rd"},
        {"sentence case", "HELLO. WORLD", 3, {0, 12}, "Hello. World"},
        {"sentence case: every full stop opens a sentence", "e.g. this", 3, {0, 9}, "E.G. This"},
        {"toggle case", "Ab1", 4, {0, 3}, "aB1"},
        {"upper case leaves digits and punctuation", "a1-b", 2, {0, 4}, "A1-B"},
        {"lower case", "ABC def", 1, {0, 7}, "abc def"},
        {"a range starting inside a word starts a word", "hello", 0, {2, 5}, "heLlo"},
        {"a range past the end is clamped", "abc", 2, {1, 40}, "aBC"},
        {"a range before the start is clamped", "abc", 2, {-5, 2}, "ABc"},
        {"an empty range changes nothing", "abc", 2, {2, 2}, "abc"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyScript s({{"V", "shot", true}, {"D", r.text}});
        s.Field(1)->ChangeCase(r.mode, r.range);
        EXPECT_EQ(s.Field(1)->GetText(), r.want);
    }
}

TEST(ChangeCase, NeverReachesTheDecoration)
{
    // "(quiet)": the range over the prefix and suffix changes the stored text only.
    BodyScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", "quiet"}});
    QSAVSingleTextField* p = s.Field(2);
    p->ChangeCase(2, {0, 7});
    EXPECT_EQ(p->GetText(), "QUIET");
    EXPECT_EQ(p->GetFieldText(), "(QUIET)");
}

// Ranges come out in chain order whatever order they were given in, with gaps between the fields or not.
TEST(SelectionContext, SetSelectionPutsRangesInChainOrder)
{
    SelectionScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "hello there"}, {"V", "two"}, {"D", "more"}});
    const struct {
        const char* name;
        std::vector<std::size_t> given;
        std::vector<std::size_t> ordered;
    } cases[] = {
        {"a run", {1, 2, 3}, {1, 2, 3}},
        {"in order with gaps", {0, 2, 4}, {0, 2, 4}},
        {"the last two swapped after a gap", {0, 4, 2}, {0, 2, 4}},
        {"the first after a later one", {2, 0, 3}, {0, 2, 3}},
        {"backwards", {4, 3, 1}, {1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSAVSelectionList list(s.Id(c.given.front()), {0, 1});
        for (std::size_t n : c.given)
            list.AddRange({s.Id(n), {0, 1}});
        s.context.SetSelection(list);
        std::vector<std::size_t> got;
        for (const QSAVSelectionRange& range : s.context.GetSelection()) {
            for (std::size_t n = 0; n < 5; ++n) {
                if (s.Id(n) == range.selectableID)
                    got.push_back(n);
            }
        }
        EXPECT_EQ(got, c.ordered);
    }
}

TEST(SelectionContext, SetSelectionOrdersShowsAndDropsFields)
{
    SelectionScript s({{"V", "one", true}, {"C", "ANN"}, {"D", "hello there"}, {"V", "two"}});
    // Made from the last paragraph upwards: anchor in the last, ranges in document order.
    QSAVSelectionList upwards(s.Id(3), {0, 3});
    upwards.AddRange({s.Id(3), {0, 3}});
    upwards.AddRange({s.Id(2), {6, 11}});
    upwards.AddRange({s.Id(0), {1, 3}});
    s.context.SetSelection(upwards);
    const QSAVSelectionList got = s.context.GetSelection();
    ASSERT_EQ(got.GetRangeCount(), 3);
    EXPECT_EQ(got.GetRanges()[0].selectableID, s.Id(0));
    EXPECT_EQ(got.GetRanges()[1].selectableID, s.Id(2));
    EXPECT_EQ(got.GetRanges()[2].selectableID, s.Id(3));
    EXPECT_EQ(got.GetAnchor().selectableID, s.Id(3));
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(6, 11));
    EXPECT_TRUE(s.context.HasSeveralRanges());
    EXPECT_FALSE(s.context.IsCaretOnly());
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(0));
    EXPECT_EQ(s.context.GetLastSelectedField(), s.Field(3));

    // A range naming a field that is gone is dropped; a field that leaves shows nothing.
    QSAVSelectionList next(s.Id(1), {1, 2});
    next.AddRange({s.Id(1), {1, 2}});
    next.AddRange({987654, {0, 1}});
    s.context.SetSelection(next);
    EXPECT_EQ(s.context.GetSelection().GetRangeCount(), 1);
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(0, 0));
    EXPECT_EQ(s.Field(0)->GetSelectedRange(), Range(0, 0));
    EXPECT_EQ(s.Field(1)->GetSelectedRange(), Range(1, 2));

    // A body field that goes away takes its range with it.
    s.Field(1)->SetFieldText("");
    s.Field(1)->RemoveIfEmpty();
    EXPECT_TRUE(s.context.GetSelection().IsEmpty());
    EXPECT_TRUE(s.context.IsCaretOnly());
}

TEST(SelectionContext, FieldsThatGoLeaveTheRestOfTheSelectionInOrder)
{
    struct Row {
        const char* name;
        std::vector<std::size_t> order;
    };
    const Row rows[] = {
        {"first to last, as a cut of everything", {1, 2, 3, 4}},
        {"last to first, as an undo of a paste", {4, 3, 2, 1}},
        {"from the middle outwards", {2, 3, 1, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SelectionScript s({{"V", "one", true}, {"D", "a"}, {"D", "b"}, {"D", "c"}, {"D", "d"}});
        s.context.SelectRangeInField(s.Field(0), QSRangeSpec(0, 0));
        s.context.ExtendSelectionTo(s.Field(4));
        std::vector<QSAVSingleTextField*> fields;
        std::vector<std::int32_t> left;
        for (std::size_t n = 0; n < 5; ++n) {
            fields.push_back(s.Field(n));
            left.push_back(s.Id(n));
        }
        for (std::size_t n : r.order) {
            left.erase(std::find(left.begin(), left.end(), fields[n]->GetSelectableID()));
            fields[n]->SetFieldText("");
            fields[n]->RemoveIfEmpty();
            std::vector<std::int32_t> selected;
            for (const QSAVSelectionRange& range : s.context.GetSelection())
                selected.push_back(range.selectableID);
            EXPECT_EQ(selected, left);
        }
    }
}

TEST(SelectionContext, SelectExtendAndReplaceARange)
{
    SelectionScript s({{"V", "one", true}, {"C", "ANN"}, {"P", "softly"}, {"D", "hello"}});
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(0, 0));
    EXPECT_EQ(s.context.GetSelection().GetFirstRange().range, Range(1, 1)) << "kept out of the prefix";
    EXPECT_TRUE(s.context.IsCaretOnly());

    s.context.ExtendSelectionTo(s.Field(3));
    QSAVSelectionList got = s.context.GetSelection();
    ASSERT_EQ(got.GetRangeCount(), 2);
    EXPECT_EQ(got.GetRanges()[0].range, Range(1, 7));
    EXPECT_EQ(got.GetRanges()[1].range, Range(0, 5));

    // Extending upwards from the anchor covers the same way, in document order.
    s.context.SelectRangeInField(s.Field(3), QSRangeSpec(2, 2));
    s.context.ExtendSelectionTo(s.Field(1));
    got = s.context.GetSelection();
    ASSERT_EQ(got.GetRangeCount(), 3);
    EXPECT_EQ(got.GetRanges()[0].selectableID, s.Id(1));
    EXPECT_EQ(got.GetAnchor().selectableID, s.Id(3));

    // What a key left in the text, from its anchor at the caret on.
    s.context.SelectRangeInField(s.Field(3), QSRangeSpec(1, 1));
    s.context.SelectFromText(*s.Field(3), 1, 4, QSAVPlaceCause::OnPiece);
    got = s.context.GetSelection();
    EXPECT_EQ(got.GetAnchor().range, Range(1, 1));
    EXPECT_EQ(got.GetFirstRange().range, Range(1, 4));
    EXPECT_EQ(s.Field(3)->GetSelectedRange(), Range(1, 4));
}

TEST(SelectionPreserver, CarriesRangesAcrossRepagination)
{
    // Repagination makes the continuation piece anew: it is looked up again afterwards.
    SelectionScript s({{"V", X(34), true}, {"C", X(10)}, {"P", "aside"}, {"V", X(680)}, {"C", X(10)}, {"D", X(1175)}});
    QSAVSingleTextField* first = FirstPartial(s);
    ASSERT_NE(first, nullptr);
    const std::int32_t boundary = first->GetPieceRange().end;

    // A caret at the end of a piece comes back there, with the text it
    // follows, and one at the start of the next piece comes back to the start
    // of the piece that shows the next page's part: the same offset of the
    // paragraph's text, on either side of the break.
    QSAVField* second = first->GetNextPiece();
    ASSERT_NE(second, nullptr);
    for (const bool onSecond : {false, true}) {
        // Looked up each time: the repagination made the later piece anew.
        QSAVField* piece = onSecond ? first->GetNextPiece() : first;
        ASSERT_NE(piece, nullptr);
        const std::int32_t at = onSecond ? 0 : boundary;
        s.context.SelectRangeInField(piece, QSRangeSpec(at, at));
        {
            QSAVSelectionPreserver keep(s.context);
            first->RepaginateFrom(kAVRepaginateAfterEdit);
        }
        const QSAVSelectionList caret = s.context.GetSelection();
        second = first->GetNextPiece();
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(caret.GetRangeCount(), 1);
        EXPECT_EQ(caret.GetFirstRange(), onSecond ? QSAVSelectionRange(second->GetSelectableID(), {0, 0})
                                                  : QSAVSelectionRange(first->GetSelectableID(), {boundary, boundary}));
    }
    QSAVSelectionList got;

    // A range over the break comes back as one range on each piece.
    QSAVSelectionList across(first->GetSelectableID(), {boundary - 3, boundary});
    across.AddRange({first->GetSelectableID(), {boundary - 3, boundary}});
    across.AddRange({second->GetSelectableID(), {0, 4}});
    s.context.SetSelection(across);
    {
        QSAVSelectionPreserver keep(s.context);
        first->RepaginateFrom(kAVRepaginateAfterEdit);
    }
    second = first->GetNextPiece();
    ASSERT_NE(second, nullptr);
    got = s.context.GetSelection();
    ASSERT_EQ(got.GetRangeCount(), 2);
    EXPECT_EQ(got.GetRanges()[0], QSAVSelectionRange(first->GetSelectableID(), {boundary - 3, boundary}));
    EXPECT_EQ(got.GetRanges()[1], QSAVSelectionRange(second->GetSelectableID(), {0, 4}));
}

} // namespace
