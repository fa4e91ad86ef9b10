// Tests of the detailed-header item index: rows by position, rebuilding, and the blank rows it makes.
#include "QSAVHeaderItemIndex.h"

#include "ModelTestSupport.h"
#include "QSAVDataMgr.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

using Strings = std::vector<std::string>;

// "type:text" of every item in order.
Strings Items(QSAVDataMgr& list)
{
    Strings items;
    QSAVDataItemHandle item = list.GetItemAt(0);
    // The count bounds the walk, so on an empty list the handle from GetItemAt(0) is never read.
    for (std::int32_t i = 0; i < list.GetItemCount(); ++i, item = item.Next())
        items.push_back(item.GetType() + ":" + item.GetText());
    return items;
}

void Append(QSAVDataMgr& list, const Strings& items)
{
    for (const std::string& item : items) {
        // Only the first colon divides an item: "V:FADE IN:" gives the type "V" and the text "FADE
        // IN:". An item needs a colon, since with npos the sum npos + 1 wraps to 0 and the whole
        // string becomes both type and text.
        const std::size_t colon = item.find(':');
        list.AppendItem(QSAVDataItem(item.substr(0, colon), item.substr(colon + 1)));
    }
}

} // namespace

TEST(QSAVHeaderItemIndex, RowsPairLabelsAndEntriesByPosition)
{
    QSAVDataMgr list;
    // Positions count within a kind, so "Writer" is label 1 although it is item 3 of the list, and
    // the V item takes no position. Three labels and two entries make two full pairs.
    Append(list, {"QSHL:Agency", "QSHV:Acme", "V:FADE IN:", "QSHL:Writer", "QSHV:Ann", "QSHL:Client"});
    QSAVHeaderItemIndex index(list);
    EXPECT_EQ(index.GetPairCount(), 0) << "empty until rebuilt";
    index.Rebuild();
    EXPECT_EQ(index.GetPairCount(), 2);
    EXPECT_EQ(index.GetLabel(1).GetText(), "Writer");
    EXPECT_EQ(index.GetEntry(1).GetText(), "Ann");
    EXPECT_EQ(index.GetLabel(2).GetText(), "Client");
    EXPECT_EQ(list.GetItemCount(), 6) << "rows that exist change nothing";

    // Recording starts after the list is filled, so the codes checked below come from GetEntry
    // alone.
    NoticeRecorder notices;
    // Row 2 has a label but no entry. The blank one goes after the last entry, "Ann", and so
    // stands before its own label "Client"; order within the kind ties the two, not neighbourhood.
    const QSAVDataItemHandle made = index.GetEntry(2);
    EXPECT_EQ(made.GetType(), "QSHV");
    EXPECT_EQ(Items(list), (Strings{"QSHL:Agency", "QSHV:Acme", "V:FADE IN:", "QSHL:Writer", "QSHV:Ann", "QSHV:",
                                    "QSHL:Client"}));
    EXPECT_EQ(notices.Codes(), std::vector<std::int32_t>{kAVItemInserted});
    // The same UniqueID shows that the index took in the new row without a Rebuild and did not
    // make a second one.
    EXPECT_EQ(index.GetEntry(2).GetUniqueID(), made.GetUniqueID());

    // The first deletion moves "Acme" up to position 0, so the same call then removes it too.
    list.GetItemAt(0).DeleteItem();
    list.GetItemAt(0).DeleteItem();
    index.Rebuild();
    EXPECT_EQ(index.GetPairCount(), 2);
    EXPECT_EQ(index.GetLabel(0).GetText(), "Writer");
    EXPECT_FALSE(index.GetLabel(-1).IsValid());
}

TEST(QSAVHeaderItemIndex, BlankRowsFindAPlaceWithoutItemsOfTheirKind)
{
    // Asking for a row also makes the missing rows before it: with one label present, label row 2
    // adds rows 1 and 2, and in an empty list row 1 adds rows 0 and 1.
    const struct {
        const char* name;
        Strings items;
        bool label;
        std::int32_t row;
        Strings after;
    } rows[] = {
        {"several rows after the kind's last item", {"QSHL:A", "QSHV:a", "V:x"}, true, 2,
         {"QSHL:A", "QSHL:", "QSHL:", "QSHV:a", "V:x"}},
        {"no label: after the last header item", {"V:x", "QSHV:a", "QSHV:b", "C:y"}, true, 0,
         {"V:x", "QSHV:a", "QSHV:b", "QSHL:", "C:y"}},
        {"no header item: at the start", {"V:x", "QSHDR:\t\t"}, false, 0, {"QSHV:", "V:x", "QSHDR:\t\t"}},
        {"empty list", {}, true, 1, {"QSHL:", "QSHL:"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr list;
        Append(list, r.items);
        QSAVHeaderItemIndex index(list);
        index.Rebuild();
        const QSAVDataItemHandle made = r.label ? index.GetLabel(r.row) : index.GetEntry(r.row);
        EXPECT_TRUE(made.IsValid());
        EXPECT_EQ(Items(list), r.after);
    }
}
