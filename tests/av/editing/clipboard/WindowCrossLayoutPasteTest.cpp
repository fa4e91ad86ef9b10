// Paragraphs copied in the AV layout and pasted or dropped into a window that shows the Radio or the Linear layout, through editing windows connected to their documents: what the layout cannot hold is converted, nothing is lost, and Undo gives the script back.
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The script copied from, shown in the AV layout.
const std::vector<Para> kSource = {
    {"V", "INT. HALL", true}, {"C", "BOB"},   {"D", "Hello there."}, {"V", "EXT. YARD", true},
    {"C", "SUE"},             {"D", "Bye."},  {"V", "a shot"},       {"D", "Later."},
};

// The script pasted into: a scene heading (which the Radio layout does not
// show), a character and a speech.
const std::vector<Para> kTarget = {{"V", "opening", true}, {"C", "ANN"}, {"D", "Welcome."}};

// The first paragraph whose text is the given one.
QSAVField* ParagraphWithText(WiredWindow& w, const std::string& text)
{
    for (QSAVField* field = w.Field(0); field; field = field->GetNextParagraphField()) {
        if (field->GetHandle().GetText() == text)
            return field;
    }
    return nullptr;
}

// The paragraphs from the first to the last text selected whole, as a
// Shift-click on the last one selects them.
void SelectParagraphs(WiredWindow& w, const std::string& first, const std::string& last)
{
    QSAVField* from = ParagraphWithText(w, first);
    QSAVField* to = ParagraphWithText(w, last);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    w.window->GetFocusManager().ClearFocus();
    QSAVTextFieldSelectionContext& body = w.window->GetBodyContext();
    body.SelectRangeInField(from, QSRangeSpec(0, from->GetTextLength()));
    if (to != from)
        body.ExtendSelectionTo(to->GetLastPiece());
    w.window->ActivateSelectionContext(body, false);
}

void ShowLayout(WiredWindow& w, const std::string& layout)
{
    if (layout == "Radio")
        w.window->SetRadioLayout();
    else
        w.window->SetLinearLayout();
}

struct Copied {
    const char* name;
    const char* first;
    const char* last;
    Strings radio;   // the target's paragraphs after the paste, in the Radio layout
    Strings linear;  // and in the Linear layout
};

// Pasted at the end of the target's speech: a paragraph of an element the
// Radio layout does not hold takes the element of the paragraph it follows,
// and starts no scene there; the Linear layout holds every element.
const Copied kCopied[] = {
    {"a scene heading", "INT. HALL", "INT. HALL",
     {"*V:opening", "C:ANN", "D:Welcome.", "D:INT. HALL"},
     {"*V:opening", "C:ANN", "D:Welcome.", "*V:INT. HALL"}},
    {"a shot", "a shot", "a shot",
     {"*V:opening", "C:ANN", "D:Welcome.", "D:a shot"},
     {"*V:opening", "C:ANN", "D:Welcome.", "V:a shot"}},
    {"a character and a speech", "BOB", "Hello there.",
     {"*V:opening", "C:ANN", "D:Welcome.", "C:BOB", "D:Hello there."},
     {"*V:opening", "C:ANN", "D:Welcome.", "C:BOB", "D:Hello there."}},
    {"a scene heading in the middle of the selection", "BOB", "SUE",
     {"*V:opening", "C:ANN", "D:Welcome.", "C:BOB", "D:Hello there.", "D:EXT. YARD", "C:SUE"},
     {"*V:opening", "C:ANN", "D:Welcome.", "C:BOB", "D:Hello there.", "*V:EXT. YARD", "C:SUE"}},
};

// Undo takes the paste back as one step and Redo gives it again; the window
// shows what the script holds after each.
void ExpectUndoneAndRedone(WiredWindow& w, const Strings& before, const Strings& after)
{
    ASSERT_TRUE(w.Document().CanUndo());
    w.Undo();
    EXPECT_EQ(w.Items(), before) << "undone";
    EXPECT_EQ(ShownAgainstStored(w), "") << "undone";
    w.Redo();
    EXPECT_EQ(w.Items(), after) << "redone";
    EXPECT_EQ(ShownAgainstStored(w), "") << "redone";
}

TEST(WindowCrossLayoutPaste, ParagraphsCopiedInTheAVLayoutPasteIntoRadioAndLinear)
{
    for (const std::string layout : {"Radio", "Linear"}) {
        for (const Copied& c : kCopied) {
            SCOPED_TRACE(layout + ", " + c.name);
            WiredWindow source(kSource);
            WiredWindow target(kTarget);
            ShowLayout(target, layout);
            const Strings before = target.Items();
            SelectParagraphs(source, c.first, c.last);
            source.window->Copy();
            target.CaretAtEnd(ParagraphWithText(target, "Welcome."));

            EXPECT_NO_THROW(target.window->Paste());

            const Strings& want = layout == "Radio" ? c.radio : c.linear;
            EXPECT_EQ(target.Items(), want);
            EXPECT_EQ(ShownAgainstStored(target), "");
            EXPECT_NE(target.FocusText(), "no focus");
            ExpectUndoneAndRedone(target, before, want);
        }
    }
}

// A scene heading pasted over whole paragraphs in the Radio layout: the
// selection goes, leaving its first paragraph empty, and the heading fills it.
TEST(WindowCrossLayoutPaste, ASceneHeadingPastedOverASelectionInRadio)
{
    WiredWindow source(kSource);
    WiredWindow target(kTarget);
    target.window->SetRadioLayout();
    const Strings before = target.Items();
    SelectParagraphs(source, "EXT. YARD", "EXT. YARD");
    source.window->Copy();
    SelectParagraphs(target, "ANN", "Welcome.");

    EXPECT_NO_THROW(target.window->Paste());

    const Strings want = {"*V:opening", "C:EXT. YARD"};
    EXPECT_EQ(target.Items(), want);
    EXPECT_EQ(ShownAgainstStored(target), "");
    ExpectUndoneAndRedone(target, before, want);
}

// A drag from a window in the AV layout to one in the Radio or the Linear
// layout: dropped on a speech or below the last paragraph, a scene heading
// comes in as what the layout holds there. The drag is a move: the source
// loses the heading's text, its paragraph left standing (the source's part of
// a move joins nothing).
TEST(WindowCrossLayoutPaste, ASceneHeadingDraggedFromAVToRadioAndLinear)
{
    struct Row {
        const char* layout;
        const char* name;
        std::int32_t below;  // how far below the end of the speech the drop is
        Strings want;
    };
    const Row rows[] = {
        {"Radio", "on the end of the speech", 0, {"*V:opening", "C:ANN", "D:Welcome.", "D:INT. HALL"}},
        {"Radio", "below the last paragraph", 120, {"*V:opening", "C:ANN", "D:Welcome.", "D:INT. HALL"}},
        {"Linear", "on the end of the speech", 0, {"*V:opening", "C:ANN", "D:Welcome.", "*V:INT. HALL"}},
        {"Linear", "below the last paragraph", 120, {"*V:opening", "C:ANN", "D:Welcome.", "*V:INT. HALL"}},
    };
    const auto onText = [](WiredWindow& w, const std::string& text, std::int32_t offset) {
        return PointAt(w, ParagraphWithText(w, text), offset);
    };
    DragSingleton drag;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.layout) + ", " + r.name);
        WiredWindow source(kSource);
        WiredWindow target(kTarget);
        ShowLayout(target, r.layout);
        const Strings before = target.Items();
        Strings sourceAfter = source.Items();
        ASSERT_EQ(sourceAfter.front(), "*V:INT. HALL");
        sourceAfter.front() = "*V:";
        SelectParagraphs(source, "INT. HALL", "INT. HALL");
        QSMouseEvent down(false, false, false, 0, 1, onText(source, "INT. HALL", 3), 0);
        source.window->HandleMouseDown(down);
        ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging());
        const QSPoint end = onText(target, "Welcome.", 8);
        const QSPoint drop(end.x, end.y + r.below);
        ASSERT_TRUE(target.window->GetDragAndDrop().CanAcceptDrop(drop));

        EXPECT_NO_THROW(target.window->GetDragAndDrop().Drop(drop));

        QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        EXPECT_EQ(target.Items(), r.want);
        EXPECT_EQ(ShownAgainstStored(target), "");
        EXPECT_EQ(source.Items(), sourceAfter) << "the heading left the script it was moved from";
        ExpectUndoneAndRedone(target, before, r.want);
    }
}

} // namespace
