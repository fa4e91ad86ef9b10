// Tests of scene separators and scene markers: where they lie and what they draw, printing, the Toggle and Select menu, and who deletes them.
#include "DocumentTestSupport.h"
#include "GdiCanvas.h"
#include "PageTestSupport.h"
#include "QSAVMultiColumnContainer.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageBody.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVSceneMessage.h"
#include "QSAVSceneSeparatorContainable.h"
#include "QSAVSceneShotToggleCommandImp.h"
#include "QSContextMenu.h"
#include "QSEvent.h"
#include "QSGraphics.h"
#include "QSMessageDispatcher.h"
#include "QWGraphicsImp.h"
#include "QWPicture.h"
#include "SilentContextMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace layouttest;

// Paper and printable area in page points: a margin of 36 on each side, as 36 + 540 + 36 = 612 and
// 36 + 720 + 36 = 792.
const QSRect kPaper(0, 0, 612, 792);
const QSRect kArea(36, 36, 540, 720);
// The body starts at (36, 100) on the first page; a field placed at 10 in the
// column has its top at page y 110, so the line lies at 109 and the marker's
// 16-point picture at x 20 to 35, from y 110.
constexpr int kLineY = 109;
// The picture ends where the body begins, so its left edge is 36 - 16 = 20.
constexpr int kMarkerLeft = 20;
constexpr int kMarkerTop = 110;

// Keeps the undo grouping calls in order, so a test can see that one command opens and closes
// exactly one group.
class UndoLog : public QSAVUndoRecordMgrInterface {
public:
    void BeginGroup(std::int32_t kind) override { log.push_back("begin " + std::to_string(kind)); }
    void EndGroup() override { log.push_back("end"); }
    Log log;
};

// The marker's menu: answers the command the test chose and logs the menu shown.
class MenuAnswer : public testsupport::SilentContextMenu {
public:
    // The answer is held by reference and read when the menu is shown, so a test may set it at any
    // time before the click. The factory owns both values and must outlive its menus.
    MenuAnswer(Log& log, std::int32_t& answer) : mLog(log), mAnswer(answer) {}
    std::int32_t ChooseFromMenuResource(std::int32_t menuID, const QSPoint& point) override
    {
        mLog.push_back("menu " + std::to_string(menuID) + " at " + Text(point));
        return mAnswer;
    }

private:
    Log& mLog;
    std::int32_t& mAnswer;
};

class MenuFactory : public QSContextMenuFactory {
public:
    // The caller gets a new menu each time, but all menus write to the factory's one log, so its
    // size counts the menus shown over the whole test.
    QSContextMenuImp* NewContextMenu() override { return new MenuAnswer(log, answer); }
    Log log;
    std::int32_t answer = 0;
};

class SceneMessageLog : public QSMessageHandler {
public:
    explicit SceneMessageLog(QSMessageDispatcher* dispatcher)
    {
        AddHandledMessageName(kAVSelectSceneMessageName);
        AddHandledMessageName(kAVSceneToggledMessageName);
        SetDispatcher(dispatcher);
    }
    void HandleMessage(const QSMessage& message) override
    {
        // The cast to a reference throws on a message of another type, so a wrong message under
        // either name cannot pass unnoticed.
        const auto& scene = dynamic_cast<const QSAVSceneMessage&>(message);
        // Fields and names grow together: entry i of both lists comes from the same message.
        fields.push_back(scene.GetField());
        names.push_back(message.GetName());
    }
    std::vector<QSAVLayoutField*> fields;
    Log names;
};

// A first page of the document with a one-column body and one Video field placed at 10 in it.
struct ScenePage {
    // The scene start flag goes to both the data item and the field, so the two agree from the
    // beginning. The line settings for screen and print are separate and can be varied one at a
    // time.
    explicit ScenePage(bool sceneStart, bool drawLines = true, bool printLines = true)
    {
        owner.document = &fixture.document;
        spec.SetFirstPageLocation(QSRect(36, 100, 540, 600));
        spec.SetOtherPageLocation(QSRect(36, 50, 540, 650));
        spec.SetNumberOfColumns(1);
        // Column rectangles count from the body's corner, not the page's: this one at (0, 0) lies
        // at (36, 100) on the first page.
        spec.SetColumnRects({QSRect(0, 0, 540, 600)});
        spec.SetDrawSceneSeparators(drawLines);
        spec.SetPrintSceneSeparators(printLines);
        page = std::make_unique<QSAVPage>(&owner, 0, kPaper, kArea);
        // The page body has to exist before the multi-column body is made in it, and that before
        // the field can be put in a column.
        page->MakePageBody();
        page->MakeMultiColumnBody(spec);
        field = new FieldDouble(data.AppendItem(QSAVDataItem("V", "fade in", sceneStart)), 0, 20);
        field->video = true;
        field->startsScene = sceneStart;
        field->dispatcher = fixture.document.GetMessageDispatcher();
        field->undo = &undo;
        // The field's flags, dispatcher and undo log are set first, so it enters the column in its
        // final state. From here on the page's tree holds the field, and the member pointer only
        // refers to it.
        page->GetPageBody()->GetMultiColumnContainer()->PutField(*field, 10);
    }

    // Looked up through the field on each call, so the result is current after a toggle and can
    // still be reached once the page is gone. It is null when the field has no marker.
    QSAVSceneMarkerContainable* Marker() const
    {
        return dynamic_cast<QSAVSceneMarkerContainable*>(field->FindSceneMarker());
    }
    QSAVSceneSeparatorContainable* Separator() const
    {
        return dynamic_cast<QSAVSceneSeparatorContainable*>(field->FindSceneSeparator());
    }
    // The page drawn on a white sheet of its size.
    std::unique_ptr<testsupport::GdiCanvas> DrawPage() const
    {
        // One pixel stands for one point, so the tests can probe the canvas with page coordinates.
        auto canvas = std::make_unique<testsupport::GdiCanvas>(612, 792);
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*canvas->dc));
        page->Draw(graphics, kPaper);
        return canvas;
    }
    void RightClickMarker()
    {
        // The event's point lies inside the marker's picture (x 20 to 35, y 110 to 125). The
        // separate point (500, 400) is where the menu is expected, which shows which of the two is
        // used.
        QSMouseEvent event(false, false, false, 0, 1, QSPoint(25, 115), kAVContextMenuMouseEvent);
        QSContextMenuItem choice;
        Marker()->HandleContextMenu(event, QSPoint(500, 400), choice);
    }

    // Members are destroyed in reverse order, so the page and its field go before the data, owner,
    // undo log and factories declared above them.
    modeltest::DocumentFixture fixture;
    QWPictureFactory pictures;
    MenuFactory menus;
    UndoLog undo;
    PageOwner owner;
    QSAVMultiColumnContainerSpec spec;
    QSAVDataMgr data;
    std::unique_ptr<QSAVPage> page;
    FieldDouble* field = nullptr;
};

bool LineAt(const testsupport::GdiCanvas& canvas, int y)
{
    // Probes near both ends and in the middle. The body covers x 36 to 575, so 574 must be inked
    // and 576 must not: a line running past the body fails too.
    return canvas.Inked(40, y) && canvas.Inked(300, y) && canvas.Inked(574, y) && !canvas.Inked(576, y);
}

} // namespace

TEST(SceneMarker, SceneAndShotStartsDrawTheirPictureAndLineOnThePage)
{
    struct Row {
        const char* name;
        bool sceneStart;
        bool drawLines;
        std::int32_t picture;
        gdi::ColorRef ink;
        bool line;
    };
    // A shot start has a separator in the same place as a scene start but draws no line with it.
    // The last row shows that switching the lines off leaves the marker's picture alone.
    const Row rows[] = {
        {"scene start", true, true, kAVSceneStartPicture, gdi::Rgb(0, 128, 64), true},
        {"shot start", false, true, kAVShotStartPicture, gdi::Rgb(0, 96, 192), false},
        {"scene start, scene boxes off on screen", true, false, kAVSceneStartPicture, gdi::Rgb(0, 128, 64), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScenePage s(r.sceneStart, r.drawLines);
        ASSERT_NE(s.Marker(), nullptr);
        ASSERT_NE(s.Separator(), nullptr);
        // The marker lies in the margin left of the body, so it is a child of the page, while the
        // separator belongs to the body's container. Their frames below therefore count from
        // different corners.
        EXPECT_EQ(s.Marker()->GetParent(), s.page.get());
        EXPECT_EQ(s.Separator()->GetParent(), s.page->GetPageBody()->GetMultiColumnContainer());
        EXPECT_EQ(s.Marker()->GetPictureID(), r.picture);
        // Counted from the body's top at 100, page y 109 becomes 9.
        EXPECT_EQ(s.Separator()->GetFrame(), QSRect(0, kLineY - 100, 540, 1));
        // The frame fills the whole margin, 36 wide; the 16-point picture takes only its right
        // end, from x 20.
        EXPECT_EQ(s.Marker()->GetFrame(), QSRect(0, kMarkerTop, 36, 16));

        const auto canvas = s.DrawPage();
        EXPECT_EQ(canvas->At(kMarkerLeft + 2, kMarkerTop + 2), r.ink) << "the picture, right-aligned against the body";
        EXPECT_FALSE(canvas->Inked(kMarkerLeft - 1, kMarkerTop + 2));
        EXPECT_EQ(LineAt(*canvas, kLineY), r.line);
        EXPECT_FALSE(canvas->Inked(300, kLineY + 1)) << "one point thick";
    }
}

TEST(SceneMarker, PrintingLeavesMarkersOutAndSeparatorsToTheFormat)
{
    struct Row {
        const char* name;
        bool printLines;
        std::size_t lines;
    };
    const Row rows[] = {{"separators printed", true, 1}, {"separators not printed", false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The screen setting stays on in both rows, so only the print setting can decide whether
        // the line is printed.
        ScenePage s(true, true, r.printLines);
        auto imp = std::make_shared<RecordingGraphicsImp>(true);
        QSGraphics graphics(imp);
        s.Marker()->Print(graphics);
        EXPECT_TRUE(imp->log.empty()) << "a marker never prints";
        s.Separator()->Print(graphics);
        EXPECT_EQ(imp->log.size(), r.lines);
        if (r.lines == 1) {
            // The line is drawn in the separator's own coordinates, hence y 0, and its last point
            // is included: 0 to 539 makes the full width of 540.
            EXPECT_EQ(imp->log[0], "line (0,0) (539,0)");
        }
    }
}

TEST(SceneMarker, ToggleFromTheMenuSwitchesSceneAndShotAsOneUndoStep)
{
    // Starts as a shot, so the first toggle has to bring up the line and the second has to take it
    // away.
    ScenePage s(false);
    SceneMessageLog messages(s.fixture.document.GetMessageDispatcher());
    s.menus.answer = kAVToggleSceneShotCommand;

    s.RightClickMarker();
    EXPECT_EQ(s.menus.log, (Log{"menu 182 at (500,400)"}));
    EXPECT_TRUE(s.field->IsSceneStart());
    // One begin and one end around the change, so a single undo takes the toggle back.
    EXPECT_EQ(s.undo.log, (Log{"begin 20003", "end"}));
    EXPECT_EQ(messages.names, (Log{kAVSceneToggledMessageName}));
    EXPECT_EQ(messages.fields, (std::vector<QSAVLayoutField*>{s.field}));
    EXPECT_EQ(s.Marker()->GetPictureID(), kAVSceneStartPicture) << "the marker takes the new picture";
    // A canvas is a snapshot, so the page is drawn again after each toggle.
    auto canvas = s.DrawPage();
    EXPECT_TRUE(LineAt(*canvas, kLineY));
    EXPECT_EQ(canvas->At(kMarkerLeft + 2, kMarkerTop + 2), gdi::Rgb(0, 128, 64));

    s.RightClickMarker();
    EXPECT_FALSE(s.field->IsSceneStart());
    EXPECT_EQ(s.Marker()->GetPictureID(), kAVShotStartPicture);
    canvas = s.DrawPage();
    EXPECT_FALSE(LineAt(*canvas, kLineY));
    EXPECT_EQ(canvas->At(kMarkerLeft + 2, kMarkerTop + 2), gdi::Rgb(0, 96, 192));
}

TEST(SceneMarker, SelectSceneAsksTheWindowAndOtherClicksDoNothing)
{
    ScenePage s(true);
    SceneMessageLog messages(s.fixture.document.GetMessageDispatcher());
    s.menus.answer = kAVSelectSceneCommand;
    s.RightClickMarker();
    EXPECT_EQ(messages.names, (Log{kAVSelectSceneMessageName}));
    EXPECT_EQ(messages.fields, (std::vector<QSAVLayoutField*>{s.field}));
    // Selecting changes nothing in the document, so no undo group is opened.
    EXPECT_TRUE(s.undo.log.empty());

    // Same place and button values as the right click, but without the context-menu flag, so the
    // flag alone makes the difference.
    QSMouseEvent plain(false, false, false, 0, 1, QSPoint(25, 115), 0);
    QSContextMenuItem choice;
    s.Marker()->HandleContextMenu(plain, QSPoint(500, 400), choice);
    // The one entry is from the right click above; a second would mean the plain click opened a
    // menu.
    EXPECT_EQ(s.menus.log.size(), 1u) << "only the context-menu request shows the menu";
}

TEST(SceneMarker, ToggleWithoutAFieldDoesNothing)
{
    // The command reports failure through its result rather than using the null field.
    EXPECT_FALSE(QSCommand(new QSAVSceneShotToggleCommandImp(nullptr)).Execute());
}

TEST(SceneMarker, ContinuationPiecesAndOtherElementsGetNoSceneParts)
{
    ScenePage s(true);
    const QSAVDataItemHandle item = s.field->GetHandle();
    auto* continuation = new FieldDouble(item, 0, 20);
    // Flagged as a scene start and showing the same item as the first piece, so being a
    // continuation is the one thing that can keep the scene parts away.
    continuation->startsScene = true;
    continuation->previousPiece = s.field;
    continuation->SetRange(QSGenericRange<int>(3, 7));
    s.page->GetPageBody()->GetMultiColumnContainer()->PutField(*continuation, 40);
    EXPECT_EQ(continuation->FindSceneSeparator(), nullptr);
    EXPECT_EQ(continuation->FindSceneMarker(), nullptr);
}

// The field owns its separator and marker: a page or body deleted before
// the field hands them back instead of deleting them (the sanitizer sees a
// double delete otherwise), and the field still shows them on its next page.
TEST(SceneMarker, APageDeletedBeforeItsFieldLeavesTheScenePartsToTheField)
{
    ScenePage s(true);
    QSAVMultiColumnContainer& body = *s.page->GetPageBody()->GetMultiColumnContainer();
    // The field leaves the column before the page is deleted, since the page would otherwise
    // delete it along with its body. Its separator and marker stay behind as children of the
    // page's tree, which is the case under test.
    s.field->GetParent()->RemoveChild(s.field);
    ASSERT_EQ(s.Separator()->GetParent(), &body);
    // The test owns the field from here. The fixture's own pointer still refers to it, so Marker()
    // and Separator() keep working after the page is gone.
    std::unique_ptr<FieldDouble> field(s.field);
    s.page.reset();
    EXPECT_EQ(s.Separator()->GetParent(), nullptr);
    EXPECT_EQ(s.Marker()->GetParent(), nullptr);

    // Declared after the field's owner, so this page is destroyed first and again has to hand the
    // scene parts back before the field deletes them.
    QSAVPage next(&s.owner, 0, kPaper, kArea);
    next.MakePageBody();
    next.MakeMultiColumnBody(s.spec);
    next.GetPageBody()->GetMultiColumnContainer()->PutField(*field, 10);
    EXPECT_EQ(s.Marker()->GetParent(), &next);
    // Without this, the page's destructor and the unique_ptr would both delete the field.
    field->GetParent()->RemoveChild(field.get());
}
