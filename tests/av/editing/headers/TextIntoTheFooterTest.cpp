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

// The footer (or the page header) of the first page takes a whole speech of 316 letters, or
// another program's text, or typing past its line, after "Creative" of its own text: it grows,
// wrapped at its width, up to 100 points, and cuts only what would go past that, with the alert
// that names it. Its own text stays whole and in view; a move of the speech leaves the speech in
// the body, as only part of it went in; the area shows all of its text, and one undo puts all back.
TEST(TextIntoTheFooter, ItGrowsWithItsTextWrappedUpToItsLimitAsThePageHeaderDoes)
{
    DragSingleton drag;
    const std::string speech = "S3k1 deck anchor wind. " + DistinctWords(48, "s");
    ASSERT_GT(speech.size(), 300u);
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", speech},
                                      {"V", "EXT. YARD", true}};
    const std::string own = "Northlight Creative\tConfidential";
    const std::int32_t afterCreative = 19;
    const std::string typed = DistinctWords(14, "t").substr(0, 98);
    const struct {
        const char* name;
        char layout;  // 'A', 'R' or 'L'
        bool footer;
        Way way;
        bool cut;
    } rows[] = {
        {"a whole speech moved onto the footer", 'A', true, Way::MoveTheSpeech, true},
        {"a whole speech moved onto the footer in the Radio layout", 'R', true, Way::MoveTheSpeech, true},
        {"a whole speech moved onto the footer in the Linear layout", 'L', true, Way::MoveTheSpeech, true},
        {"a whole speech pasted into the footer", 'A', true, Way::PasteTheSpeech, true},
        {"another program's long text dropped on the footer", 'A', true, Way::DropFromAnotherProgram, true},
        {"98 letters typed into the footer", 'A', true, Way::Type, false},
        {"98 letters typed into the footer in the Linear layout", 'L', true, Way::Type, false},
        {"a whole speech moved onto the page header", 'A', false, Way::MoveTheSpeech, true},
        {"98 letters typed into the page header", 'A', false, Way::Type, false},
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

        QSAVField* speechField = nullptr;
        for (QSAVField* f = w.Field(0); f; f = f->GetNextParagraphField())
            if (f->GetText() == speech)
                speechField = f;
        ASSERT_NE(speechField, nullptr);
        const QSPoint target = PointAt(w, Area(w, r.footer), afterCreative);
        switch (r.way) {
        case Way::MoveTheSpeech:
            Select(w, speechField, 0, speechField->GetTextLength());
            DragTo(w, PointAt(w, speechField, 3), target);
            break;
        case Way::PasteTheSpeech:
            w.Caret(speechField, 0, speechField->GetTextLength());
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
        if (r.cut) {
            ASSERT_EQ(dialogs.alerts.size(), 1u);
            EXPECT_EQ(dialogs.alerts[0].message,
                      std::string("The text is too large to fit in the ") + (r.footer ? "Footer" : "Header"));
            EXPECT_EQ(dialogs.alerts[0].detail, "It has been truncated to fit.");
            EXPECT_NE(got.find(speech.substr(0, 40)), std::string::npos) << got;
            EXPECT_EQ(got.find(speech), std::string::npos) << "the whole speech went in";
            EXPECT_EQ(w.Items(), before) << "the speech the area cut stays whole in the body";
        } else {
            EXPECT_TRUE(dialogs.alerts.empty());
            EXPECT_NE(got.find(typed), std::string::npos) << got;
        }
        EXPECT_EQ(ShownAgainstStored(w), "");
        w.Undo();
        EXPECT_EQ(Area(w, r.footer)->GetHandle().GetText(), own);
        EXPECT_EQ(w.Items(), before);
    }
}

// Typing that would take the footer past its limit is refused with a beep,
// as in the page header: the footer keeps what it showed.
TEST(TextIntoTheFooter, TypingPastItsLimitIsRefused)
{
    WiredWindow w({{"V", "INT. HALL", true}, {"D", "Hello"}});
    Area(w, true)->GetHandle().SetText("Northlight");
    w.window->RebuildFields();
    Select(w, Area(w, true), 10, 10);
    const std::string words = DistinctWords(200, "f");
    Type(w, words);
    w.window->GetFocusManager().ClearFocus();
    QSAVHeaderFooterField* footer = Area(w, true);
    const std::string got = footer->GetHandle().GetText();
    EXPECT_LT(got.size(), 10 + words.size()) << "the footer took all that was typed";
    EXPECT_EQ(got.substr(0, 30), "Northlight" + words.substr(0, 20)) << "the first lines typed went in";
    EXPECT_LE(footer->GetFrame().height, kAVMaxHeaderFooterHeight);
    EXPECT_EQ(footer->MeasureTextHeight(), footer->GetFrame().height);
}

} // namespace
