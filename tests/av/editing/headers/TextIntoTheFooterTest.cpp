// Text moved, pasted, dropped or typed into the page footer, through the editing window connected to its document: the footer grows with its text, wrapped, up to its limit, as the page header does, and shows all it keeps.
#include "DialogFactoryDouble.h"
#include "LayoutFixture.h"
#include "PlainTextDragSource.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVPage.h"
#include "QSAVScrapText.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WindowDragFixture.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

QSAVHeaderFooterField* Area(WiredWindow& w, bool footer)
{
    QSAVPage* page = w.window->GetDocumentContainer()->GetFirstPage();
    return dynamic_cast<QSAVHeaderFooterField*>(footer ? page->FindFooterField() : page->FindHeaderField());
}

// The area's text from start to end selected in its own place, focused.
void Select(WiredWindow& w, QSAVField* field, std::int32_t start, std::int32_t end)
{
    QSAVSelectionContext& context = *field->GetSelectionContext();
    w.window->GetFocusManager().ClearFocus();
    context.SelectRangeInField(field, QSRangeSpec(start, end));
    w.window->ActivateSelectionContext(context, false);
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

// Pressed inside the selection, moved over the target as the host tracks the pointer, and released there.
void DragTo(WiredWindow& w, const QSPoint& from, const QSPoint& to)
{
    QSMouseEvent down(false, false, false, 0, 1, from, 0);
    w.window->HandleMouseDown(down);
    ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging()) << "the press was not in the selection";
    w.window->GetDropDestination().TrackDragOver(to);
    QSMouseEvent up(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseUp(up);
}

enum class Way { MoveTheSpeech, PasteTheSpeech, DropFromAnotherProgram, Type };

// The footer (or the page header) of the first page takes a whole speech, or another program's
// text, or a line of words typed past its line, after "Creative" of its own text: it grows, wrapped at its width,
// up to 100 points, and cuts only what would go past that, with the alert that names it. Its own
// text stays whole and in view. A speech of 316 letters goes in whole, and a move takes it from
// the body; of a longer one it keeps what fits, and a move leaves the speech in the body, as only
// part of it went in. The area shows all of its text, and one undo puts all back.
TEST(TextIntoTheFooter, ItGrowsWithItsTextWrappedUpToItsLimitAsThePageHeaderDoes)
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
        Way way;
        bool longOne;  // the long speech, cut to fit; else the short one, or typing, whole
    } rows[] = {
        {"a speech of 316 letters moved onto the footer", 'A', true, Way::MoveTheSpeech, false},
        {"a long speech moved onto the footer", 'A', true, Way::MoveTheSpeech, true},
        {"a long speech moved onto the footer in the Radio layout", 'R', true, Way::MoveTheSpeech, true},
        {"a speech of 316 letters moved onto the footer in the Linear layout", 'L', true, Way::MoveTheSpeech, false},
        {"a long speech pasted into the footer", 'A', true, Way::PasteTheSpeech, true},
        {"another program's long text dropped on the footer", 'A', true, Way::DropFromAnotherProgram, true},
        {"a line of words typed into the footer", 'A', true, Way::Type, false},
        {"a line of words typed into the footer in the Linear layout", 'L', true, Way::Type, false},
        {"a long speech moved onto the page header", 'A', false, Way::MoveTheSpeech, true},
        {"a line of words typed into the page header", 'A', false, Way::Type, false},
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
        case Way::MoveTheSpeech:
            SelectWhole(w, speechField);
            DragTo(w, PointAt(w, speechField, 3), target);
            break;
        case Way::PasteTheSpeech:
            SelectWhole(w, speechField);
            w.window->Copy();
            Select(w, Area(w, r.footer), afterCreative, afterCreative);
            w.window->Paste();
            break;
        case Way::DropFromAnotherProgram: {
            PlainTextSource source(speech);
            QSDragAndDropSingleton::GetInstance()->SetSource(source);
            ASSERT_FALSE(w.window->GetDragAndDrop().WouldTakeAllAt(target));
            w.window->GetDragAndDrop().Drop(target);
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
            break;
        }
        case Way::Type:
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
        } else if (r.way == Way::MoveTheSpeech) {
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
TEST(TextIntoTheFooter, TypingPastItsLimitIsRefused)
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
