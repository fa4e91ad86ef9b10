// Typing through the editing window into the real text focus: what marks the document modified, what files undo records, and undoing it again.
#include "WindowFixture.h"
#include "WiredWindowFixture.h"
#include "QSAVDocumentSpeller.h"
#include "QSAVElementDecoration.h"
#include "QSAVDocumentSpellerSite.h"
#include "QSAVSingleTextFieldFocus.h"
#include "QSAVSpellableText.h"
#include "QSAVUndoRecordMgr.h"
#include "QSFontDesc.h"
#include "QSTextInterface.h"
#include "QSTextStyleRun.h"
#include "QSKeyMap.h"
#include "QSSpellCheckService.h"
#include "SpellCheckEngineDouble.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using paginationtest::Para;
using windowtest::Key;
using windowtest::Letter;
using windowtest::Type;
using windowtest::WindowScript;

namespace {

const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}};

// The caret in the field, which takes the window's own text focus. Building
// the script marked the document modified; a document just opened is not.
void RealCaret(WindowScript& s, QSAVField* field, std::int32_t offset)
{
    s.fixture.platform.modified = false;
    s.window->GetBodyContext().SelectRangeInField(field, QSRangeSpec(offset, offset));
    field->TakeFocus(s.window->GetFocusManager(), false);
    ASSERT_NE(dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject()), nullptr);
}

TEST(WindowTyping, ATypedLetterMarksTheDocumentModifiedAndIsOneUndoStep)
{
    WindowScript s(kScript);
    RealCaret(s, s.Field(2), 5);
    ASSERT_FALSE(s.fixture.platform.modified);

    Type(s, " you");
    EXPECT_EQ(s.Field(2)->GetText(), "hello you");
    EXPECT_TRUE(s.fixture.platform.modified);
    EXPECT_EQ(s.fixture.document.GetUndoCount(), 1u);
}

// Every paragraph's text in one stored run made as reading a script makes it
// (without the flag a run made in memory carries).
void GiveStoredRuns(WindowScript& s, const QSFontDesc& desc)
{
    for (QSAVField* f = s.Field(0); f; f = f->GetNextParagraphField()) {
        QSAVDataItemHandle item = f->GetHandle();
        QSTextStyleRun read;
        read.SetFontDesc(desc);
        read.SetRange({0, static_cast<int>(item.GetText().size())});
        item.SetStyleRuns({read});
    }
    s.window->GetDocumentContainer()->RebuildFields();
}

QSFontDesc Bold()
{
    QSFontDesc bold;
    bold.SetStyle(kStyleBold);
    bold.SetValidStyles(kStyleBold);
    return bold;
}

// Only some attributes named, as an imported or older script may hold them:
// bold named and off, italic set but not named. The text shows it plain.
QSFontDesc PartlyNamed()
{
    QSFontDesc partial;
    partial.SetStyle(kStyleItalic);
    partial.SetValidStyles(kStyleBold);
    return partial;
}

TEST(WindowTyping, KeysThatOnlyMoveLeaveAFreshDocumentUnmodified)
{
    struct Row {
        const char* name;
        QSKeyEvent key;
    };
    const Row rows[] = {
        {"Left", Key(kKeyLeftArrow)},   {"Right", Key(kKeyRightArrow)},    {"Up", Key(kKeyUpArrow)},
        {"Down", Key(kKeyDownArrow)},   {"Shift-Left", Key(kKeyLeftArrow, true)}, {"Home", Key(kKeyHome)},
        {"End", Key(kKeyEnd)},          {"Page Down", Key(kKeyPageDown)}, {"Page Up", Key(kKeyPageUp)},
        {"Escape", Key(kKeyEsc)},       {"F1", Key(kKeyF1)},
    };
    const struct {
        const char* name;
        std::optional<QSFontDesc> runs;
    } scripts[] = {{"", std::nullopt}, {", bold runs read from a file", Bold()},
                   {", runs naming some attributes", PartlyNamed()}};
    for (const auto& script : scripts) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + script.name);
            WindowScript s(kScript);
            if (script.runs)
                GiveStoredRuns(s, *script.runs);
            RealCaret(s, s.Field(2), 3);
            QSKeyEvent key = r.key;
            s.window->HandleKeyDown(key);
            s.window->GetFocusManager().ClearFocus();
            EXPECT_FALSE(s.fixture.platform.modified);
            EXPECT_FALSE(s.fixture.document.CanUndo());
            EXPECT_EQ(s.Texts(), (std::vector<std::string>{"*V:shot", "C:ANN", "D:hello", "V:next"}));
        }
    }
}

TEST(WindowTyping, UndoTakesTheTypingBackAndRedoTypesItAgain)
{
    WindowScript s(kScript);
    RealCaret(s, s.Field(2), 5);
    Type(s, " you");

    s.fixture.document.Undo();
    EXPECT_EQ(s.Field(2)->GetText(), "hello");
    EXPECT_TRUE(s.fixture.document.CanRedo());

    s.fixture.document.Redo();
    EXPECT_EQ(s.Field(2)->GetText(), "hello you");
    EXPECT_FALSE(s.fixture.document.CanRedo());

    // Typing goes on where the redo left the caret, into the same item.
    RealCaret(s, s.Field(2), 9);
    Type(s, "!");
    EXPECT_EQ(s.Field(2)->GetText(), "hello you!");
}

// An engine that knows every word but "teh".
class TehEngine : public testsupport::SpellCheckEngineDouble {
public:
    bool IsSpellingAvailable() override { return true; }
    int CheckWord(const std::string& word, const QSSpellWordContext&) override { return word == "teh" ? kSpellMisspelled : kSpellNoProblem; }
};

// The idle speller over the window's fields, all of them visible.
class SpellerSite : public QSAVDocumentSpellerSite {
public:
    explicit SpellerSite(WindowScript& s) : mScript(s) {}
    bool IsTrackingMouse() override { return false; }
    QSAVField* GetFocusedBodyField() override
    {
        QSAVFocusable* focus = mScript.window->GetFocusManager().GetFocusObject();
        return focus ? focus->GetField() : nullptr;
    }
    QSGenericRange<int> GetFocusedSelection() override
    {
        QSAVField* field = GetFocusedBodyField();
        return field ? field->ResolveRange(QSSelectionRangeSpec()) : QSGenericRange<int>();
    }
    QSRect GetVisibleContentRect() override { return QSRect(0, 0, 2000, 20000); }
    QSAVField* GetFirstField() override { return mScript.Field(0); }
    QSSpellCheckDocData* GetSpellingData() override { return nullptr; }

private:
    WindowScript& mScript;
};

// Marks are what the writer sees, not an edit: checking the fields, focused
// or not, neither marks the document modified nor files an undo step.
TEST(WindowTyping, IdleSpellCheckingIsNoEdit)
{
    TehEngine engine;
    ASSERT_TRUE(QSSpellCheckService::Instance().IsAutomaticSpellCheckingOn());
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "the focused field" : "fields without the focus");
        WindowScript s({{"V", "teh shot", true}, {"C", "ANN"}, {"D", "say teh word"}, {"V", "teh end"}});
        if (focused)
            RealCaret(s, s.Field(2), 0);
        s.fixture.platform.modified = false;
        SpellerSite site(s);
        QSAVDocumentSpeller speller(site);
        for (int turn = 0; turn < 8; ++turn)
            speller.OnIdle();
        std::int32_t mark = 0;
        dynamic_cast<QSAVSpellableText&>(*s.Field(3)).UseTextObject([&](QSTextInterface& text) {
            mark = text.GetFontDesc(QSRangeSpec(0, 3)).GetAdornmentStyle();
        });
        EXPECT_EQ(mark, kAVMisspeltAdornment) << "the check marked nothing";
        EXPECT_FALSE(s.fixture.platform.modified);
        EXPECT_FALSE(s.fixture.document.CanUndo());

        // Typing after the check is one step whose undo gives back the text as it was.
        RealCaret(s, s.Field(2), 12);
        Type(s, "s");
        EXPECT_EQ(s.fixture.document.GetUndoCount(), 1u);
        s.fixture.document.Undo();
        EXPECT_EQ(s.Texts(), (std::vector<std::string>{"*V:teh shot", "C:ANN", "D:say teh word", "V:teh end"}));
    }
}

// A run of typing that wraps its paragraph onto new lines is still one step to undo.
TEST(WindowTyping, TypingAcrossALineWrapStaysOneUndoStep)
{
    WindowScript s(kScript);
    QSAVField* field = s.Field(2);
    RealCaret(s, field, 5);
    const std::int32_t height = field->GetDocumentBounds().height;
    std::string typed;
    while (s.Field(2)->GetDocumentBounds().height == height && typed.size() < 400) {
        const std::string word = " wwww";
        Type(s, word);
        typed += word;
    }
    ASSERT_GT(s.Field(2)->GetDocumentBounds().height, height) << "the paragraph never wrapped";
    Type(s, " after");
    EXPECT_EQ(s.Field(2)->GetText(), "hello" + typed + " after");
    EXPECT_EQ(s.fixture.document.GetUndoCount(), 1u);

    s.fixture.document.Undo();
    EXPECT_EQ(s.Field(2)->GetText(), "hello");
}

// Two windows over one document: the records follow the window made current
// last, and closing the other one does not leave them without a window.
TEST(WindowTyping, UndoRecordsFollowTheCurrentWindowWhenAnotherCloses)
{
    WindowScript s(kScript);
    windowtest::PlatformDouble otherPlatform;
    auto other = std::make_unique<windowtest::TestWindow>(&s.fixture.document, &otherPlatform,
                                                           [] { return std::int64_t{0}; }, &s.measurer);
    other->SetFrame(QSRect(0, 0, 800, 600));
    other->GetDocumentContainer()->RebuildFields();
    s.window->MakeCurrent();
    RealCaret(s, s.Field(2), 5);
    other.reset();

    auto* undo = dynamic_cast<QSAVUndoRecordMgr*>(s.fixture.document.GetUndoRecordMgr());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetCurrentSelection(), s.window->GetSelectionToRecord());
    EXPECT_EQ(undo->GetCurrentSelection().GetRangeCount(), 1);
}


// Control with Backspace or Delete takes a word, which from the writer's
// first or last word ran on into the element's prefix or suffix: the text
// the focus holds then lacked the "(" or ":" the paragraph shows, until the
// focus was taken again.
TEST(WindowTyping, ControlDeletionsAtTheTextsEdgesLeaveThePrefixAndSuffix)
{
    const struct {
        const char* name;
        Para paragraph;
        QSGenericRange<int> selected; // field offsets, the prefix counted
        std::int32_t key;
        const char* stored;
        const char* held;
    } cases[] = {
        {"Control+Backspace in a Parenthetical's first word", {"P", "softly now"}, {4, 4}, kKeyDelete, "tly now",
         "(tly now)"},
        {"Control+Backspace on a range from its start", {"P", "softly"}, {1, 3}, kKeyDelete, "ftly", "(ftly)"},
        {"Control+Delete on a range to a Character's end", {"C", "Bob says hi."}, {11, 12}, kKeyFwdDelete,
         "Bob says hi", "Bob says hi:"},
        {"Control+Backspace inside a speech, as before", {"D", "hello there"}, {11, 11}, kKeyDelete, "hello ",
         "hello "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScript s({{"V", "shot", true}, {"C", "BOB"}, c.paragraph});
        s.window->GetBodyContext().SelectRangeInField(s.Field(2), QSRangeSpec(c.selected.start, c.selected.end));
        s.Field(2)->TakeFocus(s.window->GetFocusManager(), false);
        QSKeyEvent key(true, false, false, 0, QSKey(c.key));
        s.window->HandleKeyDown(key);
        EXPECT_EQ(s.Texts().back(), std::string(c.paragraph.element) + ":" + c.stored);
        auto* focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject());
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetTextObject().GetAllText(), c.held);
    }
}

// A Parenthetical's brackets typed as on paper are the element's own: a "("
// typed at the start of the text and a ")" at its end are taken in, so the
// line shows one pair. A bracket typed inside the text, and a ")" that closes
// one the writer opened there, are the writer's. The caret stays where the
// next character goes, and the saved script decorates the stored text into
// the same line the screen showed.
TEST(WindowTyping, BracketsTypedAroundAParentheticalAreItsOwn)
{
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"quietly", "(quietly)", "quietly"},
        {"(quietly)", "(quietly)", "quietly"},
        {"(", "()", ""},
        {")", "()", ""},
        {"((", "()", ""},
        {"a)", "(a)", "a"},
        {"(a (b) c)", "(a (b) c)", "a (b) c"},
        {"(a (b))", "(a (b))", "a (b))"},
        {"(beat", "(beat)", "beat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WindowScript s({{"V", "shot", true}, {"C", "ANN"}, {"P", ""}, {"D", "hello"}});
        RealCaret(s, s.Field(2), 1);
        auto* field = dynamic_cast<QSAVTextField*>(s.Field(2));
        ASSERT_NE(field, nullptr);
        Type(s, c.typed);
        EXPECT_EQ(field->GetFieldText(), c.shown);
        EXPECT_EQ(s.Field(2)->GetText(), c.stored);
        auto* focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject());
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetTextObject().GetAllText(), c.shown);
        const QSGenericRange<int> caret = field->ResolveRange(QSSelectionRangeSpec());
        EXPECT_EQ(caret.start, field->GetRangeOf(kAVRangeWholeText).end) << "the caret is after what was typed";
        EXPECT_EQ(DecorateElementText(s.Field(2)->GetText(), "(", ")"), c.shown);
    }
}

// Only where the field shows the bracket already: a "(" typed inside the
// text, or in a Dialogue (which has no brackets), is the writer's. Typed over
// a selection, a bracket takes the selected text away as any key does, and is
// the element's own where the selection starts (ends) with the writer's text:
// the writer who selects a Parenthetical's words and types "(softly)" over
// them gets one pair, as into an empty one.
TEST(WindowTyping, ABracketIsTheElementsOnlyWhereTheFieldShowsOne)
{
    const struct {
        const char* name;
        Para paragraph;
        QSGenericRange<int> selected;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"inside the text", {"P", "softly"}, {3, 3}, "(", "(so(ftly)"},
        {"a closing one at the start", {"P", "softly"}, {1, 1}, ")", "()softly)"},
        {"in a Dialogue", {"D", ""}, {0, 0}, "(x)", "(x)"},
        {"over the whole text", {"P", "softly"}, {1, 7}, "(", "()"},
        {"typed again over the whole text", {"P", "softly"}, {1, 7}, "(quietly)", "(quietly)"},
        {"over the text and its brackets", {"P", "softly"}, {0, 8}, "(", "()"},
        {"over the text's first letters", {"P", "softly"}, {1, 5}, "(", "(ly)"},
        {"a closing one over its last letters", {"P", "softly"}, {5, 7}, ")", "(soft)"},
        {"over letters inside the text", {"P", "softly"}, {3, 5}, "(", "(so(ly)"},
        {"a closing one over the end, closing the writer's own", {"P", "so(ftly"}, {5, 8}, ")", "(so(f))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScript s({{"V", "shot", true}, {"C", "ANN"}, c.paragraph});
        s.window->GetBodyContext().SelectRangeInField(s.Field(2), QSRangeSpec(c.selected.start, c.selected.end));
        s.Field(2)->TakeFocus(s.window->GetFocusManager(), false);
        Type(s, c.typed);
        auto* field = dynamic_cast<QSAVTextField*>(s.Field(2));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetFieldText(), c.shown);
        EXPECT_EQ(DecorateElementText(s.Field(2)->GetText(), c.paragraph.element == std::string("P") ? "(" : "",
                                      c.paragraph.element == std::string("P") ? ")" : ""),
                  c.shown)
            << "saved as shown";
    }
}

// The same through a window connected to its document and laid out by the
// program's own measurer: the stored paragraph, the caret and a fresh layout.
TEST(WindowTyping, BracketsTypedAroundAParentheticalInTheWiredWindow)
{
    wiredtest::WiredWindow w({{"V", "shot", true}, {"C", "ANN"}, {"P", ""}, {"D", "hello"}});
    w.Caret(w.Paragraph(2), 1);
    wiredtest::Type(w, "(quietly)");
    EXPECT_EQ(w.FocusText(), "(quietly) 8-8");
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"*V:shot", "C:ANN", "P:quietly", "D:hello"}));
    EXPECT_EQ(wiredtest::AgainstFreshLayout(w), "");
    w.Undo();
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"*V:shot", "C:ANN", "P:", "D:hello"}));

    // The words selected and typed again with their brackets, as on paper.
    w.Caret(w.Paragraph(2), 1, 1);
    wiredtest::Type(w, "loudly");
    w.Caret(w.Paragraph(2), 1, 7);
    wiredtest::Type(w, "(quietly)");
    EXPECT_EQ(w.FocusText(), "(quietly) 8-8");
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"*V:shot", "C:ANN", "P:quietly", "D:hello"}));
    EXPECT_EQ(wiredtest::AgainstFreshLayout(w), "");
    w.Undo();
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"*V:shot", "C:ANN", "P:loudly", "D:hello"}));
}

} // namespace
