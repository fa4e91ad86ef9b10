// A press in the page body, through real pages: the body hands the gesture to the editing side, whose rubber band selects the fields it touches and whose click in an empty column inserts a paragraph there.
#include "BodyFieldFixture.h"
#include "QSAVDragWindowInterface.h"
#include "QSAVInsertFieldAtPointMessage.h"
#include "QSAVMessageNames.h"
#include "QSAVSetSelectionByRectMessage.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSMouseListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bodytest;

QSMouseEvent Mouse(QSPoint p) { return QSMouseEvent(false, false, false, 0, 1, p, 0); }

// What the editing window offers the gesture: its focus manager, container
// and body selection context, and the cursor's hit test over the real pages
// (the view is not scrolled, so window and document points agree).
class GestureWindow : public WindowDouble, public QSAVDragWindowInterface {
public:
    QSAVFocusMgr& GetEditingFocusMgr() override { return focusMgr; }
    QSAVDocumentContainer& GetEditingDocumentContainer() override { return *container; }
    QSAVSelectionList GetFocusedSelection() override { return selection->GetSelection(); }
    void SetFocusedSelection(const QSAVSelectionList& list) override { selection->SetSelection(list); }
    void DeleteRanges(const QSAVSelectionList&, bool) override {}
    QSAVField* FindFieldAtPoint(const QSPoint& point) override { return FindFieldForCursor(point); }
    QSAVField* FindFieldForCursor(const QSPoint& point) override
    {
        return dynamic_cast<QSAVField*>(container->FindContainableForCursorAt(point));
    }
    std::int32_t GetOffsetAtPoint(QSAVField&, const QSPoint&) override { return 0; }
    bool IsPointInSelection(const QSPoint&) override { return false; }
    QSPoint GetScrollPosition() override { return QSPoint(); }
    QSAVField* InsertColumnElementAtPoint(const QSPoint&, bool) override { return nullptr; }
    QSAVField* InsertElementAtPoint(const QSPoint&, const std::string&, bool, bool) override { return nullptr; }
    void BeginUndoGroup(std::int32_t) override {}
    void EndUndoGroup() override {}
    std::string GetCurrentFormatName() override { return kAVTwoColumnFormatName; }

    QSAVSingleTextFieldSelectionContext* selection = nullptr;
};

// Records the window-level messages the gesture posts.
struct Posted : QSObserver {
    Posted()
    {
        QSNotificationCenter::GetCenter().AddObserver(this, kAVSetSelectionByRectName, nullptr);
        QSNotificationCenter::GetCenter().AddObserver(this, kAVInsertFieldAtPointName, nullptr);
    }
    ~Posted() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& n) override { names.push_back(n.GetName()); }
    std::vector<std::string> names;
};

struct MouseScript {
    explicit MouseScript(const std::vector<Para>& script)
    {
        for (const Para& p : script)
            fixture.document.GetDataMgr().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
        container = std::make_unique<BodyContainer>(&fixture.document, &window, &measurer);
        window.container = container.get();
        container->SetFormatName(kAVTwoColumnFormatName);
        container->RebuildFields();
        selection = std::make_unique<QSAVSingleTextFieldSelectionContext>(*container, window);
        window.context = selection.get();
        window.selection = selection.get();
    }
    ~MouseScript()
    {
        window.focusMgr.DiscardFocus();
        window.context = &window.body;
        selection.reset();
        container.reset();
    }

    QSAVField* Field(std::size_t n) const
    {
        QSAVField* field = container->GetFirstField();
        while (field && n-- > 0)
            field = field->GetNextField();
        return field;
    }
    QSAVField* Focused() const
    {
        const QSAVFocusable* focus = window.focusMgr.GetFocusObject();
        return focus ? focus->GetField() : nullptr;
    }
    // As the window's mouse dispatch does: the node under the press answers
    // the listener, which then takes the moves and the release.
    void Gesture(QSPoint press, const std::vector<QSPoint>& moves, QSPoint release)
    {
        auto* node = dynamic_cast<QSMouseListener*>(container->FindContainableAt(press));
        ASSERT_NE(node, nullptr);
        QSMouseEvent down = Mouse(press);
        QSMouseListener* tracking = node->HandleMouseDown(down);
        ASSERT_NE(tracking, nullptr) << "the body takes a press in empty space";
        tracking->BeginTracking(down);
        for (QSPoint p : moves) {
            QSMouseEvent move = Mouse(p);
            tracking->TrackMouse(move);
        }
        QSMouseEvent up = Mouse(release);
        tracking->EndTracking(up);  // deletes the listener
    }

    modeltest::DocumentFixture fixture;
    paginationtest::FixedMeasurer measurer{6, 15};
    GestureWindow window;
    std::unique_ptr<BodyContainer> container;
    std::unique_ptr<QSAVSingleTextFieldSelectionContext> selection;
};

// V "shot" (video column) | C "ANN" and D "hello" (audio column) | V "next"
const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}};

// A point well below the last field, in the column of field n.
QSPoint BelowTheFields(const MouseScript& s, std::size_t n)
{
    std::int32_t bottom = 0;
    for (QSAVField* f = s.container->GetFirstField(); f; f = f->GetNextField())
        bottom = std::max(bottom, f->GetDocumentBounds().top + f->GetDocumentBounds().height);
    const QSRect column = s.Field(n)->GetDocumentBounds();
    return QSPoint(column.left + 10, bottom + 60);
}

TEST(BodyMouseListener, AClickInAnEmptyColumnInsertsThatColumnsElementThere)
{
    MouseScript s(kScript);
    s.selection->SelectRangeInField(s.Field(2), QSRangeSpec(1, 1));
    const std::int32_t before = s.fixture.document.GetDataMgr().GetItemCount();
    Posted posted;
    const QSPoint at = BelowTheFields(s, 1);
    s.Gesture(at, {}, at);

    EXPECT_EQ(posted.names, std::vector<std::string>{kAVInsertFieldAtPointName});
    EXPECT_EQ(s.fixture.document.GetDataMgr().GetItemCount(), before + 1);
    ASSERT_NE(s.Focused(), nullptr);
    EXPECT_EQ(s.Focused()->GetElementId(), "D") << "the audio column's first element, with the caret";
}

TEST(BodyMouseListener, ARubberBandSelectsTheFieldsItTouches)
{
    struct Row {
        const char* name;
        // Press and release, from the script's fields.
        QSPoint (*press)(const MouseScript&);
        QSPoint (*release)(const MouseScript&);
        std::vector<std::size_t> selected;  // fields with a range, in order
        std::size_t focused;
    };
    const Row rows[] = {
        // The video paragraphs beside them are not touched.
        {"from empty space up over both audio paragraphs",
         [](const MouseScript& s) { return BelowTheFields(s, 1); },
         [](const MouseScript& s) {
             const QSRect r = s.Field(1)->GetDocumentBounds();
             return QSPoint(r.left + 2, r.top + 2);
         },
         {1, 2},
         2},
        // Nothing met: the old caret comes back with the focus.
        {"within empty space only",
         [](const MouseScript& s) { return BelowTheFields(s, 0); },
         [](const MouseScript& s) { return QSPoint(BelowTheFields(s, 0).x + 20, BelowTheFields(s, 0).y + 20); },
         {2},
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MouseScript s(kScript);
        s.selection->SelectRangeInField(s.Field(2), QSRangeSpec(1, 1));
        const std::int32_t before = s.fixture.document.GetDataMgr().GetItemCount();
        const QSPoint press = r.press(s);
        const QSPoint release = r.release(s);
        s.Gesture(press, {QSPoint((press.x + release.x) / 2, (press.y + release.y) / 2), release}, release);

        std::vector<std::size_t> selected;
        const QSAVSelectionList list = s.selection->GetSelection();
        for (std::size_t n = 0; s.Field(n); ++n) {
            for (const QSAVSelectionRange& range : list) {
                if (range.selectableID == s.Field(n)->GetSelectableID())
                    selected.push_back(n);
            }
        }
        EXPECT_EQ(selected, r.selected);
        EXPECT_EQ(s.Focused(), s.Field(r.focused));
        EXPECT_EQ(s.fixture.document.GetDataMgr().GetItemCount(), before) << "a drag never inserts";
    }
}

TEST(BodyMouseListener, ABodyTracksNothingForAWindowThatCannotTakeTheGesture)
{
    BodyScript s(kScript);  // its window double offers no gesture interface
    const QSRect first = s.Field(0)->GetDocumentBounds();
    const QSPoint below(first.left + 10, first.top + first.height + 400);
    auto* node = dynamic_cast<QSMouseListener*>(s.container->FindContainableAt(below));
    ASSERT_NE(node, nullptr);
    QSMouseEvent down = Mouse(below);
    EXPECT_EQ(node->HandleMouseDown(down), nullptr);
}

} // namespace
