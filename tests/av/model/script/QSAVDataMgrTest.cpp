// Tests of the script data list and its handles: positions, UniqueIDs, change notices, style runs of a piece and stale handles.
#include "QSAVDataMgr.h"

#include "ModelTestSupport.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <utility>

using namespace modeltest;

namespace {

using Range = QSGenericRange<int>;
using RangeList = std::vector<Range>;

QSAVDataItem Item(const std::string& type, const std::string& data = "")
{
    return QSAVDataItem(type, data);
}

// A list of the given element types, in order.
void Fill(QSAVDataMgr& list, std::initializer_list<const char*> types)
{
    for (const char* type : types)
        list.AppendItem(Item(type, std::string("text of ") + type));
}

RangeList Ranges(const QSAVStyleRunVector& runs)
{
    RangeList ranges;
    for (const QSTextStyleRun& run : runs)
        ranges.push_back(run.GetRange());
    return ranges;
}

// All runs made here are the same bold, so tests tell them apart by range. Equal neighbours are
// not joined while they sit in the list; that happens when an item is written.
QSAVStyleRunVector Runs(const RangeList& ranges)
{
    QSAVStyleRunVector runs;
    for (const Range& range : ranges)
        runs.emplace_back(QSFontDesc::MakeWithStylesOn(kStyleBold), range);
    return runs;
}

std::vector<std::string> Types(QSAVDataMgr& list)
{
    std::vector<std::string> types;
    // Next from the last item gives an invalid handle and ends the walk. The end position got by
    // index counts as valid, and the comparison with the item count keeps it out.
    for (QSAVDataItemHandle h = list.GetItemAt(0); h.IsValid() && h.GetIndex() < list.GetItemCount(); h = h.Next())
        types.push_back(h.GetType());
    return types;
}

} // namespace

TEST(QSAVDataMgr, HandsOutUniqueIDsInOrderAndFromTheStoredCounter)
{
    StartModel();
    QSAVDataMgr list;
    for (std::int32_t want = 0; want < 3; ++want)
        EXPECT_EQ(list.AppendItem(Item("V")).GetUniqueID(), want);

    QSAVDataMgr read;
    ASSERT_TRUE(ReadXml(XmlDocument("<L><DataItemList><Size>0</Size></DataItemList>"
                                    "<NextUniqueID>40</NextUniqueID></L>"),
                        "L", read));
    EXPECT_EQ(read.AppendItem(Item("V")).GetUniqueID(), 40);
    // Position 0 of an empty list is not a valid handle, yet an insertion through it works and
    // draws on the same counter as AppendItem. A handle whose item was deleted refuses the same
    // call.
    EXPECT_EQ(read.GetItemAt(0).InsertAfter(Item("C")).GetUniqueID(), 41);
}

TEST(QSAVDataMgr, UniqueIDsNeverOverflow)
{
    StartModel();
    QSAVDataMgr list;
    // The stored counter is the largest 32-bit signed value, and one more step would overflow.
    // Numbers 0 and 2 are taken, so the first new item gets 1 and the next one 3.
    ASSERT_TRUE(ReadXml(XmlDocument("<L><DataItemList><Size>2</Size>"
                                    "<ListItem_1><UniqueID>0</UniqueID></ListItem_1>"
                                    "<ListItem_2><UniqueID>2</UniqueID></ListItem_2></DataItemList>"
                                    "<NextUniqueID>2147483647</NextUniqueID></L>"),
                        "L", list));
    // The counter stays at its end; the free numbers are used instead.
    EXPECT_EQ(list.AppendItem(Item("V")).GetUniqueID(), 1);
    EXPECT_EQ(list.AppendItem(Item("V")).GetUniqueID(), 3);
    EXPECT_EQ(list.GetNextUniqueID(), std::numeric_limits<std::int32_t>::max());
}

TEST(QSAVDataMgr, PositionsFromIndexWalkAndSearch)
{
    StartModel();
    QSAVDataMgr empty;
    EXPECT_FALSE(empty.GetItemAt(0).IsValid());

    QSAVDataMgr list;
    Fill(list, {"QSHDR", "V", "C"});
    struct Row {
        const char* name;
        std::int32_t index;
        bool valid;
        std::string type;
    };
    // The position just behind the last item is a valid handle without an item: it reads an empty
    // type but takes insertions. One further, 4, and -1 are invalid.
    const Row rows[] = {
        {"first", 0, true, "QSHDR"}, {"last", 2, true, "C"},      {"end position", 3, true, ""},
        {"past the end", 4, false, ""}, {"negative", -1, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSAVDataItemHandle handle = list.GetItemAt(r.index);
        EXPECT_EQ(handle.IsValid(), r.valid);
        EXPECT_EQ(handle.GetType(), r.type);
    }
    // Inserting before the end position appends.
    QSAVDataItemHandle end = list.GetItemAt(3);
    end.InsertBefore(Item("D"));
    EXPECT_EQ(Types(list), (std::vector<std::string>{"QSHDR", "V", "C", "D"}));

    // Stepping past the last item gives index 4 but an invalid handle, unlike the end position
    // asked for by index. Loops that walk with Next can therefore stop on IsValid alone.
    EXPECT_FALSE(list.GetItemAt(3).Next().IsValid());
    EXPECT_EQ(list.GetItemAt(3).Next().GetIndex(), 4);
    EXPECT_FALSE(list.GetItemAt(0).Previous().IsValid());
    EXPECT_EQ(list.GetItemAt(0).Previous().GetIndex(), 0);
    EXPECT_EQ(list.GetItemAt(4).Previous().GetType(), "D");
    EXPECT_EQ(list.FindFirstItemOfType("C").GetIndex(), 2);
    // Upper and lower case differ in a type. A search that finds nothing gives an invalid handle
    // whose index is the item count, here 4 and not -1, so ask IsValid before using the index.
    EXPECT_FALSE(list.FindFirstItemOfType("c").IsValid());
    EXPECT_EQ(list.FindFirstItemOfType("c").GetIndex(), 4);

    // From the end position an insertion after goes first.
    list.GetItemAt(4).InsertAfter(Item("P"));
    EXPECT_EQ(Types(list), (std::vector<std::string>{"P", "QSHDR", "V", "C", "D"}));
}

TEST(QSAVDataMgr, OrdinalsIndicesAndIdentity)
{
    StartModel();
    QSAVDataMgr list;
    Fill(list, {"QSHL", "QSHV", "QSHL", "QSHV", "V"});
    // Ordinals count from 0 among items of one type: index 2 is the second QSHL and gets 1, while
    // V at index 4 is the first of its type.
    EXPECT_EQ(list.GetItemAt(2).GetOrdinalOfType(), 1);
    EXPECT_EQ(list.GetItemAt(4).GetOrdinalOfType(), 0);
    EXPECT_EQ(QSAVDataItemHandle().GetOrdinalOfType(), -1);
    EXPECT_TRUE(list.GetItemAt(3).IsSameItem(list.FindFirstItemOfType("V").Previous()));
    EXPECT_FALSE(list.GetItemAt(3).IsSameItem(list.GetItemAt(1)));

    // The other list has equal types, texts and UniqueIDs, since both count from 0; identity must
    // therefore rest on the item itself and not on its values.
    QSAVDataMgr other;
    Fill(other, {"QSHL", "QSHV", "QSHL", "QSHV", "V"});
    EXPECT_FALSE(list.GetItemAt(0).IsSameItem(other.GetItemAt(0)));

    // Only a live item is the same as itself: not the end, an empty handle, or a deleted item.
    const QSAVDataItemHandle end = list.GetItemAt(list.GetItemCount());
    EXPECT_FALSE(end.IsSameItem(list.GetItemAt(list.GetItemCount())));
    EXPECT_FALSE(QSAVDataItemHandle().IsSameItem(QSAVDataItemHandle()));
    QSAVDataItemHandle doomed = list.GetItemAt(1);
    const QSAVDataItemHandle kept = doomed;
    EXPECT_TRUE(kept.IsSameItem(doomed));
    doomed.DeleteItem();
    EXPECT_FALSE(kept.IsSameItem(kept));
    EXPECT_FALSE(kept.IsSameItem(list.GetItemAt(1)));
    // An item linked in its place is another item, though it holds the same values.
    const QSAVDataItemHandle again = list.GetItemAt(1).InsertBefore(Item("QSHV"));
    EXPECT_FALSE(again.IsSameItem(kept));
    EXPECT_TRUE(again.IsSameItem(list.GetItemAt(1)));
}

TEST(QSAVDataMgr, EveryChangeIsAnnouncedOnceBeforeItIsMade)
{
    StartModel();
    QSAVDataMgr list;
    Fill(list, {"C"});
    QSParagraphDesc onlyFlags;
    onlyFlags.SetAlignmentValid(true);
    struct Row {
        const char* name;
        std::function<void(QSAVDataItemHandle&)> change;
        std::vector<std::int32_t> codes;
    };
    // The value setters announce just a real change. SetUniqueID and CopyItemFrom stay silent even
    // when they change the item, so whatever must follow every change cannot rely on notices
    // alone.
    const Row rows[] = {
        {"same text", [](QSAVDataItemHandle& h) { h.SetText("text of C"); }, {}},
        {"new text", [](QSAVDataItemHandle& h) { h.SetText("BOB"); }, {kAVItemModified}},
        {"same type", [](QSAVDataItemHandle& h) { h.SetType("C"); }, {}},
        {"new type", [](QSAVDataItemHandle& h) { h.SetType("D"); }, {kAVItemTypeChanged}},
        {"paragraph flags only", [&](QSAVDataItemHandle& h) { h.SetParagraphDesc(onlyFlags); }, {}},
        {"paragraph value", [](QSAVDataItemHandle& h) { h.SetParagraphDesc(QSParagraphDesc::MakeWithLeftIndent(9)); },
         {kAVItemModified}},
        {"scene separator", [](QSAVDataItemHandle& h) { h.SetSceneSeparator(true); }, {kAVItemModified}},
        {"leading word", [](QSAVDataItemHandle& h) { h.SetLeadingWord(3); }, {kAVItemModified}},
        {"clearing no runs", [](QSAVDataItemHandle& h) { h.ClearStyleRuns(); }, {}},
        {"unique id", [](QSAVDataItemHandle& h) { h.SetUniqueID(77); }, {}},
        {"copying an item", [](QSAVDataItemHandle& h) { h.CopyItemFrom(Item("V")); }, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from the same item; without this, the type D set by one row would reach
        // the next. CopyItemFrom is silent and runs before the recorder exists, so the codes hold
        // the row's own change and no more.
        list.GetItemAt(0).CopyItemFrom(Item("C", "text of C"));
        QSAVDataItemHandle handle = list.GetItemAt(0);
        NoticeRecorder recorder;
        r.change(handle);
        EXPECT_EQ(recorder.Codes(), r.codes);
        for (const Notice& notice : recorder.notices) {
            EXPECT_EQ(notice.sender, &list);
            // The observer saw the item as it was.
            EXPECT_EQ(notice.type, "C");
            EXPECT_EQ(notice.text, "text of C");
        }
    }
}

TEST(QSAVDataMgr, InsertionIsAnnouncedAfterLinkingAndDeletionWhileReadable)
{
    StartModel();
    QSAVDataMgr list;
    Fill(list, {"V", "D"});
    NoticeRecorder recorder;
    std::vector<std::int32_t> indices;
    // The index is asked during the notice itself. The answer 1 for the insertion requires that C
    // is already linked between V and D; the answer 0 for the deletion requires that V is still in
    // the list.
    recorder.onNotice = [&](QSAVDataItemHandle& h) { indices.push_back(h.GetIndex()); };

    QSAVDataItemHandle added = list.GetItemAt(1).InsertBefore(Item("C", "BOB"));
    QSAVDataItemHandle doomed = list.GetItemAt(0);
    doomed.DeleteItem();

    ASSERT_EQ(recorder.Codes(), (std::vector<std::int32_t>{kAVItemInserted, kAVItemDeleted}));
    EXPECT_EQ(recorder.notices[0].uniqueID, 2);
    EXPECT_EQ(recorder.notices[0].text, "BOB");
    EXPECT_EQ(recorder.notices[1].type, "V");
    EXPECT_EQ(indices, (std::vector<std::int32_t>{1, 0}));
    EXPECT_FALSE(doomed.IsValid());
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(added.GetIndex(), 0);
}

TEST(QSAVDataMgr, StaleHandlesAreRefusedNotRead)
{
    StartModel();
    struct Row {
        const char* name;
        std::function<void(QSAVDataMgr&, QSAVDataItemHandle&)> removeElsewhere;
    };
    const Row rows[] = {
        {"deleted through another handle",
         [](QSAVDataMgr&, QSAVDataItemHandle& h) {
             QSAVDataItemHandle other = h;
             other.DeleteItem();
         }},
        {"list cleared", [](QSAVDataMgr& list, QSAVDataItemHandle&) { list.Clear(); }},
        {"list read anew",
         [](QSAVDataMgr& list, QSAVDataItemHandle&) {
             ReadXml(XmlDocument("<L><DataItemList><Size>0</Size></DataItemList></L>"), "L", list);
         }},
        {"deleted by an observer of the change",
         [](QSAVDataMgr&, QSAVDataItemHandle& h) {
             NoticeRecorder deleter;
             bool deleted = false;
             deleter.onNotice = [&](QSAVDataItemHandle& noticed) {
                 // The deletion sends a notice of its own, which calls this observer again. The
                 // flag is set before DeleteItem runs, so the inner call returns at once and does
                 // not delete a second time.
                 if (std::exchange(deleted, true))
                     return;
                 QSAVDataItemHandle copy = noticed;
                 copy.DeleteItem();
             };
             // SetText announces before it stores, and when the notice returns the item is gone.
             // It has to notice that before writing, or it would write into a deleted item.
             h.SetText("changed while going away");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr list;
        Fill(list, {"V", "C"});
        QSAVDataItemHandle stale = list.GetItemAt(0);
        stale.SetRange(0, 2);
        r.removeElsewhere(list, stale);

        NoticeRecorder recorder;
        EXPECT_FALSE(stale.IsValid());
        EXPECT_EQ(stale.GetText(), "");
        EXPECT_EQ(stale.GetUniqueID(), -1);
        EXPECT_EQ(stale.GetIndex(), -1);
        EXPECT_TRUE(stale.GetStyleRuns().empty());
        // The getters above answer with -1 or something empty, but GetItem throws. The setters and
        // insertions that follow are ignored without an error.
        EXPECT_THROW(stale.GetItem(), QSException);
        stale.SetText("x");
        stale.SetType("D");
        stale.SetStyleRuns(Runs({{0, 1}}));
        stale.DeleteItem();
        EXPECT_FALSE(stale.InsertBefore(Item("P")).IsValid());
        EXPECT_FALSE(stale.InsertAfter(Item("P")).IsValid());
        EXPECT_FALSE(stale.Next().IsValid());
        EXPECT_FALSE(stale.Previous().IsValid());
        EXPECT_TRUE(recorder.notices.empty());
        // One item, C, is left where V was deleted, and none where the list was cleared or read
        // anew. A larger count would mean that a refused insertion got through.
        EXPECT_LE(list.GetItemCount(), 1);
    }
}

TEST(QSAVDataMgr, StyleRunsOfAPiece)
{
    StartModel();
    struct Row {
        const char* name;
        // itemRuns, piece and merged use positions in the item; given and readBack count from the
        // start of the piece.
        RangeList itemRuns;
        Range piece;
        RangeList given;
        RangeList merged;
        RangeList readBack;
    };
    // In the first row, 0 to 30 is cut to 0 to 10 and 20 to 30, and the given 0 to 5 moves by 10
    // and goes last, so the result is not sorted by start. Read back, runs are clipped to the
    // piece and moved by -10: 0 to 10 shrinks to the empty 0 to 0, and 20 to 30 to 10 to 10. Runs
    // that do not touch the piece, such as 25 to 30 in the second row, are left out.
    const Row rows[] = {
        {"run across the piece is cut around it", {{0, 30}}, {10, 20}, {{0, 5}},
         {{0, 10}, {20, 30}, {10, 15}}, {{0, 0}, {10, 10}, {0, 5}}},
        {"runs outside the piece are kept whole", {{0, 5}, {25, 30}}, {10, 20}, {{0, 10}},
         {{0, 5}, {25, 30}, {10, 20}}, {{0, 10}}},
        {"runs inside the piece are replaced", {{12, 14}, {15, 18}}, {10, 20}, {{1, 2}},
         {{11, 12}}, {{1, 2}}},
        {"run starting inside keeps its tail", {{15, 25}}, {10, 20}, {}, {{20, 25}}, {{10, 10}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr list;
        list.AppendItem(QSAVDataItem("D", std::string(30, 'x'), false, Runs(r.itemRuns)));
        QSAVDataItemHandle piece = list.GetItemAt(0);
        piece.SetRange(r.piece.start, r.piece.end);
        // MergeStyleRuns computes the result without storing it. Had it stored the runs,
        // SetStyleRuns would find nothing to change and return false.
        EXPECT_EQ(Ranges(piece.MergeStyleRuns(Runs(r.given))), r.merged);
        EXPECT_TRUE(piece.SetStyleRuns(Runs(r.given)));
        EXPECT_EQ(Ranges(piece.GetAllStyleRuns()), r.merged);
        EXPECT_EQ(Ranges(piece.GetStyleRuns()), r.readBack);
    }
}

TEST(QSAVDataMgr, StyleRunsOfAWholeItem)
{
    StartModel();
    QSAVDataMgr list;
    list.AppendItem(QSAVDataItem("D", "abcdef", false, Runs({{0, 6}})));
    QSAVDataItemHandle whole = list.GetItemAt(0);
    EXPECT_FALSE(whole.HasRange());
    NoticeRecorder recorder;
    // Equal runs are no change: the call returns false and sends no notice. Splitting the same
    // bold into 0 to 2 and 2 to 6 counts as a change, and the two stay apart.
    EXPECT_FALSE(whole.SetStyleRuns(Runs({{0, 6}})));
    EXPECT_TRUE(whole.SetStyleRuns(Runs({{0, 2}, {2, 6}})));
    EXPECT_EQ(Ranges(whole.GetStyleRuns()), (RangeList{{0, 2}, {2, 6}}));
    whole.ClearStyleRuns();
    EXPECT_TRUE(whole.GetAllStyleRuns().empty());
    EXPECT_EQ(recorder.Codes(), (std::vector<std::int32_t>{kAVItemModified, kAVItemModified}));
    whole.SetRange(1, 2);
    EXPECT_TRUE(whole.HasRange());
    whole.ClearRange();
    // With no range set, the start is the largest int and the end is 0, a start behind its end,
    // which no real piece has.
    EXPECT_EQ(whole.GetRange(), Range(2147483647, 0));
}

TEST(QSAVDataMgr, StoredListRoundTripsAndReadsMissingItemsAsDefaults)
{
    StartModel();
    QSAVDataMgr list;
    Fill(list, {"QSHDR", "V", "D"});
    list.GetItemAt(1).SetSceneSeparator(true);
    // This uses up 3 without an item, so the saved counter is 4. A reader that worked it out from
    // the highest UniqueID, 2, would get 3 and fail.
    list.TakeNextUniqueID();

    const std::string xml = WriteXml("Script", list);
    EXPECT_NE(Compact(xml).find("<DataItemList><Size>3</Size><ListItem_1><Type>QSHDR</Type>"), std::string::npos);
    EXPECT_NE(Compact(xml).find("</DataItemList><NextUniqueID>4</NextUniqueID>"), std::string::npos);
    for (bool asXml : {false, true}) {
        SCOPED_TRACE(asXml ? "XML" : "binary");
        QSAVDataMgr back;
        if (asXml)
            ASSERT_TRUE(ReadXml(xml, "Script", back));
        else
            ReadBinary(WriteBinary(list), back);
        EXPECT_EQ(Types(back), (std::vector<std::string>{"QSHDR", "V", "D"}));
        EXPECT_TRUE(back.GetItemAt(1).IsSceneSeparator());
        EXPECT_EQ(back.GetItemAt(2).GetUniqueID(), 2);
        EXPECT_EQ(back.GetNextUniqueID(), 4);
        EXPECT_EQ(WriteBinary(back), WriteBinary(list));
    }

    // The size says two but there is one element. The list still gets two items, the second with
    // default values and UniqueID 0.
    QSAVDataMgr partial;
    ASSERT_TRUE(ReadXml(XmlDocument("<L><DataItemList><Size>2</Size><ListItem_1><Type>V</Type></ListItem_1>"
                                    "</DataItemList></L>"),
                        "L", partial));
    ASSERT_EQ(partial.GetItemCount(), 2);
    EXPECT_EQ(partial.GetItemAt(1).GetType(), "");
    EXPECT_EQ(partial.GetItemAt(1).GetUniqueID(), 0);
}

TEST(QSAVDataMgr, PositionsFollowEveryChangeOfTheOrder)
{
    StartModel();
    struct Row {
        const char* name;
        std::function<void(QSAVDataMgr&)> change;
        std::int32_t heldIndex; // where the held "D" stands afterwards
    };
    // D stands at 2 among V, C, D and P. A change in front of it moves it, to 3 on insertion and
    // to 1 on deletion; a change behind it leaves it at 2.
    const std::vector<Row> rows = {
        {"insert before the first", [](QSAVDataMgr& l) { l.GetItemAt(0).InsertBefore(Item("S")); }, 3},
        {"insert after the held one", [](QSAVDataMgr& l) { l.GetItemAt(2).InsertAfter(Item("S")); }, 2},
        {"insert at the end position", [](QSAVDataMgr& l) { l.GetItemAt(4).InsertBefore(Item("S")); }, 2},
        {"append", [](QSAVDataMgr& l) { l.AppendItem(Item("S")); }, 2},
        {"delete the first", [](QSAVDataMgr& l) { l.GetItemAt(0).DeleteItem(); }, 1},
        {"delete the last", [](QSAVDataMgr& l) { l.GetItemAt(3).DeleteItem(); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSAVDataMgr list;
        Fill(list, {"V", "C", "D", "P"});
        QSAVDataItemHandle held = list.GetItemAt(2);
        ASSERT_EQ(held.GetIndex(), 2); // asked once before the change, as the undo records do
        row.change(list);
        EXPECT_EQ(held.GetIndex(), row.heldIndex);
        std::int32_t expected = 0;
        for (QSAVDataItemHandle h = list.GetItemAt(0); h.IsValid(); h = h.Next())
            EXPECT_EQ(h.GetIndex(), expected++);
        EXPECT_EQ(expected, list.GetItemCount());
        EXPECT_EQ(list.GetItemAt(list.GetItemCount()).GetIndex(), list.GetItemCount());
    }
}

TEST(QSAVDataMgr, PositionsAreThoseOfTheListTakenOver)
{
    StartModel();
    QSAVDataMgr list;
    Fill(list, {"V", "C"});
    // Both lists are asked for a position before the take-over, so positions worked out for the
    // old contents would be caught if they outlived it.
    EXPECT_EQ(list.GetItemAt(1).GetIndex(), 1);
    QSAVDataMgr aside;
    Fill(aside, {"P", "D", "V"});
    EXPECT_EQ(aside.GetItemAt(2).GetIndex(), 2);
    list.TakeItemsFrom(aside);
    // The list now holds P, D and V; its own V and C are gone. The other list is left empty and
    // can be filled again from index 0.
    EXPECT_EQ(list.FindFirstItemOfType("V").GetIndex(), 2);
    EXPECT_EQ(list.FindFirstItemOfType("D").GetIndex(), 1);
    Fill(aside, {"S"});
    EXPECT_EQ(aside.FindFirstItemOfType("S").GetIndex(), 0);
}

// The first item of a type is asked for every page laid out, and answered
// from what was found before until the list changes: every change that can
// move the answer (an item added before it or of its type, it deleted, a type
// changed, an item restored by undo, the list emptied, read or taken over)
// gives the new one.
TEST(QSAVDataMgr, TheFirstItemOfATypeFollowsEveryChange)
{
    StartModel();
    using Change = std::function<void(QSAVDataMgr&)>;
    // The header starts at 2 in V, C, QSHDR, D. Adding in front gives 0 or 3, and turning C at 1
    // into a header makes that one the first. The copy over item 0 sends no notice, so a
    // remembered answer dropped on notices alone would still say 2.
    const struct Row {
        const char* name;
        Change change;
        std::int32_t header; // the index of the first "QSHDR" after the change; -1 for none
    } rows[] = {
        {"one added before it", [](QSAVDataMgr& l) { l.GetItemAt(0).InsertBefore(Item("QSHDR", "new")); }, 0},
        {"an item added before it", [](QSAVDataMgr& l) { l.GetItemAt(0).InsertBefore(Item("V")); }, 3},
        {"it deleted", [](QSAVDataMgr& l) { l.GetItemAt(2).DeleteItem(); }, -1},
        {"another's type changed to it", [](QSAVDataMgr& l) { l.GetItemAt(1).SetType("QSHDR"); }, 1},
        {"its own type changed", [](QSAVDataMgr& l) { l.GetItemAt(2).SetType("V"); }, -1},
        {"an item restored by undo", [](QSAVDataMgr& l) { l.GetItemAt(0).CopyItemFrom(Item("QSHDR", "old")); }, 0},
        {"the list emptied", [](QSAVDataMgr& l) { l.Clear(); }, -1},
        {"another list taken over",
         [](QSAVDataMgr& l) {
             QSAVDataMgr aside;
             Fill(aside, {"QSHDR"});
             l.TakeItemsFrom(aside);
         },
         0},
        {"the list read again",
         [](QSAVDataMgr& l) {
             QSAVDataMgr stored;
             Fill(stored, {"V", "QSHDR"});
             QSMemObject memory;
             QSOStream out(memory);
             stored.WriteToStream(out);
             // The position goes back to 0 so that the reader starts where the writer did.
             memory.SetPosition(0);
             QSIStream in(memory);
             l.ReadFromStream(in);
         },
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr list;
        Fill(list, {"V", "C", "QSHDR", "D"});
        // Asked before, and asked for another type, as each new page asks for its header and footer.
        ASSERT_EQ(list.FindFirstItemOfType("QSHDR").GetIndex(), 2);
        // A search without a result is asked for as well, to test a remembered "none". No row adds
        // a QSFTR, so it must still hold after the change.
        ASSERT_FALSE(list.FindFirstItemOfType("QSFTR").IsValid());
        r.change(list);
        const QSAVDataItemHandle found = list.FindFirstItemOfType("QSHDR");
        EXPECT_EQ(found.IsValid(), r.header >= 0);
        // The index is compared just for a found item, because a search without a result gives the
        // item count there and not -1.
        if (r.header >= 0)
            EXPECT_EQ(found.GetIndex(), r.header);
        EXPECT_FALSE(list.FindFirstItemOfType("QSFTR").IsValid());
    }
}

// A script of hundreds of paragraphs changed in runs and one by one, at the start, the middle and the end,
// as pastes, cuts and their undos change it: every position and every item at a position stays right.
TEST(QSAVDataMgr, PositionsOfALongScriptFollowBulkAndScatteredChanges)
{
    StartModel();
    QSAVDataMgr list;
    std::vector<std::int32_t> expected; // the UniqueIDs in their order
    // Each item is checked three ways: by walking with Next, by its own GetIndex and by GetItemAt.
    // A failed assertion ends the lambda, not the test.
    auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(list.GetItemCount(), static_cast<std::int32_t>(expected.size()));
        std::int32_t index = 0;
        for (QSAVDataItemHandle h = list.GetItemAt(0); h.IsValid(); h = h.Next(), ++index) {
            ASSERT_EQ(h.GetUniqueID(), expected[static_cast<std::size_t>(index)]) << "at " << index;
            ASSERT_EQ(h.GetIndex(), index);
            ASSERT_EQ(list.GetItemAt(index).GetUniqueID(), h.GetUniqueID());
        }
        EXPECT_EQ(index, list.GetItemCount());
        EXPECT_EQ(list.GetItemAt(list.GetItemCount()).GetIndex(), list.GetItemCount());
    };
    auto insertAt = [&](std::int32_t at, std::int32_t count) {
        for (std::int32_t k = 0; k < count; ++k) {
            // The place moves on by k, so the new items stand in the order they were made. When it
            // equals the item count, the insertion goes through the end position and appends.
            const QSAVDataItemHandle made = list.GetItemAt(at + k).InsertBefore(Item("D"));
            expected.insert(expected.begin() + at + k, made.GetUniqueID());
        }
    };
    auto deleteAt = [&](std::int32_t at, std::int32_t count) {
        // The place stays the same because the items behind move up after each deletion.
        for (std::int32_t k = 0; k < count; ++k)
            list.GetItemAt(at).DeleteItem();
        expected.erase(expected.begin() + at, expected.begin() + at + count);
    };
    for (int k = 0; k < 700; ++k)
        expected.push_back(list.AppendItem(Item("V")).GetUniqueID());
    check("appending");
    insertAt(350, 400);
    check("a paste in the middle");
    insertAt(0, 150);
    insertAt(list.GetItemCount(), 150);
    check("pastes at the start and the end");
    // The list has grown from 700 to 1100 and then 1400 items. The cut from 300 to 799 takes the
    // 200 older items in front of the middle paste and the first 300 pasted ones, so it crosses
    // the border between them and leaves 900.
    deleteAt(300, 500);
    check("a cut in the middle");
    // The fixed seed gives the same edits in every run, so a failure can be repeated. Starting
    // from 900 items, 600 edits leave at least 300, so the modulo by the size below cannot be by
    // zero.
    std::mt19937 random(46);
    for (int k = 0; k < 600; ++k) {
        // Adding 1 lets the end position be drawn too. Nothing can be deleted there, so such a
        // draw turns into an insertion.
        const auto at = static_cast<std::int32_t>(random() % (expected.size() + 1));
        if (random() % 3 == 0 && at < static_cast<std::int32_t>(expected.size()))
            deleteAt(at, 1);
        else
            insertAt(at, 1);
        // Asked between edits, as each undo record asks: the position known since the last edit is stale.
        const auto probe = static_cast<std::int32_t>(random() % expected.size());
        const QSAVDataItemHandle asked = list.GetItemAt(probe);
        ASSERT_EQ(asked.GetUniqueID(), expected[static_cast<std::size_t>(probe)]) << "after edit " << k;
        ASSERT_EQ(asked.GetIndex(), probe) << "after edit " << k;
    }
    check("scattered edits");
    // The held handle of an undo record keeps its item whatever the runs around it do.
    QSAVDataItemHandle held = list.GetItemAt(list.GetItemCount() / 2);
    const std::int32_t heldID = held.GetUniqueID();
    // The held item stands at half the count, and just as many items are cut in front of it, so it
    // must end at 0 for odd counts too: of 7 items it is at 3, and 3 go.
    deleteAt(0, list.GetItemCount() / 2);
    EXPECT_EQ(held.GetIndex(), 0);
    EXPECT_EQ(held.GetUniqueID(), heldID);
    check("cutting the first half");
    deleteAt(0, list.GetItemCount());
    check("cutting everything");
    // After everything is cut, position 0 is start and end at once, and insertions must work from
    // there as in a new list.
    insertAt(0, 300);
    check("pasting into the emptied script");
}
