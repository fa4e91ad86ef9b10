// Tests of the File Converter interchange file: the bytes the export writes, the header check and the reading of records.
#include "QSAVFileConverterExport.h"
#include "QSFileConverterOpener.h"
#include "QSAVScriptTooLarge.h"

#include "DocumentTestSupport.h"
#include "FormatsTestSupport.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"

#include <gtest/gtest.h>

using namespace formatstest;
using Items = std::vector<std::string>;
using namespace std::string_literals;

namespace {

const std::string kHeader = "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0);

std::string Record(const std::string& tag, const std::string& body) { return tag + Int32(static_cast<std::int32_t>(body.size())) + body; }

std::string Text(std::int32_t code, const std::string& text) { return Record("FTXT", Int32(code) + text); }

std::string Export(QSAVDataMgr& data, const std::string& before = "")
{
    QSMemObject memory;
    memory.Write(before.data(), static_cast<std::int32_t>(before.size()));
    QSOStream out(memory);
    const QSAVExportResult result = QSAVFileConverterExport(data, out).Export();
    EXPECT_TRUE(result.written) << result.failure;
    return testsupport::Contents(memory);
}

// The items that reading the bytes' records appends to an empty list, and
// whether the bytes ended after a whole record.
Items ReadRecords(const std::string& bytes, bool* whole = nullptr)
{
    QSMemObject memory;
    testsupport::Fill(memory, bytes);
    QSIStream in(memory);
    QSAVDataMgr data;
    const bool ended = QSFileConverterOpener::ReadRecords(in, data);
    if (whole)
        *whole = ended;
    return Brief(data);
}

bool ReadsHeader(const std::string& bytes)
{
    QSMemObject memory;
    testsupport::Fill(memory, bytes);
    QSIStream in(memory);
    return QSFileConverterOpener::ReadHeader(in);
}

} // namespace

TEST(QSFileConverter, WritesTheBodyParagraphsByteForByte)
{
    StartModel();
    QSAVDataMgr data;
    Fill(data, {Item("QSHDR", "Page 1"), Item("QSHL", "Agency"), Item("QSHV", "Tavrin"), Item("V", "FADE IN", true),
                Item("C", "ANNA"), Item("P", "smiling"), Item("D", "Hello.\x93"), Item("D", ""), Item("P", ""),
                Item("X", "other"), Item("QSFTR", "end")});
    const std::string want = kHeader + Text(1, "FADE IN\r") + Text(3, "ANNA\r") + Text(4, "(smiling)\r") +
                             Text(5, "Hello.\x93\r") + Text(4, "()\r") + Text(0, "other\r");
    // Whatever the stream held before is gone.
    EXPECT_EQ(Export(data, std::string(300, 'x')), want);
}

TEST(QSFileConverter, AWrittenFileReadsBackIntoADocumentKeepingItsPageAreas)
{
    StartModel();
    QSAVDataMgr source;
    Fill(source, {Item("V", "FADE IN"), Item("C", "ANNA"), Item("P", "smiling"), Item("P", ""), Item("D", "Hi\x01there"),
                  Item("V", "CUT TO", true)});
    const std::string bytes = Export(source);

    QSAVDataMgr target;
    Fill(target, {Item("QSHDR", "Header"), Item("V", "old video"), Item("QSHL", "Agency"), Item("D", "old dialogue"),
                  Item("QSHV", "Tavrin"), Item("QSFTR", "Footer")});
    QSFileConverterOpener::RemoveBodyItems(target);
    QSMemObject memory;
    testsupport::Fill(memory, bytes);
    QSIStream in(memory);
    ASSERT_TRUE(QSFileConverterOpener::ReadHeader(in));
    QSFileConverterOpener::ReadRecords(in, target);
    // Every Video Description starts a scene; control bytes became blanks.
    EXPECT_EQ(Brief(target), (Items{"QSHDR|Header", "QSHL|Agency", "QSHV|Tavrin", "QSFTR|Footer", "V*|FADE IN",
                                    "C|ANNA", "P|smiling", "P|", "D|Hi there", "V*|CUT TO"}));
}

// The export puts a Parenthetical's brackets on as the screen shows them, once,
// and the reading takes off only what the export would put on again: a round
// trip gives back the line the writer saw, and every further trip the same
// file. A text whose own brackets stand where the element's would (stored
// "((softly))") lost a pair each trip, and one that ended in its own
// brackets ("smi))))") a bracket each trip.
TEST(QSFileConverter, ARoundTripGivesAParentheticalsLineBack)
{
    StartModel();
    const struct {
        const char* name;
        std::string stored;
        std::string readBack;
    } rows[] = {
        {"typed without brackets", "softly", "softly"},
        {"brackets of its own at both ends", "((softly))", "((softly))"},
        {"closing brackets of its own", "smi))))", "smi))))"},
        {"an opening bracket of its own", "((smi", "((smi"},
        {"the element's brackets stored", "(softly)", "softly"},
        {"brackets inside", "a (b) c", "a (b) c"},
        // Texts whose line the element's bracket completes come back as typing that line stores it.
        {"starts with its own bracket", "(a) b", "a) b"},
        {"ends with its own bracket", "a (b)", "a (b"},
        {"a bracket alone", ")", ""},
        {"an empty text", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr data;
        Fill(data, {Item("P", r.stored)});
        const std::string file = Export(data);
        const Items once = ReadRecords(file.substr(kHeader.size()));
        ASSERT_EQ(once, (Items{"P|" + r.readBack}));
        QSAVDataMgr again;
        Fill(again, {Item("P", r.readBack)});
        EXPECT_EQ(Export(again), file) << "the text read back shows as the stored one did";
    }
}

// A file another program wrote need not put a Parenthetical's brackets where the
// export does. Taking its first and last characters off unseen stored a text
// that the export wrote as another line, and each trip changed the file again
// ("2((smiling" came back "(smilin" by the second trip). What is read writes a
// file that reads back to that same file.
TEST(QSFileConverter, AParentheticalLineFromAnotherProgramReadsBackToTheSameFile)
{
    StartModel();
    const struct {
        const char* name;
        std::string line;
        std::string stored;
    } rows[] = {
        {"no brackets where the element's stand (a fuzz finding)", "2((smiling", "2((smiling"},
        {"an opening bracket of its own", "((smiling)", "((smiling"},
        {"a closing bracket of its own", "(smiling))", "smiling))"},
        {"only the opening bracket", "(smiling", "smiling"},
        {"only the closing bracket", "smiling)", "smiling"},
        {"the brackets alone", "()", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr data;
        QSMemObject memory;
        testsupport::Fill(memory, Text(4, r.line + "\r"));
        QSIStream in(memory);
        QSFileConverterOpener::ReadRecords(in, data);
        ASSERT_EQ(Brief(data), (Items{"P|" + r.stored}));
        const std::string written = Export(data);
        EXPECT_EQ(ReadRecords(written.substr(kHeader.size())), Brief(data));
        QSAVDataMgr again;
        Fill(again, {Item("P", r.stored)});
        EXPECT_EQ(Export(again), written);
    }
}

TEST(QSFileConverter, ReadsRecordsAndStopsCleanlyAtDamage)
{
    StartModel();
    const struct {
        const char* name;
        std::string bytes;
        Items want;
        bool whole = true;
    } rows[] = {
        {"no records", "", {}},
        {"each element code", Text(1, "v\r") + Text(3, "c\r") + Text(4, "(p)\r") + Text(5, "d\r"),
         {"V*|v", "C|c", "P|p", "D|d"}},
        {"codes 0 and 7 are scene-starting video", Text(0, "a\r") + Text(7, "b\r"), {"V*|a", "V*|b"}},
        {"a text without its carriage return is whole", Text(5, "no end"), {"D|no end"}},
        {"inner line breaks stay", Text(5, "a\rb\n\r"), {"D|a\rb\n"}},
        {"control bytes become blanks, tab and BEL stay", Text(5, std::string("a\0b\x1f\tc\x07\r", 8)),
         {std::string("D|a b \tc\x07", 9)}},
        {"other tags are skipped by their length", Record("PICT", "FTXTxyz") + Text(3, "ANNA\r"), {"C|ANNA"}},
        {"a parenthetical without text is dropped", Text(4, "\r") + Text(5, "d\r"), {"D|d"}},
        {"a parenthetical of one character is empty", Text(4, "(\r"), {"P|"}},
        {"a body too short for its code is an empty video", Record("FTXT", "ab"), {"V*|"}},
        {"an empty body is an empty video", Record("FTXT", ""), {"V*|"}},
        // Damaged lengths end the reading; nothing is made from them.
        {"a negative length ends the file", Text(5, "a\r") + "FTXT" + Int32(-5) + Text(5, "b\r"), {"D|a"}, false},
        {"a length past the end ends the file", Text(5, "a\r") + "FTXT" + Int32(1000) + Int32(5) + "b\r", {"D|a"}, false},
        {"the largest length ends the file", "FTXT" + Int32(2147483647) + Int32(5), {}, false},
        {"a tail too short for a tag and a length is ignored", Text(5, "a\r") + "FTXT" + "\0\0"s, {"D|a"}, false},
        {"a file cut in the middle of a record's text", Text(5, "a\r") + Text(5, "bcdef\r").substr(0, 12), {"D|a"}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        bool whole = false;
        EXPECT_EQ(ReadRecords(r.bytes, &whole), r.want);
        EXPECT_EQ(whole, r.whole) << "the file was read to a record's end";
    }
}

TEST(QSFileConverter, KnowsItsHeader)
{
    StartModel();
    const struct {
        const char* name;
        std::string bytes;
        bool want;
    } rows[] = {
        {"the header alone", kHeader, true},
        {"the header and records", kHeader + Text(1, "v\r"), true},
        {"another type code", "FCF1" + kHeader.substr(4), false},
        {"a version word other than 1", "FCF2" + Int32(2) + Int32(0) + Int32(0) + Int32(0), false},
        {"a non-zero reserved word", "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(9), false},
        {"one byte short", kHeader.substr(0, 19), false},
        {"empty", "", false},
        {"a native document", "<?xml version=\"1.0\"?><AV/>", false},
    };
    Disk disk;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ReadsHeader(r.bytes), r.want);
        EXPECT_EQ(QSFileConverterOpener().CanOpen(disk.Put("script.fcf", r.bytes)), r.want);
    }
}

TEST(QSFileConverter, OpensIntoANewDocumentUnderTheFileName)
{
    modeltest::DocumentFixture fixture;
    QSAVDataMgr& data = fixture.document.GetDataMgr();
    data.AppendItem(Item("V", "from the template", true));
    const Items pageAreas = [&] {
        Items kept = Brief(data);
        kept.pop_back();
        return kept;
    }();
    Disk disk;

    // A file that is not one changes nothing.
    EXPECT_EQ(QSFileConverterOpener().Open(disk.Put("Promo.fcf", "FCF1" + kHeader.substr(4)), fixture.document), 0);
    EXPECT_EQ(Brief(data).size(), pageAreas.size() + 1);
    EXPECT_EQ(fixture.platform.title, "");

    const QSFile file = disk.Put("Promo.fcf", kHeader + Text(1, "FADE IN\r") + Text(5, "Hi.\r"));
    ASSERT_EQ(QSFileConverterOpener().Open(file, fixture.document), 1);
    Items want = pageAreas;
    want.insert(want.end(), {"V*|FADE IN", "D|Hi."});
    EXPECT_EQ(Brief(data), want);
    EXPECT_EQ(fixture.platform.title, "Promo");
    EXPECT_TRUE(fixture.platform.modified);
}

// A file of more paragraphs than a script may hold is refused before the document changes;
// records of other kinds make no paragraphs and do not count.
TEST(QSFileConverter, AFileOfMoreParagraphsThanAScriptHoldsIsRefusedUnchanged)
{
    modeltest::DocumentFixture fixture;
    QSAVDataMgr& data = fixture.document.GetDataMgr();
    const Items before = Brief(data);
    std::string records;
    const std::string text = Text(1, "v\r");
    records.reserve(static_cast<std::size_t>(kAVMaxScriptParagraphs + 1) * text.size());
    for (std::int64_t i = 0; i <= kAVMaxScriptParagraphs; ++i)
        records += text;
    Disk disk;
    EXPECT_THROW(QSFileConverterOpener().Open(disk.Put("Huge.fcf", kHeader + records), fixture.document),
                 QSAVScriptTooLarge);
    EXPECT_EQ(Brief(data), before);

    std::string others;
    for (std::int64_t i = 0; i <= kAVMaxScriptParagraphs; ++i)
        others += Record("PICT", "");
    EXPECT_EQ(QSFileConverterOpener().Open(disk.Put("Pictures.fcf", kHeader + others + text), fixture.document), 1);
}
