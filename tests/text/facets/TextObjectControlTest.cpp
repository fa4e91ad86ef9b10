// Tests of the text-object control: its facet lease, editing through it, and scrolling that always resumes updates.
#include "StyledTextTestSupport.h"

#include "Caret.h"
#include "QSGlobalRangeSpecs.h"
#include "QSStyledTextObject.h"
#include "QSTextObjectControl.h"

#include <string>

using namespace styledtest;

namespace {

// A dialog's window: it takes the caret with it when it goes, as real hosts do.
class ControlWindow : public HostWindow {
public:
    ControlWindow() : HostWindow(200, 60) {}
    ~ControlWindow() override { gdi::ForgetCaretWindow(this); }
};

// The platform control's part: its rectangle, and a count of its own redraws.
class ControlDouble : public QSTextObjectControl {
public:
    // Origin and size, not two corners: 3 + 194 = 197 and 3 + 54 = 57, so a margin of 3 stays on
    // each side of the 200 by 60 window.
    QSRect GetControlRect() override { return QSRect(3, 3, 194, 54); }
    void InvalidateControl() override { ++invalidated; }
    // Hands the tests the leased facet itself, so they can compare facet addresses and read state
    // such as the suspension of updates directly from it.
    QSTextEdit& Edited() { return Facet(); }
    int invalidated = 0;
};

class TextObjectControl : public StyledTextTest {
protected:
    void SetUp() override
    {
        StyledTextTest::SetUp();
        testsupport::ReleaseFacetPoolsAtTheEnd();
    }

    static std::string Lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line " + std::to_string(i) + "\r";
        return text;
    }
};

TEST_F(TextObjectControl, EditsItsText)
{
    // Declared before the control and so destroyed after it; the control is attached to a surface
    // of this window and must not outlive it.
    ControlWindow window;
    ControlDouble control;
    control.AttachToPaintSurface(SurfaceOf(&window, QSRect(0, 0, 200, 60)));
    EXPECT_EQ(control.GetPaintSurfaceRect(), QSRect(0, 0, 200, 60));
    EXPECT_EQ(control.Edited().GetBackgroundColor(), QSColor::GetSystemWindow());

    control.SetText("Scene one\rINT. HALL", QSGlobalRangeSpecs::Document());
    // 9 characters, the return, and 9 more: the return counts as one character of the text.
    EXPECT_EQ(control.GetLength(), 19);
    // Ranges run from the first offset up to, but not including, the second: 6 to 9 is "one".
    control.SetSelection(QSRangeSpec(6, 9));
    EXPECT_EQ(control.ResolveRange(QSGlobalRangeSpecs::Selection()), Range(6, 9));
    QSKeyEvent typed = Typed('2');
    control.HandleKey(typed);
    EXPECT_EQ(control.GetText(QSGlobalRangeSpecs::Document()), "Scene 2\rINT. HALL") << "typing replaces the selection";

    control.SetFontDesc(QSFontDesc::MakeWithStylesOn(0x1), QSRangeSpec(0, 5));
    EXPECT_EQ(control.GetFontDesc(QSRangeSpec(0, 5)).GetStyle() & 0x1, 0x1u);
    // After the typing the return sits at offset 7, so 8 to 11 is "INT" in the next paragraph,
    // which the style set on "Scene" must not reach.
    EXPECT_EQ(control.GetFontDesc(QSRangeSpec(8, 11)).GetStyle() & 0x1, 0u);

    // Only the "2" at offset 6 is replaced; the longer word pushes the rest along, so the first
    // line now ends at 11.
    control.SetText("Three", QSRangeSpec(6, 7));
    EXPECT_EQ(control.GetText(QSRangeSpec(0, 11)), "Scene Three");
}

TEST_F(TextObjectControl, ScrollsAndAlwaysResumesUpdates)
{
    struct Step {
        const char* name;
        std::int32_t verticalKind;  // 0: scroll to the bar value instead
        std::int32_t barValue;
        std::int32_t want;
    };
    // One control scrolled step after step, as a dialog's scroll bar drives it.
    const Step steps[] = {
        {"a line down", 1, 0, 20},       {"a page down", 3, 0, 80}, {"to a bar value", 0, 100, 100},
        {"a page up", 4, 0, 40},         {"to the top", 5, 0, 0},
    };
    ControlWindow window;
    ControlDouble control;
    control.AttachToPaintSurface(SurfaceOf(&window, QSRect(0, 0, 200, 60)));
    control.SetText(Lines(30), QSGlobalRangeSpecs::Document());
    // The position carries over from step to step, so the order of the rows matters: 0 + 20 = 20
    // for a line, 20 + 60 = 80 for a page of the window's height, then 100 set outright, 100 - 60
    // = 40, and back to 0.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.verticalKind)
            control.ScrollByKind(0, step.verticalKind);
        else
            control.ScrollToBarValues(QSPoint(0, step.barValue));
        EXPECT_EQ(control.GetScrollPosition().y, step.want);
        EXPECT_FALSE(control.Edited().AreUpdatesSuspended());
    }

    // A suspension of the caller's own outlives the scroll's bracket.
    control.SuspendUpdates();
    control.ScrollByKind(0, 1);
    EXPECT_TRUE(control.Edited().AreUpdatesSuspended());
    control.ResumeUpdates();
    EXPECT_FALSE(control.Edited().AreUpdatesSuspended());
    // The last step left the position at 0, so a value above it can come only from the scroll made
    // while updates were suspended.
    EXPECT_GT(control.GetScrollPosition().y, 0) << "the scroll itself was done";
}

TEST_F(TextObjectControl, EachControlHoldsItsOwnFacetUntilItGoes)
{
    ControlWindow window;
    ControlDouble first;
    QSTextEdit* freed = nullptr;
    {
        // The inner block ends this control while the first still holds its facet, leaving one
        // freed facet for the third control to get. It is given a surface and a text beforehand,
        // so that the checks below have something to find wiped and detached.
        ControlDouble second;
        EXPECT_NE(&first.Edited(), &second.Edited());
        second.AttachToPaintSurface(SurfaceOf(&window, QSRect(0, 0, 200, 60)));
        second.SetText("left behind", QSGlobalRangeSpecs::Document());
        // Kept for comparing addresses only; nothing is read through this pointer after the block.
        freed = &second.Edited();
    }
    ControlDouble third;
    EXPECT_EQ(&third.Edited(), freed) << "the freed facet is lent again";
    EXPECT_EQ(third.GetLength(), 0) << "wiped";
    EXPECT_FALSE(third.Edited().GetPaintSurface().HasWindow()) << "detached";
    // The cast to a reference throws if the facet holds another kind of text object, so a wrong
    // type fails the test as well.
    EXPECT_EQ(dynamic_cast<QSStyledTextObject&>(third.Edited().GetTextObject()).GetDisplayMode(), kTextDisplayEditing);
}

} // namespace
