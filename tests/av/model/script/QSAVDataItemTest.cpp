// Tests of the script data item: its values, the clean-ups on reading and writing, and its stored forms.
#include "QSAVDataItem.h"

#include "ModelTestSupport.h"
#include "QSCoreEmbeddedRef.h"
#include "QSNamedValue.h"
#include "QSStreamObjectVector.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

using Range = QSGenericRange<int>;

// A run as the spell checker leaves it: flagged, with the valid-style bit that marks the adornment.
QSTextStyleRun FlaggedRun(const Range& range)
{
    // Besides bold, the run carries both marks of a flagged word: the adornment style and the bit
    // 0x20000000 in the valid mask. With both stripped, the mask must be exactly kStyleBold again.
    QSFontDesc desc = QSFontDesc::MakeWithStylesOn(kStyleBold);
    desc.SetAdornmentStyle(kAdornmentFlagged);
    desc.SetValidStyles(desc.GetValidStyles() | 0x20000000);
    return QSTextStyleRun(desc, range);
}

QSParagraphDesc Centred()
{
    QSParagraphDesc desc = QSParagraphDesc::MakeWithAlignment(kAlignCentre);
    desc.SetLeftIndent(18);
    return desc;
}

QSAVDataItem SampleItem(const std::string& data)
{
    // The run 0 to 3 is the same for every text, so a text passed in needs at least three
    // characters; the shortest one used, with the form feed, has just that many.
    QSAVDataItem item("D", data, true, {FlaggedRun(Range(0, 3))}, 7, Centred());
    item.SetMetaData("meta");
    return item;
}

// The item as a file gives it back, through the binary or the XML form.
QSAVDataItem WrittenAndRead(const QSAVDataItem& item, bool xml)
{
    QSAVDataItem back;
    // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and would not
    // compile in a function that returns an item. After a failed XML read the item still goes back
    // to the caller.
    if (xml)
        EXPECT_TRUE(ReadXml(WriteXml("Item", item), "Item", back));
    else
        ReadBinary(WriteBinary(item), back);
    return back;
}

// Text and style runs are left out, because writing may change both; callers compare those with
// what the clean-up should leave.
void ExpectSameValues(const QSAVDataItem& back, const QSAVDataItem& want)
{
    EXPECT_EQ(back.GetType(), want.GetType());
    EXPECT_EQ(back.GetMetaData(), want.GetMetaData());
    EXPECT_EQ(back.GetUniqueID(), want.GetUniqueID());
    EXPECT_EQ(back.IsSceneSeparator(), want.IsSceneSeparator());
    EXPECT_TRUE(ParagraphDescsEqual(back.GetParagraphDesc(), want.GetParagraphDesc()));
    EXPECT_EQ(back.GetParagraphDesc().IsAlignmentValid(), want.GetParagraphDesc().IsAlignmentValid());
}

} // namespace

TEST(QSAVDataItem, RoundTripsCleanTextAndRunsWithoutAdornment)
{
    StartModel();
    struct Row {
        const char* name;
        std::string data;
        std::string stored;
        // XML 1.0 cannot hold BEL: the XML writer drops it.
        std::string storedInXml;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow it, and "b"
    // is one. The text with a NUL is given its length, 4, since a string built from the bare
    // literal would end at the NUL and hold just "a".
    const Row rows[] = {
        {"plain text", "Fade in.", "Fade in.", "Fade in."},
        {"form feed becomes a blank", "a\x0C" "b", "a b", "a b"},
        {"BEL, tab, line feed, carriage return kept", "a\x07\t\n\rb", "a\x07\t\n\rb", "a\t\n\rb"},
        {"NUL and escape become blanks", std::string("a\0b\x1B", 4), "a b ", "a b "},
        {"curly quotes and accented letters unchanged", "\x93" "caf\xE9\x94", "\x93" "caf\xE9\x94",
         "\x93" "caf\xE9\x94"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSAVDataItem item = SampleItem(r.data);
        for (bool xml : {false, true}) {
            SCOPED_TRACE(xml ? "XML" : "binary");
            const QSAVDataItem back = WrittenAndRead(item, xml);
            ExpectSameValues(back, item);
            EXPECT_EQ(back.GetData(), xml ? r.storedInXml : r.stored);
            // Fatal, because the first run is indexed below. It keeps its range and its bold,
            // while the adornment style falls back to 0 and the extra bit leaves the valid mask.
            ASSERT_EQ(back.GetStyleRuns().size(), 1u);
            const QSFontDesc desc = back.GetStyleRuns()[0].GetFontDesc();
            EXPECT_EQ(back.GetStyleRuns()[0].GetRange(), Range(0, 3));
            EXPECT_FALSE(desc.IsAdornmentStyleValid());
            EXPECT_EQ(desc.GetAdornmentStyle(), 0);
            EXPECT_EQ(desc.GetValidStyles(), kStyleBold);
        }
        // Writing cleans copies only.
        EXPECT_EQ(item.GetData(), r.data);
        EXPECT_TRUE(item.GetStyleRuns()[0].GetFontDesc().IsAdornmentStyleValid());
    }
}

TEST(QSAVDataItem, StoredFormHasSevenValuesInOrder)
{
    StartModel();
    const QSAVDataItem item("V", "x", false, {}, 3);
    const std::string xml = Compact(WriteXml("Item", item));
    // The MetaData tag is left open, as an empty element may be written as a pair of tags or as
    // one closed tag. An empty run list still stores its size, 0.
    const char* const names[] = {"<Type>V</Type>", "<Data>x</Data>", "<MetaData", "<UniqueID>3</UniqueID>",
                                 "<StyleRunVector><VectorSize>0</VectorSize></StyleRunVector>",
                                 "<IsSceneSeparator>false</IsSceneSeparator>", "<ParagraphDesc>"};
    // Each search starts at the previous hit, so a value written too early is missed and the test
    // fails. Searching from 0 each time would prove presence but not order.
    std::size_t at = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::size_t found = xml.find(name, at);
        ASSERT_NE(found, std::string::npos) << xml;
        at = found;
    }
    // The leading word is carried, never stored.
    QSAVDataItem marked = item;
    marked.SetLeadingWord(99);
    // Equal bytes, with the word set to 99 and with it left alone, show that it leaves no trace in
    // the binary form.
    EXPECT_EQ(WriteBinary(marked), WriteBinary(item));
    EXPECT_EQ(marked.GetLeadingWord(), 99);
    EXPECT_EQ(QSAVDataItem().GetLeadingWord(), -1);
}

TEST(QSAVDataItem, PartialElementsKeepTheReadersDefaults)
{
    StartModel();
    struct Row {
        const char* name;
        std::string body;
        std::size_t runs;
        std::int32_t uniqueID;
    };
    // The second body announces two runs but holds just Object_1; the announced size decides, so
    // the item ends with two. Neither body has a UniqueID, so both rows expect the 5 the item was
    // built with.
    const Row rows[] = {
        {"only Type and Data", "<Item><Type>C</Type><Data>BOB</Data></Item>", 0, 5},
        {"two runs counted, one stored",
         "<Item><Type>C</Type><Data>BOB</Data><StyleRunVector><VectorSize>2</VectorSize>"
         "<Object_1><Range Start=\"0\" End=\"3\"/></Object_1></StyleRunVector></Item>",
         2, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The item is filled before the read: "P" and "old" must be replaced, while 5, the
        // separator and the centred description have no element in the body and must survive.
        QSAVDataItem item("P", "old", true, {}, 5, Centred());
        ASSERT_TRUE(ReadXml(XmlDocument(r.body), "Item", item));
        EXPECT_EQ(item.GetType(), "C");
        EXPECT_EQ(item.GetData(), "BOB");
        EXPECT_EQ(item.GetUniqueID(), r.uniqueID);
        EXPECT_TRUE(item.IsSceneSeparator());
        EXPECT_EQ(item.GetParagraphDesc().GetAlignment(), kAlignCentre);
        EXPECT_EQ(item.GetStyleRuns().size(), r.runs);
    }
}

TEST(QSAVDataItem, CopiesShareEmbeddedReferences)
{
    // The weak pointer observes the embedded object without owning it, so it can tell at the end
    // whether a run still keeps it alive.
    auto page = std::make_shared<QSCoreStringEmbeddedRef>("#", kCorePageEmbed);
    std::weak_ptr<QSCoreStringEmbeddedRef> watch = page;
    auto original = std::make_unique<QSAVDataItem>("QSHDR", "Page ", false,
                                                   QSAVStyleRunVector{QSTextStyleRun(QSFontDesc(), Range(5, 6), page)});
    // The local owner has to go first; otherwise it would keep the object alive by itself, and the
    // check after the original is destroyed would prove nothing about the copy.
    page.reset();
    QSAVDataItem copy;
    copy.CopyFrom(*original);
    EXPECT_EQ(copy.GetStyleRuns()[0].GetEmbeddedRef(), original->GetStyleRuns()[0].GetEmbeddedRef());
    original.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(copy.GetStyleRuns()[0].GetEmbedType(), kCorePageEmbed);
}

TEST(QSAVDataItem, ParagraphDescriptionChangesOnlyWithItsValues)
{
    QSAVDataItem item;
    // This description differs from the item's in a validity flag alone. SetParagraphDesc takes
    // that for no change and leaves the flag out too; with a real change of value, as with
    // Centred, the flag comes along.
    QSParagraphDesc onlyFlags = item.GetParagraphDesc();
    onlyFlags.SetAlignmentValid(true);
    item.SetParagraphDesc(onlyFlags);
    EXPECT_FALSE(item.GetParagraphDesc().IsAlignmentValid());
    item.SetParagraphDesc(Centred());
    EXPECT_EQ(item.GetParagraphDesc().GetAlignment(), kAlignCentre);
    EXPECT_TRUE(item.GetParagraphDesc().IsAlignmentValid());
}

TEST(QSAVDataItem, NormalisationTouchesOnlyAdornedRuns)
{
    // The clean-up works on the vector in place. The first run has the mask bit without an
    // adornment style, the second an adornment style set on its own, the third neither; either
    // sign is enough for a run to be cleaned.
    QSFontDesc maskOnly = QSFontDesc::MakeWithStylesOn(kStyleItalic);
    maskOnly.SetValidStyles(maskOnly.GetValidStyles() | 0x20000000);
    QSFontDesc adornmentOnly = QSFontDesc::MakeWithAdornmentStyle(4);
    const QSFontDesc plain = QSFontDesc::MakeWithStylesOn(kStyleUnderline);
    QSAVStyleRunVector runs{QSTextStyleRun(maskOnly, Range(0, 1)), QSTextStyleRun(adornmentOnly, Range(1, 2)),
                            QSTextStyleRun(plain, Range(2, 3))};
    NormalizeStyleRuns(runs);
    EXPECT_EQ(runs[0].GetFontDesc().GetValidStyles(), kStyleItalic);
    EXPECT_FALSE(runs[1].GetFontDesc().IsAdornmentStyleValid());
    EXPECT_EQ(runs[1].GetFontDesc().GetAdornmentStyle(), 0);
    EXPECT_TRUE(runs[2].GetFontDesc().IsEqual(plain));
}

namespace {

// What a written run is known by here: its range, its valid style bits and whether it holds an embed.
struct StoredRun {
    Range range;
    std::uint32_t validStyles;
    bool embed;
};

std::vector<StoredRun> Stored(const QSAVStyleRunVector& runs)
{
    std::vector<StoredRun> stored;
    for (const QSTextStyleRun& run : runs)
        stored.push_back({run.GetRange(), run.GetFontDesc().GetValidStyles(), run.GetEmbedType() != kCoreNoEmbed});
    return stored;
}

void ExpectRuns(const QSAVStyleRunVector& runs, const std::vector<StoredRun>& want)
{
    const std::vector<StoredRun> got = Stored(runs);
    // A fatal failure leaves just this helper, before the loop can index past a shorter list; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].range, want[i].range);
        EXPECT_EQ(got[i].validStyles, want[i].validStyles);
        EXPECT_EQ(got[i].embed, want[i].embed);
    }
}

// An item's seven values written as they come, runs and all, as releases
// before the clean-up of the spelling marks' leftovers wrote them.
class UncleanedItem : public QSStreamObject {
public:
    explicit UncleanedItem(QSAVStyleRunVector runs) : mRuns(std::move(runs)) {}
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream& stream) const override
    {
        // Names and order have to match what QSAVDataItem reads, as pinned down by
        // StoredFormHasSevenValuesInOrder; otherwise the test of older files would not feed its
        // reader a proper item.
        WriteNamedString(stream, "Type", "D");
        WriteNamedString(stream, "Data", "hello world");
        WriteNamedString(stream, "MetaData", "");
        WriteNamedInt(stream, "UniqueID", 1);
        WriteNamedObject(stream, "StyleRunVector", QSStreamObjectVector<QSTextStyleRun>(mRuns));
        WriteNamedBool(stream, "IsSceneSeparator", false);
        WriteNamedObject(stream, "ParagraphDesc", QSParagraphDesc());
    }

private:
    QSAVStyleRunVector mRuns;
};

} // namespace

// A spelling mark splits the run it falls in; with the mark stripped, the
// pieces must not reach the file as runs that set nothing or as equal
// neighbours.
TEST(QSAVDataItem, WritingDropsRunsThatSetNothingAndJoinsEqualNeighbours)
{
    StartModel();
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    const QSFontDesc italic = QSFontDesc::MakeWithStylesOn(kStyleItalic);
    // The adornment is all this run sets, so once it is stripped nothing is left and the run is
    // dropped.
    const QSTextStyleRun markInPlainText(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), Range(2, 6));
    const auto page = std::make_shared<QSCoreStringEmbeddedRef>("#", kCorePageEmbed);
    struct Row {
        const char* name;
        QSAVStyleRunVector runs;
        std::vector<StoredRun> want;
    };
    // In the first row 4 to 8 loses its mark, equals both neighbours and touches them at 4 and 8,
    // so one run 0 to 12 remains. With a gap, as between 0 to 2 and 3 to 5, joining would make
    // character 2 bold. The two embeds touch at 6 and share one reference, yet must stay two.
    const Row rows[] = {
        {"a mark inside bold text", {QSTextStyleRun(bold, Range(0, 4)), FlaggedRun(Range(4, 8)),
                                     QSTextStyleRun(bold, Range(8, 12))},
         {{Range(0, 12), kStyleBold, false}}},
        {"a mark in plain text", {markInPlainText}, {}},
        {"a mark at the end of bold text", {QSTextStyleRun(bold, Range(0, 4)), FlaggedRun(Range(4, 8)),
                                            markInPlainText},
         {{Range(0, 8), kStyleBold, false}}},
        {"an empty run", {QSTextStyleRun(bold, Range(3, 3)), QSTextStyleRun(italic, Range(3, 5))},
         {{Range(3, 5), kStyleItalic, false}}},
        {"equal runs apart stay apart", {QSTextStyleRun(bold, Range(0, 2)), QSTextStyleRun(bold, Range(3, 5))},
         {{Range(0, 2), kStyleBold, false}, {Range(3, 5), kStyleBold, false}}},
        {"different neighbours stay", {QSTextStyleRun(bold, Range(0, 2)), QSTextStyleRun(italic, Range(2, 4))},
         {{Range(0, 2), kStyleBold, false}, {Range(2, 4), kStyleItalic, false}}},
        {"an embed is kept even with nothing valid and is never joined",
         {QSTextStyleRun(QSFontDesc(), Range(5, 6), page), QSTextStyleRun(QSFontDesc(), Range(6, 7), page)},
         {{Range(5, 6), 0, true}, {Range(6, 7), 0, true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The text has twelve characters, so the joined run 0 to 12 still lies inside it.
        const QSAVDataItem item("D", "hello world!", false, r.runs, 1);
        for (bool xml : {false, true}) {
            SCOPED_TRACE(xml ? "XML" : "binary");
            ExpectRuns(WrittenAndRead(item, xml).GetStyleRuns(), r.want);
        }
        EXPECT_EQ(item.GetStyleRuns().size(), r.runs.size()) << "the item itself keeps its runs";
    }
}

// Files written before hold such runs: they are read as stored, and leave on the next save.
TEST(QSAVDataItem, OlderFilesWithRunsThatSetNothingStillRead)
{
    StartModel();
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    const UncleanedItem old({QSTextStyleRun(bold, Range(0, 5)), QSTextStyleRun(bold, Range(5, 5)),
                             QSTextStyleRun(bold, Range(5, 8)), QSTextStyleRun(QSFontDesc(), Range(9, 11))});
    QSAVDataItem item;
    ReadBinary(WriteBinary(old), item);
    EXPECT_EQ(item.GetData(), "hello world");
    ExpectRuns(item.GetStyleRuns(), {{Range(0, 5), kStyleBold, false},
                                     {Range(5, 5), kStyleBold, false},
                                     {Range(5, 8), kStyleBold, false},
                                     {Range(9, 11), 0, false}});
    // Saving drops the empty run at 5, so 0 to 5 and 5 to 8 join to 0 to 8, and the run without
    // styles goes as well. Had reading done this already, the check for four runs would have
    // failed.
    ExpectRuns(WrittenAndRead(item, false).GetStyleRuns(), {{Range(0, 8), kStyleBold, false}});
}
