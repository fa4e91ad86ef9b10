// Tests of a styled text's undo records: typing coalesced into one record, what ends coalescing, undo and redo.
#include "StyledTextTestSupport.h"

#include "DoubleByteFont.h"

#include "QSException.h"
#include "QSKeyMap.h"
#include "QSStyledUndo.h"
#include "QSUndoMgr.h"
#include "QSUndoable.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeRuns.h"

#include <cstring>
#include <random>

using namespace styledtest;

namespace {

// A double-byte character of the Japanese code page: lead byte 0x88, trail byte 0x9F.
const std::string kKanji = "\x88\x9f";

// The whole text in a font of the Japanese character set, so the engine
// treats its lead and trail bytes as one character.
void UseDoubleByteFont(QSStyledText& text)
{
    // The lock gives access to the engine's own structure, and the unlock below must match it. The
    // range is measured now, so the text has to be in place before this is called.
    TeDocument* d = te_lock_document(text.GetDocument());
    testsupport::UseDoubleByteFont(d, TeRange{0, d->textLength});
    te_unlock_document(text.GetDocument());
}

// The offsets between whole characters: a lead byte takes the byte after it along.
std::vector<std::int32_t> CharacterStarts(const std::string& text)
{
    std::vector<std::int32_t> starts;
    // The loop runs up to and including the size, so the end of the text counts as an offset too.
    // For "a", one double-byte character and "b" the result is 0, 1, 3, 4: offset 2 would fall
    // between lead and trail byte.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        starts.push_back(static_cast<std::int32_t>(i));
        if (i < text.size() && static_cast<unsigned char>(text[i]) == 0x88)
            ++i;
    }
    return starts;
}

// Ties the texts of a test to one undo manager and gives short ways to press keys and read the
// result. The texts are locals of the test bodies, so they are destroyed before the manager, which
// is a member of the fixture. A test that makes several texts in a loop shares this one history
// among them and has to clear it itself.
class StyledTextUndo : public StyledTextTest {
protected:
    std::unique_ptr<QSStyledText> Text(const std::string& bytes, std::int32_t caret)
    {
        auto text = MakeText(bytes, nullptr, &undo);
        text->SetSelection(QSRangeSpec(caret), false);
        // Comes last, so that whatever the set-up recorded is gone and the counts in the tests
        // start at zero. Redo records are not touched here.
        undo.ClearUndo();
        return text;
    }
    static void Press(QSStyledText& text, const std::string& keys)
    {
        for (char c : keys) {
            // Two characters of the string stand for keys: "<" is Backspace and a line feed is
            // Enter. Neither can therefore be typed as text through this helper.
            QSKeyEvent event = c == '<' ? Key(kKeyDelete) : c == '\n' ? Key(kKeyEnter) : Typed(c);
            text.HandleKeyEvent(event);
        }
    }
    static std::string All(QSStyledText& text) { return text.GetText(QSDocumentRangeSpec(), false, false); }
    // Two Backspaces, or one forward Delete, at the offset.
    static void BackspacesAt(QSStyledText& text, std::int32_t at)
    {
        text.SetSelection(QSRangeSpec(at), false);
        Press(text, "<<");
    }
    static void ForwardDeleteAt(QSStyledText& text, std::int32_t at)
    {
        text.SetSelection(QSRangeSpec(at), false);
        QSKeyEvent key = Key(kKeyFwdDelete);
        text.HandleKeyEvent(key);
    }
    // The cast yields null when the newest undo object is of another class. The tests check the
    // record count before they use the result.
    QSStyledUndo* Top() { return dynamic_cast<QSStyledUndo*>(undo.GetTopUndoObject()); }

    QSUndoMgr undo;
};

TEST_F(StyledTextUndo, TypingAtOnePlaceIsOneRecordUndoneAndRedone)
{
    auto text = Text("ab", 1);
    Press(*text, "xyz");
    EXPECT_EQ(All(*text), "axyzb");
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    // Three key presses at one running caret extend the same atom, which is why the single Undo
    // below takes back all of "xyz".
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
        // Empty means the caret is left alone and nothing more is typed.
        std::string afterMovingTheCaret;
        std::size_t records;
    };
    const Row rows[] = {
        {"typing on", "abc", "", 1},
        {"typing, the caret moved, typing", "a", "b", 2},
        {"Enter ends coalescing", "a\nb", "", 2},
        {"backspaces then typing are one record", "<<<x", "", 1},
        {"a backspace after them starts another", "<<<x<", "", 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = Text("hello world", 5);
        // The caret starts at 5, behind "hello". In the rows with "<<<" the Backspaces take away
        // "llo", and the "x" then lands at offset 2, still in the same record.
        Press(*text, r.keys);
        if (!r.afterMovingTheCaret.empty()) {
            // Typing "a" left the caret at 6. Setting it to 1 breaks the run, so the next key
            // can't join the first record.
            text->SetSelection(QSRangeSpec(1), false);
            Press(*text, r.afterMovingTheCaret);
        }
        EXPECT_EQ(undo.GetUndoCount(), r.records);
    }
}

TEST_F(StyledTextUndo, UndoingBackspacesAndTypingRestoresTheText)
{
    auto text = Text("hello world", 5);
    // Three Backspaces move the caret from 5 to 2, and "J" goes in there: "he", "J", " world".
    // Since all four keys share one record, one Undo has to remove the "J" and also put "llo"
    // back.
    Press(*text, "<<<J");
    EXPECT_EQ(All(*text), "heJ world");
    undo.Undo();
    EXPECT_EQ(All(*text), "hello world");
}

TEST_F(StyledTextUndo, FormatChangesAndReplacementsAreUndone)
{
    auto text = Text("plain text", 0);
    {
        // The inner braces end the scope object's life before the checks, so Undo is called with
        // the group already closed.
        QSUndoScope group(text.get(), 5, false);
        text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(0, 5), true);
    }
    EXPECT_TRUE(text->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleBold));
    undo.Undo();
    EXPECT_FALSE(text->GetFontDesc(QSRangeSpec(0, 5)).HasStyle(kStyleBold));
    {
        QSUndoScope group(text.get(), 4, false);
        // Offsets 6 to 10 are the word "text". The replacement is one character longer, so undoing
        // it must take out five characters and put back four.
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
        for (int i = 0; i < 3; ++i)
            RecordStyledInput(*text, kUndoFormat, -1, -1);
    }
    // Asserted rather than expected, because the next line dereferences the top record.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(Top()->GetAtomCount(), 2u);
}

TEST_F(StyledTextUndo, UnknownVerbsAndKeysRecordNothing)
{
    auto text = Text("abc", 1);
    {
        QSUndoScope group(text.get(), 5, false);
        // The verb 9 adds no atom, so the group closes with nothing in it and leaves no record
        // behind.
        RecordStyledInput(*text, 9, 0, 0);
    }
    EXPECT_EQ(undo.GetUndoCount(), 0u) << "an empty record is discarded";
    // Makes a real typing record first, so that the arrow key below has something it could wrongly
    // extend.
    Press(*text, "x");
    {
        QSUndoScope group(text.get(), 1, false);
        RecordTypedKey(*text, kKeyLeftArrow, '\0');
    }
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_EQ(Top()->GetAtomCount(), 1u) << "an arrow adds nothing to a typing atom";
}

// Three faults of the engine's undo steps, each once seen corrupting the text.
TEST_F(StyledTextUndo, UndoGivesBackExactlyWhatTheEditChanged)
{
    struct Row {
        const char* name;
        std::string text;
        bool doubleByte;
        std::function<void(QSStyledText&, QSUndoMgr&)> edit;
        std::string edited;
    };
    // Builds an edit that presses one key several times. The returned function copies its three
    // values, because it is called long after this call has ended.
    const auto keys = [](std::int32_t code, int times, std::int32_t caret) {
        return [=](QSStyledText& text, QSUndoMgr&) {
            // The caret is placed once, before the loop. Moving it between presses would end the
            // run, and the check for a single undo step would fail.
            text.SetSelection(QSRangeSpec(caret), false);
            for (int i = 0; i < times; ++i) {
                QSKeyEvent key = Key(code);
                text.HandleKeyEvent(key);
            }
        };
    };
    // In the double-byte rows each press must take a whole character. In "x", character, "y",
    // character, "z" the caret at 6 stands before "z", and three Backspaces remove bytes 4 to 6, 3
    // to 4 and 1 to 3, leaving "xz".
    const Row rows[] = {
        {"inserting at an offset while a range is selected", "0123456789AB", false,
         [](QSStyledText& text, QSUndoMgr&) {
             text.SetSelection(QSRangeSpec(2, 5), false);
             QSUndoScope group(&text, 4, false);
             // The range 2..2 is empty, so "XY" goes in before the selected "234" and removes
             // nothing. Undo must therefore take out two characters and leave the selected three
             // alone.
             text.ReplaceText("XY", QSRangeSpec(2, 2), false, false);
         },
         "01XY23456789AB"},
        {"Backspace over a double-byte character", "a" + kKanji + "b", true, keys(kKeyDelete, 1, 3), "ab"},
        {"Delete over a double-byte character", "a" + kKanji + "b", true, keys(kKeyFwdDelete, 1, 1), "ab"},
        {"Backspaces over two of them and a letter", "x" + kKanji + "y" + kKanji + "z", true, keys(kKeyDelete, 3, 6),
         "xz"},
        {"Deletes over them", kKanji + "y" + kKanji, true, keys(kKeyFwdDelete, 3, 0), ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = Text(r.text, 0);
        // Must come before the edit, since the font is what makes the engine treat the two bytes
        // as one character. The count checked below shows that this change leaves no record of its
        // own.
        if (r.doubleByte)
            UseDoubleByteFont(*text);
        r.edit(*text, undo);
        // Stops the row if the edit itself went wrong, because the undo and redo checks would then
        // say nothing.
        ASSERT_EQ(All(*text), r.edited);
        EXPECT_EQ(undo.GetUndoCount(), 1u) << "a run of one key is one step";
        undo.Undo();
        EXPECT_EQ(All(*text), r.text);
        undo.Redo();
        EXPECT_EQ(All(*text), r.edited);
    }
}

// Each paragraph's text and alignment.
std::vector<std::pair<std::string, std::int32_t>> ParagraphsOf(QSStyledText& text)
{
    std::vector<std::pair<std::string, std::int32_t>> each;
    const std::string all = text.GetText(QSDocumentRangeSpec(), false, false);
    // The loop has no condition and leaves by the return once no further return character is
    // found. An empty text gives one empty paragraph, and "a\r" gives two: "a\r" and an empty one.
    for (std::size_t start = 0;;) {
        const std::size_t end = all.find('\r', start);
        const std::int32_t alignment =
            text.GetParagraphDesc(QSRangeSpec(static_cast<std::int32_t>(start))).GetAlignment();
        // The return character stays with the paragraph it ends. For "left\rcentred" the first
        // piece runs from 0 to 5 and the next starts at 5.
        each.emplace_back(all.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start), alignment);
        if (end == std::string::npos)
            return each;
        start = end + 1;
    }
}

// Text pasted over a selection that holds a paragraph end joins the two
// paragraphs; undone, each has its own alignment back, and redone, the paste
// gives the paragraph it gave.
TEST_F(StyledTextUndo, UndoOfAPasteOverAParagraphEndGivesEachParagraphItsFormat)
{
    using Paragraphs = std::vector<std::pair<std::string, std::int32_t>>;
    auto text = Text("left\rcentred\rright", 0);
    text->SetParagraphDesc(QSParagraphDesc::MakeWithAlignment(1), QSRangeSpec(5, 13));
    text->SetParagraphDesc(QSParagraphDesc::MakeWithAlignment(2), QSRangeSpec(13, 18));
    // Removes anything the two alignment changes recorded, so the paste is the one step to undo.
    undo.ClearUndo();
    const Paragraphs before = ParagraphsOf(*text);
    ASSERT_EQ(before, (Paragraphs{{"left\r", 0}, {"centred\r", 1}, {"right", 2}}));
    auto pasted = MakeText("new");
    // Offsets 2 to 7 hold "ft", the return and "ce". Removing them joins "le" and "ntred" into one
    // paragraph with the first one's alignment 0, so the alignment 1 of the second is lost from
    // the text and has to come back through the undo record.
    text->SetSelection(QSRangeSpec(2, 7), false);
    {
        QSUndoScope group(text.get(), 4, false);
        text->InsertTextFrom(*pasted, QSSelectionRangeSpec());
    }
    const Paragraphs changed = ParagraphsOf(*text);
    ASSERT_EQ(changed, (Paragraphs{{"lenewntred\r", 0}, {"right", 2}}));

    undo.Undo();
    EXPECT_EQ(ParagraphsOf(*text), before);
    undo.Redo();
    EXPECT_EQ(ParagraphsOf(*text), changed);
}

// Random edits over paragraphs of four alignments, paragraph ends among what
// they remove and insert: each undo gives back the paragraphs, with their
// alignments, that stood before its step, and redoing everything the edited ones.
TEST_F(StyledTextUndo, RandomEditsOverParagraphsUndoToTheirFormats)
{
    using Paragraphs = std::vector<std::pair<std::string, std::int32_t>>;
    const std::string pieces[] = {"a", "b\rc", "\r", "de "};
    for (unsigned seed = 1; seed <= 100; ++seed) {
        // Names the seed in a failure message, so the same sequence of edits can be run again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Gives a number from 0 to n - 1. The count must be at least 1, since n - 1 would wrap
        // around for 0.
        const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        // The manager outlives the text of the previous round, so both histories are emptied
        // before a new text is attached. Text() by itself clears just the undo side.
        undo.ClearUndo();
        undo.ClearRedo();
        auto text = Text("p0\rp1\rp2\rp3", 0);
        // Each paragraph takes three bytes, its return included, so paragraph k starts at 3 * k
        // and its two letters end at 3 * k + 2. Paragraph 2 covers 6 to 8.
        for (std::int32_t k = 0; k < 4; ++k)
            text->SetParagraphDesc(QSParagraphDesc::MakeWithAlignment(k), QSRangeSpec(3 * k, 3 * k + 2));
        undo.ClearUndo();
        // Keeps one more state than there are undo records: entry 0 is the untouched text, and
        // entry k is the text after record k.
        std::vector<Paragraphs> states = {ParagraphsOf(*text)};
        for (int step = 0; step < 8; ++step) {
            const std::int32_t length = text->GetTextLength();
            // One is added to the length so that the end of the text can be drawn as well.
            const auto a = static_cast<std::int32_t>(pick(static_cast<std::size_t>(length) + 1));
            const auto b = static_cast<std::int32_t>(pick(static_cast<std::size_t>(length) + 1));
            const QSRangeSpec selected(std::min(a, b), std::max(a, b));
            const std::string piece = pieces[pick(std::size(pieces))];
            const std::size_t undone = undo.GetUndoCount();
            const std::size_t kind = pick(5);
            if (kind == 0) {
                BackspacesAt(*text, a);
            } else if (kind == 1) {
                ForwardDeleteAt(*text, a);
            } else if (kind == 2) {
                // Pasted text in an alignment of its own, a paragraph end in some of it.
                auto pasted = MakeText(piece);
                pasted->SetParagraphDesc(QSParagraphDesc::MakeWithAlignment(3), QSDocumentRangeSpec());
                text->SetSelection(selected, false);
                QSUndoScope group(text.get(), 4, false);
                text->InsertTextFrom(*pasted, QSSelectionRangeSpec());
            } else if (kind == 3) {
                QSUndoScope group(text.get(), 11, false);
                text->DeleteText(selected);
            } else {
                text->SetSelection(selected, false);
                Press(*text, "x\n");
            }
            // A step adds a state only if it added a record. A step that changed nothing, or went
            // into the record before it, replaces the last state instead, which keeps states and
            // records in step.
            if (undo.GetUndoCount() > undone)
                states.push_back(ParagraphsOf(*text));
            else
                states.back() = ParagraphsOf(*text);
        }
        const Paragraphs edited = ParagraphsOf(*text);
        // Undoing record k must give state k - 1. The index has no check of its own: the loop ends
        // when the history is empty, and that fits because there is one state per record plus the
        // starting one.
        for (std::size_t k = states.size() - 1; undo.CanUndo(); --k) {
            undo.Undo();
            ASSERT_EQ(ParagraphsOf(*text), states[k - 1]) << "undone to step " << k - 1;
        }
        while (undo.CanRedo())
            undo.Redo();
        ASSERT_EQ(ParagraphsOf(*text), edited);
    }
}

// The engine reports a step it could not restore by giving no step back.
TEST_F(StyledTextUndo, AFailedEngineUndoIsReportedAndClearsTheHistory)
{
    auto text = Text("hello world", 5);
    Press(*text, " there");
    Press(*text, "<");
    // The typing and the Backspace after it are separate records. Two are needed, so that the test
    // can show the older one being dropped along with the one that fails.
    ASSERT_EQ(undo.GetUndoCount(), 2u);
    TeDocument* d = te_lock_document(text->GetDocument());
    // The hook captures nothing and reaches the pool through the document it is handed. It raises
    // the failure for verb 1 and lets other verbs pass.
    d->hooks.undoNotice = [](TeDocument* doc, TeMemHandle, std::intptr_t, int verb) {
        if (verb == 1)
            te_raise_failure(doc->globals->pool, kTeOutOfMemory, doc->self);
    };
    te_unlock_document(text->GetDocument());

    EXPECT_THROW(undo.Undo(), QSException);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo()) << "nothing is left that could be applied to the text as it now stands";
    // Takes the hook off again, so that the failure can't be raised by later engine calls on this
    // text.
    te_lock_document(text->GetDocument())->hooks.undoNotice = nullptr;
    te_unlock_document(text->GetDocument());
}

// Short random edits with selections and double-byte characters: undoing
// every step gives the text back as it was, redoing every step the edited one.
TEST_F(StyledTextUndo, RandomEditsUndoAndRedoWhole)
{
    const std::string pieces[] = {"a", "bc", kKanji, " ", "d" + kKanji};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        std::string start;
        for (int i = 0; i < 4; ++i)
            start += pieces[pick(std::size(pieces))];
        // As in the paragraph test, records of the last round's text must not remain for the new
        // one.
        undo.ClearUndo();
        undo.ClearRedo();
        auto text = Text(start, 0);
        UseDoubleByteFont(*text);
        std::vector<std::string> after;
        for (int step = 0; step < 8; ++step) {
            // Worked out anew for each step, because the edit before it moved the characters.
            // Drawing from these offsets keeps edits from starting or ending inside a double-byte
            // character.
            const std::vector<std::int32_t> starts = CharacterStarts(All(*text));
            const std::int32_t a = starts[pick(starts.size())];
            const std::int32_t b = starts[pick(starts.size())];
            const std::string piece = pieces[pick(std::size(pieces))];
            switch (pick(6)) {
            case 0:
                BackspacesAt(*text, a);
                break;
            case 1:
                ForwardDeleteAt(*text, a);
                break;
            case 2:
                text->SetSelection(QSRangeSpec(std::min(a, b), std::max(a, b)), false);
                Press(*text, "xy");
                break;
            case 3: {
                text->SetSelection(QSRangeSpec(std::min(a, b), std::max(a, b)), false);
                QSUndoScope group(text.get(), 4, false);
                // Inserts at a while the selection from the lower to the higher offset stands, so
                // with a != b the selected characters must survive both the edit and its undoing.
                text->ReplaceText(piece, QSRangeSpec(a, a), false, false);
                break;
            }
            case 4: {
                QSUndoScope group(text.get(), 11, false);
                text->DeleteText(QSRangeSpec(std::min(a, b), std::max(a, b)));
                break;
            }
            default:
                text->SetSelection(QSRangeSpec(std::min(a, b), std::max(a, b)), false);
                text->TypeText(piece);
                break;
            }
            after.push_back(All(*text));
        }
        const std::string edited = All(*text);
        // Runs until the history is empty instead of counting to eight, since steps may share a
        // record or add none.
        while (undo.CanUndo())
            undo.Undo();
        ASSERT_EQ(All(*text), start);
        while (undo.CanRedo())
            undo.Redo();
        ASSERT_EQ(All(*text), edited);
    }
}

TEST_F(StyledTextUndo, RecordNames)
{
    auto text = Text("abc", 1);
    // Both records are built directly and never given to the manager, so the first one still holds
    // no atoms when it is asked.
    QSStyledUndo typing(1, *text);
    QSStyledUndo unnamed(99, *text);
    EXPECT_EQ(unnamed.GetName(), "");
    EXPECT_TRUE(typing.IsEmpty());
}

} // namespace
