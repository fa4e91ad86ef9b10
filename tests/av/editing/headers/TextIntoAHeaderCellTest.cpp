// Text dropped, moved, pasted or typed into a detailed-header cell, the page header or the footer, through the editing window connected to its document: what fits goes in, the field's own text stays, and a move takes from its source only what arrived whole.
#include "DialogFactoryDouble.h"
#include "LayoutFixture.h"
#include "PlainTextDragSource.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVPage.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Records, with each alert, whether a drag still held the mouse when it showed:
// an alert shown then cannot be clicked.
class DragAwareDialogs : public RecordingDialogFactory {
public:
    std::int32_t Alert(const std::string& message, const std::string& detail, std::int32_t alertType,
                       const QSDialogType& dialogType, const std::string& first, const std::string& second) override
    {
        const QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
        duringDrag.push_back(drag && drag->IsDragging());
        return RecordingDialogFactory::Alert(message, detail, alertType, dialogType, first, second);
    }
    std::vector<bool> duringDrag;
};

QSAVHeaderEntryField* Cell(WiredWindow& w, std::size_t n)
{
    const std::vector<QSAVHeaderEntryField*> cells =
        paginationtest::GridFields(*w.window->GetDocumentContainer()->GetFirstPage());
    return n < cells.size() ? cells[n] : nullptr;
}

QSAVTextField* PageHeader(WiredWindow& w)
{
    return dynamic_cast<QSAVTextField*>(w.window->GetDocumentContainer()->GetFirstPage()->FindHeaderField());
}

QSAVHeaderFooterField* Area(WiredWindow& w, bool footer)
{
    QSAVPage* page = w.window->GetDocumentContainer()->GetFirstPage();
    return dynamic_cast<QSAVHeaderFooterField*>(footer ? page->FindFooterField() : page->FindHeaderField());
}

// The paragraph selected whole, over every page it runs over.
void SelectWhole(WiredWindow& w, QSAVField* first)
{
    QSAVTextFieldSelectionContext& body = w.window->GetBodyContext();
    w.window->GetFocusManager().ClearFocus();
    body.SelectRangeInField(first, QSRangeSpec(0, first->GetTextLength()));
    if (QSAVField* last = first->GetLastPiece(); last != first)
        body.ExtendSelectionTo(last);
    w.window->ActivateSelectionContext(body, false);
}

// A point inside the field, a few pixels from its left edge.
QSPoint Inside(QSAVField& field)
{
    const QSRect bounds = field.GetWindowBounds();
    return QSPoint(bounds.left + 5, bounds.top + bounds.height / 2);
}

// The field's text from start to end selected in its own area of the window, focused.
void Select(WiredWindow& w, QSAVField* field, std::int32_t start, std::int32_t end)
{
    QSAVSelectionContext& context = *field->GetSelectionContext();
    w.window->GetFocusManager().ClearFocus();
    context.SelectRangeInField(field, QSRangeSpec(start, end));
    w.window->ActivateSelectionContext(context, false);
}

// The body paragraphs from..to selected whole, as a drag over them selects them.
void SelectParagraphs(WiredWindow& w, std::size_t from, std::size_t to)
{
    QSAVTextFieldSelectionContext& body = w.window->GetBodyContext();
    w.window->GetFocusManager().ClearFocus();
    QSAVField* first = w.Paragraph(from);
    body.SelectRangeInField(first, QSRangeSpec(0, first->GetTextLength()));
    body.ExtendSelectionTo(w.Paragraph(to)->GetLastPiece());
    w.window->ActivateSelectionContext(body, false);
}

// Pressed inside the selection at the start point, moved over the target
// as the host tracks the pointer, and released there: a real drag of the
// window's selection, a move unless Control is held.
void DragTo(WiredWindow& w, const QSPoint& from, const QSPoint& to)
{
    QSMouseEvent down(false, false, false, 0, 1, from, 0);
    w.window->HandleMouseDown(down);
    ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging()) << "the press was not in the selection";
    w.window->GetDropDestination().TrackDragOver(to);
    QSMouseEvent up(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseUp(up);
}

// The text is the own text, whole, with the start of the words inserted
// at one place (a blank on either side of them allowed).
bool OwnTextAroundTheStartOf(const std::string& text, const std::string& own, const std::string& words)
{
    if (text.size() <= own.size())
        return false;
    const std::size_t added = text.size() - own.size();
    for (std::size_t at = 0; at <= own.size(); ++at) {
        if (text.compare(0, at, own, 0, at) != 0 || text.compare(at + added, std::string::npos, own, at) != 0)
            continue;
        const std::string middle = text.substr(at, added);
        if (middle.rfind(words, 0) == 0 || middle.rfind(" " + words, 0) == 0)
            return true;
    }
    return false;
}

enum class Way { DropFromTheBody, PasteFromTheBody, DropFromAnotherProgram, PasteFromAnotherProgram };

// Puts the text into the entry cell of the first row the way the writer
// does: a whole speech of the script (its paragraph 2, selected whole), or
// plain text as another program hands it over.
void PutIntoCell(WiredWindow& w, Way way, const std::string& plain)
{
    QSAVHeaderEntryField* cell = Cell(w, 1);
    ASSERT_NE(cell, nullptr);
    const QSPoint at = Inside(*cell);
    QSAVField* speech = w.Paragraph(2);
    const auto whole = static_cast<std::int32_t>(speech->GetText().size());
    PlainTextSource source(plain);
    switch (way) {
    case Way::DropFromTheBody:
        Select(w, speech, 0, whole);
        DragTo(w, PointAt(w, speech, 3), at);
        return;
    case Way::DropFromAnotherProgram:
        QSDragAndDropSingleton::GetInstance()->SetSource(source);
        ASSERT_TRUE(w.window->GetDragAndDrop().CanAcceptDrop(at));
        w.window->GetDragAndDrop().Drop(at);
        QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        return;
    case Way::PasteFromTheBody:
        w.Caret(speech, 0, whole);
        w.window->Copy();
        Select(w, cell, 0, 0);
        w.window->Paste();
        return;
    case Way::PasteFromAnotherProgram: {
        Select(w, cell, 0, 0);
        QSAVScrapText scrap(plain);
        w.window->PasteScrap(&scrap, false);
        return;
    }
    }
}

// A cell is one row: a whole speech goes in as far as it fits the row,
// wrapped at the cell's width, and an alert says the rest was cut; tabs and
// line breaks of text from another program become blanks, none of it lost.
// A drop does what a paste does, and leaves the part that went in selected.
// A move of the speech that the cell cut is a copy of what fits: the speech
// stays where it was. One undo puts all back.
TEST(TextIntoAHeaderCell, ADropKeepsWhatFitsTheRowAsAPasteDoesAndSaysSo)
{
    DragSingleton drag;
    const std::string speech = "Nobody told me the berth was closed " + DistinctWords(40);
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", speech},
                                      {"V", "EXT. YARD", true}};
    const std::string plain = "Acme\tNorth Ltd\r\nLondon";
    const struct {
        const char* name;
        Way way;
        bool cut;            // the speech is cut at the row's end, with the alert
        std::string wanted;  // the cell's whole text when nothing is cut
    } rows[] = {
        {"a speech moved from the body", Way::DropFromTheBody, true, ""},
        {"a speech pasted from the body", Way::PasteFromTheBody, true, ""},
        {"text with a tab dropped from another program", Way::DropFromAnotherProgram, false, "Acme North Ltd London"},
        {"text with a tab pasted from another program", Way::PasteFromAnotherProgram, false, "Acme North Ltd London"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DragAwareDialogs dialogs;
        WiredWindow w(script);
        Cell(w, 1)->GetHandle().SetText("");
        w.MarkSaved();
        const Strings before = w.Items();
        const QSRect row = Cell(w, 1)->GetFrame();
        PutIntoCell(w, r.way, plain);

        QSAVHeaderEntryField* cell = Cell(w, 1);
        ASSERT_NE(cell, nullptr);
        const std::string kept = cell->GetHandle().GetText();
        EXPECT_EQ(cell->GetFrame(), row) << "the row keeps its size";
        if (r.cut) {
            ASSERT_EQ(dialogs.alerts.size(), 1u);
            EXPECT_EQ(dialogs.alerts[0].message, "The text is too large to fit in the Header Entry");
            EXPECT_EQ(dialogs.alerts[0].detail, "It has been truncated to fit.");
            EXPECT_FALSE(dialogs.duringDrag[0]) << "the alert showed while the drag held the mouse";
            EXPECT_GT(kept.size(), 10u) << kept;
            EXPECT_LT(kept.size(), 70u) << "one row of the cell: " << kept;
            EXPECT_EQ(speech.substr(0, kept.size()), kept);
        } else {
            EXPECT_TRUE(dialogs.alerts.empty());
            EXPECT_EQ(kept, r.wanted);
        }
        const QSGenericRange<int> selected = cell->ResolveRange(QSSelectionRangeSpec());
        const auto length = static_cast<int>(kept.size());
        if (r.way == Way::DropFromTheBody || r.way == Way::DropFromAnotherProgram)
            EXPECT_EQ(selected, (QSGenericRange<int>(0, length))) << "what went in is selected";
        else
            EXPECT_EQ(selected, (QSGenericRange<int>(length, length))) << "the caret follows what went in";
        EXPECT_EQ(w.Items(), before) << "the speech the cell cut stays whole in the body";
        w.Undo();
        EXPECT_EQ(Cell(w, 1)->GetHandle().GetText(), "");
        EXPECT_EQ(w.Items(), before);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// A selection moved onto a field with a size limit (a grid cell, the page
// header) leaves its source only when all of it went in; of several
// paragraphs a header field takes only the first, so they all stay. In
// every layout, and where the source is the field itself the moved words
// land where they were dropped. The words that went in are selected in the
// target, which has the focus, and the body shows no selection of its own
// beside them. The alert about a cut shows once the drag has let go of the
// mouse, and one undo puts everything back.
TEST(TextIntoAHeaderCell, AMoveTakesFromItsSourceOnlyWhatArrivedWhole)
{
    DragSingleton drag;
    const std::string speech = "Nobody told me the berth was closed " + DistinctWords(40);
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", speech},
                                      {"V", "EXT. YARD", true}, {"D", "Quiet harbour"}};
    enum Target { Label, Entry, Header };
    enum Source { WholeSpeech, SpeechAndNextShot, NameAndSpeech, OneWord, WordsOfTheCell, WordOfAnotherCell };
    const struct {
        const char* name;
        char layout;  // 'A', 'R' or 'L'
        Source source;
        Target target;
        Strings body;         // the body afterwards; empty: as before
        std::string inTarget;  // the target's text afterwards; empty: not looked at
        std::string selected;  // the target's selected text afterwards; empty: not looked at
        bool alert;
    } rows[] = {
        {"a speech onto an entry cell", 'A', WholeSpeech, Entry, {}, "", "", true},
        {"a speech and the next shot onto a label cell", 'A', SpeechAndNextShot, Label, {}, "", "", true},
        {"a name and its speech onto the page header: only the name goes in", 'A', NameAndSpeech, Header, {},
         "MATE1", "MATE1", false},
        {"a speech onto an entry cell in the Radio layout", 'R', WholeSpeech, Entry, {}, "", "", true},
        {"a speech and the next shot onto a label cell in the Linear layout", 'L', SpeechAndNextShot, Label, {}, "",
         "", true},
        {"a word that fits leaves its paragraph", 'A', OneWord, Entry,
         {"*V:INT. HALL", "C:MATE1", "D:" + speech, "*V:EXT. YARD", "D:Quiet"}, "harbour", "harbour", false},
        {"a word of the cell moved to its start", 'A', WordsOfTheCell, Entry, {}, "Gamma Alpha Beta", "Gamma", false},
        {"a word of another cell moved to the end of this one", 'A', WordOfAnotherCell, Entry, {}, "Omega Zulu",
         "Zulu", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DragAwareDialogs dialogs;
        WiredWindow w(script);
        if (r.layout == 'R')
            w.window->SetRadioLayout();
        if (r.layout == 'L')
            w.window->SetLinearLayout();
        Cell(w, 0)->GetHandle().SetText("");
        const std::string ownText = r.source == WordsOfTheCell      ? "Alpha Beta Gamma"
                                    : r.source == WordOfAnotherCell ? "Omega"
                                                                    : "";
        Cell(w, 1)->GetHandle().SetText(ownText);
        Cell(w, 3)->GetHandle().SetText("Zulu Yankee");
        PageHeader(w)->GetHandle().SetText("");
        w.window->RebuildFields();
        w.MarkSaved();
        const Strings before = w.Items();
        const auto target = [&]() -> QSAVTextField* {
            return r.target == Header ? static_cast<QSAVTextField*>(PageHeader(w)) : Cell(w, r.target == Label ? 0 : 1);
        };
        ASSERT_NE(target(), nullptr);

        // The paragraphs as the layout shows them: the Radio layout shows no Video.
        const auto paragraphOf = [&](const std::string& text) -> QSAVField* {
            for (QSAVField* f = w.Field(0); f; f = f->GetNextParagraphField())
                if (f->GetText() == text)
                    return f;
            return nullptr;
        };
        QSAVField* speechField = paragraphOf(speech);
        ASSERT_NE(speechField, nullptr);
        QSPoint from;
        switch (r.source) {
        case WholeSpeech:
            Select(w, speechField, 0, speechField->GetTextLength());
            from = PointAt(w, speechField, 3);
            break;
        case SpeechAndNextShot:
        case NameAndSpeech: {
            QSAVField* first = r.source == NameAndSpeech ? paragraphOf("MATE1") : speechField;
            QSAVField* last = r.source == NameAndSpeech ? speechField : paragraphOf("Quiet harbour");
            std::size_t a = 0, b = 0, k = 0;
            for (QSAVField* f = w.Paragraph(0); f; f = f->GetNextParagraphField(), ++k) {
                if (f == first)
                    a = k;
                if (f == last)
                    b = k;
            }
            SelectParagraphs(w, a, b);
            from = PointAt(w, first, 2);
            break;
        }
        case OneWord: {
            QSAVField* quiet = paragraphOf("Quiet harbour");
            Select(w, quiet, 6, 13);
            from = PointAt(w, quiet, 8);
            break;
        }
        case WordsOfTheCell:
            Select(w, Cell(w, 1), 11, 16);
            from = PointAt(w, Cell(w, 1), 13);
            break;
        case WordOfAnotherCell:
            Select(w, Cell(w, 3), 0, 4);
            from = PointAt(w, Cell(w, 3), 2);
            break;
        }
        const QSPoint to = r.source == WordsOfTheCell      ? PointAt(w, Cell(w, 1), 0)
                           : r.source == WordOfAnotherCell ? PointAt(w, Cell(w, 1), 5)
                                                           : Inside(*target());
        DragTo(w, from, to);

        EXPECT_EQ(w.Items(), r.body.empty() ? before : r.body);
        const std::string got = target()->GetHandle().GetText();
        if (!r.inTarget.empty())
            EXPECT_EQ(got, r.inTarget);
        else
            EXPECT_EQ(speech.substr(0, got.size()), got) << "the start of the speech, as far as it fits";
        if (r.source == WordOfAnotherCell) {
            EXPECT_EQ(Cell(w, 3)->GetHandle().GetText(), "Yankee");
        }
        EXPECT_EQ(w.window->GetFocusManager().GetFocusedField(), target()) << "the target has the focus";
        if (!r.selected.empty()) {
            const QSGenericRange<int> shown = target()->ResolveRange(QSSelectionRangeSpec());
            EXPECT_EQ(got.substr(static_cast<std::size_t>(shown.start), static_cast<std::size_t>(shown.end - shown.start)),
                      r.selected);
        }
        for (QSAVField* f = w.Field(0); f; f = f->GetNextField()) {
            auto* text = dynamic_cast<QSAVTextField*>(f);
            if (text && text->IsBodyField()) {
                EXPECT_EQ(text->GetSelectedRange().start, text->GetSelectedRange().end)
                    << "the body still shows a selection in " << f->GetText();
            }
        }
        ASSERT_EQ(dialogs.alerts.size(), r.alert ? 1u : 0u);
        if (r.alert) {
            EXPECT_FALSE(dialogs.duringDrag[0]) << "the alert showed while the drag held the mouse";
        }
        EXPECT_EQ(ShownAgainstStored(w), "");
        w.Undo();
        EXPECT_EQ(w.Items(), before);
        EXPECT_EQ(Cell(w, 1)->GetHandle().GetText(), ownText);
        EXPECT_EQ(Cell(w, 3)->GetHandle().GetText(), "Zulu Yankee");
    }
}

// A move from another script's window is the same: the source window keeps
// the speech that the cell here cut, and gives up a word that fits.
TEST(TextIntoAHeaderCell, AMoveFromAnotherWindowLeavesWhatTheCellCut)
{
    DragSingleton drag;
    const std::string speech = "Nobody told me the berth was closed " + DistinctWords(40);
    const struct {
        const char* name;
        std::int32_t start, end;
        std::string left;  // the source's speech afterwards
    } rows[] = {
        {"a speech the cell cuts", 0, static_cast<std::int32_t>(speech.size()), speech},
        {"a word that fits", 0, 7, speech.substr(7)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DragAwareDialogs dialogs;
        WiredWindow source({{"V", "INT. HALL", true}, {"D", speech}});
        WiredWindow target({{"V", "EXT. YARD", true}});
        Cell(target, 1)->GetHandle().SetText("");
        QSAVField* from = source.Paragraph(1);
        Select(source, from, r.start, r.end);
        QSMouseEvent down(false, false, false, 0, 1, PointAt(source, from, 2), 0);
        source.window->HandleMouseDown(down);
        ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging());
        // The host hands the release to the window under the pointer.
        QSMouseEvent up(false, false, false, 0, 1, Inside(*Cell(target, 1)), 0);
        target.window->HandleMouseUp(up);
        EXPECT_EQ(source.Paragraph(1)->GetText(), r.left);
        EXPECT_FALSE(Cell(target, 1)->GetHandle().GetText().empty());
        for (const bool during : dialogs.duringDrag)
            EXPECT_FALSE(during) << "the alert showed while the drag held the mouse";
    }
}

// Text dropped or pasted into a cell whose row it cannot all join: the cell
// keeps all of its own text, on both sides of the caret, and only the
// dropped text is cut. A paste leaves the caret after what went in, so that
// the next key typed follows it, as in the body.
TEST(TextIntoAHeaderCell, TheCellKeepsItsOwnTextAndTheCaretFollowsThePaste)
{
    DragSingleton drag;
    const std::string longText = "Qx " + DistinctWords(40, "q");
    const struct {
        const char* name;
        std::size_t cell;       // 0 the label, 1 the entry of the first row
        std::string own;        // the cell's text before
        std::int32_t at;        // where the text goes in
        bool drop;              // dropped from another program, else pasted
        std::string text;       // what goes in
        std::string typed;      // typed afterwards
        std::string wanted;     // the cell afterwards; empty: own text kept around a cut insertion
    } rows[] = {
        {"a word pasted at the end of an entry", 1, "Northlight Creative", 19, false, "Zed", "K",
         "Northlight Creative ZedK"},
        {"a long text dropped inside a word of an entry", 1, "Zebra crossing", 11, true, longText, "", ""},
        {"a long text dropped at the start of a label", 0, "Writer", 0, true, longText, "", ""},
        {"a long text pasted between the words of an entry", 1, "Zebra crossing", 6, false, longText, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DragAwareDialogs dialogs;
        WiredWindow w({{"V", "INT. HALL", true}, {"D", "Hello"}});
        Cell(w, r.cell)->GetHandle().SetText(r.own);
        w.window->RebuildFields();
        QSAVHeaderEntryField* cell = Cell(w, r.cell);
        if (r.drop) {
            PlainTextSource source(r.text);
            QSDragAndDropSingleton::GetInstance()->SetSource(source);
            w.window->GetDragAndDrop().Drop(PointAt(w, cell, r.at));
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        } else {
            Select(w, cell, r.at, r.at);
            QSAVScrapText scrap(r.text);
            w.window->PasteScrap(&scrap, false);
        }
        Type(w, r.typed);
        const std::string got = Cell(w, r.cell)->GetHandle().GetText();
        if (!r.wanted.empty()) {
            EXPECT_EQ(got, r.wanted);
            EXPECT_TRUE(dialogs.alerts.empty());
            continue;
        }
        ASSERT_EQ(dialogs.alerts.size(), 1u) << got;
        EXPECT_TRUE(OwnTextAroundTheStartOf(got, r.own, "Qx q0")) << got;
    }
}

// A cell whose row its own text already fills has no room left: whatever
// comes, moved, dropped or pasted, none of it goes in, the cell and its
// source stay as they were, and the alert says that none of it fitted, not
// that it was truncated. Another program is told nothing was taken.
TEST(TextIntoAHeaderCell, ACellWithNoRoomLeftTakesNothingAndSaysSo)
{
    DragSingleton drag;
    const std::string full = "Zebra crossing " + DistinctWords(30, "z");
    enum How { MoveAWordOfTheBody, DropFromAnotherProgram, PasteFromAnotherProgram };
    const struct {
        const char* name;
        How how;
    } rows[] = {
        {"a word of the body moved onto it", MoveAWordOfTheBody},
        {"another program's word dropped on it", DropFromAnotherProgram},
        {"another program's word pasted into it", PasteFromAnotherProgram},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DragAwareDialogs dialogs;
        WiredWindow w({{"V", "INT. HALL", true}, {"D", "Quiet harbour"}});
        Cell(w, 1)->GetHandle().SetText(full);
        w.window->RebuildFields();
        w.MarkSaved();
        const Strings before = w.Items();
        QSAVHeaderEntryField* cell = Cell(w, 1);
        const QSPoint at = PointAt(w, cell, 6);
        QSAVPasteOutcome outcome;
        switch (r.how) {
        case MoveAWordOfTheBody: {
            QSAVField* quiet = w.Paragraph(1);
            Select(w, quiet, 6, 13);
            DragTo(w, PointAt(w, quiet, 8), at);
            break;
        }
        case DropFromAnotherProgram: {
            PlainTextSource source("Tug");
            QSDragAndDropSingleton::GetInstance()->SetSource(source);
            EXPECT_FALSE(w.window->GetDragAndDrop().WouldTakeAllAt(at));
            outcome = w.window->GetDragAndDrop().DropScrap(at);
            EXPECT_EQ(outcome.taken, QSAVTaken::Nothing) << "another program would be told its text went in";
            ShowCutAlert(outcome);
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
            break;
        }
        case PasteFromAnotherProgram: {
            Select(w, cell, 6, 6);
            QSAVScrapText scrap("Tug");
            w.window->PasteScrap(&scrap, false);
            break;
        }
        }
        EXPECT_EQ(Cell(w, 1)->GetHandle().GetText(), full);
        EXPECT_EQ(w.Items(), before) << "the moved word left the body";
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].message, "The text is too large to fit in the Header Entry");
        EXPECT_EQ(dialogs.alerts[0].detail, "There is no room left for any of it.");
        if (r.how == MoveAWordOfTheBody) {
            EXPECT_FALSE(dialogs.duringDrag[0]) << "the alert showed while the drag held the mouse";
        }
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// Before another program's text is dropped, the window can tell whether all
// of it would go in where the pointer is: a program that offers only to move
// its text is welcome only there. The answer leaves the script as it was, and
// the drop at the same point then takes all of the text exactly where it said so.
TEST(TextIntoAHeaderCell, WhetherAllOfADraggedTextWouldGoInIsWhatTheDropThenDoes)
{
    DragSingleton drag;
    const std::string longText = "Qx " + DistinctWords(40, "q");
    const std::string tallText = DistinctWords(150, "t");
    // One line more than the script, which holds two paragraphs, can still take.
    std::string tooManyLines;
    for (std::int64_t k = 0; k < kAVMaxScriptParagraphs - 1; ++k)
        tooManyLines += "x\r\n";
    enum Target { Entry, Label, Header, Footer, Body };
    const struct {
        const char* name;
        Target target;
        std::string text;
        bool whole;
        bool refused = false;  // nothing goes in
    } rows[] = {
        {"a word on an entry cell", Entry, "Tug", true},
        {"a long text on an entry cell", Entry, longText, false},
        {"lines joined into one row that fits", Entry, "Tug\r\nSeven", true},
        {"a word on an empty label", Label, "Crew", true},
        {"a long text on an empty label", Label, longText, false},
        {"a sentence on the page header", Header, "Harbour draft two", true},
        {"lines on the page header, which takes the first", Header, "Harbour\r\ndraft", false},
        {"a text taller than the page header takes", Header, tallText, false},
        {"a sentence on the footer", Footer, "Harbour draft two", true},
        {"a text taller than the footer takes", Footer, tallText, false},
        {"a long text on a paragraph of the body", Body, longText, true},
        {"more lines than the script can still hold, on the body", Body, tooManyLines, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DragAwareDialogs dialogs;
        WiredWindow w({{"V", "INT. HALL", true}, {"D", "Hello"}});
        Cell(w, 0)->GetHandle().SetText("");
        Cell(w, 1)->GetHandle().SetText("Northlight");
        PageHeader(w)->GetHandle().SetText("Low Tide");
        Area(w, true)->GetHandle().SetText("Confidential");
        w.window->RebuildFields();
        w.MarkSaved();
        const auto target = [&]() -> QSAVField* {
            switch (r.target) {
            case Entry:
                return Cell(w, 1);
            case Label:
                return Cell(w, 0);
            case Header:
                return PageHeader(w);
            case Footer:
                return Area(w, true);
            case Body:
                break;
            }
            return w.Paragraph(1);
        };
        const QSPoint at = PointAt(w, target(), 2);
        const Strings before = w.Items();
        const std::string own = target()->GetText();
        PlainTextSource source(r.text);
        QSDragAndDropSingleton::GetInstance()->SetSource(source);
        QSAVWindowDragAndDrop& destination = w.window->GetDragAndDrop();
        EXPECT_EQ(destination.WouldTakeAllAt(at), r.whole);
        EXPECT_EQ(w.Items(), before) << "asking changed the script";
        EXPECT_EQ(target()->GetText(), own);
        EXPECT_FALSE(w.Modified());
        const QSAVPasteOutcome outcome = destination.DropScrap(at);
        QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        EXPECT_EQ(outcome.IsWhole(), r.whole) << target()->GetText();
        EXPECT_EQ(outcome.taken == QSAVTaken::Nothing, r.refused);
        if (r.refused) {
            EXPECT_EQ(w.Items(), before);
        }
    }
}

enum class IntoArea { MoveTheSpeech, PasteTheSpeech, DropFromAnotherProgram, Type };

// The footer (or the page header) of the first page takes a whole speech, or another program's
// text, or a line of words typed past its line, after "Creative" of its own text: it grows, wrapped at its width,
// up to 100 points, and cuts only what would go past that, with the alert that names it. Its own
// text stays whole and in view. A speech of 316 letters goes in whole, and a move takes it from
// the body; of a longer one it keeps what fits, and a move leaves the speech in the body, as only
// part of it went in. The area shows all of its text, and one undo puts all back.
TEST(TextIntoAHeaderCell, TheFooterGrowsWithItsTextWrappedUpToItsLimitAsThePageHeaderDoes)
{
    DragSingleton drag;
    const std::string shortSpeech = "S3k1 deck anchor wind. " + DistinctWords(76, "s");
    ASSERT_EQ(shortSpeech.size(), 316u);
    const std::string longSpeech = "Nobody told me the berth was closed " + DistinctWords(160, "n");
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", longSpeech},
                                      {"V", "EXT. YARD", true}, {"D", shortSpeech}};
    const std::string own = "Northlight Creative\tConfidential";
    const std::int32_t afterCreative = 19;
    const std::string typed = DistinctWords(40, "t");
    const struct {
        const char* name;
        char layout;  // 'A', 'R' or 'L'
        bool footer;
        IntoArea way;
        bool longOne;  // the long speech, cut to fit; else the short one, or typing, whole
    } rows[] = {
        {"a speech of 316 letters moved onto the footer", 'A', true, IntoArea::MoveTheSpeech, false},
        {"a long speech moved onto the footer", 'A', true, IntoArea::MoveTheSpeech, true},
        {"a long speech moved onto the footer in the Radio layout", 'R', true, IntoArea::MoveTheSpeech, true},
        {"a speech of 316 letters moved onto the footer in the Linear layout", 'L', true, IntoArea::MoveTheSpeech, false},
        {"a long speech pasted into the footer", 'A', true, IntoArea::PasteTheSpeech, true},
        {"another program's long text dropped on the footer", 'A', true, IntoArea::DropFromAnotherProgram, true},
        {"a line of words typed into the footer", 'A', true, IntoArea::Type, false},
        {"a line of words typed into the footer in the Linear layout", 'L', true, IntoArea::Type, false},
        {"a long speech moved onto the page header", 'A', false, IntoArea::MoveTheSpeech, true},
        {"a line of words typed into the page header", 'A', false, IntoArea::Type, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecordingDialogFactory dialogs;
        WiredWindow w(script);
        if (r.layout == 'R')
            w.window->SetRadioLayout();
        if (r.layout == 'L')
            w.window->SetLinearLayout();
        Area(w, r.footer)->GetHandle().SetText(own);
        w.window->RebuildFields();
        w.MarkSaved();
        const Strings before = w.Items();
        ASSERT_NE(Area(w, r.footer), nullptr);
        const std::int32_t oneLine = Area(w, r.footer)->GetFrame().height;
        const std::string& speech = r.longOne ? longSpeech : shortSpeech;

        QSAVField* speechField = nullptr;
        for (QSAVField* f = w.Field(0); f; f = f->GetNextParagraphField())
            if (f->GetText() == speech)
                speechField = f;
        ASSERT_NE(speechField, nullptr);
        const QSPoint target = PointAt(w, Area(w, r.footer), afterCreative);
        switch (r.way) {
        case IntoArea::MoveTheSpeech:
            SelectWhole(w, speechField);
            DragTo(w, PointAt(w, speechField, 3), target);
            break;
        case IntoArea::PasteTheSpeech:
            SelectWhole(w, speechField);
            w.window->Copy();
            Select(w, Area(w, r.footer), afterCreative, afterCreative);
            w.window->Paste();
            break;
        case IntoArea::DropFromAnotherProgram: {
            PlainTextSource source(speech);
            QSDragAndDropSingleton::GetInstance()->SetSource(source);
            ASSERT_FALSE(w.window->GetDragAndDrop().WouldTakeAllAt(target));
            w.window->GetDragAndDrop().Drop(target);
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
            break;
        }
        case IntoArea::Type:
            Select(w, Area(w, r.footer), afterCreative, afterCreative);
            Type(w, typed);
            w.window->GetFocusManager().ClearFocus();
            break;
        }

        QSAVHeaderFooterField* area = Area(w, r.footer);
        ASSERT_NE(area, nullptr);
        const std::string got = area->GetHandle().GetText();
        EXPECT_EQ(got.substr(0, afterCreative), own.substr(0, afterCreative));
        EXPECT_EQ(got.substr(got.size() - 13), "\tConfidential") << "the area's own text stays whole";
        const std::int32_t height = area->GetFrame().height;
        EXPECT_GT(height, oneLine) << "the area grew with its text";
        EXPECT_LE(height, kAVMaxHeaderFooterHeight);
        EXPECT_EQ(area->MeasureTextHeight(), height) << "all of the area's text is in view: " << got;
        if (r.longOne) {
            ASSERT_EQ(dialogs.alerts.size(), 1u);
            EXPECT_EQ(dialogs.alerts[0].message,
                      std::string("The text is too large to fit in the ") + (r.footer ? "Footer" : "Header"));
            EXPECT_EQ(dialogs.alerts[0].detail, "It has been truncated to fit.");
            EXPECT_NE(got.find(speech.substr(0, 40)), std::string::npos) << got;
            EXPECT_EQ(got.find(speech), std::string::npos) << "the whole speech went in";
            EXPECT_EQ(w.Items(), before) << "the speech the area cut stays whole in the body";
        } else if (r.way == IntoArea::MoveTheSpeech) {
            EXPECT_TRUE(dialogs.alerts.empty());
            EXPECT_NE(got.find(speech), std::string::npos) << got;
            const Strings items = w.Items();
            EXPECT_EQ(std::find(items.begin(), items.end(), "D:" + speech), items.end()) << "the move left the speech";
        } else {
            EXPECT_TRUE(dialogs.alerts.empty());
            EXPECT_NE(got.find(typed), std::string::npos) << got;
        }
        EXPECT_EQ(ShownAgainstStored(w), "");
        // Typing is one undo step up to each new line.
        for (int undo = 0; undo < 4 && Area(w, r.footer)->GetHandle().GetText() != own; ++undo)
            w.Undo();
        EXPECT_EQ(Area(w, r.footer)->GetHandle().GetText(), own);
        EXPECT_EQ(w.Items(), before);
    }
}

// Typing that would take the footer past its limit is refused with a beep,
// as in the page header: the footer keeps what it showed.
TEST(TextIntoAHeaderCell, TypingPastThePageHeadersOrFootersLimitIsRefused)
{
    for (const bool footer : {true, false}) {
        SCOPED_TRACE(footer ? "the footer" : "the page header");
        WiredWindow w({{"V", "INT. HALL", true}, {"D", "Hello"}});
        Area(w, footer)->GetHandle().SetText("Northlight");
        w.window->RebuildFields();
        Select(w, Area(w, footer), 10, 10);
        const std::string words = DistinctWords(200, "f");
        Type(w, words);
        w.window->GetFocusManager().ClearFocus();
        QSAVHeaderFooterField* area = Area(w, footer);
        const std::string got = area->GetHandle().GetText();
        EXPECT_LT(got.size(), 10 + words.size()) << "the area took all that was typed";
        EXPECT_EQ(got.substr(0, 30), "Northlight" + words.substr(0, 20)) << "the first lines typed went in";
        EXPECT_LE(area->GetFrame().height, kAVMaxHeaderFooterHeight);
        EXPECT_EQ(area->MeasureTextHeight(), area->GetFrame().height);
    }
}

} // namespace

// A page header's or footer's text with tabs is measured with the area's own
// centred and right stops, as the field lays it out: "Left" centred and "Mid"
// at the right take the first line, so "Right" and the words after the last
// tab begin a second, and the area grows to show it.
TEST(TextIntoAHeaderCell, TextAfterTheTabsOfAnAreaStaysInView)
{
    const std::string text = "Left\tMid\tRight\t plus words";
    for (const bool footer : {false, true}) {
        SCOPED_TRACE(footer ? "footer" : "page header");
        WiredWindow w({{"V", "INT. HALL", true}, {"D", "Quiet harbour"}});
        ASSERT_NE(Area(w, footer), nullptr);
        const std::int32_t oneLine = Area(w, footer)->GetFrame().height;
        Area(w, footer)->GetHandle().SetText(text);
        w.window->RebuildFields();
        const auto length = static_cast<std::int32_t>(text.size());
        Select(w, Area(w, footer), length, length);
        Type(w, "s");

        QSAVHeaderFooterField* area = Area(w, footer);
        ASSERT_EQ(area->GetHandle().GetText(), text + "s");
        const QSRect frame = area->GetFrame();
        // The carets of the text's start and end, as the field lays the text out.
        const QSRect first = area->GetCaretRect(0);
        const QSRect last = area->GetCaretRect(length + 1);
        EXPECT_GT(frame.height, oneLine) << "the area grew to the second line";
        EXPECT_LE(last.top + last.height - first.top, frame.height) << "the text's last line is in view";
        EXPECT_EQ(area->MeasureTextHeight(), frame.height);
    }
}
