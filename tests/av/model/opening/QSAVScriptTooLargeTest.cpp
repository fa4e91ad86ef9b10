// Tests of the limits a script keeps to: what its file would hold is what the saver writes, and a script is refused just past the largest file the openers read.
#include "QSAVScriptTooLarge.h"

#include "DocumentTestSupport.h"
#include "PersistenceTestHelpers.h"
#include "QSAVConstants.h"
#include "QSAVTextImport.h"
#include "QSCoreEmbeddedRef.h"
#include "QSCompactXML.h"
#include "QSFontDesc.h"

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

// What a script's file would hold is what the saver writes, byte for byte, for scripts of every
// kind of content: the limit the checks keep is the limit the openers read to.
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
        EXPECT_EQ(QSAVScriptTooLarge::StoredBytes(f.document), Saved(f.document));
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
