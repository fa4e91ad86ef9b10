// Tests of the plain-text import and the import steps it shares with RTF: audio-line classification and the completion of the header items.
#include "QSAVTextImport.h"
#include "QSAVScriptTooLarge.h"

#include "DocumentTestSupport.h"
#include "FormatsTestSupport.h"
#include "QSException.h"

#include <gtest/gtest.h>

using namespace formatstest;
using Items = std::vector<std::string>;

namespace {

// Each string is an item's type, a bar and its text, as Brief prints them. A header, a footer and
// two empty label and entry pairs are what completion gives a list that has none of them, because
// the number of pairs must end up even and above zero.
const Items kHeaderItems = {"QSHDR|", "QSFTR|", "QSHL|", "QSHV|", "QSHL|", "QSHV|"};

// The header items stand before the body because whole lists are compared in order, and an import
// puts them ahead of the first paragraph.
Items WithHeaderItems(const Items& body)
{
    Items all = kHeaderItems;
    all.insert(all.end(), body.begin(), body.end());
    return all;
}

} // namespace

TEST(QSAVFileImport, ClassifiesLinesOfTheAudioColumn)
{
    // The flags are independent: "Audio:" is both a heading and a cue, while "VIDEO" is a heading
    // only. A heading may have one trailing space but not two. A cue ends in a colon and must be
    // short: "a b c d e f:" passes, the line of seven words does not. A bracketed line that is too
    // long is likewise no parenthetical.
    const struct {
        const char* text;
        bool heading;
        bool cue;
        bool parenthetical;
        const char* element;
    } rows[] = {
        {"VIDEO ", true, false, false, "D"},
        {"VIDEO", true, false, false, "D"},
        {"Audio:", true, true, false, "C"},
        {"visual:", true, true, false, "C"},
        {"VIDEO  ", false, false, false, "D"},
        {"SOUND", false, false, false, "D"},
        {"ANNA:", false, true, false, "C"},
        {"DR. ANNA SMITH, MD:", false, true, false, "C"},
        {"one two three four five six seven:", false, false, false, "D"},
        {"a b c d e f:", false, true, false, "C"},
        {"", false, false, false, "D"},
        {":", false, true, false, "C"},
        {"(smiling)", false, false, true, "P"},
        {"(she turns to the camera and waits)", false, false, false, "D"},
        {"(unfinished", false, false, false, "D"},
        {"(aside):", false, true, false, "C"},
        {"Hello there.", false, false, false, "D"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(IsColumnHeading(r.text), r.heading);
        EXPECT_EQ(IsCharacterCueLine(r.text), r.cue);
        EXPECT_EQ(IsParentheticalLine(r.text), r.parenthetical);
        // The element follows the other two flags: C for a cue, P for a parenthetical, D for the
        // rest. Being a heading has no say in it, so "VIDEO" is D and "Audio:" is C.
        EXPECT_EQ(ClassifyAudioLine(r.text), r.element);
    }
}

TEST(QSAVFileImport, CompletesTheHeaderItemsInEvenPairs)
{
    // A missing header or footer is added first, then whatever the pairs lack, pair by pair. With
    // two labels and three entries the larger count, 3, rises to 4: the third pair needs a label,
    // the fourth a label and an entry. Four labels with two entries, both even, stay as they are.
    const struct {
        const char* name;
        std::vector<QSAVDataItem> items;
        Items appended;
    } rows[] = {
        {"nothing", {}, kHeaderItems},
        {"two labels and three entries",
         {Item("QSHDR", "h"), Item("QSFTR", "f"), Item("QSHL", "1"), Item("QSHL", "2"), Item("QSHV", "a"),
          Item("QSHV", "b"), Item("QSHV", "c")},
         {"QSHL|", "QSHL|", "QSHV|"}},
        {"four labels and two entries",
         {Item("QSHDR", "h"), Item("QSFTR", "f"), Item("QSHL", "1"), Item("QSHL", "2"), Item("QSHL", "3"),
          Item("QSHL", "4"), Item("QSHV", "a"), Item("QSHV", "b")},
         {}},
        {"one of each", {Item("QSHL", "1"), Item("QSHV", "a"), Item("QSFTR", "f")}, {"QSHDR|", "QSHL|", "QSHV|"}},
        {"three labels and one entry", {Item("QSHDR", "h"), Item("QSFTR", "f"), Item("QSHL", "1"), Item("QSHL", "2"),
                                        Item("QSHL", "3"), Item("QSHV", "a")},
         {"QSHV|", "QSHV|", "QSHL|", "QSHV|"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        modeltest::DocumentFixture fixture;
        fixture.platform.AddWindow("w");
        Disk disk;
        // The constructor opens the file, so one has to exist even though this test never reads
        // it.
        QSAVTextImport import(fixture.document, disk.Put("script.txt", ""));
        QSAVDataMgr& data = fixture.document.GetDataMgr();
        // A new document already holds header items, which would count towards the pairs if they
        // stayed.
        data.Clear();
        Fill(data, r.items);
        const Items before = Brief(data);
        // The log is emptied after the setup so that it shows only what the completion itself
        // does.
        fixture.platform.log.clear();

        import.CompleteHeaderItems();
        // Items already present keep their order, and new ones go only to the end.
        Items want = before;
        want.insert(want.end(), r.appended.begin(), r.appended.end());
        EXPECT_EQ(Brief(data), want);
        // The index knows the rows and the window was handed the labels.
        const QSAVHeaderItemIndex& index = fixture.document.GetHeaderItemIndex();
        EXPECT_EQ(index.GetPairCount() % 2, 0);
        // Zero is even too, so this check is what rules out an index without pairs.
        EXPECT_GT(index.GetPairCount(), 0);
        EXPECT_EQ(fixture.platform.log, Items{"w labels"});
    }
}

TEST(QSAVTextImport, MakesOneVideoParagraphPerLine)
{
    using namespace std::string_literals;
    // Whether a file is UTF-8 is decided for all its bytes together: in "caf\xE9 \xC3\xA9" the
    // lone E9 is invalid, so the valid pair after it stays two Windows-1252 letters. A line is
    // blank by its raw bytes, so one holding only control bytes still gives an empty paragraph.
    // Some literals are split because a hex escape would swallow a following hex digit such as
    // "c".
    const struct {
        const char* name;
        std::string bytes;
        Items body;
    } rows[] = {
        {"an empty file", "", {}},
        {"three lines", "INT. HALL\nANNA enters.\nCUT TO:", {"V*|INT. HALL", "V*|ANNA enters.", "V*|CUT TO:"}},
        {"blank lines give nothing", "one\r\n\r\n\r\ntwo\n\nthree\r\n", {"V*|one", "V*|two", "V*|three"}},
        {"an empty first line gives an empty paragraph", "\r\nfirst", {"V*|", "V*|first"}},
        {"a line of dropped bytes gives an empty paragraph", "a\n\t\x01\x7f\nb", {"V*|a", "V*|", "V*|b"}},
        {"control bytes and DEL are dropped", "a\tb\x1f" "c\x7f" "d", {"V*|abcd"}},
        // Windows-1252 text: the printable characters of 0x80-0xA0 are kept.
        {"curly quotes, dashes, ellipsis and euro stay", "\x93Hi\x94 \x96 \x97 \x85 \x80", {"V*|\x93Hi\x94 \x96 \x97 \x85 \x80"}},
        {"the no-break space and Latin-1 letters stay", "caf\xE9\xA0\xA1\xFF", {"V*|caf\xE9\xA0\xA1\xFF"}},
        {"the undefined bytes are dropped", "a\x81\x8D\x8F\x90\x9D" "b", {"V*|ab"}},
        // UTF-8 text is converted.
        {"UTF-8 accents and punctuation", "caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9Cyes\xE2\x80\x9D \xE2\x80\xA6 \xE2\x82\xAC",
         {"V*|caf\xE9 \x96 \x93yes\x94 \x85 \x80"}},
        {"UTF-8 without a Windows-1252 form becomes a question mark", "\xE6\x97\xA5\xE6\x9C\xAC go", {"V*|?? go"}},
        {"a UTF-8 byte-order mark is dropped", "\xEF\xBB\xBFna\xC3\xAFve\n", {"V*|na\xEFve"}},
        {"a UTF-8 no-break space stays", "a\xC2\xA0" "b", {"V*|a\xA0" "b"}},
        {"bytes that are not UTF-8 are Windows-1252", "caf\xE9 \xC3\xA9", {"V*|caf\xE9 \xC3\xA9"}},
        {"an overlong form is not UTF-8", "\xC0\xAF", {"V*|\xC0\xAF"}},
        {"a cut sequence is not UTF-8", "ab\xE2\x80", {"V*|ab\xE2\x80"}},
        {"a NUL byte ends nothing", "a\0b\nc"s, {"V*|ab", "V*|c"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        modeltest::DocumentFixture fixture;
        Disk disk;
        QSAVTextImport import(fixture.document, disk.Put("script.txt", r.bytes));
        EXPECT_EQ(import.Import(), 1);
        EXPECT_TRUE(import.AtEnd());
        // The whole list is compared, so the items the new document started with must have been
        // replaced, not added to.
        EXPECT_EQ(Brief(fixture.document.GetDataMgr()), WithHeaderItems(r.body));
    }
}

TEST(QSAVTextImport, AFileThatCannotBeOpenedFailsBeforeImport)
{
    modeltest::DocumentFixture fixture;
    Disk disk;
    const QSFile present = disk.Put("present.txt", "x");
    // The file that exists supplies a real directory, so only the name is wrong.
    const QSFile missing(QSDirectory(present.GetDirectorySpec()), "missing.txt");
    EXPECT_THROW(QSAVTextImport(fixture.document, missing), QSFileException);
}

// A file of more bytes, or more lines, than a script may be built from is refused before the
// document changes.
TEST(QSAVTextImport, AFileLargerThanAScriptHoldsIsRefusedUnchanged)
{
    // The first row has no line break and so makes a single paragraph: only its bytes exceed a
    // limit. The loop of the second runs from 0 through the limit, which is one line too many; the
    // extra "\n" makes blank lines, which give no paragraphs.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"one byte over the size", std::string(static_cast<std::size_t>(kAVMaxPlainTextFileBytes) + 1, 'x')},
        {"one line over the paragraphs", [] {
             std::string lines;
             for (std::int64_t i = 0; i <= kAVMaxScriptParagraphs; ++i)
                 lines += "a\r\n\n";
             return lines;
         }()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        modeltest::DocumentFixture fixture;
        const Items before = Brief(fixture.document.GetDataMgr());
        Disk disk;
        QSAVTextImport import(fixture.document, disk.Put("script.txt", r.bytes));
        // This refusal comes from Import, not from the constructor as for a missing file.
        EXPECT_THROW(import.Import(), QSAVScriptTooLarge);
        EXPECT_EQ(Brief(fixture.document.GetDataMgr()), before);
    }
}
