// Every command of the editing window with the caret or selection in, at the very start of, and after the later piece of a paragraph that runs over a page break, through the window connected to its document: repagination makes that piece anew while the command works.
#include "QSAVFindReplace.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Long enough to run from the first page onto the second in either column.
const std::string kLong = DistinctWords(700);

// Which paragraph runs over the page break: a speech, or a shot's description.
enum class Long { Dialogue, Video };
// Where the caret or the selection stands when the command runs.
enum class Place { InLaterPiece, AtLaterPieceStart, AfterParagraph };

std::vector<Para> ScriptWith(Long kind)
{
    if (kind == Long::Video)
        return {{"V", "INT. HOUSE", true}, {"V", kLong}, {"V", "ZZTOP", true}, {"D", "Bob: go now"}};
    return {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kLong}, {"V", "ZZTOP", true}, {"D", "Bob: go now"}};
}

// Items as WiredWindow::Items names them, long texts shortened, so that a failure stays readable.
Strings Brief(const Strings& items)
{
    Strings brief;
    for (const std::string& item : items)
        brief.push_back(item.size() > 40 ? item.substr(0, 20) + "...(" + std::to_string(item.size()) + ")" : item);
    return brief;
}

Strings Brief(WiredWindow& w) { return Brief(w.Items()); }

struct Split {
    explicit Split(Long kind) : w(ScriptWith(kind)), longIndex(kind == Long::Video ? 1 : 2) {}

    QSAVField* LongParagraph() const { return w.Paragraph(longIndex); }
    QSAVField* Later() const { return LongParagraph()->GetNextPiece(); }
    QSAVField* After() const { return w.Paragraph(longIndex + 1); }
    // The item offset where the later piece begins.
    std::int32_t LaterStart() const { return Later()->GetHandle().GetRange().start; }

    // A caret, or a word selected, at the place.
    void Put(Place place, bool selecting)
    {
        QSAVField* later = Later();
        ASSERT_NE(later, nullptr) << "the long paragraph fits on one page";
        const std::string shown = later->GetHandle().GetTextPart(later->GetHandle().GetRange());
        switch (place) {
        case Place::InLaterPiece: {
            const auto start = static_cast<std::int32_t>(shown.find(' ', shown.size() / 2)) + 1;
            const auto end = static_cast<std::int32_t>(shown.find(' ', static_cast<std::size_t>(start)));
            w.Caret(later, start, selecting ? end : start);
            break;
        }
        case Place::AtLaterPieceStart:
            w.Caret(later, 0, selecting ? static_cast<std::int32_t>(shown.find(' ')) : 0);
            break;
        case Place::AfterParagraph:
            w.Caret(After(), 0, selecting ? 5 : 2);
            break;
        }
    }
    // Between commands, as while the writer works: the window's idle turns.
    void Idle()
    {
        w.window->OnIdle();
        w.window->OnIdle();
    }

    WiredWindow w;
    std::size_t longIndex;
    DragSingleton drag;
};

void Search(Split& s, const std::function<void(QSAVFindReplace&)>& run)
{
    RunAsFindDialog(s.w, [&](QSAVFindReplace& search) {
        run(search);
        return true;
    });
}

// The selection pressed and moved onto the start of the script.
void DragToTheTop(Split& s)
{
    const QSAVSelectionList selection = s.w.window->GetFocusedSelection();
    QSAVField* field = s.w.window->GetDocumentContainer()->FindFieldBySelectableId(selection.GetFirstRange().selectableID);
    const QSPoint from = PointAt(s.w, field, selection.GetFirstRange().range.start + 1);
    const QSPoint to = PointAt(s.w, s.w.Paragraph(0), 0);
    Drag(s.w, from, to);
}

struct Command {
    const char* name;
    bool selecting;
    std::function<void(Split&)> run;
};

const std::vector<Command>& Commands()
{
    const auto key = [](std::int32_t code, bool shift = false) {
        return [code, shift](Split& s) { Press(s.w, code, shift); };
    };
    static const std::vector<Command> commands = {
        {"typing", false, [](Split& s) { Type(s.w, "abc"); }},
        {"typing over a word", true, [](Split& s) { Type(s.w, "abc"); }},
        {"Backspace", false, key(kKeyDelete)},
        {"Backspace over a word", true, key(kKeyDelete)},
        {"Delete", false, key(kKeyFwdDelete)},
        {"Enter", false, key(kKeyEnter)},
        {"Tab", false, key(kKeyTab)},
        {"Shift+Tab", false, key(kKeyTab, true)},
        {"Escape", true, key(kKeyEsc)},
        {"Up", false, key(kKeyUpArrow)},
        {"Down", false, key(kKeyDownArrow)},
        {"Left", false, key(kKeyLeftArrow)},
        {"Right", false, key(kKeyRightArrow)},
        {"Home", false, key(kKeyHome)},
        {"Page Down", false, key(kKeyPageDown)},
        {"Shift+Up", false, key(kKeyUpArrow, true)},
        {"Shift+Down", true, key(kKeyDownArrow, true)},
        {"Insert Video", false, [](Split& s) { s.w.window->InsertElement("V", false); }},
        {"Insert Character in a new scene", false, [](Split& s) { s.w.window->InsertElement("C", true); }},
        {"Insert Scene", false, [](Split& s) { s.w.window->InsertScene(); }},
        {"Join Scenes", false, [](Split& s) { s.w.window->JoinScenes(); }},
        {"Select Scene", false, [](Split& s) { s.w.window->SelectScene(); }},
        {"Scene or shot", false, [](Split& s) { s.w.window->ToggleSceneShot(); }},
        {"Reformat", true, [](Split& s) { s.w.window->ReformatSelection("P", false, false); }},
        {"Reformat and select the next", false, [](Split& s) { s.w.window->ReformatSelection("D", true, false); }},
        {"Cut", true, [](Split& s) { s.w.window->Cut(); }},
        {"Clear", true, [](Split& s) { s.w.window->Clear(); }},
        {"Copy and Paste over the selection", true,
         [](Split& s) {
             s.w.window->Copy();
             s.w.window->Paste();
         }},
        {"whole paragraph copied and pasted", false,
         [](Split& s) {
             s.w.window->SelectParagraph(false);
             s.w.window->Copy();
             s.w.window->Paste();
         }},
        {"Select All, then a letter", false,
         [](Split& s) {
             s.w.window->SelectAll();
             Type(s.w, "q");
         }},
        {"Select Paragraph, then Backspace", false,
         [](Split& s) {
             s.w.window->SelectParagraph(false);
             Press(s.w, kKeyDelete);
         }},
        {"Select the next paragraph", false, [](Split& s) { s.w.window->SelectNextParagraph(); }},
        {"dragged to the top", true, DragToTheTop},
        {"Change Case", true, [](Split& s) { s.w.window->ChangeCase(2); }},
        {"alignment", false, [](Split& s) { s.w.window->SetAlignment(2); }},
        {"page break", false, [](Split& s) { s.w.window->TogglePageBreak(); }},
        {"bold", true, [](Split& s) { s.w.window->ToggleStyle(1); }},
        {"thesaurus or spelling suggestion", false, [](Split& s) { s.w.window->ReplaceWordAtCaret("harbours"); }},
        {"Find", false,
         [](Split& s) { Search(s, [](QSAVFindReplace& f) { f.FindNextOccurrence("w5", QSAVFindOptions(), false); }); }},
        {"Replace", true,
         [](Split& s) {
             Search(s, [](QSAVFindReplace& f) {
                 f.FindNextOccurrence("w6", QSAVFindOptions{false, true, true}, false);
                 f.ReplaceOccurrence("a much longer word", "w6", QSAVFindOptions{false, true, true}, true, false);
             });
         }},
        {"Replace All", false,
         [](Split& s) {
             Search(s, [](QSAVFindReplace& f) { f.ReplaceAllOccurrences("XYZ", "w1", QSAVFindOptions(), false); });
         }},
        {"Undo and Redo", false,
         [](Split& s) {
             Type(s.w, "u");
             Press(s.w, kKeyEnter);
             s.w.Undo();
             s.w.Undo();
             s.w.Redo();
         }},
    };
    return commands;
}

struct Case {
    std::size_t command;
    Place place;
    Long kind;
};

class SplitParagraphCommands : public ::testing::TestWithParam<Case> {};

// Under the sanitizers a command that used the piece repagination replaced
// stops the run; otherwise the window must still show the script it holds,
// give the writer's next key a field to go to, and undo back to the start.
TEST_P(SplitParagraphCommands, LeaveTheWindowShowingTheScriptWithAFieldToTypeIn)
{
    const Command& command = Commands()[GetParam().command];
    Split s(GetParam().kind);
    const Strings before = ItemsOf(ScriptWith(GetParam().kind));
    s.Put(GetParam().place, command.selecting);
    command.run(s);
    s.Idle();
    EXPECT_EQ(ShownAgainstStored(s.w), "");
    const Strings after = Brief(s.w);
    Type(s.w, "k");
    EXPECT_NE(Brief(s.w), after) << "the key went nowhere";
    EXPECT_EQ(ShownAgainstStored(s.w), "");
    while (s.w.Document().CanUndo())
        s.w.Undo();
    EXPECT_EQ(Brief(s.w), Brief(before));
    EXPECT_TRUE(s.w.Items() == before) << "the texts as they were";
    EXPECT_EQ(ShownAgainstStored(s.w), "");
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (std::size_t c = 0; c < Commands().size(); ++c) {
        for (Place p : {Place::InLaterPiece, Place::AtLaterPieceStart, Place::AfterParagraph}) {
            for (Long kind : {Long::Dialogue, Long::Video})
                cases.push_back({c, p, kind});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = Commands()[info.param.command].name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    const char* places[] = {"_in_the_later_piece", "_at_its_start", "_after_the_paragraph"};
    return name + places[static_cast<int>(info.param.place)] + (info.param.kind == Long::Video ? "_video" : "_dialogue");
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, SplitParagraphCommands, ::testing::ValuesIn(AllCases()), CaseName);

// The review's repro: the paragraph after a speech that runs over a page
// break cut away; the caret goes to the end of the speech, on its last piece.
TEST(SplitParagraphCommands, CutOfTheParagraphAfterASplitSpeech)
{
    Split s(Long::Dialogue);
    s.w.Caret(s.After(), 0, 5);
    s.w.window->Cut();
    const Strings want = {"*V:INT. HOUSE", "C:ANN", "D:" + kLong, "D:Bob: go now"};
    EXPECT_EQ(Brief(s.w), Brief(want));
    EXPECT_TRUE(s.w.Items() == want);
    QSAVField* last = s.LongParagraph()->GetLastPiece();
    ASSERT_NE(s.w.Focus(), nullptr);
    EXPECT_EQ(s.w.Focus()->GetField(), last);
    EXPECT_EQ(s.w.FocusText(), last->GetHandle().GetTextPart(last->GetHandle().GetRange()) + " " +
                                   std::to_string(last->GetTextLength()) + "-" + std::to_string(last->GetTextLength()));
    EXPECT_EQ(ShownAgainstStored(s.w), "");
}

// Insert Scene splits the paragraph where the caret stands in its text,
// whichever piece shows it: at the very start of the later piece the new
// scene goes between the pieces' texts, not after the whole paragraph.
TEST(SplitParagraphCommands, InsertSceneSplitsTheParagraphAtTheCaret)
{
    struct Row {
        const char* name;
        Place place;
    };
    const Row rows[] = {{"at the start of the later piece", Place::AtLaterPieceStart},
                        {"inside the later piece", Place::InLaterPiece}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Split s(Long::Dialogue);
        s.Put(r.place, false);
        QSAVTextFocus* focus = s.w.Focus();
        ASSERT_NE(focus, nullptr);
        // At the very start of the later piece the caret stands with the text it follows, at the earlier piece's end.
        auto* focused = dynamic_cast<QSAVTextField*>(focus->GetField());
        ASSERT_NE(focused, nullptr);
        const auto caret = static_cast<std::size_t>(focused->ToItemOffset(focus->GetTextObject().GetSelectionRange().end));
        if (r.place == Place::AtLaterPieceStart) {
            EXPECT_EQ(caret, static_cast<std::size_t>(s.LaterStart()));
        }
        s.w.window->InsertScene();
        const Strings items = s.w.Items();
        ASSERT_EQ(items.size(), 7u);
        EXPECT_EQ(Brief(items), Brief({"*V:INT. HOUSE", "C:ANN", "D:" + kLong.substr(0, caret), "*V:",
                                       "D:" + kLong.substr(caret), "*V:ZZTOP", "D:Bob: go now"}));
        EXPECT_TRUE(items[2] == "D:" + kLong.substr(0, caret)) << "split at " << caret;
        EXPECT_EQ(s.w.FocusText(), " 0-0") << "the caret in the new scene heading";
        EXPECT_EQ(ShownAgainstStored(s.w), "");
    }
}

// A paste of a paragraph that runs on past the page's foot leaves the caret
// at the end of the pasted text, on the last piece: the letter typed next
// lands there, not at the foot of the page where the first piece ends.
TEST(SplitParagraphCommands, ALetterTypedAfterPastingALongParagraphLandsAtItsEnd)
{
    Split s(Long::Dialogue);
    s.w.Caret(s.w.Paragraph(1), 1);
    s.w.window->GetBodyContext().ExtendSelectionTo(s.LongParagraph());
    s.w.window->Copy();
    s.w.CaretAtEnd(s.w.Paragraph(4));
    s.w.window->Paste();
    Type(s.w, "Q");
    const Strings items = s.w.Items();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_TRUE(items[6] == "D:" + kLong + "Q") << Brief(items)[6];
    EXPECT_EQ(ShownAgainstStored(s.w), "");
}

} // namespace
