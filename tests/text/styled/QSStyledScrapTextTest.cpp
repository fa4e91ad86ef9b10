// Tests of scraps: copying a range with its runs and embeds, the smart copy-and-paste flags, pasting with smart spaces, whole paragraphs and the stored scrap.
#include "StyledTextTestSupport.h"

#include "FileBytes.h"
#include "QSCoreEmbeddedRef.h"
#include "QSEmbeddedRef.h"
#include "QSEmbeddedRefMsgHandler.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSPositionSpec.h"
#include "QSSmartCopyPasteState.h"
#include "QSStyledScrapText.h"
#include "StoredBytes.h"


using namespace styledtest;

namespace {

// Most tests here copy a range out of one text into a scrap and paste it into a second text, then
// compare the characters, the runs and the returned range. The smart state is worked out from the
// text around the copied range and travels with the scrap, where pasting uses it to decide on
// extra blanks or returns.
class StyledScraps : public StyledTextTest {
protected:
    // With both switches false an embed shows as the two characters "[]", so the string's
    // positions match the text's offsets. The embed test passes true as the last argument to get
    // the text without them.
    static std::string All(QSStyledText& text) { return text.GetText(QSDocumentRangeSpec(), false, false); }

    // The scrap comes from the source text's own NewScrap and belongs to the caller.
    std::unique_ptr<QSStyledScrapText> Copy(QSStyledText& text, const QSGenericRange<int>& range)
    {
        auto scrap = text.NewScrap();
        text.CopyToScrap(*scrap, QSRangeSpec(range));
        return scrap;
    }
};

// The ends of the text count as boundaries: "two" in "One two" ends a paragraph and has a word
// break after it, though nothing follows. A sentence can be whole without being a paragraph: "Bye
// now." at 10 to 18 sets the sentence flag and neither paragraph flag.
TEST_F(StyledScraps, SmartStateOfCopiedRanges)
{
    struct Row {
        const char* name;
        std::string text;
        QSGenericRange<int> range;
        QSSmartCopyPasteState want;
    };
    // Seven bare booleans in a row: the order of the parameters is the only guide to reading the
    // rows below.
    auto state = [](bool startsPara, bool endsPara, bool breakBefore, bool breakAfter, bool startsReturn,
                    bool endsReturn, bool sentence) {
        QSSmartCopyPasteState s;
        s.StartsAtParagraphStart = startsPara;
        s.EndsAtParagraphEnd = endsPara;
        s.WordBreakBefore = breakBefore;
        s.WordBreakAfter = breakAfter;
        s.StartsWithReturn = startsReturn;
        s.EndsWithReturn = endsReturn;
        s.CoversWholeSentence = sentence;
        return s;
    };
    const Row rows[] = {
        {"a whole paragraph with its return", "One two.\rNext", Range(0, 9), state(true, true, true, false, false, true, true)},
        {"a word inside a sentence", "One two three.", Range(4, 7), state(false, false, true, true, false, false, false)},
        {"to the end of the text", "One two", Range(4, 7), state(false, true, true, true, false, false, false)},
        {"part of a word", "Onetwo", Range(1, 3), state(false, false, false, false, false, false, false)},
        {"a second sentence", "Hi there. Bye now. End", Range(10, 18), state(false, false, true, true, false, false, true)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = MakeText(r.text);
        const QSSmartCopyPasteState s(*text, QSRangeSpec(r.range));
        EXPECT_EQ(s.StartsAtParagraphStart, r.want.StartsAtParagraphStart);
        EXPECT_EQ(s.EndsAtParagraphEnd, r.want.EndsAtParagraphEnd);
        EXPECT_EQ(s.WordBreakBefore, r.want.WordBreakBefore);
        EXPECT_EQ(s.WordBreakAfter, r.want.WordBreakAfter);
        EXPECT_EQ(s.StartsWithReturn, r.want.StartsWithReturn);
        EXPECT_EQ(s.EndsWithReturn, r.want.EndsWithReturn);
        EXPECT_EQ(s.CoversWholeSentence, r.want.CoversWholeSentence);
    }
}

// Offsets shift with the copy. "BOLD" at 5 to 9 becomes 0 to 4 in the scrap, and "flagged" at 10
// to 17 becomes 5 to 12. Pasted at 1, the twelve characters fill 1 to 13, with the bold run at 1
// to 5.
TEST_F(StyledScraps, CopiedScrapPastesWithItsRunsAndDropsSpellFlags)
{
    auto source = MakeText("keep BOLD flagged");
    source->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(5, 9), false);
    source->SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), QSRangeSpec(10, 17), false);
    source->SetLineHeightAdjustment(0);
    auto scrap = Copy(*source, Range(5, 17));
    ASSERT_NE(scrap->GetText(), nullptr);
    EXPECT_EQ(All(*scrap->GetText()), "BOLD flagged");
    EXPECT_EQ(scrap->GetText()->GetLineHeightAdjustment(), 0);
    EXPECT_EQ(scrap->GetText()->GetFontDesc(QSRangeSpec(5, 12)).GetAdornmentStyle(), 0) << "spell flags stay behind";

    auto target = MakeText("[here]");
    const QSGenericRange<int> inserted = target->PasteScrap(*scrap, QSRangeSpec(1, 5));
    EXPECT_EQ(All(*target), "[BOLD flagged]");
    EXPECT_EQ(inserted, Range(1, 13));
    EXPECT_TRUE(target->GetFontDesc(QSRangeSpec(1, 5)).HasStyle(kStyleBold));
    EXPECT_FALSE(target->GetFontDesc(QSRangeSpec(6, 13)).HasStyle(kStyleBold));
}

// A blank is added only on a side where the copied piece had a word break and the target would
// otherwise run into it. "two" at 5 in "alphabeta" needs both blanks; at 6 in "alpha beta" one is
// there already, so only the one after is added. "ne" out of "onetwo" had no breaks and goes in
// bare.
TEST_F(StyledScraps, SmartSpacesKeepPastedWordsWords)
{
    struct Row {
        const char* name;
        std::string source;
        QSGenericRange<int> copied;
        std::string target;
        std::int32_t at;
        std::string after;
    };
    const Row rows[] = {
        {"a word between two words", "one two three", Range(4, 7), "alphabeta", 5, "alpha two beta"},
        {"at the start of a word after a blank", "one two three", Range(4, 7), "alpha beta", 6, "alpha two beta"},
        {"part of a word asks for nothing", "onetwo", Range(1, 3), "alphabeta", 5, "alphanebeta"},
        {"at the end of the text", "one two three", Range(4, 7), "alpha", 5, "alpha two"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto source = MakeText(r.source);
        auto scrap = Copy(*source, r.copied);
        auto target = MakeText(r.target);
        target->PasteScrap(*scrap, QSRangeSpec(r.at));
        EXPECT_EQ(All(*target), r.after);
    }
}

// The answer is where a whole paragraph can be pasted without joining its neighbours. In the
// middle of "abcd", at 2, two returns go in and the answer 3 lies between them. Just before an
// existing return, at 4, nothing is inserted and the answer steps over it to 5. At the end of the
// text one return is added.
TEST_F(StyledScraps, PrepareInsertionPointForWholeParagraphs)
{
    struct Row {
        const char* name;
        std::string target;
        std::int32_t at;
        bool scrapEndsWithReturn;
        std::string after;
        std::int32_t answer;
    };
    const Row rows[] = {
        {"middle of a paragraph, no return in the scrap", "abcd\rxy", 2, false, "ab\r\rcd\rxy", 3},
        {"start of a paragraph, scrap ends with a return", "abcd\rxy", 5, true, "abcd\rxy", 5},
        {"end of a paragraph, scrap ends with a return", "abcd\rxy", 4, true, "abcd\rxy", 5},
        {"end of the text, scrap ends with a return", "abcd", 4, true, "abcd\r", 5},
        {"end of the text, no return in the scrap", "abcd", 4, false, "abcd\r", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto target = MakeText(r.target);
        // The scrap has no text of its own, only the flag set below, so the outcome depends on
        // that flag and the target.
        QSStyledScrapText scrap;
        QSSmartCopyPasteState state;
        state.EndsWithReturn = r.scrapEndsWithReturn;
        scrap.SetSmartState(state);
        const std::int32_t answer = scrap.PrepareInsertionPoint(*target, r.at);
        EXPECT_EQ(All(*target), r.after);
        EXPECT_EQ(answer, r.answer);
        EXPECT_LE(answer, target->GetLength()) << "never past the end of the text";
    }
}

TEST_F(StyledScraps, StoredScrapReadsBackAndPastesFromMemory)
{
    auto source = MakeText("Lead. Bold words here.");
    source->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(6, 10), false);
    auto scrap = Copy(*source, Range(6, 22));
    QSMemObject memory;
    {
        // The stream lives in its own block, so it is gone before the memory is read.
        QSOStream out(memory);
        out.WriteObject(*scrap);
    }
    // The flags come after the kind and the text, in their stored order.
    const std::string bytes = testsupport::Contents(memory);
    // The last 18 bytes are a four-byte length, high byte first, and the flags: seven of two bytes
    // make 14, which is 0x0E. The explicit 4 keeps the zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(bytes.substr(bytes.size() - 18, 4), std::string("\0\0\0\x0E", 4)) << "seven 16-bit flags";

    auto target = MakeText("x");
    const QSGenericRange<int> inserted = target->PasteFromMemory(memory, QSRangeSpec(0, 1));
    EXPECT_EQ(All(*target), "Bold words here.");
    EXPECT_EQ(inserted, Range(0, 16));
    EXPECT_TRUE(target->GetFontDesc(QSRangeSpec(0, 4)).HasStyle(kStyleBold));

    // Back to the first byte, so that the stream meets the scrap from its beginning.
    memory.SetPosition(0);
    QSIStream in(memory);
    QSStyledScrapText read;
    in.ReadObject(read);
    EXPECT_EQ(read.GetSmartState(), scrap->GetSmartState());
    // Checked by itself because two states with nothing set would also be equal.
    EXPECT_TRUE(read.GetSmartState().CoversWholeSentence);
}

// A stored scrap the fuzzer found: pasted, or refused as a damaged file, it leaves a text that
// edits and goes away cleanly.
TEST_F(StyledScraps, DamagedStoredScrapPastesOrFailsCleanly)
{
    const std::string bytes =
        testsupport::ReadAll(std::string(TAVRIN_SOURCE_DIR) + "/tests/text/data/scrap-embed-shared-by-two-formats.bin");
    // Without this an empty read would let the test pass with no damaged scrap tried.
    ASSERT_FALSE(bytes.empty());
    auto target = MakeText("Before. After");
    QSMemObject memory;
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Both outcomes are accepted, but only QSException counts as a refusal; any other exception
    // fails the test.
    try {
        target->PasteFromMemory(memory, QSRangeSpec(7));
    } catch (const QSException&) {
    }
    // Taken after the attempt, since the paste may or may not have changed the text. The insertion
    // must then add exactly one.
    const std::int32_t length = target->GetLength();
    target->InsertText("x", QSRangeSpec(length));
    EXPECT_EQ(target->GetLength(), length + 1);
    // Destroyed here, while the memory it was pasted from still exists, so that taking the text
    // down is part of the test.
    target.reset();
}

// Only the source is given a message handler. The embed goes in at 5, between the two blanks, and
// takes two positions, so the text grows from 8 to 10 characters and the pasted run must cover 5
// to 7.
TEST_F(StyledScraps, AScrapCarriesItsEmbeds)
{
    auto source = MakeText("page  of");
    source->SetEmbedMsgHandler(std::make_unique<QSStyledTextObjectEmbeddedRefMsgHandler>());
    QSStyledTextStringEmbed page("3", kCorePageEmbed, QSFontDesc());
    source->InsertEmbed(page, QSPositionSpec(5), false);
    ASSERT_EQ(All(*source), "page [] of");
    auto scrap = Copy(*source, Range(0, 10));
    auto target = MakeText();
    target->PasteScrap(*scrap, QSRangeSpec(0));
    EXPECT_EQ(target->GetText(QSDocumentRangeSpec(), false, true), "page  of");
    const QSTextStyleRun run = target->GetStyleRunAt(5);
    ASSERT_NE(run.GetEmbeddedRef(), nullptr);
    EXPECT_EQ(run.GetEmbedType(), kCorePageEmbed);
    EXPECT_EQ(run.GetRange(), Range(5, 7));
}

} // namespace
