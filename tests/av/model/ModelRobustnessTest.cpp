// Damaged stored script data and formats: every read either succeeds or fails with "Corrupted file",
// and what was read can be used.
#include "MutationSweep.h"
#include "ModelTestSupport.h"
#include "QSAVDataMgr.h"
#include "QSAVElementList.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVTextFieldRules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace modeltest;

namespace {

// The uses of what was read that compute from its numbers.
void Use(QSAVFormat& format)
{
    // Results are dropped here, since what counts is that each call comes to an end on damaged
    // numbers. The ids start at -1, so a negative one is asked for as well. With the looping row
    // of MalformedStoredValues, where 1 has parent 3, 3 has parent 2 and 2 has parent 1,
    // GetRelation(1, 3) starts inside the loop.
    const QSAVFieldRulesMgr& rules = format.GetFieldRulesMgr();
    for (std::int32_t a = -1; a <= 8; ++a) {
        rules.GetRelation(a, 3);
        format.GetChildElements(a);
    }
    format.IsCharacterInOwnColumn();
    QSAVPageContainerSpec& page = format.GetPageContainerSpec();
    // Damaged data may leave the page without a body, hence the null test; the detailed header
    // below is treated the same way.
    if (QSAVMultiColumnContainerSpec* body = page.GetMultiColumnSpec()) {
        // Giving the body its own location back changes no number by itself, but runs the setter
        // on whatever location was stored.
        body->SetFirstPageLocation(body->GetFirstPageLocation());
        // The second pair follows the stored column count: {1, 4} for five columns, {1, -1} for
        // none.
        body->CenterColumnLabels({{0, 0}, {1, body->GetNumberOfColumns() - 1}});
        // The label count bounds the loop although rectangles are asked for. The two lists are
        // stored separately and may differ in length, so an index valid for a label can lie past
        // the last rectangle.
        for (std::int32_t column = 0; column < body->GetColumnLabelCount(); ++column)
            body->GetColumnRect(column);
    }
    if (QSAVComplexAVHeaderContainerSpec* header = page.GetDetailedHeaderSpec()) {
        header->LocationChanged();
        // Row 0 is asked to go whether or not the header has rows.
        header->RemoveHeaderRow(0);
        // A header stored with no columns makes this index -1.
        header->GetColumnInfo(header->GetNumberOfColumns() - 1);
    }
    // Writing comes last so that it also covers the state the calls above leave behind, not just
    // what was read.
    WriteBinary(format);
}

// Walks the items by handle, then changes and writes the list. The index is checked against the
// item count as well as the handle's validity, so the walk can't run on past the number of items
// the list reports.
void Use(QSAVDataMgr& list)
{
    for (QSAVDataItemHandle h = list.GetItemAt(0); h.IsValid() && h.GetIndex() < list.GetItemCount(); h = h.Next()) {
        // The range spans the whole text, 0 to 0 when the text is empty, and is set before the
        // style runs are asked for through the same handle.
        h.SetRange(0, static_cast<std::int32_t>(h.GetText().size()));
        h.GetStyleRuns();
        h.GetOrdinalOfType();
    }
    // A list that was read must still accept a new item, and the write after it covers that item
    // too.
    list.AppendItem(QSAVDataItem());
    WriteBinary(list);
}

// One kind of stored object for the damage tests: encode makes an intact image, XML or binary by
// its flag, and read loads a possibly damaged one and uses the result. Because read takes the base
// stream, the same function serves QSIStream and QSXMLIStream.
struct Sample {
    const char* name;
    std::function<std::string(bool xml)> encode;
    std::function<void(QSIStream&)> read;
};

// Nothing is encoded while this list is built; the images are made when a test calls encode, and
// both tests call StartModel before that.
std::vector<Sample> Samples()
{
    auto format = [](bool xml) {
        // The metrics are declared before the factory that is given them, so they outlive it, and
        // the format is turned into bytes before either goes away.
        FixedMetrics metrics;
        QSAVFormatFactory factory(metrics);
        const auto av = factory.CreateTwoColumnAVFormat();
        return xml ? WriteXmlDocument("Format", *av) : WriteBinary(*av);
    };
    auto script = [](bool xml) {
        QSAVDataMgr list;
        QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
        // The text has seven characters with the tab at 5 and "#" at 6, so the bold run 5 to 7
        // reaches exactly to its end. Together with the alignment this puts runs and paragraph
        // data into the image, where damage can hit them.
        list.AppendItem(QSAVDataItem("QSHDR", "Page \t#", false, {QSTextStyleRun(bold, {5, 7})}, 0,
                                     QSParagraphDesc::MakeWithAlignment(kAlignCentre)));
        // A scene start without runs, so the image holds both plain and styled items.
        list.AppendItem(QSAVDataItem("V", "FADE IN:", true));
        return xml ? WriteXmlDocument("Script", list) : WriteBinary(list);
    };
    auto elements = [](bool xml) {
        QSAVElementList list;
        // One element has its flag set and the next has it clear, so both values occur in the
        // image.
        list.AddElement(QSAVElement("V", true));
        list.AddElement(QSAVElement("D", false));
        return xml ? WriteXmlDocument("Elements", list) : WriteBinary(list);
    };
    return {
        {"format", format,
         [](QSIStream& in) {
             // Each call reads into a new object, so nothing left by one damaged image can affect
             // the next.
             QSAVFormat read;
             in.ReadObject(read);
             Use(read);
         }},
        {"script data", script,
         [](QSIStream& in) {
             QSAVDataMgr read;
             in.ReadObject(read);
             Use(read);
         }},
        {"element list", elements,
         [](QSIStream& in) {
             QSAVElementList read;
             in.ReadObject(read);
             read.FindElement("V");
         }},
    };
}

using testsupport::ExpectReadsOrCorrupted;

} // namespace

// Each sample is encoded once and the mutations are made from that intact image. Reading and using
// run inside the same check, so an exception from Use is judged like one from the read.
TEST(ModelRobustness, DamagedBinaryImages)
{
    StartModel();
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        testsupport::ForEachMutation(
            sample.encode(false),
            [&](const std::string& name, const std::string& bytes) {
                ExpectReadsOrCorrupted(name, [&] {
                    // Memory and stream are new for each mutation, so every read starts at the
                    // first byte.
                    QSMemObject memory;
                    Fill(memory, bytes);
                    QSIStream in(memory);
                    sample.read(in);
                });
            },
            3000);
    }
}

// The XML images get two kinds of damage in turn, changed bytes and cut ends, with one visitor
// judging both.
TEST(ModelRobustness, DamagedXmlImages)
{
    StartModel();
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        const std::string image = sample.encode(true);
        // The name passed in identifies the damage in a failure message, next to the sample's name
        // from the trace.
        const testsupport::MutationVisitor read = [&](const std::string& name, const std::string& bytes) {
            ExpectReadsOrCorrupted(name, [&] {
                QSMemObject memory;
                Fill(memory, bytes);
                QSXMLIStream in(memory);
                sample.read(in);
            });
        };
        testsupport::ForEachByteChange(image, read, 300);
        // A format's document is long: every prefix of it would take minutes to parse, a spread of them does.
        const std::size_t step = std::max<std::size_t>(image.size() / 200, 1);
        // An image of 50000 bytes is cut at 0, 250, 500 and so on, 200 cuts in all. Below 200
        // bytes the division gives 0, and without the minimum of 1 this loop would never end. The
        // first cut is the empty document; the whole image is left out.
        for (std::size_t length = 0; length < image.size(); length += step)
            read("cut at " + std::to_string(length), image.substr(0, length));
    }
}

// Hand-made stored values a writer of ours never makes.
TEST(ModelRobustness, MalformedStoredValues)
{
    StartModel();
    // corrupted tells the two outcomes apart: true means the read must fail, false means the
    // values are odd but must be read and then used without an exception.
    struct Row {
        const char* name;
        std::string body;
        bool corrupted;
    };
    const Row rows[] = {
        {"rules count larger than the file", "<F><FieldRules><Size>2000000000</Size></FieldRules></F>", true},
        {"area count larger than the file",
         "<F><PageContainerSpec><Size>2147483647</Size></PageContainerSpec></F>", true},
        {"hierarchy count larger than the file",
         "<F><ElementHierarchy><VectorSize>100000</VectorSize></ElementHierarchy></F>", true},
        {"negative hierarchy count", "<F><ElementHierarchy><VectorSize>-1</VectorSize></ElementHierarchy></F>", true},
        {"column count beyond 32 bits",
         "<F><PageContainerSpec><Size>1</Size><DynamicObject_1><Type>QSAVMultiColumnContainerSpec</Type>"
         "<NumberOfColumns>99999999999</NumberOfColumns></DynamicObject_1></PageContainerSpec></F>",
         true},
        {"parent chain looping through three kinds",
         "<F><FieldRules><Size>3</Size>"
         "<DynamicObject_3><Type>QSAVBodyTextFieldRules</Type><FieldID>1</FieldID><ParentFieldID>3</ParentFieldID>"
         "</DynamicObject_3>"
         "<DynamicObject_2><Type>QSAVBodyTextFieldRules</Type><FieldID>2</FieldID><ParentFieldID>1</ParentFieldID>"
         "</DynamicObject_2>"
         "<DynamicObject_1><Type>QSAVBodyTextFieldRules</Type><FieldID>3</FieldID><ParentFieldID>2</ParentFieldID>"
         "</DynamicObject_1></FieldRules></F>",
         false},
        {"rules of an unknown class",
         "<F><FieldRules><Size>1</Size><DynamicObject_1><Type>Unknown</Type></DynamicObject_1></FieldRules></F>",
         false},
        {"body labels, rectangles and fonts of different lengths",
         "<F><PageContainerSpec><Size>1</Size><DynamicObject_1><Type>QSAVMultiColumnContainerSpec</Type>"
         "<NumberOfColumns>5</NumberOfColumns><ColumnLabelVector><VectorSize>3</VectorSize><Object_1>A</Object_1>"
         "<Object_2>B</Object_2><Object_3>C</Object_3></ColumnLabelVector>"
         "<ColumnLabelRectVector><VectorSize>1</VectorSize><Object_1 Left=\"1\" Top=\"2\" Width=\"3\" Height=\"4\"/>"
         "</ColumnLabelRectVector></DynamicObject_1></PageContainerSpec></F>",
         false},
        {"detailed header without columns and a negative row height",
         "<F><PageContainerSpec><Size>1</Size><DynamicObject_1><Type>QSAVComplexAVHeaderContainerSpec</Type>"
         "<NumberOfColumns>0</NumberOfColumns><RowHeight>-2147483648</RowHeight><HeaderEntryVector>"
         "<VectorSize>2</VectorSize><Object_1>A</Object_1><Object_2>B</Object_2></HeaderEntryVector>"
         "</DynamicObject_1></PageContainerSpec></F>",
         false},
        {"locations at the ends of the range",
         "<F><PageContainerSpec><Size>1</Size><DynamicObject_1><Type>QSAVMultiColumnContainerSpec</Type>"
         "<FirstPageLocation Left=\"-2147483648\" Top=\"2147483647\" Width=\"2147483647\" Height=\"-2147483648\"/>"
         "<ColumnRectVector><VectorSize>1</VectorSize><Object_1 Left=\"2147483647\" Width=\"2147483647\"/>"
         "</ColumnRectVector></DynamicObject_1></PageContainerSpec></F>",
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new format for each row keeps a failed or odd read from reaching the next one.
        QSAVFormat format;
        // A failed ASSERT_TRUE leaves only this lambda: it skips Use for a format that was not
        // read, and the loop goes on with the next row.
        auto read = [&] {
            ASSERT_TRUE(ReadXml(XmlDocument(r.body), "F", format));
            Use(format);
        };
        if (r.corrupted)
            ExpectCorrupted(read);
        else
            EXPECT_NO_THROW(read());
    }
}

// Counts and frame lengths that promise more than the bytes hold, or less than nothing. The last
// row writes its frame length by hand, 400 with only a short string after it, because Framed would
// write the true length.
TEST(ModelRobustness, HugeCountsInBinaryScriptData)
{
    StartModel();
    struct Row {
        const char* name;
        std::string bytes;
    };
    // DataItemList framed: Size, then items; NextUniqueID.
    const Row rows[] = {
        {"item count beyond the file", Framed(Framed(Int32(2147483647)) + Int32(0))},
        {"negative item count", Framed(Framed(Int32(-5)) + Int32(0))},
        {"run count beyond the item", Framed(Framed(Int32(1) + Framed(Str("V") + Str("x") + Str("") + Int32(0) +
                                                                     Framed(Int32(1000000)))) +
                                             Int32(0))},
        {"item shorter than its frame says", Framed(Framed(Int32(1) + Int32(400) + Str("V")) + Int32(0))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr list;
        // An item is in the list before the read, so a read that emptied or partly filled the list
        // before failing would show.
        list.AppendItem(QSAVDataItem("V", "kept"));
        ExpectCorrupted([&] { ReadBinary(r.bytes, list); });
        // A failed read leaves the list as it was.
        ASSERT_EQ(list.GetItemCount(), 1);
        // The count is asserted first because this line needs an item 0 to look at.
        EXPECT_EQ(list.GetItemAt(0).GetText(), "kept");
    }
}

// A list that says it holds more paragraphs than a script read from a file may
// have (an older binary document, another start's scrap) is refused as too
// large before any item is read, even where the file has the bytes for them.
TEST(ModelRobustness, BinaryScriptDataOfMoreParagraphsThanAScriptHoldsIsRefused)
{
    StartModel();
    // One paragraph over the limit, the smallest count that must be refused.
    const auto count = static_cast<std::int32_t>(kAVMaxScriptParagraphs + 1);
    // Every promised item gets four zero bytes, so the count is not larger than the bytes present,
    // unlike the first row of HugeCountsInBinaryScriptData. The refusal therefore has to come from
    // the paragraph limit. The count is widened before the multiplication so that the product is
    // formed in std::size_t.
    const std::string bytes = Framed(Framed(Int32(count) + std::string(4 * static_cast<std::size_t>(count), '\0')) + Int32(0));
    QSAVDataMgr list;
    list.AppendItem(QSAVDataItem("V", "kept"));
    EXPECT_THROW(ReadBinary(bytes, list), QSAVScriptTooLarge);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemAt(0).GetText(), "kept");
}

// Fuzzer finding: a stored "no object" leaves a format without hierarchy;
// written and read back it takes the default hierarchy once, and from then
// on its stored form stays the same.
TEST(ModelRobustness, NoObjectFormatSettlesAfterOneReading)
{
    StartModel();
    QSAVFormat none;
    // The -1 is the whole stored form here; no fields follow it.
    ReadBinary(Int32(-1), none);
    EXPECT_TRUE(none.GetElementHierarchy().empty());
    QSAVFormat once;
    // The first write and read changes the format, from no hierarchy to the four default elements,
    // so the bytes of none and once are not compared.
    ReadBinary(WriteBinary(none), once);
    EXPECT_EQ(once.GetElementHierarchy(), (std::vector<std::string>{"V", "C", "P", "D"}));
    QSAVFormat again;
    ReadBinary(WriteBinary(once), again);
    // From the second pass on the bytes must repeat, which also covers fields that no getter is
    // asked about here.
    EXPECT_EQ(WriteBinary(again), WriteBinary(once));
}

// Every stored length of a page layout is bounded to 200 inches either way when read, so that nothing laid out,
// drawn or printed from it leaves 32 bits; lengths a page can hold, as far as the Elements dialog's eight inches
// and beyond, read as stored.
TEST(ModelRobustness, StoredLengthsAreBoundedToWhatAPageHolds)
{
    StartModel();
    // All four numbers of a rectangle get the same value, so one expected rectangle serves for
    // most of the checks.
    const auto rect = [](const char* name, const std::string& v) {
        return "<" + std::string(name) + " Left=\"" + v + "\" Top=\"" + v + "\" Width=\"" + v + "\" Height=\"" + v +
               "\"/>";
    };
    // Puts one value into every length of a page, its three areas and one set of text rules, so
    // each row tests all of these fields at once. The value stays text, which lets a row store it
    // exactly as written.
    const auto storedFormat = [&](const std::string& v) {
        return "<F><PageContainerSpec>" + rect("PaperDimensions", v) + rect("PageDimensions", v) +
               "<Size>3</Size>"
               "<DynamicObject_3><Type>QSAVHeaderFooterContainerSpec</Type>" +
               rect("FirstPageLocation", v) + rect("OtherPageLocation", v) +
               "<ID>QSFTR</ID></DynamicObject_3>"
               "<DynamicObject_2><Type>QSAVComplexAVHeaderContainerSpec</Type><RowHeight>" + v +
               "</RowHeight><ColumnInfoVector><VectorSize>1</VectorSize><Object_1><EntryRange Start=\"" + v +
               "\" End=\"" + v + "\"/><LabelRange Start=\"" + v + "\" End=\"" + v +
               "\"/></Object_1></ColumnInfoVector></DynamicObject_2>"
               "<DynamicObject_1><Type>QSAVMultiColumnContainerSpec</Type>" +
               rect("FirstPageLocation", v) + rect("OtherPageLocation", v) + "<TopMargin>" + v +
               "</TopMargin><BottomMargin>" + v + "</BottomMargin><ColumnRectVector><VectorSize>1</VectorSize>" +
               rect("Object_1", v) + "</ColumnRectVector><ColumnLabelRectVector><VectorSize>1</VectorSize>" +
               rect("Object_1", v) + "</ColumnLabelRectVector><HorizontalLinePositionVector><VectorSize>1" +
               "</VectorSize><Object_1>" + v + "</Object_1></HorizontalLinePositionVector></DynamicObject_1>"
               "</PageContainerSpec><FieldRules><Size>1</Size><DynamicObject_1><Type>QSAVBodyTextFieldRules</Type>"
               "<FieldID>0</FieldID><ParagraphSpec><FirstIndent>" + v + "</FirstIndent><LeftIndent>" + v +
               "</LeftIndent><RightIndent>" + v + "</RightIndent><SpaceBefore>" + v + "</SpaceBefore><SpaceAfter>" +
               v + "</SpaceAfter></ParagraphSpec></DynamicObject_1></FieldRules></F>";
    };
    struct Row {
        const char* name;
        const char* stored;
        std::int32_t read;
    };
    // Eight inches are 576 and 200 inches are 14400, so there are 72 units to the inch. The rows
    // take both ends of 32 bits, one unit past the bound, the bound itself, and two lengths that
    // must come back unchanged.
    const Row rows[] = {
        {"largest 32-bit value", "2147483647", 14400},
        {"smallest 32-bit value", "-2147483648", -14400},
        {"just beyond a page", "14401", 14400},
        {"a whole page of 200 inches", "14400", 14400},
        {"the Elements dialog's eight inches", "576", 576},
        {"a negative length a page holds", "-36", -36},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVFormat format;
        ASSERT_TRUE(ReadXml(XmlDocument(storedFormat(r.stored)), "F", format));
        const std::int32_t v = r.read;
        const QSRect all(v, v, v, v);
        const QSAVPageContainerSpec& page = format.GetPageContainerSpec();
        EXPECT_EQ(page.GetPaperDimensions(), all);
        EXPECT_EQ(page.GetPageDimensions(), all);
        const QSAVMultiColumnContainerSpec* body = page.GetMultiColumnSpec();
        // Asserted, not just expected, because the lines below go through the pointer; the footer,
        // header and rules are guarded alike.
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetFirstPageLocation(), all);
        EXPECT_EQ(body->GetOtherPageLocation(), all);
        EXPECT_EQ(body->GetTopMargin(), v);
        EXPECT_EQ(body->GetBottomMargin(), v);
        EXPECT_EQ(body->GetColumnRects(), std::vector<QSRect>{all});
        // The last number of a label rectangle comes back one less than the others, and the bound
        // is applied first: 576 gives 575, 2147483647 gives 14399 and -2147483648 gives -14401.
        EXPECT_EQ(body->GetColumnLabelRects(), std::vector<QSRect>{QSRect(v, v, v, v - 1)});
        EXPECT_EQ(body->GetHorizontalLinePositions(), std::vector<std::int32_t>{v});
        const QSAVHeaderFooterContainerSpec* footer = QSAVFormat::FindHeaderFooterContainerSpec(page, 0);
        ASSERT_NE(footer, nullptr);
        // The first page's footer has a tighter limit on its last number. The minimum caps large
        // values only, so -36 is still expected as -36.
        EXPECT_EQ(footer->GetFirstPageLocation(), QSRect(v, v, v, std::min(v, kAVMaxHeaderFooterHeight)));
        const QSAVComplexAVHeaderContainerSpec* header = page.GetDetailedHeaderSpec();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetRowHeight(), v);
        EXPECT_EQ(header->GetColumnInfos(), (std::vector<QSAVColumnInfo>{{{v, v}, {v, v}}}));
        // The cast gives null both when no rules have field 0 and when they are of another kind,
        // and the assertion after it catches either case.
        const auto* rules = dynamic_cast<const QSAVTextFieldRules*>(format.GetFieldRulesMgr().FindRulesByFieldID(0));
        ASSERT_NE(rules, nullptr);
        const QSAVParagraphSpec paragraph = rules->GetParagraphSpec();
        for (std::int32_t length : {paragraph.GetFirstIndent(), paragraph.GetLeftIndent(), paragraph.GetRightIndent(),
                                    paragraph.GetSpaceBefore(), paragraph.GetSpaceAfter()})
            EXPECT_EQ(length, v);
    }
    // A column of the detailed header whose ranges have no value yet is written with the mark of none.
    QSAVComplexAVHeaderContainerSpec unset;
    // One column whose ranges were never given a value.
    unset.SetColumnInfos({QSAVColumnInfo()});
    QSAVComplexAVHeaderContainerSpec back;
    // Reading bounds lengths, yet the mark of none must come through as none. If it were bounded
    // like a length, the column would come back with ranges it never had and the comparison below
    // would fail.
    ASSERT_TRUE(ReadXml(WriteXml("H", unset), "H", back));
    EXPECT_EQ(back.GetColumnInfos(), std::vector<QSAVColumnInfo>{QSAVColumnInfo()});
}
