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
