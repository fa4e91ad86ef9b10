// Tests of embedded references in text: their stored form, the embed callback's routing, and the text object's handler.
#include "StyledTextTestSupport.h"

#include "QSCoreEmbeddedRef.h"
#include "QSEmbeddedRef.h"
#include "QSEmbeddedRefMsgHandler.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSPositionSpec.h"
#include "QSStringUtils.h"
#include "QSStyledEngine.h"
#include "TeEmbeds.h"
#include "TeRuns.h"
#include "StoredBytes.h"

using namespace styledtest;

namespace {

class EmbeddedRefs : public StyledTextTest {
protected:
    // Calls WriteToStream directly instead of going through WriteObject, so the result is what the
    // object itself writes.
    static std::string StoredBytes(const QSStreamObject& object)
    {
        QSMemObject memory;
        QSOStream out(memory);
        object.WriteToStream(out);
        return testsupport::Contents(memory);
    }

    // A text with a string embed of the sub-type at offset 2, served by the text object's handler.
    std::unique_ptr<QSStyledText> TextWithEmbed(const std::string& subType, const std::string& data)
    {
        auto text = MakeText("ab cd");
        // Set before the embed goes in, because an embed is measured on insertion and that request
        // has to reach this handler.
        text->SetEmbedMsgHandler(std::make_unique<QSStyledTextObjectEmbeddedRefMsgHandler>());
        QSStyledTextStringEmbed embed(data, subType, QSFontDesc());
        text->InsertEmbed(embed, QSPositionSpec(2), false);
        return text;
    }

    // The document lock lasts only for the lookup, but the item stays locked after the return.
    // Pair each call with Unlock at the same offset. Some tests already hold a document lock when
    // they call this, so the lock has to nest.
    static TeEmbedItem* ItemAt(QSStyledText& text, std::int32_t offset)
    {
        QSStyledDocLock d(text.GetDocument());
        return te_lock<TeEmbedItem>(te_format_embed(te_char_format_at(d.Get(), offset)));
    }
    // Finds the embed again from its offset, so the text before it must not have changed since
    // ItemAt.
    static void Unlock(QSStyledText& text, std::int32_t offset)
    {
        QSStyledDocLock d(text.GetDocument());
        te_unlock_memory(te_format_embed(te_char_format_at(d.Get(), offset)));
    }
};

TEST_F(EmbeddedRefs, StoredForms)
{
    const QSStyledTextStringEmbed embed("Page", kCorePageEmbed, QSFontDesc());
    const std::string bytes = StoredBytes(embed);
    // Numbers are stored with the high byte first, four bytes each: 8, then two zeros. The string
    // follows as its length, 4, and the letters "Page".
    EXPECT_EQ(bytes.substr(0, 12), std::string("\0\0\0\x08\0\0\0\0\0\0\0\0", 12)) << "type 8, then both values";
    EXPECT_EQ(bytes.substr(12, 8), std::string("\0\0\0\x04Page", 8));
    // Type 5 writes eight bytes, the type and the first value 1; the second value 2 is left out.
    EXPECT_EQ(StoredBytes(QSEmbeddedRef(5, 1, 2)), std::string("\0\0\0\x05\0\0\0\x01", 8)) << "no second value below 7";
    QSGraphics g(std::make_shared<GraphicsDouble>());
    EXPECT_EQ(QSEmbeddedRef(5, 0, 0).GetEmbedDescent(g), 0);
    QSStyledTextStringEmbed sized("abc", kCoreStringEmbed, QSFontDesc::MakeWithSize(20));
    // The graphics double gives 7 per character whatever the font size, so three characters
    // measure 21 plus 3, or 24. The height is the font size plus 1.
    EXPECT_EQ(sized.MeasureEmbed(g), QSSize(7 * 3 + 3, 21));
}

TEST_F(EmbeddedRefs, EmbedsStandOnTwoCharactersThatOnlyStrippingRemoves)
{
    auto text = TextWithEmbed(kCoreStringEmbed, "INSERTED");
    // The typed brackets look exactly like the embed's two characters, so stripping has to go by
    // the embed and not by the letters.
    text->InsertText("[]", QSRangeSpec(text->GetLength()));
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), "ab[] cd[]");
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, true), "ab cd[]") << "a typed [] stays";
    // Offset 3 is the embed's second character, yet the run found there starts at 2 and covers
    // both.
    const QSTextStyleRun run = text->GetStyleRunAt(3);
    ASSERT_NE(run.GetEmbeddedRef(), nullptr);
    EXPECT_EQ(run.GetRange(), Range(2, 4));
    auto* ref = dynamic_cast<QSCoreStringEmbeddedRef*>(run.GetEmbeddedRef().get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetData(), "INSERTED");
    EXPECT_EQ(text->GetStyleRunAt(0).GetRange(), Range(0, 2)) << "one run per format run";
}

// Code may give a range that ends between an embed's two characters: it takes the embed whole,
// so no operation leaves half of one in the text.
TEST_F(EmbeddedRefs, RangesGivenByCodeTakeEmbedsWhole)
{
    enum Op { kSelect, kSelectList, kDelete, kReplace, kInsert, kCopy };
    struct Row {
        const char* name;
        Op op;
        QSGenericRange<int> range;
        std::string text;
        QSGenericRange<int> selected;
    };
    // The embed stands on offsets 2 and 3 of "ab[] cd".
    const Row rows[] = {
        {"a selection ending inside it", kSelect, Range(1, 3), "ab[] cd", Range(1, 4)},
        {"a selection starting inside it", kSelect, Range(3, 5), "ab[] cd", Range(2, 5)},
        {"a caret inside it moves past it", kSelect, Range(3, 3), "ab[] cd", Range(4, 4)},
        {"a selection list", kSelectList, Range(3, 6), "ab[] cd", Range(2, 6)},
        {"a deletion", kDelete, Range(3, 5), "abcd", Range(2, 2)},
        {"a replacement", kReplace, Range(1, 3), "aXY cd", Range(3, 3)},
        {"an insertion inside it", kInsert, Range(3, 3), "ab[]XY cd", Range(6, 6)},
        {"a copy", kCopy, Range(3, 5), "[] ", Range(0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = TextWithEmbed(kCoreStringEmbed, "INSERTED");
        std::unique_ptr<QSStyledText> copy;
        // Each operation widens its range before acting. Deleting 3 to 5 becomes 2 to 5 and leaves
        // "abcd"; replacing 1 to 3 becomes 1 to 4 and leaves "aXY cd" with the caret at 3.
        switch (r.op) {
        case kSelect: text->SetSelection(QSRangeSpec(r.range), false); break;
        case kSelectList: text->SetSelectionList({r.range}); break;
        case kDelete: text->DeleteText(QSRangeSpec(r.range)); break;
        case kReplace: text->ReplaceText("XY", QSRangeSpec(r.range), false, false); break;
        case kInsert:
            // The caret asked for at 3 moves to 4, past the embed, so "XY" goes in there and the
            // caret ends at 6.
            text->SetSelection(QSRangeSpec(r.range), false);
            text->InsertText("XY", QSSelectionRangeSpec());
            break;
        case kCopy: copy = text->CopyRange(QSRangeSpec(r.range)); break;
        }
        // For a copy the new text is examined, and the selection check is skipped because no
        // selection is expected of it.
        QSStyledText& result = copy ? *copy : *text;
        EXPECT_EQ(result.GetText(QSDocumentRangeSpec(), false, false), r.text);
        if (!copy) {
            EXPECT_EQ(result.GetSelectionRange(), r.selected);
        }
        // What is left of the embed is whole: both characters carry it, or neither exists.
        const std::string left = result.GetText(QSDocumentRangeSpec(), false, false);
        // None of the rows types a bracket, so one found here belongs to the embed.
        const std::size_t open = left.find('[');
        if (open != std::string::npos) {
            const auto at = static_cast<std::int32_t>(open);
            EXPECT_EQ(result.GetStyleRunAt(at).GetRange(), Range(at, at + 2));
            EXPECT_NE(result.GetStyleRunAt(at + 1).GetEmbeddedRef(), nullptr);
        }
    }
}

// The rectangle of an embed's first character is the whole embed as drawn.
TEST_F(EmbeddedRefs, AnEmbedsCharacterRectangleIsTheEmbedAsDrawn)
{
    auto text = TextWithEmbed(kCoreStringEmbed, "INSERTED");
    const QSRect embed = text->GetCharRect(QSPositionSpec(2), false, false);
    const QSRect after = text->GetCharRect(QSPositionSpec(4), false, false);
    EXPECT_GT(embed.width, 0);
    // The character after the embed is at offset 4, not 3, because the embed takes up two offsets.
    // Its left edge must be where the embed's rectangle ends.
    EXPECT_EQ(embed.left + embed.width, after.left);
    // An ordinary letter keeps the same rule with its neighbour one offset on.
    const QSRect letter = text->GetCharRect(QSPositionSpec(0), false, false);
    EXPECT_EQ(letter.left + letter.width, text->GetCharRect(QSPositionSpec(1), false, false).left);
}

TEST_F(EmbeddedRefs, MeasuredFromTheReferenceWhenInserted)
{
    auto text = TextWithEmbed(kCoreStringEmbed, "abcd");
    TeEmbedItem* item = ItemAt(*text, 2);
    // Nothing here asks for a measurement; the sizes come from the insertion alone. Four
    // characters give 31, the font size 12 gives a height of 13, and the descent is 12 / 5 in
    // whole numbers, 2.
    EXPECT_EQ(item->width, 7 * 4 + 3);
    EXPECT_EQ(item->height, 12 + 1);
    EXPECT_EQ(item->descent, 12 / 5);
    Unlock(*text, 2);
}

TEST_F(EmbeddedRefs, CallbackRoutesHandledRequestsToTheHandler)
{
    // The data is deliberately not a date. A date embed is measured and drawn with the current
    // date, so this text must not show up in the results.
    auto text = TextWithEmbed(kCoreDateEmbed, "stale date");
    QSStyledDocLock d(text->GetDocument());
    TeEmbedItem* item = ItemAt(*text, 2);
    // Measuring: the eighth word of the request is the offset whose font is used.
    std::int32_t measure[8] = {0, 0, 0, 0, 0, 0, 0, 2};
    // A result of 1 means that the handler dealt with the request, and 0 leaves it to the engine.
    EXPECT_EQ(EmbedCallback(d.Get(), item, kTeEmbedAppData, kTeEmbedMeasure, 0,
                            reinterpret_cast<std::intptr_t>(measure), 0),
              1);
    EXPECT_EQ(item->width, 7 * static_cast<std::int32_t>(GetCurrentDateString().size()) + 3) << "today's date";
    // Drawing: the first word of the block is the baseline, the fifth the offset.
    TeRect rect{10, 20, 40, 60};
    std::int32_t block[5] = {30, 0, 0, 0, 2};
    // Emptied first so that the single entry expected below is the one this request draws.
    DrawLog().clear();
    EXPECT_EQ(EmbedCallback(d.Get(), item, kTeEmbedAppData, kTeEmbedDraw, 0, reinterpret_cast<std::intptr_t>(&rect),
                            reinterpret_cast<std::intptr_t>(block)),
              1);
    ASSERT_EQ(DrawLog().size(), 1u);
    // The text starts at the rectangle's second number, 20. Vertically it starts at the baseline
    // less the part above it: the descent is 2, so 30 - (12 - 2) gives 20.
    EXPECT_EQ(DrawLog()[0], "text " + GetCurrentDateString() + " at 20," + std::to_string(30 - (12 - 12 / 5)) +
                                " in Arial 12");
    // Duplicating and writing data are not taken over by this handler, so both answer 0.
    EXPECT_EQ(EmbedCallback(d.Get(), item, kTeEmbedAppData, kTeEmbedDuplicate, 0, 0, 0), 0);
    EXPECT_EQ(EmbedCallback(d.Get(), item, kTeEmbedAppData, kTeEmbedWriteData, 0, 0, 0), 0);
    Unlock(*text, 2);
}

TEST_F(EmbeddedRefs, TheDoNothingHandlerLeavesEmbedsToTheEngine)
{
    // No handler is set here, so the one the text starts with answers. It declines the request,
    // and the item keeps its width.
    auto text = MakeText("ab");
    QSStyledTextStringEmbed embed("x", kCoreStringEmbed, QSFontDesc());
    text->InsertEmbed(embed, QSPositionSpec(1), false);
    QSStyledDocLock d(text->GetDocument());
    TeEmbedItem* item = ItemAt(*text, 1);
    std::int32_t measure[8] = {};
    const std::int32_t before = item->width;
    EXPECT_EQ(EmbedCallback(d.Get(), item, kTeEmbedAppData, kTeEmbedMeasure, 0,
                            reinterpret_cast<std::intptr_t>(measure), 0),
              0);
    EXPECT_EQ(item->width, before);
    Unlock(*text, 1);
}

TEST_F(EmbeddedRefs, ATextWithEmbedsStoresAndReadsThem)
{
    auto text = TextWithEmbed(kCorePageEmbed, "7");
    QSMemObject memory;
    {
        // The block ends the output stream before the memory is read.
        QSOStream out(memory);
        out.WriteObject(*text);
    }
    // Writing leaves the position behind the last byte, so it has to go back to the start before
    // the read.
    memory.SetPosition(0);
    auto copy = MakeText();
    QSIStream in(memory);
    in.ReadObject(*copy);
    EXPECT_EQ(copy->GetText(QSDocumentRangeSpec(), false, true), "ab cd");
    // The copy was given no handler of its own: the type comes from the reference stored with the
    // embed, not from a handler.
    EXPECT_EQ(copy->GetStyleRunAt(2).GetEmbedType(), kCorePageEmbed);
}

// In the engine's own kinds the data word is a plain value, whatever a file stored there: the
// callback must not take it for the handle of a stored reference (a fuzz finding: a damaged file's
// unused embed, disposed while the document was read).
TEST_F(EmbeddedRefs, OnlyApplicationDataItemsAreReadAsReferences)
{
    auto text = MakeText("ab");
    text->SetEmbedMsgHandler(std::make_unique<QSStyledTextObjectEmbeddedRefMsgHandler>());
    constexpr int kEngineKind = 1;
    // The embed is made straight in the engine's pool and is never put into the text, so this test
    // has to unlock and dispose of it itself.
    const TeMemHandle embed = te_new_embed(QSStyledEngine::GetPool(), kEngineKind, nullptr, 0, 0, 0, 0, false);
    auto* item = te_lock<TeEmbedItem>(embed);
    // A made-up value that is no handle from the pool. Following it as one would go wrong, so
    // reading type 0 and getting 0 from the callback show that it was left alone.
    item->data = 0x7777;
    EXPECT_EQ(QSEmbeddedRef(item).GetType(), 0) << "nothing read";
    {
        QSStyledDocLock d(text->GetDocument());
        EXPECT_EQ(EmbedCallback(d.Get(), item, kEngineKind, kTeEmbedTextLength, 0, 10, 0), 0);
    }
    // The made-up value is cleared while the item is still locked, so that it is gone before the
    // embed is disposed of.
    item->data = 0;
    te_unlock_memory(embed);
    te_dispose_memory(embed);
}

} // namespace
