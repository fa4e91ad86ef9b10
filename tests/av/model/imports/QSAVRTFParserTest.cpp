// Tests of the RTF reader: order of paragraphs and tables, cells, escapes, skipped groups and damaged input.
#include "QSAVRTFParser.h"

#include "MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The items in file order: p[text] for a paragraph, t[cell|cell/cell|cell] for a table.
std::string Render(QSAVRTFParser& parser)
{
    // The notation escapes nothing, so a text holding "|", "/" or "]" would read like the
    // structure around it. An empty cell shows as nothing between its bars.
    std::string out;
    std::int32_t kind = 0;
    std::int32_t index = 0;
    // NextItem moves the parser's own cursor and writes both outputs, so the first call sits in
    // the loop's init and the next one in its step, where the continue below reaches it too. The
    // cursor is used up afterwards: a second Render of the same parser would find nothing.
    for (parser.NextItem(kind, index); kind != QSAVRTFParser::kEnd; parser.NextItem(kind, index)) {
        if (kind == QSAVRTFParser::kParagraph) {
            out += "p[" + parser.GetParagraph(index).GetText() + "]";
            continue;
        }
        out += "t[";
        // A local copy, so the loop does not depend on how long the table returned by GetTable
        // lives.
        const std::vector<QSAVRTFRow> rows = parser.GetTable(index).GetRows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The separator goes before each row but the first, so a table of two rows comes out
            // as t[a|b/c|d] with no slash at its end.
            out += r ? "/" : "";
            const std::vector<QSAVRTFCell> cells = rows[r].GetCells();
            for (std::size_t c = 0; c < cells.size(); ++c)
                out += (c ? "|" : "") + cells[c].GetText();
        }
        out += "]";
    }
    return out;
}

// Takes the bytes from memory, without a file. The order matters: Parse has to collect the items
// before Render walks them. A new parser for each call keeps one case's cursor and group state out
// of the next.
std::string Parse(const std::string& rtf)
{
    QSAVRTFParser parser(rtf);
    parser.Parse();
    return Render(parser);
}

// One case: the label shown on failure, the RTF bytes, and the expected result in Render's
// notation.
struct Row {
    const char* name;
    std::string rtf;
    std::string want;
};

void RunRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        // Names the case in a failure message. EXPECT_EQ does not stop the loop, so one failing
        // row leaves the later ones running.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Parse(r.rtf), r.want);
    }
}

// The blank at the end closes the control word \row. Without it, text appended directly, such as
// "Tail", would join it into one unknown word, \rowTail.
const std::string kTwoRowTable = "\\trowd a\\cell b\\cell\\row\\trowd c\\cell d\\cell\\row ";

} // namespace

TEST(QSAVRTFParser, OrdersParagraphsAndTables)
{
    // Text becomes a paragraph at its mark or at the end of the file, and a mark without text
    // makes no item. That is why two tables with only an empty \par between them come back as one
    // table of four rows. Inside a cell the same mark is a line break. A second \trowd before \row
    // must not drop the cells already read.
    RunRows({
        {"two paragraphs", "{\\rtf1 Hello\\par World\\par}", "p[Hello]p[World]"},
        {"empty paragraph marks add nothing", "{\\rtf1\\par\\par Text\\par\\par}", "p[Text]"},
        {"table then paragraph", "{\\rtf1 " + kTwoRowTable + "\\pard After\\par}", "t[a|b/c|d]p[After]"},
        {"table at the end", "{\\rtf1 " + kTwoRowTable + "}", "t[a|b/c|d]"},
        {"table then text without a mark", "{\\rtf1 " + kTwoRowTable + "Tail}", "t[a|b/c|d]p[Tail]"},
        {"paragraph, table, paragraph", "{\\rtf1 One\\par " + kTwoRowTable + "\\pard Two\\par}",
         "p[One]t[a|b/c|d]p[Two]"},
        {"an empty paragraph does not end a table", "{\\rtf1 " + kTwoRowTable + "\\par " + kTwoRowTable + "x\\par}",
         "t[a|b/c|d/a|b/c|d]p[x]"},
        {"paragraph mark in a cell is a line break", "{\\rtf1\\trowd one\\par two\\cell three\\cell\\row}",
         "t[one\ntwo|three]"},
        {"row properties repeated before the row end", "{\\rtf1\\trowd\\cellx100 a\\cell b\\cell{\\trowd\\cellx100\\row}}",
         "t[a|b]"},
        {"cells without a table start", "{\\rtf1 x\\cell y\\cell\\row}", "t[x|y]"},
        {"backslash at a line end is a paragraph mark", "{\\rtf1 One\\\nTwo\\\n}", "p[One]p[Two]"},
        {"line ends in the file are not text", "{\\rtf1 Hel\r\nlo\nthere\\par}", "p[Hellothere]"},
    });
}

TEST(QSAVRTFParser, NextItemCountsEachKindAndStopsAtTheEnd)
{
    QSAVRTFParser parser("{\\rtf1 One\\par " + kTwoRowTable + "\\pard Two\\par}");
    parser.Parse();
    // One letter for each item in file order, p for a paragraph and t for a table.
    EXPECT_EQ(parser.GetOrder(), "ptp");
    EXPECT_EQ(parser.GetTableCount(), 1);
    // Indexes count within their kind: the second paragraph is the third item but has index 1.
    // After the last item, kEnd with -1 is repeated for as long as it is asked for here.
    const std::pair<std::int32_t, std::int32_t> want[] = {
        {QSAVRTFParser::kParagraph, 0}, {QSAVRTFParser::kTable, 0}, {QSAVRTFParser::kParagraph, 1},
        {QSAVRTFParser::kEnd, -1},      {QSAVRTFParser::kEnd, -1}};
    for (const auto& [wantKind, wantIndex] : want) {
        // Preset to 7, an index that is not expected below, so a call that left its outputs
        // untouched would fail.
        std::int32_t kind = 7;
        std::int32_t index = 7;
        parser.NextItem(kind, index);
        EXPECT_EQ(kind, wantKind);
        EXPECT_EQ(index, wantIndex);
    }
    // Indexes out of range, negative or past the last item, give an empty paragraph or table
    // instead of an error. With one table, index 1 is the first invalid one.
    EXPECT_EQ(parser.GetParagraph(5).GetText(), "");
    EXPECT_EQ(parser.GetParagraph(-1).GetText(), "");
    EXPECT_TRUE(parser.GetTable(1).IsEmpty());
}

TEST(QSAVRTFParser, ReadsEscapesAsWindows1252)
{
    // A hex escape keeps its byte, so \'93 stays a curly quote, while the word \ldblquote gives a
    // straight one. In a damaged escape only the hex digits go with it: \'zzb leaves zzb, and
    // \'4zb leaves zb.
    RunRows({
        {"escaped special characters", "{\\rtf1 a\\\\b\\{c\\}\\par}", "p[a\\b{c}]"},
        {"hex escape gives its byte", "{\\rtf1 caf\\'e9 \\'93hi\\'94\\'85\\par}", "p[caf\xE9 \x93hi\x94\x85]"},
        {"hex escape in capitals", "{\\rtf1 \\'C9\\par}", "p[\xC9]"},
        {"hex escape without hex digits", "{\\rtf1 a\\'zzb\\par}", "p[azzb]"},
        {"hex escape with one hex digit", "{\\rtf1 a\\'4zb\\par}", "p[azb]"},
        {"curly quote words are straight", "{\\rtf1 \\lquote a\\rquote \\ldblquote b\\rdblquote\\par}",
         "p['a'\"b\"]"},
        {"tab", "{\\rtf1 a\\tab b\\par}", "p[a\tb]"},
        {"line break in a paragraph", "{\\rtf1 NARRATOR\\line Good evening.\\par}", "p[NARRATOR\nGood evening.]"},
        {"line break in a cell", "{\\rtf1\\trowd JOHN:\\line Hi\\cell x\\cell\\row}", "t[JOHN:\nHi|x]"},
        {"non-breaking space and hyphen", "{\\rtf1 Mr.\\~Smith co\\_op op\\-tional\\par}",
         "p[Mr.\xA0Smith co-op optional]"},
        {"formula and index symbols give nothing", "{\\rtf1 a\\|b\\par}", "p[ab]"},
        {"bold group keeps its text", "{\\rtf1 {\\b bold} text\\par}", "p[bold text]"},
        {"unknown words are dropped", "{\\rtf1\\plain\\f0\\fs24\\cf1 Text\\par}", "p[Text]"},
        {"word ended by a digit run and a blank", "{\\rtf1\\fs24 x\\par}", "p[x]"},
        {"negative parameter", "{\\rtf1\\li-360 x\\par}", "p[x]"},
    });
}

TEST(QSAVRTFParser, ReadsUnicodeEscapesAndPassesOverTheirFallback)
{
    RunRows({
        {"ellipsis with a question mark fallback", "{\\rtf1 Wait\\u8230?\\par}", "p[Wait\x85]"},
        {"accent with a hex fallback is one letter", "{\\rtf1 caf\\u233\\'e9\\par}", "p[caf\xE9]"},
        {"blank after the number ends the word", "{\\rtf1 caf\\u233 e!\\par}", "p[caf\xE9!]"},
        {"euro sign", "{\\rtf1 \\u8364?5\\par}", "p[\x80" "5]"},
        {"no fallback with uc0", "{\\rtf1\\uc0\\u8220 x\\u8221\\par}", "p[\x93x\x94]"},
        {"two fallback characters", "{\\rtf1\\uc2\\u8220\\'93\\'93quote\\par}", "p[\x93quote]"},
        {"fallback count belongs to its group", "{\\rtf1{\\uc2\\u233 ab}\\u233 cd\\par}", "p[\xE9\xE9" "d]"},
        {"a brace ends the fallback", "{\\rtf1{\\u233}x\\par}", "p[\xE9x]"},
        {"a paragraph mark ends the fallback", "{\\rtf1 a\\u233\\par b\\par}", "p[a\xE9]p[b]"},
        {"character outside the code page", "{\\rtf1 \\u1046?x\\par}", "p[?x]"},
        {"negative number as in RTF", "{\\rtf1 \\u-3913?x\\par}", "p[?x]"},
        {"surrogate pair is one character", "{\\rtf1 a\\u-10179?\\u-8704?b\\par}", "p[a?b]"},
        {"lone low surrogate", "{\\rtf1 a\\u-8704?b\\par}", "p[a?b]"},
        {"number beyond 32 bits saturates", "{\\rtf1 \\u99999999999999999999 xy\\par}", "p[?y]"},
        {"no number", "{\\rtf1 a\\u b\\par}", "p[ab]"},
    });
}

TEST(QSAVRTFParser, SkipsGroupsWithoutScriptText)
{
    // Skipping has to follow nested groups to the matching brace, and an escaped \} must not count
    // as one, or the picture's "47" would show up as text. It covers just the group itself: the
    // starred \fldinst is dropped while its neighbour \fldrslt keeps its text.
    RunRows({
        {"font table with a starred group inside",
         "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier{\\*\\panose 02070309};}}Text\\par}",
         "p[Text]"},
        {"font table without inner groups", "{\\rtf1{\\fonttbl\\f0 Times;\\f1 Courier;}Text\\par}", "p[Text]"},
        {"style sheet", "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\tab Heading\\tab 1;}\n{\\*\\cs10 Default;}}Text\\par}",
         "p[Text]"},
        {"colour table", "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}Text\\par}", "p[Text]"},
        {"information", "{\\rtf1{\\info{\\author Jo}{\\title T}}Text\\par}", "p[Text]"},
        {"starred destination", "{\\rtf1{\\*\\generator Writer;}Text{\\*\\bkmkstart x}\\par}", "p[Text]"},
        {"picture with braces escaped inside", "{\\rtf1{\\pict\\pngblip 89504e\\}47}Text\\par}", "p[Text]"},
        {"page headers and footers", "{\\rtf1{\\header Page}{\\headerr Right}{\\footerf First}Text\\par}", "p[Text]"},
        {"table-of-contents entry", "{\\rtf1 Text{\\tc Entry}\\par}", "p[Text]"},
        {"field result is kept", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}\\par}", "p[Link]"},
    });
}

// Damaged files are read to their end and keep what is readable.
TEST(QSAVRTFParser, ReadsDamagedInputToItsEnd)
{
    // Deep enough that a reader calling itself for each brace could run out of stack.
    const std::string deepOpen(100000, '{');
    const std::string deepClose(100000, '}');
    RunRows({
        {"byte 1 is not the end", "{\\rtf1 a\x01" "b\\par}", "p[ab]"},
        {"unbalanced braces", "}}}a{{{\\par", "p[a]"},
        {"deep nesting", deepOpen + "a\\uc0\\u233 b" + deepClose + "\\u233 cd\\par", "p[a\xE9" "b\xE9" "d]"},
        {"file cut off inside a row", "{\\rtf1\\trowd a\\cell b\\cell", "t[a|b]"},
        {"file cut off inside a cell", "{\\rtf1\\trowd a\\cell b", "t[a]p[b]"},
        {"file cut off after a backslash", "{\\rtf1 a\\", "p[a]"},
        {"file cut off in a hex escape", "{\\rtf1 a\\'4", "p[a]"},
        {"file cut off in a skipped group", "{\\rtf1 a\\par{\\fonttbl{\\f0 Ar", "p[a]"},
        {"file cut off in a starred group", "{\\rtf1 a\\par{\\*\\x \\", "p[a]"},
        {"overlong control word", "{\\rtf1 \\" + std::string(40, 'a') + "par x\\par}", "p[x]"},
        {"overlong parameter", "{\\rtf1 \\fs" + std::string(5000, '9') + " x\\par}", "p[x]"},
        {"minus signs inside a parameter", "{\\rtf1 \\u8-2 x\\par}", "p[x]"},
        {"backslash before a blank", "{\\rtf1 a\\ b\\par}", "p[ab]"},
        {"backslash before a semicolon", "{\\rtf1 a\\;b\\par}", "p[a;b]"},
        {"style name ended by a line feed", "{\\rtf1{\\stylesheet\nx\n\ny}T\\par}", "p[T]"},
        {"nothing but text", "plain words", "p[plain words]"},
        {"empty input", "", ""},
    });
}

TEST(QSAVRTFParser, ReadsAFileBufferByBuffer)
{
    memfs::FileSystem fs;
    // An escape across the boundary of the reading buffer.
    std::string text(10231, 'x');
    fs.disk.files["/script.rtf"] = "{\\rtf1 " + text + "\\u233\\'e9\r\nend\\par}";
    QSAVRTFParser parser(QSFile(QSDirectory(memfs::Spec(fs.disk, "/")), "script.rtf"));
    parser.Parse();
    EXPECT_EQ(Render(parser), "p[" + text + "\xE9" "end]");
}

TEST(QSAVRTFParser, AFileThatCannotBeOpenedThrows)
{
    memfs::FileSystem fs;
    // Opening happens in the constructor, so the exception comes before any call to Parse.
    EXPECT_THROW(QSAVRTFParser(QSFile(QSDirectory(memfs::Spec(fs.disk, "/")), "missing.rtf")), QSFileException);
}
