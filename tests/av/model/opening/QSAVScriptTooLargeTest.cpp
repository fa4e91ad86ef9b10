// Tests of the limits a script keeps to: what its file would hold is what the saver writes, and a script is refused just past the largest file the openers read.
#include "QSAVScriptTooLarge.h"

#include "DocumentTestSupport.h"
#include "PersistenceTestHelpers.h"
#include "QSAVConstants.h"
#include "QSAVTextImport.h"
#include "QSCoreEmbeddedRef.h"
#include "QSFontDesc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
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
