// Tests of a styled text's undo records: typing coalesced into one record, what ends coalescing, undo and redo.
#include "StyledTextTestSupport.h"

#include "QSKeyMap.h"
#include "QSStyledUndo.h"
#include "QSUndoMgr.h"

using namespace styledtest;

namespace {

// Each test here builds a text that reports to the fixture's one undo manager, edits it by key
// events or inside an undo scope, and then checks the number of records, the atoms of the top
// record and the whole text. Undo and redo are driven through the manager, not the text. The text
// is local to the test body, so it goes away before the manager it points to.
class StyledTextUndo : public StyledTextTest {
protected:
    std::unique_ptr<QSStyledText> Text(const std::string& bytes, std::int32_t caret)
    {
        auto text = MakeText(bytes, nullptr, &undo);
        text->SetSelection(QSRangeSpec(caret), false);
        // Cleared last, so whatever filling the text recorded is not counted and each test starts
        // from no records.
        undo.ClearUndo();
        return text;
    }
    static void Press(QSStyledText& text, const std::string& keys)
    {
        for (char c : keys) {
            // '<' stands for the delete key and '\n' for Enter; other characters are typed as they
            // are. "<<<x" is thus three deletions and one letter.
            QSKeyEvent event = c == '<' ? Key(kKeyDelete) : c == '\n' ? Key(kKeyEnter) : Typed(c);
            text.HandleKeyEvent(event);
        }
    }
    static std::string All(QSStyledText& text) { return text.GetText(QSDocumentRangeSpec(), false, false); }
    // The cast gives null if the top object is some other kind of undo record.
    QSStyledUndo* Top() { return dynamic_cast<QSStyledUndo*>(undo.GetTopUndoObject()); }

    QSUndoMgr undo;
};

TEST_F(StyledTextUndo, TypingAtOnePlaceIsOneRecordUndoneAndRedone)
{
    auto text = Text("ab", 1);
    Press(*text, "xyz");
    EXPECT_EQ(All(*text), "axyzb");
    // Asserted, not just expected, because the next line reaches into the top record.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(Top()->GetAtomCount(), 1u);
    undo.Undo();
    EXPECT_EQ(All(*text), "ab");
    undo.Redo();
    EXPECT_EQ(All(*text), "axyzb");
}

TEST_F(StyledTextUndo, WhatEndsCoalescing)
{
    struct Row {
        const char* name;
        std::string keys;
        // When empty, the caret stays put and nothing more is typed.
        std::string afterMovingTheCaret;
        std::size_t records;
    };
    // The caret starts at 5, behind "hello", so "<<<x" removes "llo" and puts x in its place
    // within one record. "a\nb" is three keys in two records.
    const Row rows[] = {
        {"typing on", "abc", "", 1},
        {"typing, the caret moved, typing", "a", "b", 2},
        {"Enter ends coalescing", "a\nb", "", 2},
        {"backspaces then typing are one record", "<<<x", "", 1},
        {"a backspace after them starts another", "<<<x<", "", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new text for each row; Text also clears the shared manager, so counts don't add up
        // from row to row.
        auto text = Text("hello world", 5);
        Press(*text, r.keys);
        if (!r.afterMovingTheCaret.empty()) {
            text->SetSelection(QSRangeSpec(1), false);
            Press(*text, r.afterMovingTheCaret);
        }
        EXPECT_EQ(undo.GetUndoCount(), r.records);
    }
}

TEST_F(StyledTextUndo, UndoingBackspacesAndTypingRestoresTheText)
{
    auto text = Text("hello world", 5);
    Press(*text, "<<<J");
    EXPECT_EQ(All(*text), "heJ world");
    // One undo takes back four keys: the J and the three deletions that left "he".
    undo.Undo();
    EXPECT_EQ(All(*text), "hello world");
}

TEST_F(StyledTextUndo, FormatChangesAndReplacementsAreUndone)
{
    auto text = Text("plain text", 0);
    {
        // The inner block closes the scope before undo is asked for, so the change is a finished
        // record by then.
        QSUndoScope group(text.get(), 5, false);
        text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(0, 5), true);
    }
    EXPECT_TRUE(text->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleBold));
    undo.Undo();
    EXPECT_FALSE(text->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleBold));
    {
        QSUndoScope group(text.get(), 4, false);
        // Offsets 6 to 10 are the word "text"; the end offset is not part of the range.
        text->ReplaceText("other", QSRangeSpec(6, 10), false, false);
    }
    EXPECT_EQ(All(*text), "plain other");
    undo.Undo();
    EXPECT_EQ(All(*text), "plain text");
}

// Three format changes in one record make at most two atoms: the first before any other, then one.
TEST_F(StyledTextUndo, FormatAtomsOfOneRecord)
{
    auto text = Text("abc", 0);
    {
        QSUndoScope group(text.get(), 5, false);
        // Three calls for two atoms, so at least two of the calls share one.
        for (int i = 0; i < 3; ++i)
            RecordStyledInput(*text, kUndoFormat, -1, -1);
    }
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(Top()->GetAtomCount(), 2u);
}

TEST_F(StyledTextUndo, UnknownVerbsAndKeysRecordNothing)
{
    auto text = Text("abc", 1);
    {
        QSUndoScope group(text.get(), 5, false);
        RecordStyledInput(*text, 9, 0, 0);
    }
    EXPECT_EQ(undo.GetUndoCount(), 0u) << "an empty record is discarded";
    Press(*text, "x");
    {
        QSUndoScope group(text.get(), 1, false);
        // The typing record of "x" is already there, so the checks below show that the arrow makes
        // neither a new record nor a second atom.
        RecordTypedKey(*text, kKeyLeftArrow, '\0');
    }
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(Top()->GetAtomCount(), 1u) << "an arrow adds nothing to a typing atom";
}

TEST_F(StyledTextUndo, RecordNames)
{
    auto text = Text("abc", 1);
    // Both records are made directly, without the manager, and nothing is added to them, which is
    // why the typing one is empty.
    QSStyledUndo typing(1, *text);
    QSStyledUndo unnamed(99, *text);
    EXPECT_EQ(unnamed.GetName(), "");
    EXPECT_TRUE(typing.IsEmpty());
}

} // namespace
