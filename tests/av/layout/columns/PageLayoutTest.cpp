// Tests of pages, page bodies, columns and the body's fit test: geometry, drawing, look-ups and the scene notice.
#include "DocumentTestSupport.h"
#include "GdiCanvas.h"
#include "PageTestSupport.h"
#include "QSAVColumnContainer.h"
#include "QSAVMultiColumnContainer.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageBody.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVSceneMessage.h"
#include "QSContextMenu.h"
#include "QSGraphics.h"
#include "QSMessageDispatcher.h"
#include "QWGraphicsImp.h"
#include "SilentContextMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace layouttest;

const QSRect kPaper(0, 0, 612, 792);
// Rectangles are left, top, width, height. The area leaves 36 points on each side of the paper:
// 612 - 36 - 540 = 36 across and 792 - 36 - 720 = 36 down.
const QSRect kArea(36, 36, 540, 720);

QSAVDataItem Item(const std::string& type) { return QSAVDataItem(type, "text"); }

// A page with a body of the given columns; fields made here and not placed are deleted with it.
struct BodyPage {
    explicit BodyPage(std::vector<QSRect> columns, std::int32_t pageNumber = 0, QSAVDocument* document = nullptr)
    {
        owner.document = document;
        // Page number 0 takes the first location and later numbers the other one. Both end at y
        // 700 (100 + 600 and 50 + 650), so the later body is taller only because it starts higher.
        spec.SetFirstPageLocation(QSRect(36, 100, 540, 600));
        spec.SetOtherPageLocation(QSRect(36, 50, 540, 650));
        spec.SetNumberOfColumns(static_cast<std::int32_t>(columns.size()));
        spec.SetColumnRects(columns);
        page = std::make_unique<QSAVPage>(&owner, pageNumber, kPaper, kArea);
        // The page body has to exist before the multi-column body is made inside it. The body goes
        // on reading this spec, so tests can still change drawing settings after construction.
        page->MakePageBody();
        page->MakeMultiColumnBody(spec);
    }
    ~BodyPage()
    {
        // This loop must run before the page goes. A placed field belongs to its column and is
        // deleted with it, so asking it for its parent after the reset would read freed memory.
        for (FieldDouble* field : fields) {
            if (!field->GetParent())
                delete field;
        }
        page.reset();
    }

    // Without sameItem each call appends a new item, so the order of calls is the order of
    // positions in the data. With it, the new field shares an existing item, as the pieces of a
    // split paragraph do.
    FieldDouble* Field(std::int32_t column, std::int32_t textHeight, const QSAVDataItemHandle* sameItem = nullptr)
    {
        const QSAVDataItemHandle handle = sameItem ? *sameItem : data.AppendItem(Item("D"));
        fields.push_back(new FieldDouble(handle, column, textHeight));
        return fields.back();
    }
    QSAVPageBody& Body() { return *page->GetPageBody(); }
    QSAVMultiColumnContainer& MultiColumn() { return *Body().GetMultiColumnContainer(); }

    PageOwner owner;
    QSAVMultiColumnContainerSpec spec;
    QSAVDataMgr data;
    std::unique_ptr<QSAVPage> page;
    std::vector<FieldDouble*> fields;
};

TEST(Page, NumberTextCountsFromOne)
{
    PageOwner owner;
    QSAVPage first(&owner, 0, kPaper, kArea);
    QSAVPage fifth(&owner, 4, kPaper, kArea);
    // The stored number counts from zero and the text adds one, so 0 reads "1" and 4 reads "5".
    EXPECT_EQ(first.GetPageNumberText(), "1");
    EXPECT_EQ(fifth.GetPageNumberText(), "5");
    EXPECT_EQ(first.GetFrame(), kPaper) << "a page starts framed by its paper";
}

TEST(Page, DrawsTheSheetHolePunchMarksAndOutline)
{
    struct Row {
        const char* name;
        bool holePunch;
        Log drawn;
    };
    // The hole punch moves only the left edge of the outline: 36 + 18 = 54 and 540 - 18 = 522, so
    // the right edge stays at 576. The holes span x 18 to 36, clear of the outline.
    const Row rows[] = {
        {"without the hole punch", false, {"rectangle (0,0,612,792)", "outline (36,36,540,720)"}},
        {"with the hole punch: three holes and a narrower outline",
         true,
         {"rectangle (0,0,612,792)", "ellipse (18,72,18,18)", "ellipse (18,360,18,18)", "ellipse (18,684,18,18)",
          "outline (54,36,522,720)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVPageContainerSpec pageSpec;
        pageSpec.SetOffsetForHolePunch(r.holePunch);
        PageOwner owner;
        // The page gets its settings through the owner, so the spec has to be in place before
        // Draw. It is declared first and outlives both.
        owner.pageSpec = &pageSpec;
        QSAVPage page(&owner, 0, kPaper, kArea);
        auto imp = std::make_shared<RecordingGraphicsImp>();
        QSGraphics graphics(imp);
        page.Draw(graphics, kPaper);
        EXPECT_EQ(imp->log, r.drawn);
    }
}

TEST(Page, ColumnsOfLaterPagesGrowWithTheBody)
{
    // First-page body 600 high, other pages 650: a 600-point column is 650 there.
    BodyPage first({QSRect(9, 0, 207, 600)}, 0);
    BodyPage later({QSRect(9, 0, 207, 600)}, 1);
    // A column's frame is relative to the multi-column container, whose own frame is relative to
    // the page. That is why the column stays at (9,0) while the container moves from y 100 to y
    // 50.
    EXPECT_EQ(first.MultiColumn().GetColumn(0)->GetFrame(), QSRect(9, 0, 207, 600));
    EXPECT_EQ(later.MultiColumn().GetColumn(0)->GetFrame(), QSRect(9, 0, 207, 650));
    EXPECT_EQ(first.MultiColumn().GetFrame(), QSRect(36, 100, 540, 600));
    EXPECT_EQ(later.MultiColumn().GetFrame(), QSRect(36, 50, 540, 650));
}

TEST(Page, FitTestDropsTheSpaceBeforeAtTheColumnTop)
{
    struct Row {
        const char* name;
        std::int32_t y;
        bool fits;
        QSRect frame;
    };
    // A column 100 high; text 80, space before 12, space after 6.
    const Row rows[] = {
        {"at the top: text and space after", 0, true, QSRect(0, 0, 200, 86)},
        {"lower: the space before too, ending exactly at the bottom", 2, true, QSRect(0, 2, 200, 98)},
        {"one point lower would end at 101", 3, false, QSRect()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a new page and field, so a refused field is seen with its initial empty
        // frame and not one left by an earlier row.
        BodyPage p({QSRect(0, 0, 200, 100)});
        FieldDouble* field = p.Field(0, 80);
        field->spaceBefore = 12;
        field->spaceAfter = 6;
        // At y 0 the 12 points before are dropped: 80 + 6 = 86. Further down they count: 12 + 80 +
        // 6 = 98, which ends at 100 from y 2 and at 101 from y 3.
        EXPECT_EQ(p.Body().PlaceField(*field, r.y), r.fits);
        EXPECT_EQ(field->GetFrame(), r.frame);
        // A refusal must leave the field without page and parent, so that it can still be offered
        // to another page.
        EXPECT_EQ(field->GetPage(), r.fits ? p.page.get() : nullptr);
        EXPECT_EQ(field->GetParent(), r.fits ? p.MultiColumn().GetColumn(0) : nullptr);
    }
}

TEST(Page, ClippedPlacementPutsATallFieldAtTheTop)
{
    BodyPage p({QSRect(0, 0, 200, 100)});
    FieldDouble* field = p.Field(0, 300);
    EXPECT_FALSE(p.Body().PlaceField(*field, 0));
    EXPECT_TRUE(p.Body().PlaceFieldClipped(*field, 0));
    // The frame keeps the full text height of 300 although the column is 100 high. Clipped
    // placement waives the fit test and does not shorten the field.
    EXPECT_EQ(field->GetFrame(), QSRect(0, 0, 200, 300));
    EXPECT_EQ(field->GetPage(), p.page.get());
}

TEST(Page, FieldsOfNoBodyColumnStayUnplaced)
{
    BodyPage p({QSRect(0, 0, 200, 100), QSRect(200, 0, 200, 100)});
    // The body has columns 0 and 1, so id 5 fits nowhere. Even clipped placement, which ignores
    // height, must refuse it, and the space on offer is an empty size.
    FieldDouble* outside = p.Field(5, 10);
    EXPECT_FALSE(p.Body().PlaceField(*outside, 0));
    EXPECT_FALSE(p.Body().PlaceFieldClipped(*outside, 0));
    EXPECT_EQ(outside->GetPage(), nullptr);
    EXPECT_EQ(p.Body().GetAvailableSpace(*outside, 0), QSSize());

    // This second body on the same page never gets its columns. Column 0 exists in the page's own
    // body, so the refusal below comes from the missing columns and not from the id.
    QSAVPageBody bare(p.page.get());
    FieldDouble* inside = p.Field(0, 10);
    EXPECT_FALSE(bare.PlaceField(*inside, 0)) << "no multi-column body, nothing placed";
    EXPECT_TRUE(bare.IsColumnWithinColumn(3, 3)) << "equal ids lie within each other even without a body";
    EXPECT_FALSE(bare.IsColumnWithinColumn(0, 1));
}

TEST(Page, ColumnWithinColumnComparesHorizontalExtents)
{
    BodyPage two({QSRect(9, 0, 207, 600), QSRect(234, 0, 288, 600)});
    BodyPage three({QSRect(9, 0, 207, 600), QSRect(234, 0, 288, 600), QSRect(9, 0, 513, 600)});
    struct Row {
        const char* name;
        BodyPage* page;
        std::int32_t a;
        std::int32_t b;
        bool within;
    };
    const Row rows[] = {
        {"side by side", &two, 0, 1, false},
        {"side by side, the other way", &two, 1, 0, false},
        {"the narrow column inside the full-width one", &three, 2, 0, true},
        {"the full-width column is not inside the narrow one", &three, 0, 2, false},
        {"an id outside the body", &two, 0, 7, false},
        {"a column within itself", &two, 1, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The first id is the outer column and the second the inner one. Column 2 spans x 9 to 522
        // and column 0 spans 9 to 216, so (2, 0) holds and (0, 2) does not.
        EXPECT_EQ(r.page->Body().IsColumnWithinColumn(r.a, r.b), r.within);
    }
}

TEST(Page, StoredColumnCountBeyondItsRectanglesMakesNoEmptyColumns)
{
    BodyPage p({QSRect(0, 0, 200, 100), QSRect(200, 0, 200, 100)});
    // BodyPage sets the count to match its rectangles, so the mismatch is stored afterwards and a
    // second page is built from the same spec. The two rectangles limit the columns to indexes 0
    // and 1.
    p.spec.SetNumberOfColumns(1000000);
    QSAVPage page(&p.owner, 0, kPaper, kArea);
    page.MakePageBody();
    page.MakeMultiColumnBody(p.spec);
    EXPECT_EQ(page.GetPageBody()->GetMultiColumnContainer()->GetColumnCount(), 2);
    EXPECT_FALSE(page.GetPageBody()->GetMultiColumnContainer()->HasColumn(2));
}

TEST(Page, FirstAndLastFieldsGoByItemPosition)
{
    BodyPage p({QSRect(0, 0, 200, 300), QSRect(200, 0, 200, 300)});
    // Column 1 holds the first item; column 0 both pieces of the second.
    FieldDouble* early = p.Field(1, 10);
    FieldDouble* firstPiece = p.Field(0, 10);
    // Both pieces use this handle, so their positions tie and only their order in the column can
    // tell them apart. They are therefore placed in reading order.
    const QSAVDataItemHandle split = firstPiece->GetHandle();
    FieldDouble* secondPiece = p.Field(0, 10, &split);
    ASSERT_TRUE(p.Body().PlaceField(*firstPiece, 0));
    ASSERT_TRUE(p.Body().PlaceField(*secondPiece, 10));
    const QSAVColumnContainer& column = *p.MultiColumn().GetColumn(0);
    EXPECT_EQ(column.FindFirstField(), firstPiece) << "equal positions: the earlier child";
    EXPECT_EQ(column.FindLastField(), secondPiece) << "equal positions: the later child";
    // This field stands in the right-hand column, yet its item was appended first. Going through
    // the columns from left to right and taking the first field found would wrongly give
    // firstPiece.
    ASSERT_TRUE(p.Body().PlaceField(*early, 0));
    EXPECT_EQ(p.Body().FindFirstField(), early);
    EXPECT_EQ(p.Body().FindLastField(), secondPiece);
}

TEST(Page, FieldInRectFindsAFieldUnderAZeroWidthLine)
{
    BodyPage p({QSRect(0, 0, 200, 300)});
    FieldDouble* top = p.Field(0, 20);
    FieldDouble* below = p.Field(0, 20);
    // The double answers for its paragraph neighbours from these pointers, which stay null unless
    // a test links them.
    top->next = below;
    below->previous = top;
    ASSERT_TRUE(p.Body().PlaceField(*top, 0));
    ASSERT_TRUE(p.Body().PlaceField(*below, 20));
    // The body lies at (36, 100) on a page at (0, 0): the second field spans y 120 to 140.
    EXPECT_EQ(p.page->FindFirstFieldInRect(QSRect(50, 125, 0, 5)), below);
    // A rectangle without width or height still counts as a place: y 105 lies in the first field,
    // which spans 100 to 120. The next query at y 400 starts just below the column, at 100 + 300.
    EXPECT_EQ(p.page->FindLastFieldInRect(QSRect(50, 105, 0, 0)), top);
    EXPECT_EQ(p.page->FindFirstFieldInRect(QSRect(50, 400, 10, 10)), nullptr);
}

TEST(Page, ColumnUnderAPointAndItsElements)
{
    BodyPage p({QSRect(9, 0, 207, 300), QSRect(234, 0, 288, 300)});
    // Left edges belong to their column, so x 9 and x 234 within the body are hits while 233 is
    // still in the gap that begins at 216. At y 399 the point is on the column's last row.
    EXPECT_EQ(p.page->GetColumnAtPoint(QSPoint(36 + 9, 100)), 0);
    EXPECT_EQ(p.page->GetColumnAtPoint(QSPoint(36 + 233, 150)), -1) << "between the columns";
    EXPECT_EQ(p.page->GetColumnAtPoint(QSPoint(36 + 234, 399)), 1);
    EXPECT_EQ(p.MultiColumn().GetElementsInColumnAtPoint(QSPoint(36 + 300, 150)),
              (std::vector<std::string>{"C", "P", "D"}));
}

// Counts the scene notices it receives. The constructor only names the message; nothing arrives
// until the test connects the handler to a dispatcher.
class SceneMovedCounter : public QSMessageHandler {
public:
    SceneMovedCounter() { AddHandledMessageName(kAVSceneMovedMessageName); }
    void HandleMessage(const QSMessage&) override { ++moved; }
    int moved = 0;
};

TEST(Page, FittingAMovedSceneStartTellsTheDocumentOnce)
{
    modeltest::DocumentFixture fixture;
    SceneMovedCounter counter;
    counter.SetDispatcher(fixture.document.GetMessageDispatcher());
    // The owner hands out the same document whose dispatcher the counter listens to. The field's
    // own dispatcher stays null.
    BodyPage p({QSRect(0, 0, 200, 300)}, 0, &fixture.document);
    FieldDouble* scene = p.Field(0, 20);
    scene->startsScene = true;
    // An old position is needed for a move: placing at 10 changes the top from 40 to 10 and sends
    // one notice. The second placement at 10 changes nothing.
    scene->SetFrame(QSRect(0, 40, 200, 20));
    ASSERT_TRUE(p.Body().PlaceField(*scene, 10));
    EXPECT_EQ(counter.moved, 1);
    ASSERT_TRUE(p.Body().PlaceField(*scene, 10));
    EXPECT_EQ(counter.moved, 1) << "placed where it was: no notice";
    const QSAVDataItemHandle item = scene->GetHandle();
    FieldDouble* continuation = p.Field(0, 20, &item);
    continuation->startsScene = true;
    // With a previous piece set, CanStartScene is meant to be false although startsScene is true.
    // The piece does get a new frame at y 30, so the missing notice is not due to an unchanged
    // position.
    continuation->previousPiece = scene;
    continuation->SetRange(QSGenericRange<int>(2, 4));
    ASSERT_TRUE(p.Body().PlaceField(*continuation, 30));
    EXPECT_EQ(counter.moved, 1) << "a continuation piece starts no scene";
}

TEST(Page, ColumnFrameLinesOnScreenAndInPrint)
{
    struct Row {
        const char* name;
        bool printing;
        Log drawn;
    };
    // Boxes around scenes printed but not shown; a column line at 50 below a 10-point margin.
    const Row rows[] = {
        {"on screen: top and bottom only", false,
         {"line (0,49) (99,49)", "line (0,0) (99,0)", "line (50,10) (50,49)"}},
        {"printed: the sides too", true,
         {"line (0,49) (99,49)", "line (0,0) (99,0)", "line (0,0) (0,49)", "line (99,0) (99,49)",
          "line (50,10) (50,49)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyPage p({QSRect(0, 0, 100, 50)});
        p.spec.SetDrawSceneSeparators(false);
        p.spec.SetPrintSceneSeparators(true);
        p.spec.SetDrawColumnLabels(false);
        // Despite the name, these values are x positions of vertical lines: 50 gives a line from
        // (50,10), below the top margin, to (50,49).
        p.spec.SetHorizontalLinePositions({50});
        p.spec.SetTopMargin(10);
        auto imp = std::make_shared<RecordingGraphicsImp>(r.printing);
        QSGraphics graphics(imp);
        // Lines end on the last point inside the frame, so a width of 100 and a height of 50 give
        // 99 and 49. The sides follow the separator setting of the medium, which is off for the
        // screen and on for print.
        p.MultiColumn().DrawColumnFrame(graphics, QSRect(0, 0, 100, 50));
        EXPECT_EQ(imp->log, r.drawn);
    }
}

TEST(Page, ColumnLabelsTakeTheDesktopColourForBlack)
{
    BodyPage p({QSRect(0, 0, 100, 50)});
    QSFontSpec black = MakeDefaultAVFontSpec();
    black.SetTextColor(QSColor(0, 0, 0));
    QSFontSpec red = black;
    red.SetTextColor(QSColor::Red());
    p.spec.SetColumnLabels({"VIDEO", "AUDIO", "EXTRA"});
    // There are three labels and three fonts but two rectangles, and a label is drawn only where
    // it has a rectangle.
    p.spec.SetColumnLabelRects({QSRect(10, 20, 100, 15), QSRect(200, 20, 100, 15)});
    p.spec.SetColumnLabelFontSpecs({black, red, black});
    auto imp = std::make_shared<RecordingGraphicsImp>();
    QSGraphics graphics(imp);
    p.MultiColumn().DrawColumnFrame(graphics, QSRect(5, 5, 400, 50));
    ASSERT_EQ(imp->texts.size(), 2u) << "the third label has no rectangle";
    EXPECT_EQ(imp->texts[0].text, "VIDEO");
    // The bounds start at (5,5), so (10,20) becomes (15,25), and the height goes from 15 to 14.
    EXPECT_EQ(imp->texts[0].rect, QSRect(15, 25, 100, 14)) << "moved by the bounds, one point shorter";
    EXPECT_EQ(imp->texts[0].alignment, 1);
    EXPECT_EQ(imp->texts[0].color, QSColor::GetSystemWindowText());
    EXPECT_EQ(imp->texts[1].color, QSColor::Red());
}

// Notes the strings a menu offers and picks the last one. The list belongs to the factory, which
// must outlive the menu, and it must not be empty, because back() has no value then.
class ChoosingMenu : public testsupport::SilentContextMenu {
public:
    explicit ChoosingMenu(std::vector<std::string>& offered) : mOffered(offered) {}
    std::string ChooseString(const std::vector<std::string>& strings, const QSPoint&) override
    {
        mOffered = strings;
        return strings.back();
    }

private:
    std::vector<std::string>& mOffered;
};

class ChoosingMenuFactory : public QSContextMenuFactory {
public:
    QSContextMenuImp* NewContextMenu() override { return new ChoosingMenu(offered); }
    std::vector<std::string> offered;
};

TEST(Page, ContextMenuInsertsTheChosenElementOfTheColumn)
{
    // Creating the factory is expected to install it as the current instance, which the next line
    // checks before any menu is asked for.
    auto* factory = new ChoosingMenuFactory;
    ASSERT_EQ(QSContextMenuFactory::GetInstance(), factory);
    BodyPage p({QSRect(9, 0, 207, 300), QSRect(234, 0, 288, 300)});
    // Less the body's left edge of 36, x 300 is 264 and falls in column 1, which starts at 234.
    // The later event at x 60 gives 24, in column 0, for which the owner lists no elements.
    QSMouseEvent inAudio(false, false, false, 0, 1, QSPoint(300, 150), 0);
    QSContextMenuItem choice;
    p.MultiColumn().GetColumn(1)->HandleContextMenu(inAudio, QSPoint(5, 5), choice);
    QSMouseEvent inVideo(false, false, false, 0, 1, QSPoint(60, 150), 0);
    p.MultiColumn().HandleContextMenu(inVideo, QSPoint(5, 5), choice);
    // Each menu overwrites the list, so this also shows that the second click opened none. The
    // menu shows names for the codes C, P and D, and the chosen last name comes back to the owner
    // as D.
    EXPECT_EQ(factory->offered, (std::vector<std::string>{"Character", "Parenthetical", "Dialogue"}));
    EXPECT_EQ(p.owner.log, (Log{"insert D at (300,150)"})) << "a column without elements offers no menu";
    delete factory;
}

} // namespace

TEST(Page, ColumnFrameLinesAreCutToTheRepaintedArea)
{
    struct Row {
        const char* name;
        QSRect clip;
        Log drawn;
    };
    // The frame of (0,0,100,50): top and bottom at 0 and 49, sides at 0 and 99, a column line at 50 from 10.
    const Row rows[] = {
        {"across the bottom edge", QSRect(20, 40, 10, 20), {"line (20,49) (30,49)"}},
        {"on the top edge above the column line's start", QSRect(45, 0, 10, 5), {"line (45,0) (55,0)"}},
        {"over the column line only", QSRect(45, 20, 10, 5), {"line (50,20) (50,25)"}},
        {"over the left side", QSRect(-5, 20, 10, 5), {"line (0,20) (0,25)"}},
        {"away from every line", QSRect(60, 20, 10, 10), {}},
        {"the whole frame", QSRect(0, 0, 100, 50),
         {"line (0,49) (99,49)", "line (0,0) (99,0)", "line (0,0) (0,49)", "line (99,0) (99,49)",
          "line (50,10) (50,49)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BodyPage p({QSRect(0, 0, 100, 50)});
        // With separators on for the screen, the sides are drawn too, so every kind of line can be
        // tested against the clip.
        p.spec.SetDrawSceneSeparators(true);
        p.spec.SetDrawColumnLabels(false);
        p.spec.SetHorizontalLinePositions({50});
        p.spec.SetTopMargin(10);
        auto imp = std::make_shared<RecordingGraphicsImp>(false);
        QSGraphics graphics(imp);
        // The clip cuts each line to its own extent. For (20,40,10,20) the bottom line at y 49
        // keeps x 20 to 30, while the top, the sides and the column line at 50 lie outside and are
        // left out.
        p.MultiColumn().DrawColumnFrame(graphics, QSRect(0, 0, 100, 50), &r.clip);
        EXPECT_EQ(imp->log, r.drawn);
    }
}

TEST(Page, APageRepaintedInSmallPiecesLooksAsOneDrawnWhole)
{
    BodyPage p({QSRect(9, 0, 207, 300), QSRect(234, 0, 288, 300)});
    p.spec.SetDrawSceneSeparators(true);
    p.spec.SetDrawVerticalLines(true);
    p.spec.SetDrawColumnLabels(false);
    // Both lines fall in the gap between the columns, which runs from x 216 to 234.
    p.spec.SetHorizontalLinePositions({220, 227});
    p.spec.SetTopMargin(12);
    testsupport::GdiCanvas whole(612, 792);
    {
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*whole.dc));
        p.page->Draw(graphics, kPaper);
    }
    // Each piece drawn on a sheet of its own, of which only the piece is kept, as the window
    // copies only what it repainted. Odd sizes put piece edges on the lines and beside them.
    int differing = 0;
    // Steps of 131 and 97 do not divide the sheet evenly: seven rows and seven columns of pieces
    // are needed, the last starting at y 786 and x 582. The limits below keep those within 792 and
    // 612.
    for (std::int32_t top = 0; top < kPaper.height; top += 131) {
        for (std::int32_t left = 0; left < kPaper.width; left += 97) {
            const QSRect piece(left, top, 97, 131);
            // A new sheet for each piece keeps earlier drawing from filling in what this repaint
            // leaves out. Pixels outside the piece are not compared.
            testsupport::GdiCanvas sheet(612, 792);
            QSGraphics graphics(std::make_shared<QWGraphicsImp>(*sheet.dc));
            p.page->Draw(graphics, piece);
            for (int y = top; y < std::min(top + 131, 792); ++y) {
                for (int x = left; x < std::min(left + 97, 612); ++x)
                    differing += whole.At(x, y) != sheet.At(x, y) ? 1 : 0;
            }
        }
    }
    // Two blank sheets would match as well, so the comparison means something only once the whole
    // page is known to have ink.
    ASSERT_FALSE(whole.InkBounds().IsEmpty()) << "the frame is drawn at all";
    EXPECT_EQ(differing, 0);
}
