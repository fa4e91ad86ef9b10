// The editing window as the writer sees it in the started program: the caret, the selection, the desk around the pages, clicks and drags at the edges.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "Caret.h"
#include "GdiQt.h"
#include "QSAVDataItem.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "ModalDriver.h"
#include "QSAVDocumentContainer.h"
#include "QSAVColumnContainer.h"
#include "QSAVField.h"
#include "QSAVMultiColumnContainer.h"
#include "QSAVPage.h"
#include "QSAVPageBody.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "QSColor.h"
#include "QSRangeSpec.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWContextMenuImp.h"
#include "ScriptFields.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::PointAfter;

constexpr int kUndo = 57643;
constexpr int kSelectAll = 57642;
constexpr int kInsertDialogue = 159;
constexpr int kSelectScene = 179;
constexpr int kNewSceneVideo = 168;

// The program as started, its main frame shown large enough for a page and
// active, the keyboard focus in the editing window.
// The script of the started program made several pages long, the caret in its first paragraph.
void FillSeveralPages(QSAVWindow& window);

class EditingScreen : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        CTavrinAVView* view = frame->GetActiveAVView();
        ASSERT_NE(view, nullptr);
        host = view->GetHost();
        ASSERT_NE(host, nullptr);
        window = host->GetAVWindow();
        ASSERT_NE(window, nullptr);
        frame->resize(1000, 900);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 30000));
        host->setFocus();
        QApplication::processEvents();
    }

    // What the window shows now, caret included.
    QImage Screen() const { return host->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What the platform shows of the window: what its paints flushed, where Screen() paints it all afresh.
    QImage OnScreen() const
    {
        QApplication::processEvents();
        QWidget* viewport = host->viewport();
        const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
        return viewport->screen()
            ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // What the window has drawn, without the caret.
    QImage Buffer() const { return gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32); }

    // The clicks of a single, double or triple click. The window counts them
    // by their events' times, not by the clock: the first comes later than the
    // double-click time after any click before, the others are the platform's
    // double-click events. The last press is released unless a further click
    // of the same series is to follow.
    void Click(const QPoint& at, int count = 1, bool release = true)
    {
        for (int n = 0; n < count; ++n) {
            if (n == 0)
                QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, at, AfterAnyClick());
            else
                QTest::mouseDClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }
        // The double click's release: QTest takes the button for pressed until then.
        if (count > 1 && release)
            QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    // A press of its own (a drag's), not the next click of a double click.
    void Press(const QPoint& at)
    {
        QTest::mousePress(host->viewport(), Qt::LeftButton, Qt::NoModifier, at, AfterAnyClick());
    }
    // The event delay that puts a click past the double-click time of the last.
    static int AfterAnyClick() { return QApplication::doubleClickInterval() + 1; }
    // Several pages of script, and a click into the first one's first shot; that shot's field.
    QSAVField* ClickIntoSeveralPages()
    {
        FillSeveralPages(*window);
        QApplication::processEvents();
        QSAVField* first = FieldStarting("EXT. ROAD 0");
        if (first) {
            const QRect area = ToQRect(first->GetWindowBounds());
            Click(QPoint(area.left() + 4, area.top() + 4));
        }
        return first;
    }
    void Type(const std::string& text)
    {
        QTest::keyClicks(host, QString::fromStdString(text));
        QApplication::processEvents();
    }
    bool Run(int command)
    {
        const bool done = frame->GetRouter().Execute(command);
        QApplication::processEvents();
        return done;
    }

    // A scene heading and a speech beside it, typed; their fields.
    std::pair<QSAVField*, QSAVField*> TypeSceneAndSpeech()
    {
        Type("INT. PARK");
        if (!Run(kInsertDialogue))
            return {};
        Type("Hello there");
        return {FieldStarting("INT. PARK"), FieldStarting("Hello there")};
    }
    // A second script, the text typed into it, its window and this one tiled
    // side by side, this one active again; its host, none when it was not made.
    QWAVWindow* OpenSecondScriptBeside(const std::string& typed)
    {
        QMdiSubWindow* first = FindChildFrameOf(host);
        app->OnFileNew();
        QApplication::processEvents();
        QWAVWindow* other = frame->GetActiveAVView()->GetHost();
        if (other == host)
            return nullptr;
        QTest::keyClicks(other, QString::fromStdString(typed));
        // The keyboard shortcuts window the program shows at its start would lie over a drop.
        for (QDialog* shown : frame->findChildren<QDialog*>())
            shown->hide();
        frame->GetMdiArea().tileSubWindows();
        frame->GetMdiArea().setActiveSubWindow(first);
        host->setFocus();
        QApplication::processEvents();
        return other;
    }
    // Text typed here and a second script beside this window, as above; each
    // window, showing less than a page's width, scrolled 20 pixels into its
    // page so that it could scroll either way. None when that could not be.
    QWAVWindow* OpenTwoScriptsScrolledSideways(const std::string& here, const std::string& there)
    {
        Type(here);
        QWAVWindow* other = OpenSecondScriptBeside(there);
        if (!other)
            return nullptr;
        other->GetAVWindow()->ScrollTo(QSPoint(20, 0));
        window->ScrollTo(QSPoint(20, 0));
        const bool scrolled = other->GetAVWindow()->GetScrollPosition() == QSPoint(20, 0) &&
                              window->GetScrollPosition() == QSPoint(20, 0);
        return scrolled ? other : nullptr;
    }
    // The body field whose text starts with the text given.
    QSAVField* FieldStarting(const std::string& text) const { return testsupport::FieldStarting(*window, text); }
    static QRect ToQRect(const QSRect& r) { return QRect(r.left, r.top, r.width, r.height); }

    QWAVMainFrame* frame = nullptr;
    QWAVWindow* host = nullptr;
    QSAVWindow* window = nullptr;
};

bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }

int DarkIn(const QImage& image, const QRect& area)
{
    int dark = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += IsDark(image.pixel(x, y));
    return dark;
}

// The script of the started program made several pages long, the caret in
// its first paragraph.
void FillSeveralPages(QSAVWindow& window)
{
    QSAVDocument* document = window.GetDocument();
    std::string speech;
    for (int n = 0; n < 12; ++n)
        speech += "The words run on and on across the column. ";
    for (int n = 0; n < 12; ++n) {
        document->GetDataMgr().AppendItem(QSAVDataItem("V", "EXT. ROAD " + std::to_string(n), n % 3 == 0));
        document->GetDataMgr().AppendItem(QSAVDataItem("D", speech));
    }
    window.RebuildFields();
    window.GetDocumentContainer()->RepaginateAll();
}

// The columns where two images differ inside an area, as the leftmost and
// rightmost; (-1, -1) where they do not.
std::pair<int, int> ChangedColumns(const QImage& before, const QImage& after, const QRect& area)
{
    int left = -1;
    int right = -1;
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

// A click into a paragraph and typing there: the caret is drawn over what the
// window drew, one line high, and it stands where the next letter then goes.
TEST_F(EditingScreen, TheCaretIsDrawnWhereTheNextLetterGoes)
{
    QSAVField* speech = TypeSceneAndSpeech().second;
    ASSERT_NE(speech, nullptr);
    const QRect field = ToQRect(speech->GetWindowBounds());
    Click(QPoint(field.left() + 4, field.top() + 4));
    Type("Well");

    const gdi::CaretView caret = gdi::CaretOf(host);
    ASSERT_TRUE(caret.visible) << "the focused text shows its caret on this window";
    const QRect caretRect = gdi::ToQRect(caret.rect);
    EXPECT_TRUE(field.contains(caretRect.center())) << "the caret is in the paragraph typed into";
    EXPECT_GE(caretRect.height(), 10) << "about as high as the line";
    const QImage drawn = Buffer();
    const QImage shown = Screen();
    EXPECT_GT(DarkIn(shown, caretRect), DarkIn(drawn, caretRect) + caretRect.height() / 2)
        << "the caret is drawn over the text, inverting it";
    const std::pair<int, int> caretColumns = ChangedColumns(drawn, shown, field);
    EXPECT_GE(caretColumns.first, caretRect.left());
    EXPECT_LE(caretColumns.second, caretRect.right()) << "nothing but the caret is drawn over the window";

    // "Well" went in front of "Hello there"; the next letter goes where the
    // caret stood and pushes the rest of the line to the right.
    Type("W");
    const std::pair<int, int> typed = ChangedColumns(drawn, Buffer(), field);
    ASSERT_GE(typed.first, 0);
    EXPECT_NEAR(typed.first, caretRect.left(), 2) << "the letter is drawn where the caret was";
}

// A selection made by the mouse, by Select All over several paragraphs, and
// given back by Undo, is shown inverted in every field it covers.
TEST_F(EditingScreen, TheSelectionIsDrawnInEveryFieldItCovers)
{
    auto [scene, speech] = TypeSceneAndSpeech();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(speech, nullptr);
    const QRect sceneArea = ToQRect(scene->GetWindowBounds());
    const QRect speechArea = ToQRect(speech->GetWindowBounds());
    const int sceneInk = DarkIn(Screen(), sceneArea);
    const int speechInk = DarkIn(Screen(), speechArea);

    // A double click on the first word of the speech selects it.
    Click(QPoint(speechArea.left() + 8, speechArea.top() + speechArea.height() / 2), 2);
    EXPECT_GT(DarkIn(Screen(), speechArea), speechInk + 150) << "the word is shown selected";

    ASSERT_TRUE(Run(kSelectAll));
    EXPECT_GT(DarkIn(Screen(), sceneArea), sceneInk + 300) << "Select All shows in the scene heading";
    EXPECT_GT(DarkIn(Screen(), speechArea), speechInk + 300) << "and in the speech";

    // Typing replaces the selection; Undo gives it back, and shows it again.
    Type("x");
    ASSERT_TRUE(Run(kUndo));
    scene = FieldStarting("INT. PARK");
    ASSERT_NE(scene, nullptr);
    EXPECT_GT(DarkIn(Screen(), ToQRect(scene->GetWindowBounds())), sceneInk + 300)
        << "the selection Undo restored is shown";
}


// The writer sees a column reach the line that frames it: a click in the
// strip between a paragraph's right edge and that line, right of the text,
// up to the line itself, puts the caret at the end of the line beside it, as
// a click beside the text inside the paragraph does.
TEST_F(EditingScreen, AClickBesideAColumnsTextPutsTheCaretAtTheLineEnd)
{
    auto [scene, speech] = TypeSceneAndSpeech();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(speech, nullptr);
    const QRect area = ToQRect(scene->GetWindowBounds());
    const int nextColumn = ToQRect(speech->GetWindowBounds()).left();
    ASSERT_GT(nextColumn - area.right(), 4) << "a strip lies between the columns";
    const int y = area.top() + area.height() / 2;
    // The line between the columns, as drawn.
    const QImage drawn = Buffer();
    int divider = area.right() + 1;
    while (divider < nextColumn && !IsDark(drawn.pixel(divider, y)))
        ++divider;
    ASSERT_LT(divider, nextColumn) << "the columns' dividing line is drawn in the strip";
    for (int x : {area.right() - 1, area.right() + 1, area.right() + 3, (area.right() + nextColumn) / 2 - 1,
                  divider - 2, divider - 1}) {
        SCOPED_TRACE(x - area.right());
        speech = FieldStarting("Hello there");
        const QRect speechArea = ToQRect(speech->GetWindowBounds());
        Click(QPoint(speechArea.left() + 4, speechArea.top() + 4));
        Click(QPoint(x, y));
        scene = FieldStarting("INT. PARK");
        ASSERT_EQ(window->GetFocusMgr()->GetFocusedField(), scene) << "the click takes the caret there";
        const std::int32_t end = scene->GetRangeOf(kAVRangeTextEnd).end;
        EXPECT_EQ(scene->ResolveRange(QSSelectionRangeSpec()), (QSGenericRange<int>(end, end)));
    }
    Type("!");
    // A click taken for a double or triple one selected a word or the line, which the letter replaced.
    scene = FieldStarting("INT. PARK");
    ASSERT_NE(scene, nullptr) << "the scene heading lost its text";
    EXPECT_EQ(scene->GetText(), "INT. PARK!") << "the next letters go there";
}


// Just left of the line between the columns, at a height where the column on
// the click's side has no paragraph (beside the last lines of the scene's last
// speech, longer than its shot), a click acts as one in that column's blank
// space does: a new shot after the speech takes the next letters. They are
// not added to the scene's shot above, nor to the next scene's shot below.
TEST_F(EditingScreen, AClickBesideTheColumnsWhereTheirColumnHasNoParagraphActsAsOneInTheColumn)
{
    Type("INT. PARK");
    ASSERT_TRUE(Run(kInsertDialogue));
    const std::string speech = "Hello there, this speech runs on and on over several lines beside the shot.";
    Type(speech);
    ASSERT_TRUE(Run(kNewSceneVideo));
    Type("EXT. ROAD");
    const std::vector<std::string> before = {"V:INT. PARK", "D:" + speech, "V:EXT. ROAD"};
    ASSERT_EQ(BodyParagraphs(*window->GetDocument()), before);
    const QRect area = ToQRect(FieldStarting("INT. PARK")->GetWindowBounds());
    const QRect speechArea = ToQRect(FieldStarting("Hello there")->GetWindowBounds());
    const int y = speechArea.bottom() - 4;
    ASSERT_GT(y, area.bottom() + 4) << "the speech runs on below the shot";
    const QImage drawn = Buffer();
    int divider = area.right() + 1;
    while (divider < speechArea.left() && !IsDark(drawn.pixel(divider, y)))
        ++divider;
    ASSERT_LT(divider, speechArea.left()) << "the columns' dividing line is drawn beside the speech";
    const struct Row {
        const char* name;
        int x;
    } rows[] = {
        {"in the column's blank space", area.center().x()},
        {"two pixels left of the line", divider - 2},
        {"just left of the line", divider - 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Click(QPoint(speechArea.left() + 4, speechArea.top() + 4));
        Click(QPoint(r.x, y));
        Type("CU");
        EXPECT_EQ(BodyParagraphs(*window->GetDocument()),
                  (std::vector<std::string>{"V:INT. PARK", "D:" + speech, "V:CU", "V:EXT. ROAD"}));
        for (int undo = 0; undo < 4 && BodyParagraphs(*window->GetDocument()) != before; ++undo)
            ASSERT_TRUE(Run(kUndo));
        ASSERT_EQ(BodyParagraphs(*window->GetDocument()), before) << "Undo took the shot away";
    }
}

// In a column with no paragraph on the page, a click in the strips at its
// left and right edges, up to the lines that frame it, inserts a paragraph
// there, as a click in the middle of the column does; the next letters go
// into it, not to the caret the writer left elsewhere.
TEST_F(EditingScreen, AClickInTheStripsBesideAnEmptyColumnInsertsAParagraphThere)
{
    Type("INT. PARK");
    QSAVField* shot = FieldStarting("INT. PARK");
    ASSERT_NE(shot, nullptr);
    QSAVMultiColumnContainer* body = shot->GetPage()->GetPageBody()->GetMultiColumnContainer();
    ASSERT_NE(body, nullptr);
    const QSAVColumnContainer* audio = body->GetColumn(shot->GetColumnIndex() + 1);
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->FindFirstField(), nullptr) << "the other column has no paragraph on the page";
    const QRect column = ToQRect(audio->GetWindowBounds());
    const QRect bodyArea = ToQRect(body->GetWindowBounds());
    const QRect shotArea = ToQRect(shot->GetWindowBounds());
    const int y = shotArea.bottom() + 60;
    ASSERT_LT(y, column.bottom());
    const QImage drawn = Buffer();
    int divider = column.left() - 1;
    while (divider > shotArea.right() && !IsDark(drawn.pixel(divider, y)))
        --divider;
    ASSERT_GT(divider, shotArea.right()) << "the columns' dividing line is drawn";
    ASSERT_GT(column.left() - divider, 2) << "a strip lies between the line and the column";
    ASSERT_GT(bodyArea.right() - column.right(), 2) << "a strip lies between the column and the body's edge";
    const struct Row {
        const char* name;
        int x;
    } rows[] = {
        {"the middle of the column", column.center().x()},
        {"the left strip, by the line", divider + 1},
        {"the left strip, by the column", column.left() - 1},
        {"the right strip, by the column", column.right() + 1},
        {"the right strip, by the body's edge", bodyArea.right() - 1},
    };
    std::vector<std::string> want;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Click(QPoint(shotArea.left() + 4, shotArea.top() + 4));
        Click(QPoint(r.x, y));
        const QSAVField* focused = window->GetFocusMgr()->GetFocusedField();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->GetColumnIndex(), audio->GetColumnIndex()) << "the caret is in the column";
        Type("Said");
        const std::vector<std::string> paragraphs = BodyParagraphs(*window->GetDocument());
        ASSERT_EQ(paragraphs.size(), 2u);
        EXPECT_EQ(paragraphs.front(), "V:INT. PARK");
        if (want.empty())
            want = paragraphs;
        EXPECT_EQ(paragraphs, want);
        for (int undo = 0; undo < 4 && BodyParagraphs(*window->GetDocument()).size() > 1; ++undo)
            ASSERT_TRUE(Run(kUndo));
        ASSERT_EQ(BodyParagraphs(*window->GetDocument()).size(), 1u) << "Undo took the paragraph away";
    }
}


QRgb DeskColour()
{
    const QSColor desk = QSColor::GetSystemAppWorkspace();
    return qRgb(desk.GetRed() / 257, desk.GetGreen() / 257, desk.GetBlue() / 257);
}

// The pixels of the window outside every page that are not of the desk's colour.
int NonDeskOutsidePages(const QImage& image, QSAVDocumentContainer& container)
{
    std::vector<QRect> pages;
    for (std::int32_t n = 0; n < container.GetPageCount(); ++n) {
        const QSRect sheet = container.GetPage(n)->GetWindowBounds();
        pages.emplace_back(sheet.left, sheet.top, sheet.width, sheet.height);
    }
    const QRgb desk = DeskColour();
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool onPage = std::any_of(pages.begin(), pages.end(), [&](const QRect& p) { return p.contains(x, y); });
            wrong += !onPage && image.pixel(x, y) != desk;
        }
    return wrong;
}

// Above, beside and below the pages is desk, at every scroll position, both
// in what the window drew and in what it shows.
TEST_F(EditingScreen, EverythingOutsideThePagesIsDeskAtEveryScrollPosition)
{
    EXPECT_EQ(window->GetScrollPosition(), QSPoint()) << "a new window shows the script from the top";
    FillSeveralPages(*window);
    QApplication::processEvents();
    QSAVDocumentContainer& container = *window->GetDocumentContainer();
    ASSERT_GE(container.GetPageCount(), 3) << "a script of several pages";

    // A window wider than a page shows desk beside the pages; one narrower
    // than a page scrolls sideways. The last position of each is where the
    // window started.
    struct Row {
        QSize frame;
        double across;
        double down;
    };
    const Row rows[] = {{{1000, 700}, 0, 0.02},   {{1000, 700}, 0, 0.3},    {{1000, 700}, 0, 0.77},
                        {{1000, 700}, 0, 1},      {{1000, 700}, 0, 0},      {{560, 700}, 0.5, 0.15},
                        {{560, 700}, 1, 0.5},     {{560, 700}, 1, 1},       {{560, 700}, 0, 0}};
    for (const Row& row : rows) {
        frame->resize(row.frame);
        QApplication::processEvents();
        const QSSize content = window->GetScaledContentSize();
        const QSRect view = window->GetFrame();
        const QSPoint at(static_cast<int>(row.across * std::max(0, content.width - view.width)),
                         static_cast<int>(row.down * std::max(0, content.height - view.height)));
        SCOPED_TRACE(std::to_string(view.width) + " wide at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        // Whatever the window leaves unpainted keeps this colour.
        host->BackBuffer().Data()->image.fill(Qt::magenta);
        window->ScrollTo(at);
        window->InvalidateRect(window->GetVisibleContentRect(), false);
        QApplication::processEvents();
        ASSERT_EQ(window->GetScrollPosition(), at);
        EXPECT_EQ(NonDeskOutsidePages(Buffer(), container), 0) << "in the window's back buffer";
        EXPECT_EQ(NonDeskOutsidePages(Screen(), container), 0) << "on the screen";
    }
}


// After the view was scrolled away from the caret, by the scroll bar or the
// wheel, the next key (a letter or an arrow) brings the caret back into view,
// and the caret is drawn where its field now is.
TEST_F(EditingScreen, AKeyAfterScrollingAwayBringsTheCaretBackIntoView)
{
    QSAVField* first = ClickIntoSeveralPages();
    ASSERT_NE(first, nullptr);
    const QRect view = host->viewport()->rect();
    struct Row {
        const char* name;
        Qt::Key key;
    };
    const Row rows[] = {{"a letter", Qt::Key_X}, {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->ScrollTo(QSPoint(0, 2000));
        QApplication::processEvents();
        ASSERT_GT(window->GetScrollPosition().y, 1000);
        QTest::keyClick(host, row.key);
        QApplication::processEvents();
        first = window->GetFocusMgr()->GetFocusedField();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first->GetText().find("EXT. ROAD 0"), std::string::npos) << "the caret stays in its paragraph";
        EXPECT_TRUE(view.contains(ToQRect(first->GetWindowBounds()).center())) << "the caret's paragraph is in view";
        const gdi::CaretView caret = gdi::CaretOf(host);
        ASSERT_TRUE(caret.visible);
        EXPECT_TRUE(ToQRect(first->GetWindowBounds()).contains(gdi::ToQRect(caret.rect).center()))
            << "the caret is drawn in its paragraph";
    }
}


// The scroll bars say what the window shows of its laid-out script, at every size of the frame,
// and moving them scrolls the script: they are set as pages are laid out, without the scroll
// area hearing of each change.
TEST_F(EditingScreen, TheScrollBarsFollowTheLaidOutScriptAndScrollIt)
{
    FillSeveralPages(*window);
    QApplication::processEvents();
    ASSERT_GE(window->GetDocumentContainer()->GetPageCount(), 3) << "a script of several pages";
    QScrollBar* across = host->horizontalScrollBar();
    QScrollBar* down = host->verticalScrollBar();
    const auto expectBarsMatch = [&] {
        const QSSize content = window->GetScaledContentSize();
        const QSRect view = window->GetFrame();
        const QSPoint at = window->GetScrollPosition();
        EXPECT_TRUE(across->isVisible() && down->isVisible()) << "both bars are always shown";
        EXPECT_EQ(host->viewport()->width(), view.width) << "the window is as wide as the area beside the bar";
        EXPECT_EQ(host->viewport()->height(), view.height) << "the window is as high as the area above the bar";
        // The bars lie in boxes of the scroll area's own: where they are is asked of the area.
        EXPECT_LE(host->viewport()->geometry().right(), down->mapTo(host, QPoint(0, 0)).x());
        EXPECT_LE(host->viewport()->geometry().bottom(), across->mapTo(host, QPoint(0, 0)).y());
        EXPECT_EQ(down->maximum(), std::max(0, content.height - view.height));
        EXPECT_EQ(down->pageStep(), std::max(1, view.height));
        EXPECT_EQ(down->value(), at.y);
        EXPECT_EQ(across->maximum(), std::max(0, content.width - view.width));
        EXPECT_EQ(across->value(), at.x);
    };
    const QSize sizes[] = {{1000, 900}, {560, 700}, {1000, 500}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        frame->resize(size);
        QApplication::processEvents();
        expectBarsMatch();

        // The thumb dragged half way down, then a step of the arrow below it.
        const int half = down->maximum() / 2;
        ASSERT_GT(half, 0);
        down->setSliderPosition(half);
        QApplication::processEvents();
        EXPECT_EQ(window->GetScrollPosition().y, half) << "the thumb scrolls the script";
        down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QApplication::processEvents();
        EXPECT_GT(window->GetScrollPosition().y, half) << "the arrow scrolls the script on";
        expectBarsMatch();

        // Scrolled by the window itself (as a key that brings the caret back does), the bars follow.
        window->ScrollTo(QSPoint(0, 0));
        QApplication::processEvents();
        expectBarsMatch();
    }

    // The script laid out again from scratch, as a change of layout does, page by page.
    window->ScrollTo(QSPoint(0, 1000));
    window->GetDocumentContainer()->RepaginateAll();
    QApplication::processEvents();
    expectBarsMatch();
}


// The window shows what drawing it all afresh shows: nothing of a paragraph,
// marker or selection that is gone stays painted.
::testing::AssertionResult ShowsWhatAFreshPaintShows(QWAVWindow& host, QSAVWindow& window)
{
    QApplication::processEvents();
    const QImage shown = gdi::ImageOf(host.BackBuffer()).convertToFormat(QImage::Format_RGB32);
    window.InvalidateRect(window.GetVisibleContentRect(), true);
    QApplication::processEvents();
    const QImage fresh = gdi::ImageOf(host.BackBuffer()).convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    QRect where;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                ++differ;
                where |= QRect(x, y, 1, 1);
            }
    if (differ == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ from a fresh paint, within (" << where.x()
                                         << ", " << where.y() << ", " << where.width() << ", " << where.height()
                                         << ")";
}

// A scene of eight shots, each with a speech several lines long, over pages.
void FillScenesAndShots(QSAVWindow& window)
{
    QSAVDataMgr& data = window.GetDocument()->GetDataMgr();
    std::string words;
    for (int n = 0; n < 6; ++n)
        words += " and the words run on across the column";
    for (int n = 1; n <= 8; ++n) {
        data.AppendItem(QSAVDataItem("V", "SHOT " + std::to_string(n), n == 1));
        data.AppendItem(QSAVDataItem("D", "Speech " + std::to_string(n) + words));
    }
    window.RebuildFields();
    window.GetDocumentContainer()->RepaginateAll();
}

// The markers in the margin come and go with the scenes and shots they stand
// beside: a deletion over several paragraphs takes shots' markers away, Undo
// brings them back, Reformat as Scene shows a scene's, and a paragraph that
// grows moves the markers after it, on the screen as in the script.
TEST_F(EditingScreen, SceneMarkersComeAndGoWithTheirParagraphs)
{
    FillScenesAndShots(*window);
    QApplication::processEvents();
    ASSERT_TRUE(ShowsWhatAFreshPaintShows(*host, *window));

    // From the middle of the first speech to the middle of the second: the
    // shot between them goes, and the shots after it move up.
    const QRect from = ToQRect(FieldStarting("Speech 1")->GetWindowBounds());
    const QRect to = ToQRect(FieldStarting("Speech 4")->GetWindowBounds());
    Click(QPoint(from.left() + 20, from.center().y()));
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(to.left() + 20, to.center().y()));
    QTest::keyClick(host, Qt::Key_Backspace);
    ASSERT_EQ(FieldStarting("SHOT 2"), nullptr) << "the shot was deleted";
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after the deletion";
    RunIdle();
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after the pages were laid out again";

    ASSERT_TRUE(Run(kUndo));
    ASSERT_NE(FieldStarting("SHOT 2"), nullptr) << "Undo gave the shot back";
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after Undo";
    RunIdle();
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after the pages were laid out again";

    // Reformat as Scene, as the Reformat dialog asks it: the marker shows a scene.
    const QRect third = ToQRect(FieldStarting("SHOT 3")->GetWindowBounds());
    Click(QPoint(third.left() + 4, third.center().y()));
    window->ReformatSelection("V", false, true);
    QSAVField* scene = FieldStarting("SHOT 3");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsSceneStart());
    auto* marker = dynamic_cast<QSAVSceneMarkerContainable*>(scene->FindSceneMarker());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetPictureID(), kAVSceneStartPicture);
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after Reformat as Scene";

    // A speech that grows by a line moves the shots after it down.
    const QRect speech = ToQRect(FieldStarting("Speech 1")->GetWindowBounds());
    Click(QPoint(speech.right() - 2, speech.bottom() - 4));
    const int shotTop = FieldStarting("SHOT 2")->GetWindowBounds().top;
    Type(" and on and on and on and on");
    ASSERT_GT(FieldStarting("SHOT 2")->GetWindowBounds().top, shotTop) << "the next shot moved down";
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after typing a line more";
    RunIdle();
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after the pages were laid out again";
}

// The focused paragraph's text draws its edits on the window itself: what it
// draws equals what painting the window afresh draws, for a letter typed
// before others on the line (the line is erased first), after the view has
// scrolled, and in a paragraph that Undo has only just made again.
TEST_F(EditingScreen, WhatTheFocusedTextDrawsIsWhatAFreshPaintShows)
{
    FillScenesAndShots(*window);
    QApplication::processEvents();
    const QRect shot = ToQRect(FieldStarting("SHOT 1")->GetWindowBounds());
    Click(QPoint(shot.left() + 2, shot.center().y()));
    Type("ZZ");
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "typed at the line's start";

    window->ScrollTo(QSPoint(0, 30));
    QApplication::processEvents();
    Type("Y");
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "typed after scrolling";
    window->ScrollTo(QSPoint(0, 0));

    // Deleting over two paragraphs and undoing it focuses a paragraph that
    // Undo has just made again, before the pages have placed it.
    const QRect from = ToQRect(FieldStarting("Speech 2")->GetWindowBounds());
    const QRect to = ToQRect(FieldStarting("SHOT 3")->GetWindowBounds());
    Press(QPoint(from.left() + 10, from.center().y()));
    QTest::mouseMove(host->viewport(), QPoint(to.left() + 15, to.top() - 4));
    QTest::mouseMove(host->viewport(), QPoint(to.left() + 20, to.center().y()));
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(to.left() + 20, to.center().y()));
    QTest::keyClick(host, Qt::Key_Delete);
    ASSERT_TRUE(Run(kUndo));
    RunIdle();
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "after Undo";
    Type("X");
    RunIdle();
    EXPECT_TRUE(ShowsWhatAFreshPaintShows(*host, *window)) << "typed after Undo";
}


// A triple click in the page header selects no more than a double click does:
// the header's one paragraph, tabs and all, is not taken whole, so typing
// does not wipe it.
TEST_F(EditingScreen, ATripleClickInThePageHeaderDoesNotSelectTheParagraph)
{
    QSAVPage* page = window->GetDocumentContainer()->GetFirstPage();
    ASSERT_NE(page, nullptr);
    QSAVField* header = dynamic_cast<QSAVField*>(page->FindHeaderField());
    ASSERT_NE(header, nullptr);
    const QRect area = ToQRect(header->GetWindowBounds());
    Click(QPoint(area.left() + 2, area.center().y()));
    Type("DRAFT THREE");
    const std::string text = header->GetText();
    ASSERT_EQ(text.rfind("DRAFT THREE", 0), 0u);

    const QPoint onThree(area.left() + 50, area.center().y());
    Click(onThree, 2, false);
    const QSGenericRange<int> word = header->ResolveRange(QSSelectionRangeSpec());
    EXPECT_EQ(text.substr(word.start, word.end - word.start).rfind("THREE", 0), 0u) << "a double click: the word";
    QTest::mouseDClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, onThree);
    QTest::mouseMove(host->viewport(), onThree + QPoint(3, 0));
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, onThree + QPoint(3, 0));
    ASSERT_EQ(window->GetFocusMgr()->GetFocusedField(), header);
    EXPECT_EQ(header->ResolveRange(QSSelectionRangeSpec()), word) << "a triple click: still the word";
    Type("TWO");
    EXPECT_EQ(header->GetText().rfind("DRAFT TWO", 0), 0u) << "typing replaced the word, not the header";
}


// Moving a word by dragging it inside its paragraph takes one of the blanks
// around it along, as deleting a selected word does, so no double blank is
// left where it was.
TEST_F(EditingScreen, MovingAWordByDraggingLeavesNoDoubleBlank)
{
    struct Row {
        const char* name;
        std::int32_t word;      // offset inside the word moved
        std::int32_t dropAfter; // offset whose caret the drop lands on
        const char* want;
    };
    const Row rows[] = {
        {"a middle word to the end", 5, 18, "one three four two"},
        {"the first word to the end", 1, 18, "two three four one"},
        {"the last word to the front", 16, 0, "four one two three"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QSAVField* field = window->GetDocumentContainer()->GetFirstField();
        ASSERT_NE(field, nullptr);
        Click(ToQRect(field->GetWindowBounds()).topLeft() + QPoint(4, 4));
        QTest::keyClick(host, Qt::Key_End);
        while (!field->GetText().empty()) {
            QTest::keyClick(host, Qt::Key_Backspace);
            field = window->GetDocumentContainer()->GetFirstField();
        }
        Type("one two three four");
        field = window->GetDocumentContainer()->GetFirstField();
        ASSERT_EQ(field->GetText(), "one two three four");

        const QPoint grab = PointAfter(*field, row.word);
        Click(grab, 2);
        const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
        ASSERT_LT(selected.start, selected.end) << "the word is selected";
        const QPoint drop = PointAfter(*field, row.dropAfter);
        // A later press, not a third click, starts the drag.
        Press(grab);
        QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
        QTest::mouseMove(host->viewport(), drop);
        QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, drop);
        QApplication::processEvents();
        field = window->GetDocumentContainer()->GetFirstField();
        EXPECT_EQ(field->GetText(), row.want);
    }
}

// While a word is dragged, the window shows where it would land: the drop
// outline follows the pointer, and goes when the drag ends.
TEST_F(EditingScreen, TheDropOutlineFollowsTheDrag)
{
    Type("one two three four five six");
    QSAVField* field = window->GetDocumentContainer()->GetFirstField();
    ASSERT_NE(field, nullptr);
    const QPoint grab = PointAfter(*field, 5);
    Click(grab, 2);
    const QImage before = Buffer();
    Press(grab);
    for (const std::int32_t over : {14, 24}) {
        SCOPED_TRACE(over);
        const QPoint at = PointAfter(*field, over);
        QTest::mouseMove(host->viewport(), at);
        QApplication::processEvents();
        const QRect near(at.x() - 6, at.y() - 10, 12, 20);
        EXPECT_GT(DarkIn(Buffer(), near), DarkIn(before, near) + 6) << "the outline is drawn where the word would land";
    }
    const QPoint last = PointAfter(*field, 24);
    QTest::mouseMove(host->viewport(), PointAfter(*field, 14));
    QApplication::processEvents();
    const QRect left(last.x() - 6, last.y() - 10, 12, 20);
    EXPECT_EQ(DarkIn(Buffer(), left), DarkIn(before, left)) << "the outline left the place the pointer left";
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, PointAfter(*field, 14));
}

// Each window keeps its focused text's caret, and the one with the keyboard
// focus shows it: another window's text, moving with its own field, takes
// nothing from it.
TEST_F(EditingScreen, TheWindowThatGetsTheFocusShowsItsCaret)
{
    Type("First");
    ASSERT_TRUE(gdi::CaretOf(host).visible);
    QMdiSubWindow* first = FindChildFrameOf(host);
    ASSERT_NE(first, nullptr);

    app->OnFileNew();
    QApplication::processEvents();
    CTavrinAVView* secondView = frame->GetActiveAVView();
    ASSERT_NE(secondView, nullptr);
    QWAVWindow* second = secondView->GetHost();
    ASSERT_NE(second, host);
    second->setFocus();
    QTest::keyClicks(second, "Second");
    QApplication::processEvents();
    EXPECT_TRUE(gdi::CaretOf(second).visible);

    // Side by side, both windows change size and their texts follow their
    // fields; the inactive window's text does not take the caret away.
    frame->GetMdiArea().tileSubWindows();
    second->setFocus();
    QApplication::processEvents();
    RunIdle();
    EXPECT_TRUE(gdi::CaretOf(second).visible) << "the focused window keeps its caret";

    frame->GetMdiArea().setActiveSubWindow(first);
    host->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(gdi::CaretOf(host).visible) << "the first window has its caret back";
    const gdi::CaretView caret = gdi::CaretOf(host);
    QSAVField* field = FieldStarting("First");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(ToQRect(field->GetWindowBounds()).contains(gdi::ToQRect(caret.rect).center()));
}

// The desktop's cursor flash time, given back as it was however the test ends.
struct KeptFlashTime {
    const int saved = QApplication::cursorFlashTime();
    ~KeptFlashTime() { QApplication::setCursorFlashTime(saved); }
};

// The caret blinks at the desktop's flash time while its window has the
// keyboard focus, is shown at once after each key, and is not drawn while
// another widget has the focus.
TEST_F(EditingScreen, TheCaretBlinksOnlyInTheFocusedWindow)
{
    const KeptFlashTime restore;
    constexpr int kBlinking = 300;
    // So slow a blink that it cannot turn the caret off before a look that
    // follows a key, however busy the machine.
    constexpr int kSteady = 600000;
    QApplication::setCursorFlashTime(kBlinking);
    Type("Blink");
    ASSERT_TRUE(gdi::CaretOf(host).visible);
    const auto shown = [&] {
        const QRect area = gdi::ToQRect(gdi::CaretOf(host).rect);
        return DarkIn(Screen(), area) > DarkIn(Buffer(), area);
    };
    // The guard only ends a wait for a blink that never comes.
    const auto becomes = [&](bool wanted) { return QTest::qWaitFor([&] { return shown() == wanted; }, 30000); };
    EXPECT_TRUE(becomes(false)) << "it goes off";
    EXPECT_TRUE(becomes(true)) << "and comes back";

    ASSERT_TRUE(becomes(false));
    QApplication::setCursorFlashTime(kSteady);
    Type("s");
    EXPECT_TRUE(shown()) << "shown at once after a key, also while it was off";

    QApplication::setCursorFlashTime(kBlinking);
    Type("!");
    QLineEdit elsewhere(frame);
    elsewhere.show();
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(host->hasFocus());
    // Watched for a few blinks: a slow machine may blink fewer times, which
    // can hide a fault but never invent one.
    EXPECT_FALSE(QTest::qWaitFor([&] { return shown(); }, 4 * kBlinking))
        << "no caret while another widget has the focus";
    QApplication::setCursorFlashTime(kSteady);
    host->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(shown()) << "back with the focus";
}

// A selected range hides the caret, and nothing blinks while it lasts: the blink would wake an idle
// program twice a second for nothing. A caret again blinks again.
TEST_F(EditingScreen, AHiddenCaretDoesNotBlink)
{
    const KeptFlashTime restore;
    QApplication::setCursorFlashTime(600000);
    Type("Blink");
    ASSERT_TRUE(gdi::CaretOf(host).visible);
    EXPECT_TRUE(host->IsCaretBlinking());
    const std::pair<const char*, std::function<void()>> selections[] = {
        {"a letter selected", [&] { QTest::keyClick(host, Qt::Key_Left, Qt::ShiftModifier); }},
        {"the whole script selected", [&] { QTest::keyClick(host, Qt::Key_A, Qt::ControlModifier); }},
    };
    for (const auto& [what, select] : selections) {
        SCOPED_TRACE(what);
        select();
        QApplication::processEvents();
        EXPECT_FALSE(gdi::CaretOf(host).visible);
        EXPECT_FALSE(host->IsCaretBlinking());
        QTest::keyClick(host, Qt::Key_Right);
        QApplication::processEvents();
        EXPECT_TRUE(gdi::CaretOf(host).visible);
        EXPECT_TRUE(host->IsCaretBlinking());
    }
}

// A caret scrolled out of the view has nothing to show and does not blink; scrolled back, it blinks again.
TEST_F(EditingScreen, ACaretOutOfTheViewDoesNotBlink)
{
    const KeptFlashTime restore;
    QApplication::setCursorFlashTime(600000);
    QSAVField* first = ClickIntoSeveralPages();
    ASSERT_NE(first, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(host->IsCaretBlinking());
    window->ScrollTo(QSPoint(0, 2000));
    QApplication::processEvents();
    ASSERT_GT(window->GetScrollPosition().y, 1000);
    EXPECT_FALSE(host->IsCaretBlinking());
    window->ScrollTo(QSPoint(0, 0));
    QApplication::processEvents();
    EXPECT_TRUE(host->IsCaretBlinking());
    const gdi::CaretView caret = gdi::CaretOf(host);
    ASSERT_TRUE(caret.visible);
    EXPECT_TRUE(ToQRect(first->GetWindowBounds()).contains(gdi::ToQRect(caret.rect).center())) << "at its place";
}

// The caret is drawn over the window without redrawing the whole window for
// each key: what the screen shows after typing, moving the caret along the
// line and to another paragraph equals a fresh paint of the window, with no
// caret left behind where it stood before.
TEST_F(EditingScreen, TheScreenKeepsNoCaretWhereTheCaretWas)
{
    const KeptFlashTime restore;
    QApplication::setCursorFlashTime(0); // no blinking: the caret shows all the time
    const auto [scene, speech] = TypeSceneAndSpeech();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(speech, nullptr);
    const auto steps = std::vector<std::pair<const char*, std::function<void()>>>{
        {"a letter typed", [&] { Type("s"); }},
        {"the caret moved left", [&] { QTest::keyClick(host, Qt::Key_Left); }},
        {"to the line's start", [&] { QTest::keyClick(host, Qt::Key_Home); }},
        {"into the scene heading", [&] { Click(ToQRect(scene->GetWindowBounds()).center()); }},
        {"a letter typed there", [&] { Type("X"); }},
    };
    for (const auto& [what, step] : steps) {
        const QRect before = gdi::ToQRect(gdi::CaretOf(host).rect);
        step();
        const QImage shown = OnScreen();
        ASSERT_FALSE(shown.isNull()) << "the platform gives no picture of the window";
        const QImage fresh = Screen();
        ASSERT_TRUE(gdi::CaretOf(host).visible) << what;
        EXPECT_NE(gdi::ToQRect(gdi::CaretOf(host).rect), before) << what;
        EXPECT_EQ(shown.copy(before), fresh.copy(before)) << what << ": where the caret stood";
        EXPECT_EQ(shown, fresh) << what;
    }
}

// A selection grown by the keys in one paragraph, or dragged into another and
// back, is shown at once in each field that stays in it as in those that come
// and go: the screen shows what a fresh paint of the window shows.
TEST_F(EditingScreen, ASelectionThatChangesIsShownAtOnceInEveryFieldItCovers)
{
    const auto [scene, speech] = TypeSceneAndSpeech();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(speech, nullptr);
    const QRect speechArea = ToQRect(speech->GetWindowBounds());
    const QRect sceneArea = ToQRect(scene->GetWindowBounds());
    const auto key = [this](Qt::Key key) { QTest::keyClick(host, key, Qt::ShiftModifier); };
    const QPoint speechEnd = gdi::ToQRect(gdi::CaretOf(host).rect).center();
    const QPoint speechMiddle((speechArea.left() + speechEnd.x()) / 2, speechEnd.y());
    // The caret stands at the end of the speech, where it was typed.
    const auto steps = std::vector<std::pair<const char*, std::function<void()>>>{
        {"a letter selected", [&] { key(Qt::Key_Left); }},
        {"grown by a letter", [&] { key(Qt::Key_Left); }},
        {"grown to the line's start", [&] { key(Qt::Key_Home); }},
        {"a drag from the speech's end into the scene heading",
         [&] {
             QTest::keyClick(host, Qt::Key_End);
             Press(speechEnd);
             QTest::mouseMove(host->viewport(), speechEnd - QPoint(4, 0));
             QTest::mouseMove(host->viewport(), sceneArea.center());
         }},
        {"the drag back in the speech", [&] { QTest::mouseMove(host->viewport(), speechMiddle); }},
    };
    for (const auto& [what, step] : steps) {
        const QImage before = OnScreen();
        step();
        const QImage shown = OnScreen();
        ASSERT_FALSE(shown.isNull()) << "the platform gives no picture of the window";
        EXPECT_NE(shown, before) << what << ": the window shows it";
        EXPECT_EQ(shown.copy(sceneArea), Screen().copy(sceneArea)) << what << ": in the scene heading";
        EXPECT_EQ(shown.copy(speechArea), Screen().copy(speechArea)) << what << ": in the speech";
    }
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, speechMiddle);
}

} // namespace

// The pure blue the drop outline is drawn in; nothing else in a window is.
int OutlinePixels(const QImage& image)
{
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += (image.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    return blue;
}

// A drop, in the window the drag started in or in another script's window,
// leaves no piece of the outline that showed where it would land (its ends,
// its slant between the columns, the line in the other window), and Undo
// brings none back.
TEST_F(EditingScreen, NoPieceOfTheDropOutlineStaysAfterADrop)
{
    ASSERT_NE(TypeSceneAndSpeech().first, nullptr);
    ASSERT_TRUE(Run(kNewSceneVideo));
    Type("EXT. ROAD");
    ASSERT_TRUE(Run(kInsertDialogue));
    Type("Another speech for the road");
    QWAVWindow* other = OpenSecondScriptBeside("Second script");
    ASSERT_NE(other, nullptr);

    const auto outlineIn = [](QWAVWindow* w) { return OutlinePixels(gdi::ImageOf(w->BackBuffer())); };
    // Presses in the selection, rests over the target so the outline shows there, and drops.
    const auto dragAndDrop = [&](QWAVWindow* target, const QPoint& grab, const QPoint& dropInTarget) {
        const QPoint drop = host->viewport()->mapFromGlobal(target->viewport()->mapToGlobal(dropInTarget));
        Press(grab);
        QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
        QTest::mouseMove(host->viewport(), drop + QPoint(-6, 0));
        QTest::mouseMove(host->viewport(), drop);
        QApplication::processEvents();
        EXPECT_GT(outlineIn(target), 0) << "the outline shows before the drop";
        QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, drop);
        QApplication::processEvents();
    };
    const auto expectNoOutline = [&](const char* when) {
        EXPECT_EQ(outlineIn(host), 0) << when << ": in the window dragged from";
        EXPECT_EQ(outlineIn(other), 0) << when << ": in the other window";
    };

    // The first scene into the middle of the second one's speech.
    QSAVField* heading = FieldStarting("INT. PARK");
    ASSERT_NE(heading, nullptr);
    Click(ToQRect(heading->GetWindowBounds()).center());
    ASSERT_TRUE(Run(kSelectScene));
    QSAVField* speech = FieldStarting("Another speech");
    ASSERT_NE(speech, nullptr);
    dragAndDrop(host, ToQRect(heading->GetWindowBounds()).center(), PointAfter(*speech, 8));
    ASSERT_NE(FieldStarting("speech for the road"), nullptr) << "the speech was split by the drop";
    expectNoOutline("after a drop of paragraphs");
    ASSERT_TRUE(Run(kUndo));
    expectNoOutline("after Undo");

    // A word into the other script's window.
    QSAVField* words = FieldStarting("Another speech");
    ASSERT_NE(words, nullptr);
    Click(PointAfter(*words, 2), 2);
    QSAVField* target = other->GetAVWindow()->GetDocumentContainer()->GetFirstField();
    ASSERT_NE(target, nullptr);
    // Dropped after the blank of "Second script".
    dragAndDrop(other, PointAfter(*words, 2), PointAfter(*target, 7));
    // A speech's word in a Video paragraph comes as a paragraph of its own.
    const std::vector<std::string> dropped = BodyParagraphs(*other->GetAVWindow()->GetDocument());
    EXPECT_EQ(dropped, (std::vector<std::string>{"V:Second ", "V:script", "D:Another"}));
    expectNoOutline("after a drop in the other window");
}

// A move (the drag without Ctrl) of a word into another script's window takes
// the word out of the script it came from once the other script has taken it
// in, and each script gives its part back with its own Undo.
TEST_F(EditingScreen, AMoveIntoAnotherScriptsWindowTakesTheWordFromItsOwnScript)
{
    ASSERT_NE(TypeSceneAndSpeech().first, nullptr);
    QWAVWindow* other = OpenSecondScriptBeside("Second script");
    ASSERT_NE(other, nullptr);
    QSAVDocument& source = *host->GetAVWindow()->GetDocument();
    QSAVDocument& target = *other->GetAVWindow()->GetDocument();
    QSAVField* speech = FieldStarting("Hello there");
    ASSERT_NE(speech, nullptr);
    Click(PointAfter(*speech, 8), 2);
    QSAVField* into = other->GetAVWindow()->GetDocumentContainer()->GetFirstField();
    ASSERT_NE(into, nullptr);
    const QPoint grab = PointAfter(*speech, 8);
    // Dropped after the blank of "Second script".
    const QPoint drop = host->viewport()->mapFromGlobal(other->viewport()->mapToGlobal(PointAfter(*into, 7)));
    Press(grab);
    QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
    QTest::mouseMove(host->viewport(), drop + QPoint(-6, 0));
    QTest::mouseMove(host->viewport(), drop);
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, drop);
    QApplication::processEvents();

    EXPECT_EQ(BodyParagraphs(target), (std::vector<std::string>{"V:Second ", "V:script", "D:there"}));
    EXPECT_EQ(BodyParagraphs(source), (std::vector<std::string>{"V:INT. PARK", "D:Hello"}))
        << "the word left the script it was moved from, and took the blank before it along";
    source.Undo();
    EXPECT_EQ(BodyParagraphs(source), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
    EXPECT_EQ(BodyParagraphs(target), (std::vector<std::string>{"V:Second ", "V:script", "D:there"}))
        << "the other script keeps its drop until its own Undo";
    target.Undo();
    EXPECT_EQ(BodyParagraphs(target), (std::vector<std::string>{"V:Second script"}));
}

// A drag from one script's window into another's scrolls only the window the
// pointer is over, and that one only while the pointer stands at its edge:
// neither the window the pointer left (at its edge) nor one it has not
// reached yet scrolls after the place the pointer last had there, and a
// window that scrolled under a pointer held still does not scroll on after
// where the pointer was before the drag. The word goes where the drag aimed.
TEST_F(EditingScreen, ADragIntoAnotherWindowScrollsOnlyTheWindowUnderThePointer)
{
    QWAVWindow* other = OpenTwoScriptsScrolledSideways("Hello there, a fine morning for a walk",
                                                       "Where are we going tonight");
    ASSERT_NE(other, nullptr) << "two windows side by side, each able to scroll either way";
    QSAVWindow* target = other->GetAVWindow();
    const bool otherOnTheRight = other->mapToGlobal(QPoint()).x() > host->mapToGlobal(QPoint()).x();
    const QSize otherSize = other->viewport()->size();
    const QSize hostSize = host->viewport()->size();
    // The pointer leaves the other window by its bottom edge, then selects a word here.
    QTest::mouseMove(other->viewport(), QPoint(otherSize.width() / 2, otherSize.height() - 2));
    QSAVField* speech = FieldStarting("Hello there");
    ASSERT_NE(speech, nullptr);
    const QPoint grab = PointAfter(*speech, 16);
    Click(grab, 2);
    ASSERT_LT(speech->ResolveRange(QSSelectionRangeSpec()).start, speech->ResolveRange(QSSelectionRangeSpec()).end);
    const QSPoint hostScroll = window->GetScrollPosition();

    const auto idleTurns = [this](int turns) {
        for (int turn = 0; turn < turns; ++turn) {
            QTest::qWait(55);
            app->OnIdle(turn);
        }
    };
    const auto inHost = [&](const QPoint& inOther) {
        return host->viewport()->mapFromGlobal(other->viewport()->mapToGlobal(inOther));
    };
    Press(grab);
    QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
    idleTurns(6);
    EXPECT_EQ(target->GetScrollPosition(), QSPoint(20, 0)) << "the window the drag has not reached";
    // Out by this window's edge that faces the other one, into the other one at its edge.
    const int hostEdge = otherOnTheRight ? hostSize.width() - 2 : 1;
    QTest::mouseMove(host->viewport(), QPoint(hostEdge, grab.y()));
    const int otherEdge = otherOnTheRight ? 1 : otherSize.width() - 2;
    QTest::mouseMove(host->viewport(), inHost(QPoint(otherEdge, otherSize.height() / 2)));
    idleTurns(10);
    EXPECT_EQ(window->GetScrollPosition(), hostScroll) << "the window the pointer left";
    EXPECT_EQ(target->GetScrollPosition().y, 0) << "the window under the pointer held still, downwards";

    // The pointer rests inside the other window, which shows its line's start again.
    QTest::mouseMove(host->viewport(), inHost(QPoint(otherSize.width() / 2, otherSize.height() / 2)));
    target->ScrollTo(QSPoint(0, 0));
    QSAVField* line = target->GetDocumentContainer()->GetFirstField();
    ASSERT_NE(line, nullptr);
    const QPoint drop = PointAfter(*line, 6);
    ASSERT_TRUE(QRect(QPoint(), otherSize).contains(drop));
    QTest::mouseMove(host->viewport(), inHost(drop - QPoint(6, 0)));
    QTest::mouseMove(host->viewport(), inHost(drop));
    idleTurns(4);
    const QSPoint aimed = target->GetScrollPosition();
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, inHost(drop));
    QApplication::processEvents();
    EXPECT_EQ(target->GetScrollPosition(), aimed);
    EXPECT_EQ(window->GetScrollPosition(), hostScroll);
    const std::vector<std::string> dropped = BodyParagraphs(*target->GetDocument());
    ASSERT_FALSE(dropped.empty());
    EXPECT_EQ(dropped.front(), "V:Where fine are we going tonight") << "the word went where the drag aimed";
}

// A natural drag from one script's window into another's passes each
// window's side edge, the scroll bar and the frames between them on its way:
// an idle turn may come while the pointer stands on any of them, and neither
// window is left scrolled sideways. Held at the other window's edge, the
// pointer does scroll it.
TEST_F(EditingScreen, ADragPassingTheWindowsSideEdgesLeavesThemWhereTheyWere)
{
    QWAVWindow* other = OpenTwoScriptsScrolledSideways("Hello there, a fine morning for a walk",
                                                       "Where are we going tonight");
    ASSERT_NE(other, nullptr) << "two windows side by side, each able to scroll either way";
    QSAVWindow* target = other->GetAVWindow();
    const bool otherOnTheRight = other->mapToGlobal(QPoint()).x() > host->mapToGlobal(QPoint()).x();
    QSAVField* speech = FieldStarting("Hello there");
    ASSERT_NE(speech, nullptr);
    const QPoint grab = PointAfter(*speech, 16);
    Click(grab, 2);
    const QSPoint hostScroll = window->GetScrollPosition();
    const QSPoint otherScroll = target->GetScrollPosition();

    int turn = 0;
    // One move, then an idle turn, as the program's loop gives one between events.
    const auto moveTo = [&](const QPoint& inHost) {
        QTest::mouseMove(host->viewport(), inHost);
        QTest::qWait(55);
        app->OnIdle(turn++);
    };
    const auto inHost = [&](const QPoint& inOther) {
        return host->viewport()->mapFromGlobal(other->viewport()->mapToGlobal(inOther));
    };
    const int y = grab.y();
    const int hostWidth = host->viewport()->width();
    const int otherWidth = other->viewport()->width();
    Press(grab);
    moveTo(grab + QPoint(0, 8));
    // Toward the other window: this one's edge, what lies between, the other's edge, its inside.
    const int step = otherOnTheRight ? 1 : -1;
    const int hostEdge = otherOnTheRight ? hostWidth - 2 : 1;
    for (int x = hostEdge - 12 * step; x != hostEdge + 48 * step; x += 6 * step)
        moveTo(QPoint(x, y));
    const int otherEdge = otherOnTheRight ? 1 : otherWidth - 2;
    for (int x = otherEdge - 30 * step; x != otherEdge + 30 * step; x += 6 * step)
        moveTo(inHost(QPoint(x, other->viewport()->height() / 2)));
    EXPECT_EQ(window->GetScrollPosition(), hostScroll) << "the window the drag left";
    EXPECT_EQ(target->GetScrollPosition(), otherScroll) << "the window the drag went into";

    // Held at the other window's edge that has more page beyond it.
    const int holdAt = otherOnTheRight ? 1 : otherWidth - 2;
    for (int n = 0; n < 4; ++n)
        moveTo(inHost(QPoint(holdAt, other->viewport()->height() / 2)));
    EXPECT_NE(target->GetScrollPosition().x, otherScroll.x) << "a pointer held at the edge scrolls";
    moveTo(inHost(QPoint(otherWidth / 2, other->viewport()->height() / 2)));
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier,
                        inHost(QPoint(otherWidth / 2, other->viewport()->height() / 2)));
    QApplication::processEvents();
}

// The script that takes a drop from another script's window is the one the
// writer works on next: its window becomes the active one, so that a key
// goes to it and File > Save saves it, not the unchanged script the word
// came from. A drop the window refuses (off its pages) activates nothing.
TEST_F(EditingScreen, TheWindowThatTakesADropBecomesTheActiveOne)
{
    Type("Hello there, a fine morning");
    QWAVWindow* other = OpenSecondScriptBeside("Where are we going");
    ASSERT_NE(other, nullptr);
    QMdiSubWindow* hostFrame = FindChildFrameOf(host);
    QMdiSubWindow* otherFrame = FindChildFrameOf(other);
    ASSERT_EQ(frame->GetMdiArea().activeSubWindow(), hostFrame);
    const auto inHost = [&](const QPoint& inOther) {
        return host->viewport()->mapFromGlobal(other->viewport()->mapToGlobal(inOther));
    };
    const auto dragWord = [&](const QPoint& dropInOther) {
        QSAVField* speech = FieldStarting("Hello there");
        const QPoint grab = PointAfter(*speech, 2);
        Click(grab, 2);
        Press(grab);
        QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
        QTest::mouseMove(host->viewport(), inHost(dropInOther) - QPoint(6, 0));
        QTest::mouseMove(host->viewport(), inHost(dropInOther));
        QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, inHost(dropInOther));
        QApplication::processEvents();
    };

    // Off the other window's pages, in the desk above them: nothing dropped, nothing activated.
    dragWord(QPoint(other->viewport()->width() / 2, 2));
    EXPECT_EQ(BodyParagraphs(*other->GetAVWindow()->GetDocument()), (std::vector<std::string>{"V:Where are we going"}));
    EXPECT_EQ(frame->GetMdiArea().activeSubWindow(), hostFrame);

    QSAVField* line = other->GetAVWindow()->GetDocumentContainer()->GetFirstField();
    ASSERT_NE(line, nullptr);
    dragWord(PointAfter(*line, 5));
    EXPECT_EQ(BodyParagraphs(*other->GetAVWindow()->GetDocument()),
              (std::vector<std::string>{"V:Where Hello are we going"}));
    EXPECT_EQ(frame->GetMdiArea().activeSubWindow(), otherFrame);
    EXPECT_EQ(frame->GetActiveAVView()->GetHost(), other);
    EXPECT_EQ(QApplication::focusWidget(), other);
    // The key goes where the drop went: the dropped word, selected, gives way to it.
    QTest::keyClick(frame->windowHandle(), Qt::Key_X);
    QApplication::processEvents();
    EXPECT_EQ(BodyParagraphs(*other->GetAVWindow()->GetDocument()), (std::vector<std::string>{"V:Where x are we going"}));
    // Not into this script, which the move took the word from, with the blank after it.
    EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:there, a fine morning"}));
}

// A scene marker's menu acts on the marker's scene, so its Select Scene is
// offered wherever the caret is, the page header too, and selects that scene.
TEST_F(EditingScreen, SelectSceneInAMarkersMenuIsOfferedWithTheCaretInTheHeader)
{
    QSAVField* scene = TypeSceneAndSpeech().first;
    ASSERT_NE(scene, nullptr);
    QSAVPage* page = window->GetDocumentContainer()->GetFirstPage();
    ASSERT_NE(page, nullptr);
    auto* header = dynamic_cast<QSAVField*>(page->FindHeaderField());
    ASSERT_NE(header, nullptr);
    Click(ToQRect(header->GetWindowBounds()).topLeft() + QPoint(2, 2));
    ASSERT_EQ(window->GetFocusMgr()->GetFocusedField(), header);
    QSAVContainable* marker = FieldStarting("INT. PARK")->FindSceneMarker();
    ASSERT_NE(marker, nullptr);
    // The program's own pop-up menus, as it makes them at its start.
    const QWContextMenuFactory menus;

    // The menu is looked at and Select Scene chosen once it shows.
    bool offered = false;
    bool found = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        watch.stop();
        for (QAction* action : menu->actions()) {
            if (action->text().remove('&') == QStringLiteral("Select Scene")) {
                found = true;
                offered = action->isEnabled();
                menu->setActiveAction(action);
            }
        }
        QTest::keyClick(menu, offered ? Qt::Key_Return : Qt::Key_Escape);
    });
    watch.start(10);
    const QPoint at = ToQRect(marker->GetWindowBounds()).center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, host->viewport()->mapToGlobal(at));
    QApplication::sendEvent(host->viewport(), &request);
    QApplication::processEvents();
    ASSERT_TRUE(found) << "the marker's menu showed Select Scene";
    EXPECT_TRUE(offered) << "enabled with the caret in the header";
    EXPECT_FALSE(window->IsSelectionCollapsed()) << "the scene is selected";
    EXPECT_NE(window->GetFocusMgr()->GetFocusedField(), header);
}

// A marker stands beside the first line of its shot or scene in every layout:
// the Linear layout's shots have space before them in their fields, and the
// markers stood that far above their lines.
TEST_F(EditingScreen, MarkersStandLevelWithTheFirstLineOfTheirShotsInEveryLayout)
{
    FillScenesAndShots(*window);
    const struct {
        const char* name;
        int command;
    } rows[] = {{"Linear", 34823}, {"AV", 34819}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(Run(r.command));
        int checked = 0;
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(n);
            auto* shot = dynamic_cast<QSAVTextField*>(FieldStarting("SHOT " + std::to_string(n)));
            ASSERT_NE(shot, nullptr);
            QSAVContainable* marker = shot->FindSceneMarker();
            if (!marker || !shot->GetPage())
                continue;
            const QRect line = ToQRect(shot->RectToWindow(shot->RectFromWindow(shot->GetCaretRect(0))));
            EXPECT_LE(std::abs(ToQRect(marker->GetWindowBounds()).top() - line.top()), 1)
                << "marker " << ToQRect(marker->GetWindowBounds()).top() << ", line " << line.top();
            ++checked;
        }
        EXPECT_GT(checked, 1);
    }
}

// Every context menu of the editing window opens at the pointer: a field's as
// a marker's and a selection's do (the field's opened a line lower).
TEST_F(EditingScreen, EveryContextMenuOpensAtThePointer)
{
    auto [scene, speech] = TypeSceneAndSpeech();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(speech, nullptr);
    // The program's own pop-up menus, as it makes them at its start.
    const QWContextMenuFactory menus;
    const auto openedAt = [this](const QPoint& at) {
        QPoint shown(-1, -1);
        testsupport::OnNextPopup([&shown](QWidget& popup) {
            shown = popup.geometry().topLeft();
            popup.close();
        });
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, host->viewport()->mapToGlobal(at));
        QApplication::sendEvent(host->viewport(), &request);
        QApplication::processEvents();
        return shown;
    };
    const QRect words = ToQRect(speech->GetWindowBounds());
    const QPoint inWord(words.left() + 8, words.top() + words.height() / 2);
    EXPECT_EQ(openedAt(inWord), host->viewport()->mapToGlobal(inWord)) << "a field's menu";
    QSAVContainable* marker = scene->FindSceneMarker();
    ASSERT_NE(marker, nullptr);
    const QPoint onMarker = ToQRect(marker->GetWindowBounds()).center();
    EXPECT_EQ(openedAt(onMarker), host->viewport()->mapToGlobal(onMarker)) << "a marker's menu";
    ASSERT_TRUE(Run(kSelectAll));
    const QRect heading = ToQRect(scene->GetWindowBounds());
    const QPoint inSelection(heading.left() + 8, heading.top() + heading.height() / 2);
    ASSERT_TRUE(window->IsPointInSelection(QSPoint(inSelection.x(), inSelection.y())));
    EXPECT_EQ(openedAt(inSelection), host->viewport()->mapToGlobal(inSelection)) << "a selection's menu";
}

// A click past the end of a wrapped line puts the caret at that line's end
// and draws it there, not at the start of the next line, which is the same
// place in the text; the next letter goes there too. A click on the next
// line's start still puts it there.
TEST_F(EditingScreen, AClickPastTheEndOfAWrappedLineShowsTheCaretAtThatEnd)
{
    Type("the quick brown fox jumps over the lazy dog and runs on");
    QSAVField* field = FieldStarting("the quick");
    ASSERT_NE(field, nullptr);
    auto* text = dynamic_cast<QSAVTextField*>(field);
    const QRect first = ToQRect(field->RectToWindow(field->RectFromWindow(text->GetCaretRect(0))));
    const QRect area = ToQRect(field->GetWindowBounds());
    ASSERT_GT(area.height(), 2 * first.height()) << "the paragraph wraps";

    Click(QPoint(area.right() - 2, first.center().y()));
    const QRect pastEnd = gdi::ToQRect(gdi::CaretOf(host).rect);
    ASSERT_TRUE(gdi::CaretOf(host).visible);
    EXPECT_EQ(pastEnd.top(), first.top()) << "drawn on the clicked line";
    EXPECT_GT(pastEnd.left(), area.center().x()) << "at its end";
    const std::int32_t wrap = field->ResolveRange(QSSelectionRangeSpec()).start;

    Click(QPoint(area.left() + 1, first.center().y() + first.height()));
    ASSERT_EQ(field->ResolveRange(QSSelectionRangeSpec()).start, wrap) << "the next line starts where the first ends";
    const QRect nextStart = gdi::ToQRect(gdi::CaretOf(host).rect);
    EXPECT_GT(nextStart.top(), first.top()) << "a click on the next line's start draws it there";
    EXPECT_LT(nextStart.left(), area.center().x());

    Click(QPoint(area.right() - 2, first.center().y()));
    Type("X");
    const std::string typed = FieldStarting("the quick")->GetText();
    EXPECT_NE(typed.find("X"), std::string::npos);
    EXPECT_LT(typed.find("X"), typed.find("and runs on")) << "the letter goes at the clicked line's end";
}
