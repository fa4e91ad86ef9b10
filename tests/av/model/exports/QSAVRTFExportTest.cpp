// Tests of the RTF export: byte-exact tables of two and three columns with and without the detailed header,
// the cells that fill incomplete rows, an unchanged document and reported stream failures.
#include "QSAVRTFExport.h"

#include "ExportTestSupport.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace exporttest;

namespace {

// Three labels and two entries: one table row, its second half blank where the entry is missing.
const Script kShortHeader = {
    {"QSHL", "Client:"}, {"QSHV", "Acme"}, {"QSHL", "Date:"}, {"QSHV", "1 May"}, {"QSHL", "Writer:"}, {"D", "Hello."},
};

// The export's own result goes back through the lambda, so ExportToBytes sees both what was
// written and what was reported.
std::string Export(QSAVDataMgr& data, const QSAVRTFExportOptions& options)
{
    return ExportToBytes([&](QSOTextStream& out) { return QSAVRTFExport(data, out, options); });
}

} // namespace

TEST(QSAVRTFExport, WritesTheFixturesByteForByte)
{
    modeltest::StartModel();
    struct Row {
        const char* fixture;
        Script script;
        QSAVRTFExportOptions options;
    };
    // The options are filled by position: first whether the character stands above its dialogue,
    // which drops a column, then whether the detailed header is written. Reordering the members of
    // the options type would silently change what these rows ask for.
    const Row rows[] = {
        {"export-three-columns.rtf", kExportScript, {false, false}},
        {"export-two-columns.rtf", kExportScript, {true, false}},
        {"export-three-columns-header.rtf", kExportScript, {false, true}},
        {"export-two-columns-short-header.rtf", kShortHeader, {true, true}},
        {"export-empty.rtf", {}, {false, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        QSAVDataMgr data;
        Fill(data, r.script);
        const std::string want = ReadFixture(r.fixture);
        // An empty fixture stops the test here, so an export that writes nothing cannot pass by
        // matching it.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(Export(data, r.options), want);
    }
}

TEST(QSAVRTFExport, FillsIncompleteRowsByTheElementCycle)
{
    modeltest::StartModel();
    // These are the openings of filled video and character cells. Video is left-aligned with a
    // line on its right edge, character right-aligned with a line on its left. Blank cells are
    // written as a bare {\cell} without them.
    const std::string video = "{\\ql\\clbrdrl\\brdrnone\\clbrdrt\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrs ";
    const std::string character = "{\\qr\\clbrdrl\\brdrs\\clbrdrr\\brdrnone\\clbrdrt\\brdrnone\\clbrdrb\\brdrnone ";
    struct Row {
        const char* name;
        Script script;
        bool characterAboveDialogue;
        std::string body;
    };
    // A row closes when the next element cannot go further right in it. Two videos give two rows,
    // each with two blank cells after the text; a lone dialogue gets its blanks in front. With the
    // character above, B: ends in \par rather than \cell, so it shares the cell with c. QSHDR, X
    // and QSFTR add neither text nor cells.
    const Row rows[] = {
        {"video, character, dialogue", {{"V", "a"}, {"C", "b"}, {"D", "c"}}, false,
         video + "A\\cell}\r" + character + "B:\\cell}\r{\\ql c\\cell\\row}\r"},
        {"dialogue alone, three columns", {{"D", "c"}}, false, "{\\cell}\r{\\cell}\r{\\ql c\\cell\\row}\r"},
        {"dialogue alone, two columns", {{"D", "c"}}, true, "{\\cell}\r{\\ql c\\cell\\row}\r"},
        {"character above its dialogue", {{"C", "b"}, {"D", "c"}}, true, "{\\cell}\r{B:\\par}\r{\\ql c\\cell\\row}\r"},
        {"two videos", {{"V", "a"}, {"V", "b"}}, false,
         video + "A\\cell}\r{\\cell}\r{\\cell\\row}\r" + video + "B\\cell}\r{\\cell}\r{\\cell\\row}\r"},
        {"other elements pass", {{"QSHDR", "h"}, {"X", "x"}, {"D", "c"}, {"QSFTR", "f"}}, true,
         "{\\cell}\r{\\ql c\\cell\\row}\r"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVDataMgr data;
        Fill(data, r.script);
        QSAVDataMgr empty;
        // An empty script exported with the same options supplies everything around the rows. The
        // rows belong just before its closing brace and carriage return, so the output must be
        // that frame without its last two bytes, then the body, then those two bytes.
        const std::string frame = Export(empty, {r.characterAboveDialogue, false});
        const std::string end = "}\r";
        const std::string got = Export(data, {r.characterAboveDialogue, false});
        // The second substr below throws when its start lies beyond the end, so a short export has
        // to stop here.
        ASSERT_GE(got.size(), frame.size());
        EXPECT_EQ(got.substr(0, frame.size() - end.size()), frame.substr(0, frame.size() - end.size()));
        EXPECT_EQ(got.substr(frame.size() - end.size()), r.body + end);
    }
}

// A detailed header short of a label or an entry is written with blank cells; the document keeps its items.
TEST(QSAVRTFExport, LeavesTheDocumentAsItWas)
{
    modeltest::StartModel();
    for (const Script& script : {kExportScript, kShortHeader, Script{{"V", "only video"}}}) {
        QSAVDataMgr data;
        Fill(data, script);
        // Contents alone would not reveal an item that was added for the export and removed again;
        // the next id and the recorded notices can. The recorder starts after Fill, so filling the
        // document does not count.
        const std::int32_t nextID = data.GetNextUniqueID();
        modeltest::NoticeRecorder notices;
        Export(data, {true, true});
        Export(data, {false, true});
        EXPECT_EQ(Contents(data), script);
        EXPECT_EQ(data.GetNextUniqueID(), nextID);
        EXPECT_TRUE(notices.notices.empty());
    }
}

TEST(QSAVRTFExport, ReportsAStreamThatFails)
{
    modeltest::StartModel();
    QSAVDataMgr data;
    Fill(data, kExportScript);
    const QSAVRTFExportOptions options{false, true};
    // The complete output comes from the same document and options as the failing runs, which
    // relies on an export leaving the document ready for another.
    const std::string whole = Export(data, options);
    ExpectFailuresReported(whole, [&](QSOTextStream& out) { return QSAVRTFExport(data, out, options); });
}

// Two pairs a row, the last row completed with blanks; a script without header items still gets one blank row.
TEST(QSAVRTFExport, WritesTheDetailedHeaderTwoPairsARow)
{
    modeltest::StartModel();
    // The row count is half the pairs rounded up, but at least one: 3 pairs need 2 rows, 13 and 14
    // both need 7, and 0 still gives 1.
    const std::pair<int, int> rows[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {13, 7}, {14, 7}};
    for (const auto& [pairs, want] : rows) {
        SCOPED_TRACE(std::to_string(pairs) + " pairs");
        QSAVDataMgr data;
        // Fill runs once for each pair on the same document, so it has to append rather than start
        // over.
        for (int i = 0; i < pairs; ++i)
            Fill(data, {{"QSHL", "L" + std::to_string(i) + ":"}, {"QSHV", "E" + std::to_string(i)}});
        const std::string rtf = Export(data, {false, true});
        // The text is cut where the next table definition follows a closed group, so that only row
        // ends of the header table are counted.
        const std::string table = rtf.substr(0, rtf.find("}{\\trowd "));
        int rowEnds = 0;
        for (std::size_t at = table.find("\\cell\\row}"); at != std::string::npos; at = table.find("\\cell\\row}", at + 1))
            ++rowEnds;
        EXPECT_EQ(rowEnds, want);
        if (pairs > 0) {
            const std::string last = std::to_string(pairs - 1);
            // The pattern stops after the entry's text because what follows depends on its place:
            // the last cell of a row ends in \cell\row, an earlier one in \cell. The colon keeps
            // L1 from matching L12.
            EXPECT_NE(table.find("\\b{L" + last + ":\\cell}\\b0{E" + last), std::string::npos);
        }
    }
}
