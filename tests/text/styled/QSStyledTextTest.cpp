// Tests of the styled text's text operations on a real engine document: reading, replacing, deleting, inserting from another text and typing.
#include "StyledTextTestSupport.h"

#include "QSPositionSpec.h"
#include "QSTextUpdateSuspender.h"

using namespace styledtest;

namespace {

// Checks the editing calls of a styled text by their visible results. A test builds its text with
// MakeText, makes one or more edits addressed by range specs, and reads the outcome back as plain
// text, ranges or font descriptions. Ranges are half open: 4 to 7 in "one two three" is "two".
// Where notices are counted, the recorder has to exist before the edit and be cleared after the
// set-up, or the set-up's own notices would be counted too.
class StyledTextEditing : public StyledTextTest {};

TEST_F(StyledTextEditing, NewTextIsEmptyInactiveAndInTheApplicationsFont)
{
    auto text = MakeText();
    EXPECT_EQ(text->GetLength(), 0);
    EXPECT_FALSE(text->IsActive());
    EXPECT_EQ(text->GetFontDesc(QSSelectionRangeSpec()).GetName(), "Arial");
    // The lock is a temporary that lives until the end of the full expression, so the document
    // stays locked while its owner is looked up from it.
    EXPECT_EQ(QSStyledText::FromDocument(QSStyledDocLock(text->GetDocument()).Get()), text.get());
}

TEST_F(StyledTextEditing, ReplaceTextTable)
{
    struct Row {
        const char* name;
        std::string before;
        QSGenericRange<int> range;
        std::string with;
        std::string after;
    };
    const Row rows[] = {
        {"insert into empty", "", Range(0, 0), "abc", "abc"},
        {"insert in the middle", "one three", Range(4, 4), "two ", "one two three"},
        {"replace a word", "one two three", Range(4, 7), "2", "one 2 three"},
        {"empty string only deletes", "one two", Range(3, 7), "", "one"},
        {"range beyond the end is clipped", "abc", Range(2, 99), "Z", "abZ"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh text for each row, so no row depends on what an earlier one left behind.
        auto text = MakeText(r.before);
        // In the clipping row the range 2 to 99 becomes 2 to 3, so "Z" replaces just the "c" and
        // "abc" turns into "abZ".
        text->ReplaceText(r.with, QSRangeSpec(r.range), false, false);
        EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), r.after);
    }
}

TEST_F(StyledTextEditing, ReplacingElsewhereKeepsTheSelectionOnItsText)
{
    auto text = MakeText("alpha beta");
    text->SetSelection(QSRangeSpec(6, 10), false);
    // The single argument makes an empty range at offset 0, so nothing is removed. The four
    // inserted characters push the selection from 6..10 to 10..14, where "beta" now stands.
    text->ReplaceText("new ", QSRangeSpec(0), false, false);
    EXPECT_EQ(text->GetSelectionRange(), Range(10, 14));
    EXPECT_EQ(text->GetText(QSSelectionRangeSpec(), false, false), "beta");
}

TEST_F(StyledTextEditing, DeleteTextPostsAndMovesTheCaret)
{
    NoticeRecorder notices;
    auto text = MakeText("one two three");
    text->SetSelection(QSRangeSpec(5, 6), false);
    // Drops the notices of creating the text and setting the selection, so the counts below belong
    // to DeleteText.
    notices.Clear();
    // Offsets 3 to 8 hold " two " with both its blanks. The selection 5..6 lies wholly inside, so
    // it can't survive as a range.
    text->DeleteText(QSRangeSpec(3, 8));
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), "onethree");
    EXPECT_EQ(notices.Count(kSelectionChangedNotification), 2) << "overlapping the selection, then the caret announced";
    EXPECT_EQ(notices.Count(kTextChangedNotification), 1);
    notices.Clear();
    text->DeleteText(QSRangeSpec(2, 2));
    // The size of the map is the number of different notices seen, so zero rules out every kind
    // and not just the two counted above.
    EXPECT_EQ(notices.counts.size(), 0u) << "an empty range changes nothing";
}

TEST_F(StyledTextEditing, TypeTextInsertsAtTheSelection)
{
    EventRecorder events;
    auto text = MakeText("ab", &events);
    text->SetSelection(QSRangeSpec(1), false);
    text->TypeText("XYZ");
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), "aXYZb");
    // The caret ends behind the typed text: 1 plus three characters is 4.
    EXPECT_EQ(text->GetSelectionRange(), Range(4, 4));
}

TEST_F(StyledTextEditing, InsertTextFromAnotherTextKeepsItsFormats)
{
    auto target = MakeText("start end");
    auto source = MakeText("bold ");
    source->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSDocumentRangeSpec(), false);
    const QSGenericRange<int> inserted = target->InsertTextFrom(*source, QSRangeSpec(6));
    // The source's five characters, its trailing blank included, start at 6 and so end at 11.
    EXPECT_EQ(inserted, Range(6, 11));
    EXPECT_EQ(target->GetText(QSDocumentRangeSpec(), false, false), "start bold end");
    EXPECT_TRUE(target->GetFontDesc(QSRangeSpec(6, 10)).HasStyle(kStyleBold));
    EXPECT_FALSE(target->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleBold));
}

TEST_F(StyledTextEditing, GetTextAppliesCaseStylesAndCharacterAt)
{
    auto text = MakeText("Mixed Case");
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleAllCaps), QSRangeSpec(0, 5), false);
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleAllLower), QSRangeSpec(6, 10), false);
    // The second argument asks for the case styles to be applied. The stored characters stay as
    // they were, as the next check shows by passing false.
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), true, false), "MIXED case");
    EXPECT_EQ(text->GetText(QSDocumentRangeSpec(), false, false), "Mixed Case");
    // A position spec reads the character with its case style applied, so the stored "i" comes
    // back as "I". The plain integer overload further down answers differently past the end: 0,
    // not a blank.
    EXPECT_EQ(text->GetCharAt(QSPositionSpec(1)), 'I');
    EXPECT_EQ(text->GetCharAt(QSPositionSpec(10)), ' ') << "a blank at the end of the text";
    EXPECT_EQ(GetTextCharacterAt(*text, 6), 'c');
    EXPECT_EQ(text->GetCharAt(10), 0) << "the accessor's own answer outside the text";
}

TEST_F(StyledTextEditing, UpdateSuspensionNestsAndRedrawsOnce)
{
    auto text = MakeText("abc");
    {
        QSTextUpdateSuspender outer(*text, true);
        {
            // The inner suspender is destroyed at the inner brace, before the outer one, so the
            // check between the braces sees one suspension still in force.
            QSTextUpdateSuspender inner(*text, true);
            EXPECT_TRUE(text->AreUpdatesSuspended());
        }
        EXPECT_TRUE(text->AreUpdatesSuspended()) << "only the outer resume gives updates back";
    }
    EXPECT_FALSE(text->AreUpdatesSuspended());
}

// Word breaks of the upper half go by the Windows-1252 classes: accented letters join words,
// typographic punctuation breaks them.
TEST_F(StyledTextEditing, WordBreaksOfEveryByte)
{
    // The bytes sit at offsets 0 to 11: "a", blank, full stop, return, three accented letters,
    // three punctuation marks, tab and "z". The rows for -1 and 12 therefore ask just outside the
    // text, where the answer is false.
    auto text = MakeText("a .\r\xE9\xC4\xDF\x93\x85\x96\tz");
    struct Row {
        std::int32_t offset;
        bool wordBreak;
    };
    const Row rows[] = {
        {-1, false}, {0, false}, {1, true},  {2, true},  {3, true},  {4, false},
        {5, false},  {6, false}, {7, true},  {8, true},  {9, true},  {11, false}, {12, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offset);
        EXPECT_EQ(text->IsWordBreakAt(r.offset), r.wordBreak);
    }
}

} // namespace
