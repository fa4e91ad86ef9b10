// Tests of the RTF import: paragraphs typed by their text, tables of one to three columns, detailed-header rows,
// the column-mapping window for wider rows (cancel, this row, following rows), and the RTF file check.
#include "QSAVRTFImport.h"
#include "QSAVScriptTooLarge.h"

#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "FormatsTestSupport.h"
#include "QSAVMultiColumnImportWindowImp.h"
#include "QSAVRTFExport.h"
#include "QSAVHeaderItemIndex.h"
#include "DialogFactoryDouble.h"

#include <gtest/gtest.h>

using formatstest::Brief;
using Items = std::vector<std::string>;

namespace {

// What the mapping window is told and answers, run by run.
struct WindowScript {
    struct Answer {
        std::int32_t choice;
        std::vector<std::string> mapping;
    };
    std::vector<Answer> answers;
    std::vector<std::vector<std::string>> rowsShown;
    std::vector<std::string> titles;
    std::vector<std::int32_t> rowCounts;
    std::vector<std::int32_t> tableCounts;
};

// Answers from the script; once it runs out, every run cancels.
class ScriptedImportWindow : public QSAVMultiColumnImportWindowImp {
public:
    explicit ScriptedImportWindow(WindowScript& script) : mScript(script) {}

    std::int32_t Run() override
    {
        const std::size_t run = mScript.rowsShown.size();
        mScript.rowsShown.push_back(mCells);
        if (run >= mScript.answers.size())
            return kImportMappingCancel;
        mMapping = mScript.answers[run].mapping;
        return mScript.answers[run].choice;
    }
    void SetTitle(const std::string& title) override { mScript.titles.push_back(title); }
    void Hide() override {}
    void SetRowCount(std::int32_t rows) override { mScript.rowCounts.push_back(rows); }
    void SetTableCount(std::int32_t tables) override { mScript.tableCounts.push_back(tables); }

private:
    WindowScript& mScript;
};

class ScriptedImportWindowFactory : public QSAVMultiColumnImportWindowFactory {
public:
    std::unique_ptr<QSAVMultiColumnImportWindowImp> NewImportWindow() override
    {
        return std::make_unique<ScriptedImportWindow>(script);
    }
    WindowScript script;
};

// The header items a script without any gets at the end of the import.
const Items kCompletedHeader = {"QSHDR|", "QSFTR|", "QSHL|", "QSHV|", "QSHL|", "QSHV|"};

Items WithHeader(Items body)
{
    body.insert(body.end(), kCompletedHeader.begin(), kCompletedHeader.end());
    return body;
}

std::string Rtf(const std::string& body) { return "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}" + body + "}"; }

std::string TableRow(const std::vector<std::string>& cells)
{
    std::string row = "\\trowd";
    for (const std::string& cell : cells)
        row += "\\pard\\intbl " + cell + "\\cell";
    return row + "\\row\n";
}

struct Imported {
    std::int32_t result;
    Items items;
    bool modified;
};

// Imports the RTF into a new document of a platform document with one window.
Imported Import(const std::string& rtf, std::vector<std::string>* log = nullptr)
{
    modeltest::DocumentFixture fixture;
    fixture.platform.AddWindow("w");
    fixture.document.SetModified(false);
    fixture.platform.log.clear();
    formatstest::Disk disk;
    QSAVRTFImport import(fixture.document, disk.Put("script.rtf", rtf));
    const std::int32_t result = import.Import();
    if (log)
        *log = fixture.platform.log;
    return {result, Brief(fixture.document.GetDataMgr()), fixture.platform.modified};
}

} // namespace

TEST(QSAVRTFImport, TypesParagraphsByTheirText)
{
    const struct {
        const char* name;
        std::string body;
        Items want;
    } rows[] = {
        {"cue, parenthetical and video", "JOHN:\\par (softly)\\par Hello there\\par",
         WithHeader({"C|JOHN", "P|softly", "V*|Hello there"})},
        {"column headings add nothing", "VIDEO\\par audio:\\par Visual\\par VIDEO \\par Shot\\par",
         WithHeader({"V*|Shot"})},
        {"a tab becomes a blank and a line break stays", "A\\tab B\\line C\\par", WithHeader({"V*|A B\nC"})},
        {"escapes keep their letters", "caf\\u233\\'e9 \\'93ok\\'94\\u8230?\\par", WithHeader({"V*|caf\xE9 \x93ok\x94\x85"})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Imported got = Import(Rtf(r.body));
        EXPECT_EQ(got.result, QSAVRTFImport::kImported);
        EXPECT_EQ(got.items, r.want);
        EXPECT_TRUE(got.modified);
    }
}

TEST(QSAVRTFImport, MapsRowsOfOneToThreeCells)
{
    ScriptedImportWindowFactory windows;
    const struct {
        const char* name;
        std::string table;
        Items want;
    } rows[] = {
        {"one cell is a paragraph, not split", TableRow({"MARY:"}) + TableRow({"one\\par two"}),
         {"C|MARY", "V*|one\ntwo"}},
        {"two cells: each video line followed by an audio line",
         TableRow({"Shot one\\par Shot two", "JOHN:\\par (aside)\\par Hi."}),
         {"V*|Shot one", "C|JOHN", "V|Shot two", "P|aside", "D|Hi."}},
        {"two cells with more video than audio", TableRow({"A\\par B\\par C", "Hi."}),
         {"V*|A", "D|Hi.", "V|B", "V|C"}},
        {"three cells: video, character, dialogue",
         TableRow({"Wide\\par Close", "JOHN\\par MARY\\par ANN", "Hi.\\par (laughs)\\par Bye.\\par Extra."}),
         {"V*|Wide", "C|JOHN", "D|Hi.", "V|Close", "C|MARY", "P|laughs", "C|ANN", "D|Bye.", "D|Extra."}},
        {"empty cells and headings add nothing", TableRow({"", "", ""}) + TableRow({"VIDEO ", "", "AUDIO"}), {}},
        {"a tab in a cell becomes a blank", TableRow({"Pan\\tab left", "Hi."}), {"V*|Pan left", "D|Hi."}},
        {"line break in a cell", TableRow({"Shot", "JOHN:\\line Hello."}), {"V*|Shot", "C|JOHN", "D|Hello."}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Imported got = Import(Rtf(r.table));
        EXPECT_EQ(got.result, QSAVRTFImport::kImported);
        EXPECT_EQ(got.items, WithHeader(r.want));
    }
    EXPECT_TRUE(windows.script.rowsShown.empty());
}

TEST(QSAVRTFImport, ReadsDetailedHeaderRowsWithoutTheWindow)
{
    ScriptedImportWindowFactory windows;
    const Imported got = Import(Rtf(TableRow({"Date:", "1 May", "Client:", "Acme"}) +
                                    TableRow({"Writer:", "", "Audio:", "Jo"}) + TableRow({"", " ", "\\tab", "\\par"})));
    EXPECT_EQ(got.result, QSAVRTFImport::kImported);
    EXPECT_EQ(got.items, (Items{"QSHL|Date:", "QSHV|1 May", "QSHL|Client:", "QSHV|Acme", "QSHL|Writer:", "QSHV|",
                                "QSHL|Audio:", "QSHV|Jo", "QSHDR|", "QSFTR|"}));
    EXPECT_TRUE(windows.script.rowsShown.empty());
}

TEST(QSAVRTFImport, AsksForTheMappingOfWideRows)
{
    const std::vector<std::string> five = {"Shot A", "JOHN:\\par Hi.", "skip me", "(aside)", "more"};
    const std::string twoFive = TableRow(five) + TableRow({"Shot B", "Bye.", "x", "y", "z"});
    const std::string six = TableRow({"Shot C", "Yes.", "a", "b", "c", "d"});
    const std::vector<std::string> fiveMapping = {"V", "D", "", "D", "V"};
    const std::vector<std::string> sixMapping = {"V", "D", "", "", "", ""};
    struct Row {
        const char* name;
        std::string table;
        std::vector<WindowScript::Answer> answers;
        std::int32_t result;
        Items want;
        std::size_t runs;
    };
    const Row rows[] = {
        {"apply maps the rows of the same width; a wider row asks again", twoFive + six,
         {{kImportMappingApply, fiveMapping}, {kImportMappingNext, sixMapping}}, QSAVRTFImport::kImported,
         {"V*|Shot A", "C|JOHN", "D|Hi.", "P|aside", "V*|more", "V*|Shot B", "D|Bye.", "D|y", "V*|z", "V*|Shot C",
          "D|Yes."},
         2},
        {"next maps this row only", twoFive,
         {{kImportMappingNext, fiveMapping}, {kImportMappingNext, {"", "", "V", "", ""}}}, QSAVRTFImport::kImported,
         {"V*|Shot A", "C|JOHN", "D|Hi.", "P|aside", "V*|more", "V*|x"}, 2},
        {"cancel keeps what came before", TableRow({"Shot", "Hi."}) + twoFive, {{kImportMappingCancel, fiveMapping}},
         QSAVRTFImport::kCancelled, {"V*|Shot", "D|Hi."}, 1},
        {"an unknown answer imports nothing of the row", twoFive + six,
         {{7, fiveMapping}, {kImportMappingApply, fiveMapping}, {kImportMappingNext, sixMapping}},
         QSAVRTFImport::kImported, {"V*|Shot B", "D|Bye.", "D|y", "V*|z", "V*|Shot C", "D|Yes."}, 3},
        {"a mapping shorter than the row", twoFive, {{kImportMappingApply, {"V"}}}, QSAVRTFImport::kImported,
         {"V*|Shot A", "V*|Shot B"}, 1},
        {"blank rows are passed over", TableRow({"", "\\tab", " ", "\\par", ""}) + TableRow(five),
         {{kImportMappingNext, fiveMapping}}, QSAVRTFImport::kImported,
         {"V*|Shot A", "C|JOHN", "D|Hi.", "P|aside", "V*|more"}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedImportWindowFactory windows;
        windows.script.answers = r.answers;
        const Imported got = Import(Rtf("Intro\\par " + r.table));
        EXPECT_EQ(got.result, r.result);
        Items want = {"V*|Intro"};
        want.insert(want.end(), r.want.begin(), r.want.end());
        EXPECT_EQ(got.items, WithHeader(want));
        EXPECT_TRUE(got.modified);
        EXPECT_EQ(windows.script.rowsShown.size(), r.runs);
        EXPECT_EQ(windows.script.titles, Items(r.runs, "Importing \"script.rtf\""));
        EXPECT_EQ(windows.script.tableCounts, std::vector<std::int32_t>{1});
    }
}

TEST(QSAVRTFImport, ShowsTheWindowTheRowAndTheCounts)
{
    ScriptedImportWindowFactory windows;
    windows.script.answers = {{kImportMappingNext, {"V", "V", "V", "V"}}};
    const Imported got = Import(Rtf(TableRow({"a\\tab b", "c", "d", "e"}) + "Text\\par " + TableRow({"x"}) +
                                    TableRow({"y"}) + "End\\par"));
    EXPECT_EQ(got.result, QSAVRTFImport::kImported);
    EXPECT_EQ(windows.script.rowsShown, (std::vector<std::vector<std::string>>{{"a\tb", "c", "d", "e"}}));
    EXPECT_EQ(windows.script.tableCounts, std::vector<std::int32_t>{2});
    EXPECT_EQ(windows.script.rowCounts, (std::vector<std::int32_t>{1, 2}));
}

// Without a mapping window a wide row ends the import as a cancel does.
TEST(QSAVRTFImport, WithoutAWindowFactoryAWideRowCancels)
{
    ASSERT_EQ(QSAVMultiColumnImportWindowFactory::GetInstance(), nullptr);
    const Imported got = Import(Rtf("One\\par " + TableRow({"a", "b", "c", "d", "e"}) + "Two\\par"));
    EXPECT_EQ(got.result, QSAVRTFImport::kCancelled);
    EXPECT_EQ(got.items, WithHeader({"V*|One"}));
}

TEST(QSAVRTFImport, AFileWithoutTextImportsNothing)
{
    for (const std::string& rtf : {std::string(), Rtf(""), Rtf("{\\*\\generator x}\\par\\par")}) {
        SCOPED_TRACE(rtf);
        std::vector<std::string> log;
        const Imported got = Import(rtf, &log);
        EXPECT_EQ(got.result, QSAVRTFImport::kNothingRead);
        EXPECT_EQ(got.items, kCompletedHeader);
        EXPECT_FALSE(got.modified);
        EXPECT_EQ(log.front(), "w discard focus");
    }
}

// The template's items are replaced; an empty paragraph list still counts a handled table.
TEST(QSAVRTFImport, ReplacesTheScriptData)
{
    modeltest::DocumentFixture fixture;
    ASSERT_GT(fixture.document.GetDataMgr().GetItemCount(), 6);
    formatstest::Disk disk;
    QSAVRTFImport import(fixture.document, disk.Put("s.rtf", Rtf(TableRow({"", ""}))));
    EXPECT_EQ(import.Import(), QSAVRTFImport::kImported);
    EXPECT_EQ(Brief(fixture.document.GetDataMgr()), kCompletedHeader);
    EXPECT_EQ(fixture.document.GetHeaderItemIndex().GetPairCount(), 2);
}

// The program's own RTF export reads back as the script it came from, column headings left out.
TEST(QSAVRTFImport, ReadsTheProgramsOwnExportBack)
{
    ScriptedImportWindowFactory windows;
    const exporttest::Script script = {
        {"QSHL", "Client:"}, {"QSHV", "Acme"}, {"QSHL", "Date:"}, {"QSHV", "1 May"}, {"QSHDR", "Header"},
        {"QSFTR", "Footer"}, {"V", "WIDE SHOT"}, {"C", "JOHN"}, {"P", "softly"}, {"D", "It's late."},
        {"V", "CLOSE-UP"}, {"D", "Bye {now}."},
    };
    const Items want = {"QSHL|Client:", "QSHV|Acme", "QSHL|Date:", "QSHV|1 May", "V*|WIDE SHOT", "C|JOHN",
                        "P|softly", "D|It's late.", "V*|CLOSE-UP", "D|Bye {now}.", "QSHDR|", "QSFTR|"};
    for (const bool characterAbove : {false, true}) {
        SCOPED_TRACE(characterAbove ? "two columns" : "three columns");
        modeltest::StartModel();
        QSAVDataMgr data;
        exporttest::Fill(data, script);
        const std::string rtf = exporttest::ExportToBytes(
            [&](QSOTextStream& out) { return QSAVRTFExport(data, out, {characterAbove, true}); });
        EXPECT_EQ(Import(rtf).items, want);
    }
    EXPECT_TRUE(windows.script.rowsShown.empty());
}

namespace {

// The detailed header's grid, pair by pair: label and entry.
Items HeaderGrid(QSAVDocument& document)
{
    QSAVHeaderItemIndex& index = document.GetHeaderItemIndex();
    Items pairs;
    for (std::int32_t i = 0; i < index.GetPairCount(); ++i)
        pairs.push_back(index.GetLabel(i).GetText() + "|" + index.GetEntry(i).GetText());
    return pairs;
}

Items BodyItems(QSAVDataMgr& data)
{
    Items body;
    for (const std::string& item : Brief(data))
        if (item.rfind("QS", 0) != 0)
            body.push_back(item);
    return body;
}

} // namespace

// A Character once came back as "JOHN:" and a Parenthetical as "(softly)",
// which the elements show with another colon and more brackets; each export
// after that wrote them once more. Three rounds keep the text, and the
// second export is the first one byte for byte. A text with a colon or
// brackets of its own where the element shows its own ("JOHN::",
// "((softly))") lost one of them a round; they come off only where the
// element would show them again, so its line comes back as shown.
TEST(QSAVRTFImport, ExportAndImportAgainKeepTheText)
{
    ScriptedImportWindowFactory windows;
    const struct {
        const char* name;
        exporttest::Script script;
        Items want;
    } scripts[] = {
        {"as typed",
         {{"V", "WIDE SHOT"}, {"C", "JOHN"}, {"P", "softly"}, {"D", "It's (really) late: go."}, {"C", "MARY"},
          {"D", "Bye."}},
         {"V*|WIDE SHOT", "C|JOHN", "P|softly", "D|It's (really) late: go.", "C|MARY", "D|Bye."}},
        {"decoration of their own",
         {{"V", "WIDE SHOT"}, {"C", "JOHN::"}, {"P", "((softly))"}, {"D", "Hi."}, {"P", "smi))))"}, {"D", "Bye."}},
         {"V*|WIDE SHOT", "C|JOHN::", "P|((softly))", "D|Hi.", "P|smi))))", "D|Bye."}},
    };
    for (const auto& [name, script, want] : scripts) {
        for (const bool characterAbove : {false, true}) {
            SCOPED_TRACE(std::string(name) + (characterAbove ? ", two columns" : ", three columns"));
            modeltest::StartModel();
            QSAVDataMgr original;
            exporttest::Fill(original, script);
            QSAVDataMgr* data = &original;
            std::vector<std::string> exports;
            std::vector<std::unique_ptr<modeltest::DocumentFixture>> rounds;
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE("round " + std::to_string(round + 1));
                exports.push_back(exporttest::ExportToBytes(
                    [&](QSOTextStream& out) { return QSAVRTFExport(*data, out, {characterAbove, false}); }));
                rounds.push_back(std::make_unique<modeltest::DocumentFixture>());
                formatstest::Disk disk;
                QSAVRTFImport import(rounds.back()->document, disk.Put("script.rtf", exports.back()));
                ASSERT_EQ(import.Import(), QSAVRTFImport::kImported);
                data = &rounds.back()->document.GetDataMgr();
                EXPECT_EQ(BodyItems(*data), want);
            }
            EXPECT_EQ(exports[1], exports[0]);
            EXPECT_EQ(exports[2], exports[0]);
        }
    }
}

// A new script stores its labels without colons ("Agency"); exported and
// imported again, its fourteen rows come back as the grid they were, a row
// left blank included, with no column question and nothing added to the body.
TEST(QSAVRTFImport, AnExportedScriptKeepsItsDetailedHeaderGrid)
{
    for (const bool characterAbove : {false, true}) {
        SCOPED_TRACE(characterAbove ? "two columns" : "three columns");
        ScriptedImportWindowFactory windows;
        modeltest::DocumentFixture source;
        QSAVHeaderItemIndex& index = source.document.GetHeaderItemIndex();
        ASSERT_EQ(index.GetPairCount(), 14);
        ASSERT_EQ(index.GetLabel(0).GetText(), "Agency");
        index.GetEntry(0).SetText("Northlight");
        index.GetEntry(3).SetText("R. Lindqvist");
        index.GetLabel(4).SetText("");
        index.GetLabel(5).SetText("");
        index.GetEntry(13).SetText("Second draft");
        exporttest::Fill(source.document.GetDataMgr(), {{"V", "INT. PARK"}, {"C", "JOHN"}, {"D", "Hello."}});
        const std::string rtf = exporttest::ExportToBytes(
            [&](QSOTextStream& out) { return QSAVRTFExport(source.document.GetDataMgr(), out, {characterAbove, true}); });

        modeltest::DocumentFixture target;
        target.platform.AddWindow("w");
        formatstest::Disk disk;
        QSAVRTFImport import(target.document, disk.Put("script.rtf", rtf));
        EXPECT_EQ(import.Import(), QSAVRTFImport::kImported);
        EXPECT_EQ(HeaderGrid(target.document), HeaderGrid(source.document));
        EXPECT_EQ(BodyItems(target.document.GetDataMgr()), (Items{"V*|INT. PARK", "C|JOHN", "D|Hello."}));
        EXPECT_TRUE(windows.script.rowsShown.empty()) << "no column question for the header rows";
    }
}

// Only rows of four cells ahead of the column headings, and blank rows, make
// that part: another table's wide rows still go to the mapping window.
TEST(QSAVRTFImport, FourCellRowsBeforeHeadingsAreHeaderRowsOnlyInThatPlace)
{
    const std::string heading = TableRow({"VIDEO ", "", "AUDIO"});
    const struct {
        const char* name;
        std::string table;
        Items want;
        std::size_t runs;
    } rows[] = {
        {"header rows, a blank one and the closing blank row",
         TableRow({"Agency", "Acme", "Writer", ""}) + TableRow({"", "", "", ""}) + TableRow({" ", "", "", ""}) +
             heading + TableRow({"Shot", "JOHN", "Hi."}),
         {"QSHL|Agency", "QSHV|Acme", "QSHL|Writer", "QSHV|", "QSHL|", "QSHV|", "QSHL|", "QSHV|", "V*|Shot",
          "C|JOHN", "D|Hi.", "QSHDR|", "QSFTR|"},
         0},
        {"a row of another width before the headings", TableRow({"Agency", "Acme", "Writer", ""}) +
                                                           TableRow({"Shot", "Hi."}) + heading,
         {"V*|Shot", "D|Hi.", "QSHDR|", "QSFTR|", "QSHL|", "QSHV|", "QSHL|", "QSHV|"}, 1},
        {"no headings after them", TableRow({"Agency", "Acme", "Writer", ""}), kCompletedHeader, 1},
        {"only blank rows before the headings", TableRow({"", "", "", ""}) + heading, kCompletedHeader, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedImportWindowFactory windows;
        windows.script.answers = {{kImportMappingNext, {"", "", "", ""}}};
        const Imported got = Import(Rtf(r.table));
        EXPECT_EQ(got.items, r.want);
        EXPECT_EQ(windows.script.rowsShown.size(), r.runs);
    }
}

TEST(QSAVRTFImport, IsRTFFileChecksTheFirstFiveBytes)
{
    modeltest::StartModel();
    RecordingDialogFactory dialogs;
    memfs::FileSystem files;
    const auto file = [&](const std::string& name) { return QSFile(QSDirectory(memfs::Spec(files.disk, "/")), name); };
    const struct {
        const char* name;
        std::string bytes;
        bool rtf;
    } rows[] = {
        {"rtf", "{\\rtf1\\ansi}", true},
        {"exactly the signature", "{\\rtf", true},
        {"short", "{\\rt", false},
        {"empty", "", false},
        {"capitals", "{\\RTF1", false},
        {"text", "Hello", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs.alerts.clear();
        files.disk.files["/My script.rtf"] = r.bytes;
        EXPECT_EQ(IsRTFFile(file("My script.rtf")), r.rtf);
        ASSERT_EQ(dialogs.alerts.size(), r.rtf ? 0u : 1u);
        if (!r.rtf) {
            EXPECT_EQ(dialogs.alerts[0].message,
                      "\"My script.rtf\" is not a compatible RTF file. \rPlease see the User Manual for more information.");
        }
    }
    EXPECT_THROW(IsRTFFile(file("missing.rtf")), QSFileException);
}


// An exported script cut off before its first script text (inside its detailed header, inside the
// column headings, or just after the header) holds no script: nothing is read, and neither the
// header's rows nor the cut row become script text or a column question. Cut inside the first script row, what came
// before the cut opens with the header it had.
TEST(QSAVRTFImport, AnExportCutOffBeforeItsScriptTextHoldsNothing)
{
    modeltest::DocumentFixture source;
    QSAVHeaderItemIndex& index = source.document.GetHeaderItemIndex();
    index.GetEntry(0).SetText("Northlight");
    index.GetEntry(13).SetText("Second draft");
    exporttest::Fill(source.document.GetDataMgr(), {{"V", "INT. PARK"}, {"C", "JOHN"}, {"D", "Hello."}});
    const std::string rtf = exporttest::ExportToBytes(
        [&](QSOTextStream& out) { return QSAVRTFExport(source.document.GetDataMgr(), out, {false, true}); });
    const std::size_t afterHeader = rtf.find("\\row", rtf.find("Second draft")) + 4;
    const std::size_t video = rtf.find("VIDEO");
    const std::size_t scene = rtf.find("INT. PARK");
    ASSERT_NE(video, std::string::npos);
    ASSERT_NE(scene, std::string::npos);
    const struct {
        const char* name;
        std::size_t cut;
        std::int32_t result;
        Items body;
    } cuts[] = {
        {"in the header's first label", rtf.find("Agency") + 3, QSAVRTFImport::kNothingRead, {}},
        {"in the header's first entry", rtf.find("Northlight") + 5, QSAVRTFImport::kNothingRead, {}},
        {"in the first label of the header's second row", rtf.find("Client") + 2, QSAVRTFImport::kNothingRead,
         {}},
        {"after the header's first entry", rtf.find("\\cell", rtf.find("Northlight")) + 5,
         QSAVRTFImport::kNothingRead, {}},
        {"in the header's last entry", rtf.find("Second draft") + 3, QSAVRTFImport::kNothingRead, {}},
        {"after the header's last entry", rtf.find("\\cell", rtf.find("Second draft")) + 5,
         QSAVRTFImport::kNothingRead, {}},
        {"just after the detailed header", afterHeader, QSAVRTFImport::kNothingRead, {}},
        {"after the header's closing blank row", rtf.find("\\row", afterHeader) + 4, QSAVRTFImport::kNothingRead, {}},
        {"in the heading row, between VIDEO and AUDIO", rtf.find("AUDIO", video), QSAVRTFImport::kNothingRead, {}},
        {"after the heading VIDEO", rtf.find("\\cell", video) + 5, QSAVRTFImport::kNothingRead, {}},
        // Opened a script of the fragment ("VID"), with the warning of a file cut off.
        {"inside the heading VIDEO", video + 3, QSAVRTFImport::kNothingRead, {}},
        {"inside the heading AUDIO", rtf.find("AUDIO", video) + 2, QSAVRTFImport::kNothingRead, {}},
        {"inside the first script row", scene + 9, QSAVRTFImport::kImported, {"V*|INT. PARK"}},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.name);
        ScriptedImportWindowFactory windows;
        modeltest::DocumentFixture target;
        target.platform.AddWindow("w");
        formatstest::Disk disk;
        QSAVRTFImport import(target.document, disk.Put("script.rtf", rtf.substr(0, c.cut)));
        EXPECT_EQ(import.Import(), c.result);
        EXPECT_TRUE(import.EndedInsideAGroup());
        EXPECT_EQ(BodyItems(target.document.GetDataMgr()), c.body);
        EXPECT_TRUE(windows.script.rowsShown.empty()) << "no column question";
        if (c.result == QSAVRTFImport::kImported) {
            EXPECT_EQ(HeaderGrid(target.document), HeaderGrid(source.document));
        }
    }
}

// An RTF file larger than a script may be built from is refused before the
// document changes: one of more bytes than that, and one under the byte limit
// that holds more paragraphs than a script read from a file may (a paragraph
// is a few bytes of RTF, and a script's memory a kilobyte or more of each).
// Paragraphs are counted as the import makes them: each table cell with text
// once a line, an empty one once (a header row keeps it), a paragraph outside
// the tables once.
TEST(QSAVRTFImport, AFileLargerThanAScriptHoldsIsRefusedUnchanged)
{
    const std::size_t over = static_cast<std::size_t>(kAVMaxScriptParagraphs) + 1;
    const auto repeated = [](const std::string& piece, std::size_t times) {
        std::string text;
        text.reserve(piece.size() * times);
        for (std::size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct Row {
        const char* name;
        std::string body;
    } rows[] = {
        {"more bytes than a script is built from", std::string(static_cast<std::size_t>(kAVMaxRTFFileBytes), 'x')},
        {"a paragraph more than a script holds", repeated("a\\par ", over)},
        // Each pair of cells three paragraphs: two lines, and an empty cell.
        {"table cells and their lines", "\\trowd" + repeated("\\pard\\intbl a\\line b\\cell\\cell", over / 3 + 1) + "\\row"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        modeltest::DocumentFixture fixture;
        const Items before = Brief(fixture.document.GetDataMgr());
        formatstest::Disk disk;
        QSAVRTFImport import(fixture.document, disk.Put("script.rtf", Rtf(r.body)));
        EXPECT_THROW(import.Import(), QSAVScriptTooLarge);
        EXPECT_EQ(Brief(fixture.document.GetDataMgr()), before);
    }
}
