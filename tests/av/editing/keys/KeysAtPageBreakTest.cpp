// The keys, clicks and pastes of a writer at a page break inside a paragraph, through the editing window connected to its document: each acts on the paragraph as it does within one page, and undo gives the script back.
#include "QSAVDocumentMessenger.h"
#include "InstalledEnglishEngine.h"
#include "QSAVContextualMenuHandler.h"
#include "QSAVFindReplace.h"
#include "QSContextMenu.h"
#include "QSAVSpellableText.h"
#include "QSFontDesc.h"
#include "QSTextInterface.h"
#include "SilentContextMenu.h"
#include "QSStringHelpers.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

const std::string kSpeech = DistinctWords(600);

// A speech that runs from the first page over two more, and a short last one.
std::vector<Para> SpeechScript(const std::string& last = "Bob says hi.")
{
    return {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kSpeech}, {"C", "BOB"}, {"D", last}};
}

// A shot as long, alone in the script.
std::vector<Para> ShotScript() { return {{"V", kSpeech, true}}; }

// The item offset where the paragraph's first piece ends.
std::int32_t PageBreak(WiredWindow& w, std::size_t paragraph)
{
    QSAVField* second = w.Paragraph(paragraph)->GetNextPiece();
    EXPECT_NE(second, nullptr) << "the paragraph fits on one page";
    return second ? second->GetHandle().GetRange().start : 0;
}

// The caret at the end of the paragraph's first piece, where the writer
// clicks past the last line of the page.
void CaretAtBreak(WiredWindow& w, std::size_t paragraph)
{
    QSAVTextField* first = Piece(w, paragraph, 0);
    w.Caret(first, first->FromItemOffset(PageBreak(w, paragraph)));
}

// The script as it was opened, after undoing everything.
void ExpectUndoGivesBack(WiredWindow& w, const std::vector<Para>& script)
{
    while (w.Document().CanUndo())
        w.Undo();
    EXPECT_EQ(w.Items(), ItemsOf(script));
    EXPECT_EQ(ShownAgainstStored(w), "");
}

// The text with the range replaced.
std::string Text(WiredWindow& w, std::size_t paragraph) { return w.Paragraph(paragraph)->GetHandle().GetText(); }

// The last word of the first piece and the first of the second, found as
// the Find and Replace dialog finds them (searching up from the script's
// end, or down from its start): one range of the paragraph over the break.
bool FindOverTheBreak(WiredWindow& w, std::size_t paragraph, bool up)
{
    const std::string text = Text(w, paragraph);
    const auto pageBreak = static_cast<std::size_t>(PageBreak(w, paragraph));
    const std::size_t start = text.rfind(' ', text.find_last_not_of(' ', pageBreak - 1)) + 1;
    const std::size_t end = text.find(' ', text.find_first_not_of(' ', pageBreak));
    const std::string phrase = text.substr(start, end - start);
    if (up)
        w.CaretAtEnd(w.Paragraph(paragraph));
    else
        w.Caret(w.Paragraph(0), 0);
    QSAVFindOptions options;
    options.forward = !up;
    const bool found = RunAsFindDialog(w, [&](QSAVFindReplace& f) { return f.FindNextOccurrence(phrase, options, false); });
    const std::vector<InText> ranges = SelectedInText(w);
    const bool one = ranges.size() == 1 && ranges[0].start == static_cast<std::int32_t>(start) &&
                     ranges[0].end == static_cast<std::int32_t>(end);
    EXPECT_TRUE(found && one) << "\"" << phrase << "\" found as " << SelectionInText(w);
    return found && one;
}

// The review's walkthrough: a click just before the first word of the
// speech's second page, "xy " typed (it goes back to the first page with the
// caret), "xy w.." found upwards over the break; and the same without the
// typing. Shift+Up or Shift+Down moves the selection's moving end by a line
// and leaves it one range of the speech, which a letter then replaces, and
// nothing else. Typing the letter once deleted two pages of the speech.
TEST(KeysAtPageBreak, ShiftUpOrDownStretchesOneRangeOverTheBreak)
{
    struct Case {
        const char* name;
        bool typeFirst;
        std::int32_t key;
    };
    const Case cases[] = {
        {"typed, Shift+Up", true, kKeyUpArrow},
        {"typed, Shift+Down", true, kKeyDownArrow},
        {"Shift+Up", false, kKeyUpArrow},
        {"Shift+Down", false, kKeyDownArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(SpeechScript());
        if (c.typeFirst) {
            w.Caret(Piece(w, 2, 1), 0);
            Type(w, "xy ");
            ASSERT_EQ(Text(w, 2), Replaced(kSpeech, PageBreak(w, 2) - 3, PageBreak(w, 2) - 3, "xy "))
                << "\"xy \" ends the first page";
        }
        if (!FindOverTheBreak(w, 2, c.typeFirst))
            continue;
        const InText found = SelectedInText(w).front();
        Press(w, c.key, true);
        const std::vector<InText> moved = SelectedInText(w);
        ASSERT_EQ(moved.size(), 1u) << SelectionInText(w);
        EXPECT_EQ(moved[0].paragraph, "p2");
        // The search's selection is anchored at its start; the other end moved
        // by a line, some words, up past the anchor or down.
        if (c.key == kKeyUpArrow)
            EXPECT_TRUE(moved[0].end == found.start && moved[0].start < found.start - 10)
                << SelectionInText(w) << " from " << found.start << "-" << found.end;
        else
            EXPECT_TRUE(moved[0].start == found.start && moved[0].end > found.end + 10)
                << SelectionInText(w) << " from " << found.start << "-" << found.end;
        const std::string before = Text(w, 2);
        Type(w, "l");
        EXPECT_EQ(Text(w, 2), Replaced(before, moved[0].start, moved[0].end, "l"));
        EXPECT_EQ(w.Items().size(), 5u);
        EXPECT_EQ(ShownAgainstStored(w), "");
        ExpectUndoGivesBack(w, SpeechScript());
    }
}

// A caret at the break, Shift+Down or Shift+Right: the selection goes on over
// the break into the next page's text, one range of the paragraph, where it
// once took the whole speech; Shift+Up from there comes back.
TEST(KeysAtPageBreak, ShiftWithAnArrowFromTheBreakSelectsTextOfTheNextPage)
{
    WiredWindow w(SpeechScript());
    const std::int32_t at = PageBreak(w, 2);
    CaretAtBreak(w, 2);
    Press(w, kKeyRightArrow, true);
    EXPECT_EQ(SelectionInText(w), "p2 from " + std::to_string(at) + " | p2 " + std::to_string(at) + "-" +
                                      std::to_string(at + 1));
    Press(w, kKeyDownArrow, true);
    std::vector<InText> ranges = SelectedInText(w);
    ASSERT_EQ(ranges.size(), 1u) << SelectionInText(w);
    EXPECT_EQ(ranges[0].start, at);
    EXPECT_GT(ranges[0].end, at + 10);
    EXPECT_LT(ranges[0].end, at + 200) << "a line, not the rest of the speech";
    Press(w, kKeyUpArrow, true);
    ranges = SelectedInText(w);
    ASSERT_EQ(ranges.size(), 1u) << SelectionInText(w);
    EXPECT_EQ(ranges[0].start, at);
    EXPECT_LE(ranges[0].end, at + 1);
}

// A letter typed now takes the place of the speech's range (selected, or
// deleted already), and nothing else changes; undo gives the script back.
void ExpectLetterReplaces(WiredWindow& w, std::int32_t start, std::int32_t end)
{
    Type(w, "x");
    EXPECT_EQ(Text(w, 2), Replaced(kSpeech, start, end, "x"));
    EXPECT_EQ(ShownAgainstStored(w), "");
    ExpectUndoGivesBack(w, SpeechScript());
}

// Left with the caret at the start of the next page's part, and Right with
// it at the end of the first page's, go one character of the paragraph over
// the break, as within one page: the letter typed next goes in there. The
// caret went to the other side of the break and stayed before the same
// character.
TEST(KeysAtPageBreak, LeftOrRightOverTheBreakStepsOneCharacter)
{
    struct Case {
        const char* name;
        std::int32_t key;
        std::size_t piece;
        std::int32_t step;
    };
    const Case cases[] = {
        {"Left at the start of the second page's part", kKeyLeftArrow, 1, -1},
        {"Right at the end of the first page's part", kKeyRightArrow, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(SpeechScript());
        const std::int32_t at = PageBreak(w, 2);
        QSAVTextField* piece = Piece(w, 2, c.piece);
        w.Caret(piece, piece->FromItemOffset(at));
        Press(w, c.key);
        EXPECT_EQ(SelectionInText(w), "p2 from " + std::to_string(at + c.step) + " | p2 " +
                                          std::to_string(at + c.step) + "-" + std::to_string(at + c.step));
        ExpectLetterReplaces(w, at + c.step, at + c.step);
    }
}

// The selection is the range of the speech, which a letter then replaces,
// and nothing else; undo gives the script back.
void ExpectSpeechRangeTypedOver(WiredWindow& w, std::int32_t start, std::int32_t end)
{
    const std::vector<InText> selected = SelectedInText(w);
    ASSERT_EQ(selected.size(), 1u) << SelectionInText(w);
    EXPECT_EQ(selected[0].paragraph, "p2");
    EXPECT_EQ(selected[0].start, start);
    EXPECT_EQ(selected[0].end, end);
    ExpectLetterReplaces(w, start, end);
}

// A click before a word on the speech's first page, then a Shift+click before
// a word on its second page, or a drag from one to the other: exactly the
// text between is selected, and a letter typed replaces just that. The whole
// speech was selected and replaced.
TEST(KeysAtPageBreak, ShiftClickOrDragOverTheBreakSelectsTheTextBetween)
{
    DragSingleton drag;
    // Clicks reach the focus through the window's notification centre, which the messenger names.
    QSAVDocumentMessenger messenger;
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "a drag" : "a Shift+click");
        WiredWindow w(SpeechScript());
        const std::int32_t at = PageBreak(w, 2);
        const auto from = static_cast<std::int32_t>(kSpeech.rfind(' ', static_cast<std::size_t>(at - 30)) + 1);
        const auto to = static_cast<std::int32_t>(kSpeech.find(' ', static_cast<std::size_t>(at + 30)) + 1);
        QSAVTextField* first = Piece(w, 2, 0);
        QSAVTextField* second = Piece(w, 2, 1);
        const QSPoint start = PointAt(w, first, first->FromItemOffset(from));
        const QSPoint end = PointAt(w, second, second->FromItemOffset(to));
        if (dragged) {
            Drag(w, start, end);
        } else {
            Click(w, start);
            Click(w, end, true);
        }
        ExpectSpeechRangeTypedOver(w, from, to);
    }
}

// Home and End go to the start and end of the paragraph, whichever piece the
// caret is on; with Shift they select from the caret to there, one range of
// the paragraph, which a letter then replaces. They stopped at the break.
TEST(KeysAtPageBreak, HomeAndEndGoToTheParagraphsEnds)
{
    struct Case {
        const char* name;
        std::int32_t key;
        bool shift;
        std::size_t piece;  // the caret ten characters into it
    };
    const Case cases[] = {
        {"Home on the second page", kKeyHome, false, 1},
        {"End on the first page", kKeyEnd, false, 0},
        {"Shift+Home on the second page", kKeyHome, true, 1},
        {"Shift+End on the first page", kKeyEnd, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(SpeechScript());
        QSAVTextField* piece = Piece(w, 2, c.piece);
        const std::int32_t caret = piece->ToItemOffset(10);
        w.Caret(piece, 10);
        Press(w, c.key, c.shift);
        const auto length = static_cast<std::int32_t>(kSpeech.size());
        const std::int32_t edge = c.key == kKeyHome ? 0 : length;
        const std::int32_t start = c.shift ? std::min(caret, edge) : edge;
        ExpectSpeechRangeTypedOver(w, start, c.shift ? std::max(caret, edge) : edge);
    }
}

// Enter at the break splits the paragraph there, as one character before or
// after it does; so does a paragraph pasted there, which goes in between the
// halves. Enter once added an empty paragraph after the whole speech or shot.
TEST(KeysAtPageBreak, EnterOrAParagraphPasteAtTheBreakSplitsTheParagraphThere)
{
    QSAVDocumentMessenger messenger;
    struct Case {
        const char* name;
        std::vector<Para> script;
        std::size_t paragraph;
        bool paste;
    };
    const Case cases[] = {
        {"Enter in a speech", SpeechScript(), 2, false},
        {"Enter in a shot", ShotScript(), 0, false},
        {"a Character pasted in a speech", SpeechScript(), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(c.script);
        const std::int32_t at = PageBreak(w, c.paragraph);
        if (c.paste) {
            // "BOB" selected whole goes in as a paragraph.
            w.Caret(w.Paragraph(3), 0, 3);
            w.window->Copy();
        }
        CaretAtBreak(w, c.paragraph);
        if (c.paste)
            w.window->Paste();
        else
            Press(w, kKeyEnter);
        Strings expected;
        for (std::size_t i = 0; i < c.script.size(); ++i) {
            const Para& p = c.script[i];
            const std::string head = (p.sceneStart ? "*" : "") + p.element + ":";
            if (i != c.paragraph) {
                expected.push_back(head + p.text);
                continue;
            }
            expected.push_back(head + p.text.substr(0, static_cast<std::size_t>(at)));
            if (c.paste)
                expected.push_back("C:BOB");
            // The second half keeps the scene start, as a split anywhere in a scene's first shot does.
            expected.push_back(head + p.text.substr(static_cast<std::size_t>(at)));
        }
        EXPECT_EQ(w.Items(), expected);
        EXPECT_EQ(ShownAgainstStored(w), "");
        ExpectUndoGivesBack(w, c.script);
    }
}

// Enter with a selection that ends at the end of a speech puts an empty
// speech before it, broken over pages or not: the rule looks at the
// paragraph's end, not the end of the piece the selection ends on.
TEST(KeysAtPageBreak, EnterWithASelectionToTheParagraphsEndActsAsWithinOnePage)
{
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken over pages" : "on one page");
        const std::string speech = broken ? kSpeech : "w0 w1 w2 w3";
        const std::vector<Para> script = SpeechScript(speech);
        WiredWindow w(script);
        QSAVField* last = w.Paragraph(4)->GetLastPiece();
        ASSERT_EQ(last != w.Paragraph(4), broken);
        const QSGenericRange<int> end = last->GetRangeOf(kAVRangeTextEnd);
        w.Caret(last, 1, end.end);
        Press(w, kKeyEnter);
        Strings expected = {"*V:INT. HOUSE", "C:ANN", "D:" + kSpeech, "C:BOB", "D:", "D:" + speech};
        EXPECT_EQ(w.Items(), expected);
        EXPECT_EQ(ShownAgainstStored(w), "");
        ExpectUndoGivesBack(w, script);
    }
}

// Delete with the caret at the end of the first page's part takes the first
// character of the next page's part, as anywhere else inside the paragraph.
TEST(KeysAtPageBreak, DeleteAtTheBreakTakesTheNextPagesFirstCharacter)
{
    struct Case {
        const char* name;
        std::vector<Para> script;
        std::size_t paragraph;
    };
    const Case cases[] = {{"a speech", SpeechScript(), 2}, {"a shot", ShotScript(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(c.script);
        const std::int32_t at = PageBreak(w, c.paragraph);
        CaretAtBreak(w, c.paragraph);
        Press(w, kKeyFwdDelete);
        Press(w, kKeyFwdDelete);
        EXPECT_EQ(Text(w, c.paragraph), Replaced(kSpeech, at, at + 2, ""));
        Type(w, "Q");
        EXPECT_EQ(Text(w, c.paragraph), Replaced(kSpeech, at, at + 2, "Q"));
        EXPECT_EQ(ShownAgainstStored(w), "");
        ExpectUndoGivesBack(w, c.script);
    }
}

// Backspace and Delete, with and without Control, at and around the break
// take from the speech what they take within one page, and leave the caret
// where the next letter then goes. Backspace at the start of the next page's
// part only went back to the end of the first page's; the word keys, and the
// blank that goes with a deleted word, were judged on one page's part alone.
TEST(KeysAtPageBreak, DeletionKeysAroundTheBreakTakeWhatTheyTakeWithinOnePage)
{
    enum class Place {
        NextPageStart,           // the caret at offset 0 of the next page's part
        FirstPageEnd,            // the caret at the end of the first page's part
        FoundOverTheBreak,       // "w204 w205" found over the break
        FirstPagesLastWord,      // "w204 " selected on the first page's part
        LastPartToTheSpeechEnd,  // the whole last page's part selected
    };
    struct Stroke {
        std::int32_t key;
        bool control;
    };
    const Stroke backspace{kKeyDelete, false};
    const Stroke wordBack{kKeyDelete, true};
    const Stroke wordForward{kKeyFwdDelete, true};
    struct Case {
        const char* name;
        Place place;
        std::vector<Stroke> strokes;
        // The range taken, from the break (from the last part's start for
        // the last part); an end of 0 there is the speech's end.
        std::int32_t from;
        std::int32_t to;
    };
    const Case cases[] = {
        {"Backspace at the next page's start", Place::NextPageStart, {backspace}, -1, 0},
        {"Backspace twice from there", Place::NextPageStart, {backspace, backspace}, -2, 0},
        {"Control+Backspace at the next page's start", Place::NextPageStart, {wordBack}, -5, 0},
        {"Control+Delete at the first page's end", Place::FirstPageEnd, {wordForward}, 0, 5},
        {"Control+Delete after Backspace at the first page's end", Place::FirstPageEnd, {backspace, wordForward}, -1, 5},
        {"Control+Backspace on a phrase over the break", Place::FoundOverTheBreak, {wordBack}, -10, 5},
        {"Control+Delete on a phrase over the break", Place::FoundOverTheBreak, {wordForward}, -5, 10},
        {"Backspace on the first page's last word", Place::FirstPagesLastWord, {backspace}, -5, 0},
        {"Backspace on the last part, to the speech's end", Place::LastPartToTheSpeechEnd, {backspace}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(SpeechScript());
        const std::int32_t at = PageBreak(w, 2);
        QSAVTextField* first = Piece(w, 2, 0);
        QSAVTextField* last = Piece(w, 2, 2);
        ASSERT_NE(last, nullptr) << "the speech runs over three pages";
        const std::int32_t lastStart = last->GetPieceRange().start;
        std::int32_t from = at + c.from;
        std::int32_t to = at + c.to;
        switch (c.place) {
        case Place::NextPageStart: w.Caret(Piece(w, 2, 1), 0); break;
        case Place::FirstPageEnd: CaretAtBreak(w, 2); break;
        case Place::FoundOverTheBreak:
            if (!FindOverTheBreak(w, 2, false))
                continue;
            break;
        case Place::FirstPagesLastWord: w.Caret(first, first->FromItemOffset(at - 5), first->FromItemOffset(at)); break;
        case Place::LastPartToTheSpeechEnd:
            w.Caret(last, 0, last->GetTextLength());
            from = lastStart + c.from;
            to = static_cast<std::int32_t>(kSpeech.size());
            break;
        }
        for (const Stroke& stroke : c.strokes) {
            QSKeyEvent key(stroke.control, false, false, 0, QSKey(stroke.key));
            w.window->HandleKeyDown(key);
        }
        EXPECT_EQ(Text(w, 2), Replaced(kSpeech, from, to, ""));
        ExpectLetterReplaces(w, from, to);
    }
}

// A word longer than a page, split by the break, in a speech.
const std::string kLongWord(4000, 'x');

std::vector<Para> LongWordScript() { return {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kLongWord + " tail"}}; }

// The shown range of the long word's part on the first page's piece (0) or the next one's (1).
QSGenericRange<int> WordPart(WiredWindow& w, std::int32_t at, std::size_t part)
{
    QSAVTextField* piece = Piece(w, 2, part);
    return {piece->FromItemOffset(part == 0 ? 0 : at), piece->FromItemOffset(part == 0 ? at : 4000)};
}

// A place three characters from the break on the long word's part.
std::int32_t OnWordPart(std::int32_t at, std::size_t part) { return part == 0 ? at - 3 : at + 3; }

// The long word is selected, whole and alone.
void ExpectWholeWordSelected(WiredWindow& w)
{
    const std::vector<InText> selected = SelectedInText(w);
    ASSERT_EQ(selected.size(), 1u) << SelectionInText(w);
    EXPECT_EQ(selected[0].start, 0);
    EXPECT_EQ(selected[0].end, 4000);
}

// A word longer than a page is split by the break. A right click on either
// part selects the whole word over the break, and Learn reads it whole: it
// took only the part on the page clicked.
TEST(KeysAtPageBreak, RightClickOnAWordTheBreakSplitsTakesTheWholeWord)
{
    QSAVDocumentMessenger messenger;
    for (const std::size_t clicked : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(clicked == 0 ? "on the first page's part" : "on the next page's part");
        WiredWindow w(LongWordScript());
        const std::int32_t at = PageBreak(w, 2);
        ASSERT_GT(at, 0);
        ASSERT_LT(at, 4000) << "the break splits the word";
        // Marked misspelt on both pages, as idle spelling marks it.
        for (std::size_t n : {std::size_t{0}, std::size_t{1}}) {
            const QSGenericRange<int> shown = WordPart(w, at, n);
            Piece(w, 2, n)->UseTextObject([&](QSTextInterface& text) { SetSpellingMark(text, shown, true); });
        }
        QSAVTextField* piece = Piece(w, 2, clicked);
        QSMouseEvent right(false, false, false, 0, 1,
                           w.window->WindowToDocument(PointAt(w, piece, piece->FromItemOffset(OnWordPart(at, clicked)))), 0);
        QSContextMenuItem choice;
        piece->HandleContextMenu(right, QSPoint(), choice);
        ExpectWholeWordSelected(w);
        EXPECT_EQ(w.window->GetFocusedFieldText(), kLongWord);
        // What Learn does once the dictionary has the word: the mark goes on both pages.
        w.window->UnmarkFocusedSelection();
        for (std::size_t n : {std::size_t{0}, std::size_t{1}}) {
            const QSGenericRange<int> shown = WordPart(w, at, n);
            std::int32_t mark = 99;
            Piece(w, 2, n)->UseTextObject(
                [&](QSTextInterface& text) { mark = text.GetFontDesc(QSRangeSpec(shown)).GetAdornmentStyle(); });
            EXPECT_NE(mark, kAVMisspeltAdornment) << "on page " << n + 1;
        }
    }
}

// The platform's menus, which cannot be shown here: what was shown is logged, nothing is chosen.
class LoggedMenu : public testsupport::SilentContextMenu {
public:
    explicit LoggedMenu(std::vector<std::string>& log) : mLog(log) {}
    QSContextMenuItem ChooseFromTree(const std::vector<QSContextMenuItem>& items, const QSPoint&) override
    {
        std::string shown = "items:";
        for (const QSContextMenuItem& item : items)
            shown += " " + item.text;
        mLog.push_back(shown);
        return {};
    }
    QSContextMenuItem ChooseFromMenuResourceTree(std::int32_t menuID, const std::vector<QSContextMenuItem>&,
                                                 const QSPoint&) override
    {
        mLog.push_back("menu " + std::to_string(menuID));
        return {};
    }

private:
    std::vector<std::string>& mLog;
};

class LoggedMenus : public QSContextMenuFactory {
public:
    QSContextMenuImp* NewContextMenu() override { return new LoggedMenu(log); }
    std::vector<std::string> log;
};

// A second right click inside the whole word the first one selected over the
// break, on either page's part: the word's own menu again, the word still
// selected whole, as a right click inside a selection within one page. It
// showed the menu of a selection over several paragraphs.
TEST(KeysAtPageBreak, SecondRightClickInAWordOverTheBreakShowsTheWordsMenu)
{
    QSAVDocumentMessenger messenger;
    testsupport::InstalledEnglishEngine dictionary;
    LoggedMenus menus;
    for (const std::size_t second : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(second == 0 ? "again on the first page's part" : "then on the next page's part");
        WiredWindow w(LongWordScript());
        const std::int32_t at = PageBreak(w, 2);
        ASSERT_LT(at, 4000) << "the break splits the word";
        QSAVContextualMenuHandler handler(*w.window, nullptr);
        QSContextMenuItem choice;
        menus.log.clear();
        for (const std::size_t clicked : {std::size_t{0}, second}) {
            QSAVTextField* piece = Piece(w, 2, clicked);
            handler.BuildMenuAt(PointAt(w, piece, piece->FromItemOffset(OnWordPart(at, clicked))), QSPoint(), choice);
            ExpectWholeWordSelected(w);
        }
        ASSERT_EQ(menus.log.size(), 2u);
        EXPECT_EQ(menus.log[0], "items: No Spelling Suggestions");
        EXPECT_EQ(menus.log[1], menus.log[0]);
    }
}

// The same word, split by the break: the thesaurus looks up the whole word
// from a caret on either part, and a replacement (the thesaurus's, or a
// spelling suggestion chosen after the right click) takes the whole word.
// They took only the part on the focused page.
TEST(KeysAtPageBreak, ThesaurusAndSuggestionsTakeTheWholeWordTheBreakSplits)
{
    QSAVDocumentMessenger messenger;
    const std::vector<Para> script = LongWordScript();
    for (const std::size_t caretOn : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(caretOn == 0 ? "caret on the first page's part" : "caret on the next page's part");
        WiredWindow w(script);
        const std::int32_t at = PageBreak(w, 2);
        ASSERT_LT(at, 4000) << "the break splits the word";
        QSAVTextField* piece = Piece(w, 2, caretOn);
        w.Caret(piece, piece->FromItemOffset(OnWordPart(at, caretOn)));
        EXPECT_EQ(w.window->GetWordAtCaret(), kLongWord);
        ExpectWholeWordSelected(w);
        w.window->ReplaceWordAtCaret("harbours");
        EXPECT_EQ(Text(w, 2), "harbours tail");
        const std::vector<InText> replaced = SelectedInText(w);
        ASSERT_EQ(replaced.size(), 1u) << SelectionInText(w);
        EXPECT_EQ(replaced[0].start, 0);
        EXPECT_EQ(replaced[0].end, 8);
        EXPECT_EQ(ShownAgainstStored(w), "");
        ExpectUndoGivesBack(w, script);
    }
}

// Page Down in the script's last paragraph, with and without Shift: what the
// window shows selected is what a letter typed next replaces, and what Cut
// takes. The letter once went in at the old caret.
TEST(KeysAtPageBreak, PageDownInTheLastParagraphTypesWhereTheSelectionShows)
{
    for (const bool shift : {false, true}) {
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(std::string(shift ? "Shift+Page Down" : "Page Down") + (cut ? ", Cut" : ", a letter"));
            WiredWindow w(SpeechScript());
            w.Caret(w.Paragraph(4), 5);
            Press(w, kKeyPageDown, shift);
            const std::vector<InText> shown = SelectedInText(w);
            ASSERT_EQ(shown.size(), 1u) << SelectionInText(w);
            EXPECT_EQ(shown[0].paragraph, "p4");
            EXPECT_EQ(shown[0].start, 0);
            EXPECT_EQ(shown[0].end, shift ? 12 : 0);
            if (cut) {
                w.window->Cut();
                const Strings items = w.Items();
                EXPECT_EQ(items.back(), shift ? "C:BOB" : "D:Bob says hi.");
            } else {
                Type(w, "Q");
                EXPECT_EQ(Text(w, 4), shift ? "Q" : "QBob says hi.");
            }
            EXPECT_EQ(ShownAgainstStored(w), "");
            ExpectUndoGivesBack(w, SpeechScript());
        }
    }
}

// Shift+Right or Shift+Down at the end of a Character or a Parenthetical
// that ends the script leaves the caret before the ":" or ")" it shows;
// Backspace then takes the last letter. The colon or parenthesis was
// selected, and Backspace did nothing.
TEST(KeysAtPageBreak, ShiftWithAnArrowAtTheEndOfTheScriptSelectsNoDecoration)
{
    struct Case {
        const char* name;
        Para last;
        std::int32_t key;
        const char* afterBackspace;
    };
    const Case cases[] = {
        {"Character, Shift+Right", {"C", "BOB"}, kKeyRightArrow, "C:BO"},
        {"Character, Shift+Down", {"C", "BOB"}, kKeyDownArrow, "C:BO"},
        {"Parenthetical, Shift+Right", {"P", "quietly"}, kKeyRightArrow, "P:quietl"},
        {"Parenthetical, Shift+Down", {"P", "quietly"}, kKeyDownArrow, "P:quietl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", "Hello."}, c.last};
        WiredWindow w(script);
        w.CaretAtEnd(w.Paragraph(3));
        Press(w, c.key, true);
        EXPECT_EQ(w.FocusText().substr(w.FocusText().rfind(' ') + 1), c.last.element == "C" ? "3-3" : "8-8")
            << w.FocusText();
        Press(w, kKeyDelete);
        EXPECT_EQ(w.Items().back(), c.afterBackspace);
        ExpectUndoGivesBack(w, script);
    }
}

// Shift+Left three times from the start of the next page's part stretches
// a selection back over the break; Left then leaves the caret at its start,
// and Right at its end, where the next letter goes, as within one page. Left
// took the caret to the speech's first character, a page away.
TEST(KeysAtPageBreak, LeftOrRightAfterShiftOverTheBreakCollapsesTheSelection)
{
    struct Case {
        const char* name;
        std::int32_t key;
        std::int32_t caret;  // from the break
    };
    const Case cases[] = {{"Left", kKeyLeftArrow, -3}, {"Right", kKeyRightArrow, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WiredWindow w(SpeechScript());
        const std::int32_t at = PageBreak(w, 2);
        w.Caret(Piece(w, 2, 1), 0);
        for (int n = 0; n < 3; ++n)
            Press(w, kKeyLeftArrow, true);
        ASSERT_EQ(SelectionInText(w), "p2 from " + std::to_string(at) + " | p2 " + std::to_string(at - 3) + "-" +
                                          std::to_string(at));
        Press(w, c.key);
        EXPECT_EQ(SelectionInText(w), "p2 from " + std::to_string(at + c.caret) + " | p2 " +
                                          std::to_string(at + c.caret) + "-" + std::to_string(at + c.caret));
        ExpectLetterReplaces(w, at + c.caret, at + c.caret);
    }
}

// Sentence case over the break capitalises the phrase's first word only:
// the part on the next page goes on with the sentence, as within one page.
TEST(KeysAtPageBreak, ChangeOfCaseOverTheBreakTreatsTheRangeAsOne)
{
    WiredWindow w(SpeechScript());
    if (!FindOverTheBreak(w, 2, false))
        return;
    const InText found = SelectedInText(w).front();
    w.window->ChangeCase(kCaseCapitalizeSentences);
    const auto start = static_cast<std::size_t>(found.start);
    std::string phrase = kSpeech.substr(start, static_cast<std::size_t>(found.end - found.start));
    phrase[0] = 'W';
    EXPECT_EQ(Text(w, 2), Replaced(kSpeech, found.start, found.end, phrase));
    EXPECT_EQ(ShownAgainstStored(w), "");
    ExpectUndoGivesBack(w, SpeechScript());
}

} // namespace
