// Tests of splitting paragraphs at their line breaks: where the second halves go and how the style runs follow them.
#include "QSAVDataItemSplit.h"

#include "FormatsTestSupport.h"

#include <gtest/gtest.h>

using namespace formatstest;
using Items = std::vector<std::string>;

TEST(QSAVDataItemSplit, OneParagraphPerLine)
{
    StartModel();
    // The expected strings show a true third argument of Item as "*" after the type; the second
    // half of a split video does not inherit it. That half moves past the C and D items up to the
    // next V, or to the end of the list. In "a\rb\n\nc" the first split leaves "b\n\nc", which is
    // split again, and the two line feeds count as one break, so no empty paragraph appears
    // between "b" and "c".
    const struct {
        const char* name;
        std::vector<QSAVDataItem> items;
        Items want;
    } rows[] = {
        {"a video's second half follows its audio",
         {Item("V", "ab\r\ncd", true), Item("C", "ANNA"), Item("D", "hi"), Item("V", "next")},
         {"V*|ab", "C|ANNA", "D|hi", "V|cd", "V|next"}},
        {"an audio paragraph's second half follows it", {Item("D", "one\ntwo"), Item("D", "three")},
         {"D|one", "D|two", "D|three"}},
        {"new paragraphs are split in turn", {Item("D", "a\rb\n\nc")}, {"D|a", "D|b", "D|c"}},
        {"a lone carriage return stays", {Item("D", "\r")}, {"D|\r"}},
        {"trailing line breaks are dropped", {Item("P", "(aside)\r\n")}, {"P|(aside)"}},
        {"a leading line break leaves an empty paragraph", {Item("D", "\nab")}, {"D|", "D|ab"}},
        {"a video at the end", {Item("D", "x"), Item("V", "a\rb")}, {"D|x", "V|a", "V|b"}},
        {"text without line breaks is untouched", {Item("QSHDR", "Page 1"), Item("V", "", true)}, {"QSHDR|Page 1", "V*|"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr data;
        Fill(data, r.items);
        SplitDataItemsAtLineBreaks(data);
        EXPECT_EQ(Brief(data), r.want);
    }
}

TEST(QSAVDataItemSplit, StyleRunsFollowTheirText)
{
    StartModel();
    // Two different styles let the last check tell whether each run kept its own font description
    // when it moved.
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    const QSFontDesc italic = QSFontDesc::MakeWithStylesOn(kStyleItalic);
    QSAVDataMgr data;
    // "abc" CR LF "defg": bold over "bc" CR LF "d", italic over "fg".
    data.AppendItem(
        QSAVDataItem("D", "abc\r\ndefg", false, {QSTextStyleRun(bold, {1, 6}), QSTextStyleRun(italic, {7, 9})}));
    SplitDataItemsAtLineBreaks(data);

    auto ranges = [](const QSAVDataItemHandle& item) {
        std::vector<std::pair<int, int>> r;
        for (const QSTextStyleRun& run : item.GetAllStyleRuns())
            r.emplace_back(run.GetRange().start, run.GetRange().end);
        return r;
    };
    // The handles are fetched after the split, when the list holds "abc" and "defg" as two items.
    const QSAVDataItemHandle first = data.GetItemAt(0);
    const QSAVDataItemHandle second = first.Next();
    // Bold reached from 1 to 6 in the old text; the first half ends before the CR at 3, so the run
    // is cut to [1,3).
    EXPECT_EQ(ranges(first), (std::vector<std::pair<int, int>>{{1, 3}}));
    // The second half starts at old offset 5, after CR and LF, and its ranges are counted from
    // there: bold [5,6) becomes [0,1) and italic [7,9) becomes [2,4).
    EXPECT_EQ(ranges(second), (std::vector<std::pair<int, int>>{{0, 1}, {2, 4}}));
    EXPECT_EQ(second.GetAllStyleRuns()[1].GetFontDesc().GetValidStyles(), kStyleItalic);
}

TEST(QSAVDataItemSplit, StyleRunsOfAWindow)
{
    // The runs touch without gaps and share one default font description, yet the whole-text row
    // expects three runs back: neighbours are not merged.
    const QSAVStyleRunVector runs{QSTextStyleRun(QSFontDesc(), {0, 2}), QSTextStyleRun(QSFontDesc(), {2, 5}),
                                  QSTextStyleRun(QSFontDesc(), {5, 9})};
    // The window is [offset, offset + length), and the results are counted from its start. For
    // offset 1 and length 3 it is [1,4): the run {0,2} is cut to {1,2} and becomes {0,1}, and
    // {2,5} is cut to {2,4} and becomes {1,3}. A run that shares only an edge with the window must
    // not come back as an empty run.
    const struct {
        const char* name;
        std::int32_t offset;
        std::int32_t length;
        std::vector<std::pair<int, int>> want;
    } rows[] = {
        {"the whole text", 0, 9, {{0, 2}, {2, 5}, {5, 9}}},
        {"inside one run", 3, 1, {{0, 1}}},
        {"across a boundary", 1, 3, {{0, 1}, {1, 3}}},
        {"runs that only touch the window stay out", 2, 3, {{0, 3}}},
        {"an empty window", 4, 0, {}},
        {"beyond the runs", 12, 3, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::pair<int, int>> got;
        for (const QSTextStyleRun& run : ApplyStyleRunsFromOffset(runs, r.offset, r.length))
            got.emplace_back(run.GetRange().start, run.GetRange().end);
        EXPECT_EQ(got, r.want);
    }
}
