// Tests of the limits a script keeps to: what its file would hold is what the saver writes, and a script is refused just past the largest file the openers read.
#include "QSAVScriptTooLarge.h"

#include "DocumentTestSupport.h"
#include "FormatsTestSupport.h"
#include "PersistenceTestHelpers.h"
#include "QSAVConstants.h"
#include "QSAVDocumentUpgrades.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFileConverterExport.h"
#include "QSAVFormat.h"
#include "QSAVOpenerRegistry.h"
#include "QSAVRTFExport.h"
#include "QSAVRTFImport.h"
#include "QSAVTelePrompterExport.h"
#include "QSAVTextImport.h"
#include "QSCoreEmbeddedRef.h"
#include "QSCompactXML.h"
#include "QSFontDesc.h"
#include "QSOStream.h"
#include "QSOTextStream.h"
#include "StoredBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using modeltest::DocumentFixture;
using modeltest::SaveDocument;

namespace {

std::int64_t Saved(QSAVDocument& document) { return static_cast<std::int64_t>(SaveDocument(document).size()); }

void Append(QSAVDocument& document, QSAVDataItem item) { document.GetDataMgr().AppendItem(std::move(item)); }

std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

QSAVStyleRunVector Runs(std::size_t length)
{
    QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    bold.SetName("Times New Roman");
    bold.SetSize(14);
    const auto page = std::make_shared<QSCoreStringEmbeddedRef>("#", kCorePageEmbed);
    const auto end = static_cast<int>(length);
    return {QSTextStyleRun(bold, {0, end / 2}), QSTextStyleRun(QSFontDesc::MakeWithAdornmentStyle(4), {end / 2, end}),
            QSTextStyleRun(QSFontDesc(), {end, end + 1}, page)};
}

// What the XML of a file holds, as its parse tells it: its elements, the deepest of them (the
// root's depth is 0) and the different names they bear, those of paragraphs and style runs
// (numbered as the items of the longest lists a script has) and the others.
struct Shape {
    std::int64_t elements = 0;
    std::int32_t deepest = 0;
    std::int64_t names = 0;
    std::int64_t otherNames = 0;
};

Shape ShapeOf(const std::string& xml)
{
    Shape shape;
    std::set<std::string> names;
    QSMemObject memory;
    testsupport::Fill(memory, xml);
    QSCompactXML().Parse(memory, {}, [&](std::int32_t depth, const std::string& name, std::int64_t told) {
        ++shape.elements;
        shape.deepest = std::max(shape.deepest, depth);
        shape.names = told;
        names.insert(name);
    });
    EXPECT_EQ(static_cast<std::int64_t>(names.size()), shape.names);
    for (const std::string& name : names)
        shape.otherNames += name.starts_with("ListItem_") || name.starts_with("Object_") ? 0 : 1;
    return shape;
}

// A paragraph of one character a style run, the runs taking turns between two formats.
QSAVDataItem Striped(std::int32_t runs)
{
    std::vector<QSTextStyleRun> striped;
    for (std::int32_t i = 0; i < runs; ++i)
        striped.emplace_back(QSFontDesc::MakeWithStylesOn(i % 2 ? kStyleBold : kStyleItalic), QSGenericRange<int>{i, i + 1});
    return QSAVDataItem("D", std::string(static_cast<std::size_t>(runs), 'x'), false, striped);
}

} // namespace

// What a script's file would hold is what the saver writes, byte for byte, with every item's
// number and the counter at their widest, for scripts of every kind of content; numbering the
// items anew, as every open does, changes nothing of it: the limit the checks keep is the limit
// the openers read to, however often the script is opened and saved.
TEST(QSAVScriptTooLarge, WhatAFileWouldHoldIsWhatTheSaverWrites)
{
    const struct Row {
        const char* name;
        std::function<void(DocumentFixture&)> fill;
    } rows[] = {
        {"a new script", [](DocumentFixture&) {}},
        {"every byte in a paragraph", [](DocumentFixture& f) { Append(f.document, QSAVDataItem("V", EveryByte(), true)); }},
        {"markup and line breaks", [](DocumentFixture& f) { Append(f.document, QSAVDataItem("D", "<a & b>\r\n\"c\"\t", false)); }},
        {"formatting and an embedded page number",
         [](DocumentFixture& f) { Append(f.document, QSAVDataItem("C", "ANNA", false, Runs(4))); }},
        {"a paragraph description of its own",
         [](DocumentFixture& f) {
             QSAVDataItem item("P", "(beat)");
             QSParagraphDesc desc = item.GetParagraphDesc();
             desc.SetLeftIndent(-123456);
             desc.SetSpaceBefore(2147483647);
             item.SetParagraphDesc(desc);
             Append(f.document, item);
         }},
        {"windows open on it",
         [](DocumentFixture& f) {
             f.platform.AddWindow("one");
             f.platform.AddWindow("two").record.SetViewName("Radio Format");
         }},
        {"a thousand paragraphs",
         [](DocumentFixture& f) {
             for (int i = 0; i < 1000; ++i)
                 Append(f.document, QSAVDataItem(i % 2 ? "D" : "V", "Shot " + std::to_string(i), i % 7 == 0));
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        r.fill(f);
        QSAVDataMgr& data = f.document.GetDataMgr();
        const std::int64_t measured = QSAVScriptTooLarge::StoredBytes(f.document);
        EXPECT_EQ(measured, QSAVScriptTooLarge::CountStoredBytes(f.document));
        EXPECT_LE(Saved(f.document), measured);
        RenumberDataItems(data);
        EXPECT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), measured);
        for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next())
            item.SetUniqueID(INT32_MIN);
        const auto counterWidth = static_cast<std::int64_t>(std::to_string(data.GetNextUniqueID()).size());
        EXPECT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), measured);
        EXPECT_EQ(Saved(f.document) + kAVWidestNumberBytes - counterWidth, measured);
    }
}

// The script of the largest file that saves is still within the limit once an open has numbered
// its items anew from the counter its file stored, however many digits that adds to its numbers
// (to ten, past the largest number to the smallest ones unused, from below zero): its own file,
// just opened, saves again.
TEST(QSAVScriptTooLarge, AScriptAtTheLimitSavesAgainOnceItsItemsAreNumberedAnew)
{
    for (const char* counter : {"1000000000", "2147483630", "-2147483648"}) {
        SCOPED_TRACE(counter);
        DocumentFixture f;
        const std::string saved = modeltest::SaveDocument(f.document);
        const std::string stored = "<NextUniqueID>" + std::to_string(f.document.GetDataMgr().GetNextUniqueID()) + "<";
        std::string file = saved;
        ASSERT_NE(file.find(stored), std::string::npos);
        file.replace(file.find(stored), stored.size(), "<NextUniqueID>" + std::string(counter) + "<");
        modeltest::ReadDocument(f.document, file);
        // The first items' numbers have one digit or two: the most an open can widen them.
        ASSERT_LT(f.document.GetDataMgr().GetItemAt(0).GetUniqueID(), 10);
        Append(f.document, QSAVDataItem("D", "x"));
        QSAVDataItemHandle last = f.document.GetDataMgr().GetItemAt(f.document.GetDataMgr().GetItemCount() - 1);
        const std::int64_t room = kAVMaxDocumentFileBytes - QSAVScriptTooLarge::StoredBytes(f.document);
        last.SetText("x" + std::string(static_cast<std::size_t>(room / 5), '&') + std::string(static_cast<std::size_t>(room % 5), 'x'));
        ASSERT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), kAVMaxDocumentFileBytes);
        RenumberDataItems(f.document.GetDataMgr());
        EXPECT_GE(std::to_string(f.document.GetDataMgr().GetItemAt(0).GetUniqueID()).size(), 10u);
        EXPECT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), kAVMaxDocumentFileBytes);
        EXPECT_EQ(QSAVScriptTooLarge::CountStoredBytes(f.document), kAVMaxDocumentFileBytes);
        EXPECT_NO_THROW(QSAVScriptTooLarge::CheckSave(f.document));
    }
}

// A file the program wrote opens again through the openers, and the script opened saves into a
// file of no more than what was measured before, open after open, as its numbers grow a digit.
TEST(QSAVScriptTooLarge, AFileOpenedAndSavedAgainKeepsItsMeasure)
{
    formatstest::Disk disk;
    DocumentFixture f;
    for (int i = 0; i < 40; ++i)
        Append(f.document, QSAVDataItem(i % 2 ? "D" : "V", "Shot " + std::to_string(i), i % 2 == 0));
    std::string file = modeltest::SaveDocument(f.document);
    // The counter stored just short of a number of six digits: the first open makes them so.
    const std::string stored = "<NextUniqueID>" + std::to_string(f.document.GetDataMgr().GetNextUniqueID()) + "<";
    ASSERT_NE(file.find(stored), std::string::npos);
    file.replace(file.find(stored), stored.size(), "<NextUniqueID>99990<");
    DocumentFixture first;
    modeltest::ReadDocument(first.document, file);
    const std::int64_t measured = QSAVScriptTooLarge::StoredBytes(first.document);
    for (int open = 1; open <= 4; ++open) {
        SCOPED_TRACE("open " + std::to_string(open));
        DocumentFixture opened;
        QSAVOpenerRegistry openers(opened.document);
        ASSERT_EQ(openers.OpenFile(disk.Put("Script.qvx", file)), 1);
        EXPECT_GE(opened.document.GetDataMgr().GetItemAt(0).GetUniqueID(), 99990);
        EXPECT_EQ(QSAVScriptTooLarge::StoredBytes(opened.document), measured);
        EXPECT_NO_THROW(QSAVScriptTooLarge::CheckSave(opened.document));
        const std::string again = modeltest::SaveDocument(opened.document);
        EXPECT_LE(static_cast<std::int64_t>(again.size()), measured);
        // Numbered anew, the items' numbers took more digits than the file first held.
        if (open == 1) {
            EXPECT_GT(again.size(), file.size());
        }
        file = again;
    }
}

// The fewest bytes a paragraph takes, from which the most paragraphs a script holds follow, is
// the smallest a paragraph of any element adds to a script's file.
TEST(QSAVScriptTooLarge, TheFewestBytesAParagraphTakesAreTheSmallestItAdds)
{
    std::int64_t smallest = INT64_MAX;
    for (const char* element : {"", "V", "C", "P", "D"}) {
        for (const bool scene : {false, true}) {
            DocumentFixture f;
            f.document.GetDataMgr().Clear();
            const std::int64_t without = Saved(f.document);
            QSAVDataItem item(element, "", scene);
            item.SetUniqueID(0);
            f.document.GetDataMgr().Clear();
            Append(f.document, item);
            smallest = std::min(smallest, Saved(f.document) - without);
        }
    }
    EXPECT_EQ(kAVMinStoredParagraphBytes, smallest);
    EXPECT_EQ(kAVMaxScriptParagraphs, kAVMaxDocumentFileBytes / smallest);
}

// A script whose file would be exactly as large as the openers read is held; one byte more is refused.
TEST(QSAVScriptTooLarge, AScriptIsRefusedOneBytePastTheLargestFileTheOpenersRead)
{
    DocumentFixture f;
    Append(f.document, QSAVDataItem("V", "x", true));
    QSAVDataItemHandle last = f.document.GetDataMgr().GetItemAt(f.document.GetDataMgr().GetItemCount() - 1);
    const std::int64_t room = kAVMaxDocumentFileBytes - QSAVScriptTooLarge::StoredBytes(f.document);
    // Five bytes for each "&" in the file: the text is a fifth of the file.
    const std::string fill = std::string(static_cast<std::size_t>(room / 5), '&') + std::string(static_cast<std::size_t>(room % 5), 'x');
    last.SetText("x" + fill);
    EXPECT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), kAVMaxDocumentFileBytes);
    EXPECT_NO_THROW(QSAVScriptTooLarge::CheckStoredSize(f.document));
    last.SetText("xx" + fill);
    EXPECT_THROW(QSAVScriptTooLarge::CheckStoredSize(f.document), QSAVScriptTooLarge);
}

// The bytes a script's file would take are kept with its items as they come, change and go: after
// every change the kept measure is a fresh count of the whole file, across runs of items split and
// joined and numbers growing and losing a digit; a read or a taken list brings its items' measures.
TEST(QSAVScriptTooLarge, TheKeptMeasureIsAFreshCountAfterEveryChange)
{
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto below = [&](std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(random); };
        DocumentFixture f;
        QSAVDataMgr& data = f.document.GetDataMgr();
        const auto at = [&] { return data.GetItemAt(below(std::max(data.GetItemCount(), 1))); };
        const char* const elements[] = {"V", "C", "P", "D", "", "QSHL"};
        const auto text = [&] {
            std::string t;
            for (std::int32_t n = below(3) == 0 ? 0 : below(60); n > 0; --n)
                t += static_cast<char>(below(4) == 0 ? below(256) : 'a' + below(26));
            return t;
        };
        for (std::int32_t step = 0; step < 1500; ++step) {
            const std::int32_t what = below(14);
            QSAVDataItemHandle item = at();
            switch (what) {
            case 0:
            case 1:
            case 2: item.InsertBefore(QSAVDataItem(elements[below(6)], text(), below(2) == 0)); break;
            case 3: item.InsertAfter(QSAVDataItem("D", text())); break;
            case 4:
                // Deletions come in runs, so that runs of items are left short and joined.
                for (std::int32_t n = below(40); n > 0 && data.GetItemCount() > 0; --n)
                    at().DeleteItem();
                break;
            case 5: item.SetText(text()); break;
            case 6: item.SetType(elements[below(6)]); break;
            case 7: item.SetSceneSeparator(below(2) == 0); break;
            case 8: item.SetStyleRuns(Runs(static_cast<std::size_t>(item.GetTextLength()))); break;
            case 9: item.ClearStyleRuns(); break;
            case 10: {
                QSParagraphDesc desc = item.GetParagraphDesc();
                desc.SetLeftIndent(below(100000) - 50000);
                item.SetParagraphDesc(desc);
                break;
            }
            case 11: item.SetUniqueID(below(2) == 0 ? below(10) : INT32_MAX - below(10)); break;
            case 12: {
                QSAVDataItem copy("C", text(), true, Runs(3));
                copy.SetMetaData(text());
                item.CopyItemFrom(copy);
                break;
            }
            default:
                // Read back from its own file, or its items taken over from a list made aside.
                if (below(2) == 0) {
                    modeltest::ReadDocument(f.document, SaveDocument(f.document));
                } else {
                    QSAVDataMgr aside;
                    for (std::int32_t n = below(150); n > 0; --n)
                        aside.AppendItem(QSAVDataItem("V", text(), true));
                    // Measured aside first: the measures go with the items.
                    aside.GetStoredItemSize();
                    data.TakeItemsFrom(aside);
                }
            }
            ASSERT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), QSAVScriptTooLarge::CountStoredBytes(f.document))
                << "after step " << step << " (" << what << ") of " << data.GetItemCount() << " items";
        }
    }
}

namespace {

// The script's header as a text import leaves it: the fewest items a script needs.
void FewestHeaderItems(QSAVDocument& document)
{
    document.GetDataMgr().Clear();
    for (const char* type : {"QSHL", "QSHV", "QSHL", "QSHV", "QSHDR", "QSFTR"})
        Append(document, QSAVDataItem(type, ""));
}

// An export as the Save As box writes it, into the memory given.
void WriteExport(QSAVDocument& document, QSAVScriptFileKind kind, QSMemObject& memory)
{
    QSAVExportResult written;
    if (kind == QSAVScriptFileKind::FileConverter) {
        QSOStream out(memory);
        written = QSAVFileConverterExport(document.GetDataMgr(), out).Export();
    } else if (kind == QSAVScriptFileKind::RTF) {
        QSOTextStream out(memory);
        written = QSAVRTFExport(document.GetDataMgr(), out, QSAVRTFExportOptions{true, true}).Export();
    } else {
        QSAVTelePrompterOptions options;
        options.includeCharacter = true;
        options.includeParenthetical = true;
        options.includeLineFeedAfterDialogue = true;
        QSOTextStream out(memory);
        written = QSAVTelePrompterExport(document.GetDataMgr(), document.GetFormats().front()->GetFieldRulesMgr(), out, options)
                      .Export();
    }
    ASSERT_TRUE(written.written) << written.failure;
}

QSAVScriptTooLarge::Writing Writer(QSAVDocument& document, QSAVScriptFileKind kind)
{
    return [&document, kind](QSMemObject& memory) { WriteExport(document, kind, memory); };
}

// The export read back by its kind's reader into a new script, as the program opens it.
void ReadBack(QSAVScriptFileKind kind, const QSFile& file, QSAVDocument& into)
{
    if (kind == QSAVScriptFileKind::FileConverter)
        ASSERT_EQ(QSAVOpenerRegistry(into).OpenFile(file), 1);
    else if (kind == QSAVScriptFileKind::RTF)
        ASSERT_NE(QSAVRTFImport(into, file).Import(), 0);
    else
        ASSERT_EQ(QSAVTextImport(into, file).Import(), 1);
}

const char* NameOf(QSAVScriptFileKind kind)
{
    return kind == QSAVScriptFileKind::FileConverter ? "File Converter" : kind == QSAVScriptFileKind::RTF ? "RTF" : "text";
}

} // namespace

// What the reader of an export makes of it, read over a new script's content, is never more than
// the limit measured of the export before it was written; for a script of paragraphs as plain as
// a text file gives, read back a paragraph a record or a line, no more than a few bytes a paragraph less.
TEST(QSAVScriptTooLarge, AnExportReadBackTakesNoMoreThanItsCheckMeasured)
{
    const struct Row {
        const char* name;
        std::function<void(QSAVDocument&)> fill;
        bool plain;
    } rows[] = {
        {"lines of one letter under the fewest header items",
         [](QSAVDocument& d) {
             FewestHeaderItems(d);
             for (int i = 0; i < 300; ++i)
                 Append(d, QSAVDataItem("D", "x", false));
         },
         true},
        {"every element, line breaks and blank lines inside paragraphs",
         [](QSAVDocument& d) {
             for (const char* element : {"V", "C", "P", "D", "Z", ""}) {
                 Append(d, QSAVDataItem(element, "one\rtwo\nthree\r\n\r\nfour", true));
                 Append(d, QSAVDataItem(element, ""));
                 Append(d, QSAVDataItem(element, "\n\n(\r)"));
             }
         },
         false},
        {"every byte, in each element",
         [](QSAVDocument& d) {
             for (const char* element : {"V", "C", "P", "D"})
                 Append(d, QSAVDataItem(element, EveryByte() + "\x93quoted\x94 & <b>", false));
         },
         false},
        {"a detailed header of more labels than entries, odd in number",
         [](QSAVDocument& d) {
             FewestHeaderItems(d);
             for (int i = 0; i < 7; ++i)
                 Append(d, QSAVDataItem("QSHL", "Label " + std::to_string(i) + ":"));
             Append(d, QSAVDataItem("QSHV", "one\ntwo"));
             Append(d, QSAVDataItem("D", "Said."));
         },
         false},
        {"formatting, metadata and paragraph descriptions of their own",
         [](QSAVDocument& d) {
             for (int i = 0; i < 20; ++i) {
                 QSAVDataItem item(i % 2 ? "D" : "C", "ANNA", i % 3 == 0, Runs(4));
                 item.SetMetaData("kept");
                 QSParagraphDesc desc = item.GetParagraphDesc();
                 desc.SetLeftIndent(0);
                 item.SetParagraphDesc(desc);
                 Append(d, item);
             }
         },
         false},
    };
    for (const Row& r : rows) {
        for (const QSAVScriptFileKind kind :
             {QSAVScriptFileKind::FileConverter, QSAVScriptFileKind::RTF, QSAVScriptFileKind::PlainText}) {
            SCOPED_TRACE(std::string(r.name) + ", " + NameOf(kind));
            formatstest::Disk disk;
            DocumentFixture f;
            r.fill(f.document);
            const std::int64_t measured = QSAVScriptTooLarge::ReadBackBytes(f.document, kind, Writer(f.document, kind));
            QSMemObject memory;
            WriteExport(f.document, kind, memory);
            DocumentFixture opened;
            ReadBack(kind, disk.Put("Script.export", testsupport::Contents(memory)), opened.document);
            const std::int64_t read = QSAVScriptTooLarge::StoredBytes(opened.document);
            EXPECT_LE(read, measured);
            // RTF comes back by guesses (a row's blank cells, a detailed header's padding), each counted at its most.
            if (r.plain && kind != QSAVScriptFileKind::RTF) {
                EXPECT_LE(measured - read, 8 * opened.document.GetDataMgr().GetItemCount()) << read << " read, " << measured << " measured";
            }
        }
    }
}

// A script within the limit whose File Converter file, read over a new script's header, would
// be past it, is refused before the file is written, and the largest that is written opens
// again and saves. The script has the fewest header items, as a text file opened gives it.
TEST(QSAVScriptTooLarge, TheLargestFileConverterFileWrittenOpensAgain)
{
    const QSAVScriptFileKind kind = QSAVScriptFileKind::FileConverter;
    DocumentFixture f;
    FewestHeaderItems(f.document);
    Append(f.document, QSAVDataItem("D", "x"));
    QSAVDataItemHandle last = f.document.GetDataMgr().GetItemAt(f.document.GetDataMgr().GetItemCount() - 1);
    // "&" takes five bytes in a script's file and one in the export.
    const std::int64_t room = kAVMaxDocumentFileBytes - QSAVScriptTooLarge::ReadBackBytes(f.document, kind, Writer(f.document, kind));
    const std::string fill = "x" + std::string(static_cast<std::size_t>(room / 5), '&') + std::string(static_cast<std::size_t>(room % 5), 'x');
    last.SetText(fill + "x");
    EXPECT_LT(QSAVScriptTooLarge::StoredBytes(f.document), kAVMaxDocumentFileBytes);
    EXPECT_THROW(QSAVScriptTooLarge::CheckExport(f.document, kind, Writer(f.document, kind)), QSAVScriptTooLarge);

    last.SetText(fill);
    ASSERT_NO_THROW(QSAVScriptTooLarge::CheckExport(f.document, kind, Writer(f.document, kind)));
    formatstest::Disk disk;
    std::string file;
    {
        QSMemObject memory;
        WriteExport(f.document, kind, memory);
        file = testsupport::Contents(memory);
    }
    DocumentFixture opened;
    ReadBack(kind, disk.Put("Script.fcf", file), opened.document);
    EXPECT_LE(QSAVScriptTooLarge::StoredBytes(opened.document), kAVMaxDocumentFileBytes);
    EXPECT_NO_THROW(QSAVScriptTooLarge::CheckSave(opened.document));
}

// The fewest bytes a style run takes, from which the most different names of a script's file
// follow, is the smallest a run adds to a paragraph's file.
TEST(QSAVScriptTooLarge, TheFewestBytesAStyleRunTakesAreTheSmallestItAdds)
{
    const auto saved = [](std::int32_t runs) {
        DocumentFixture f;
        f.document.GetDataMgr().Clear();
        Append(f.document, Striped(runs));
        return Saved(f.document);
    };
    // Runs 2 to 9: the numbers in their names and ranges have one digit.
    std::int64_t smallest = INT64_MAX;
    for (std::int32_t runs = 2; runs <= 8; ++runs)
        smallest = std::min(smallest, saved(runs + 1) - saved(runs));
    EXPECT_EQ(kAVMinStoredStyleRunBytes, smallest);
}

// What the XML of a script's file holds stays within what its parse takes in before it refuses a
// file as too large, for scripts of every kind of content, the densest among them: its elements
// take no fewer bytes than the fewest an element takes on average, its objects lie no deeper than
// half the deepest allowed, and its names are those of its members and its few short lists and
// the numbers of its paragraphs and style runs: as many as the largest file could hold of those
// stay within the most names allowed.
TEST(QSAVScriptTooLarge, TheShapeOfAScriptsFileIsWithinWhatItsParseTakesIn)
{
    const struct Row {
        const char* name;
        std::function<void(DocumentFixture&)> fill;
    } rows[] = {
        {"a new script", [](DocumentFixture&) {}},
        {"a template without formats", [](DocumentFixture& f) {
             f.document.SetWriteAsTemplate(true);
             f.document.SetFormats({});
         }},
        {"formatting and an embedded page number",
         [](DocumentFixture& f) { Append(f.document, QSAVDataItem("C", "ANNA", false, Runs(4))); }},
        {"windows open on it",
         [](DocumentFixture& f) {
             f.platform.AddWindow("one");
             f.platform.AddWindow("two").record.SetViewName("Radio Format");
         }},
        // The most elements for their bytes: paragraphs without text, of every element.
        {"two thousand empty paragraphs",
         [](DocumentFixture& f) {
             f.document.GetDataMgr().Clear();
             const char* const elements[] = {"", "V", "C", "P", "D"};
             for (int i = 0; i < 2000; ++i)
                 Append(f.document, QSAVDataItem(elements[i % 5], "", i % 3 == 0));
         }},
        {"a paragraph of two thousand style runs",
         [](DocumentFixture& f) {
             f.document.GetDataMgr().Clear();
             Append(f.document, Striped(2000));
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentFixture f;
        r.fill(f);
        const std::string saved = SaveDocument(f.document);
        const Shape shape = ShapeOf(saved);
        EXPECT_LE(shape.elements * kAVMinStoredElementBytes, static_cast<std::int64_t>(saved.size()));
        EXPECT_LE(2 * shape.deepest, kAVMaxStoredDepth);
        EXPECT_LE(shape.otherNames + kAVMaxScriptParagraphs + kAVMaxDocumentFileBytes / kAVMinStoredStyleRunBytes,
                  kAVMaxStoredNames);
    }
}

// The parse of a script's file refuses it as too large at the first element past what the file
// can hold: one more element than it may have, one level deeper, one name more.
TEST(QSAVScriptTooLarge, AScriptsFileIsRefusedAtItsFirstElementPastWhatItHolds)
{
    EXPECT_NO_THROW(QSAVScriptTooLarge::CheckStoredElements(kAVMaxStoredElements, kAVMaxStoredDepth, kAVMaxStoredNames));
    EXPECT_THROW(QSAVScriptTooLarge::CheckStoredElements(kAVMaxStoredElements + 1, 1, 1), QSAVScriptTooLarge);
    EXPECT_THROW(QSAVScriptTooLarge::CheckStoredElements(1, kAVMaxStoredDepth + 1, 1), QSAVScriptTooLarge);
    EXPECT_THROW(QSAVScriptTooLarge::CheckStoredElements(1, 1, kAVMaxStoredNames + 1), QSAVScriptTooLarge);
}
