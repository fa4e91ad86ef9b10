// Text dragged between a script and other programs: another program's text or scrap dropped on the editing window, and what a selection dragged out offers.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DropFromAnotherProgram.h"
#include "QSAVDocument.h"
#include "QSAVField.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindow.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "QSRangeSpec.h"
#include "QWAVDesktopDrag.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "ScrapBuilder.h"
#include "ScriptFields.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QDialog>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::PointAfter;
using testsupport::ScrapOf;

constexpr int kInsertDialogue = 159;

// The paragraphs without their blanks: where a drop puts a blank between
// words is the drop rules' own business, not what these tests look at.
std::vector<std::string> WithoutBlanks(std::vector<std::string> paragraphs)
{
    for (std::string& paragraph : paragraphs)
        paragraph.erase(std::remove(paragraph.begin(), paragraph.end(), ' '), paragraph.end());
    return paragraphs;
}

std::vector<std::string> ItemsOf(QSAVScrapText& scrap)
{
    std::vector<std::string> items;
    QSAVDataMgr& data = scrap.GetDataMgr();
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i)
        items.push_back(data.GetItemAt(i).GetType() + ":" + data.GetItemAt(i).GetText());
    return items;
}

// The scrap another program's drag hands a drop, or none.
std::unique_ptr<QSAVScrapText> DroppedScrap(const QMimeData& data)
{
    QWAVDesktopDragSource source(data);
    for (const std::string& flavor : source.GetFlavors()) {
        std::unique_ptr<QSDragFlavorData> value = source.GetFlavorData(flavor);
        if (auto* scrap = dynamic_cast<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>*>(value.get()))
            return std::move(scrap->Get());
        if (auto* text = dynamic_cast<QSDragFlavorValue<std::string>*>(value.get()))
            return std::make_unique<QSAVScrapText>(text->Get());
    }
    return nullptr;
}

class DesktopDragAndDrop : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        host = frame->GetActiveAVView()->GetHost();
        window = host->GetAVWindow();
        frame->resize(1000, 900);
        frame->show();
        for (QDialog* shown : frame->findChildren<QDialog*>())
            shown->hide();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 30000));
        host->setFocus();
        QTest::keyClicks(host, QStringLiteral("INT. PARK"));
        ASSERT_TRUE(frame->GetRouter().Execute(kInsertDialogue));
        QTest::keyClicks(host, QStringLiteral("Hello there"));
        QApplication::processEvents();
    }

    QSAVField* FieldStarting(const std::string& text) const { return testsupport::FieldStarting(*window, text); }

    // Another program's drag over the editing window, dropped at the point:
    // enter, a move and the drop, as the window system delivers them. Answers
    // the action the other program is told, IgnoreAction for a refusal.
    Qt::DropAction DropFromAnotherProgram(const QMimeData& data, const QPoint& at)
    {
        return testsupport::DropFromAnotherProgram(*host->viewport(), data, at, Qt::CopyAction | Qt::MoveAction);
    }

    static bool Dragging()
    {
        QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
        return drag && drag->IsDragging();
    }

    QWAVMainFrame* frame = nullptr;
    QWAVWindow* host = nullptr;
    QSAVWindow* window = nullptr;
};

TEST_F(DesktopDragAndDrop, AnotherProgramsDropGoesInAsADropFromAScriptDoes)
{
    const struct Row {
        const char* name;
        std::function<QMimeData*()> make;
        std::vector<std::string> want;
    } rows[] = {
        // No element travels with plain text: a word goes into the speech.
        {"a word of plain text", [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("dear"));
             return data;
         }, {"V:INT.PARK", "D:Hellodearthere"}},
        // Two lines are two paragraphs.
        {"two lines of plain text", [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("Goodbye\r\nSee you"));
             return data;
         }, {"V:INT.PARK", "D:Hello", "D:Goodbye", "D:Seeyou", "D:there"}},
        // Another start's scrap keeps its element: a Character goes in as a paragraph of its own.
        {"a scrap from another start of the program", [] {
             return MakeDesktopDragData(ScrapOf({{"C", "MARY"}}));
         }, {"V:INT.PARK", "D:Hello", "C:MARY", "D:there"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVField* speech = FieldStarting("Hello there");
        ASSERT_NE(speech, nullptr);
        const std::unique_ptr<QMimeData> data(r.make());
        EXPECT_NE(DropFromAnotherProgram(*data, PointAfter(*speech, 6)), Qt::IgnoreAction);
        EXPECT_EQ(WithoutBlanks(BodyParagraphs(*window->GetDocument())), r.want);
        EXPECT_FALSE(Dragging()) << "the other program's drag is over";
        // One Undo takes the whole drop back.
        ASSERT_TRUE(frame->GetRouter().Execute(57643));
        ASSERT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
    }
}

// Nothing the window cannot insert is taken, nor anything beside the pages.
TEST_F(DesktopDragAndDrop, TheWindowRefusesWhatHoldsNoTextAndDropsBesideThePages)
{
    QSAVField* speech = FieldStarting("Hello there");
    ASSERT_NE(speech, nullptr);
    const struct Row {
        const char* name;
        std::function<QMimeData*()> make;
        QPoint at;
    } rows[] = {
        {"a picture", [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
             return data;
         }, PointAfter(*speech, 6)},
        {"text over the desk beside the page", [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("dear"));
             return data;
         }, QPoint(2, 2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::unique_ptr<QMimeData> data(r.make());
        EXPECT_EQ(DropFromAnotherProgram(*data, r.at), Qt::IgnoreAction);
        EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
        EXPECT_FALSE(Dragging());
    }
}

// Another program's data beyond what a paste takes is refused where it is
// dropped, whole, and the writer is told why (33 MB of text took a minute and
// 1.3 GB, and more grows to gigabytes).
TEST_F(DesktopDragAndDrop, MoreThanAPasteTakesIsRefusedWhereItIsDroppedWithTheReason)
{
    const qsizetype over = kAVMaxTakenTextBytes + 1;
    const struct Row {
        const char* name;
        std::function<QMimeData*()> make;
    } rows[] = {
        {"plain text one character over", [over] {
             auto* data = new QMimeData;
             data->setText(QString(over, QLatin1Char('x')));
             return data;
         }},
        // The other start's text beside it would be a part of what was dragged.
        {"another start's scrap over, its text within", [over] {
             QMimeData* data = MakeDesktopDragData(ScrapOf({{"C", "MARY"}}));
             for (const QString& format : data->formats()) {
                 if (format != QLatin1String("text/plain"))
                     data->setData(format, QByteArray(over, 'x'));
             }
             return data;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        QSAVField* speech = FieldStarting("Hello there");
        ASSERT_NE(speech, nullptr);
        const std::unique_ptr<QMimeData> data(r.make());
        EXPECT_EQ(DropFromAnotherProgram(*data, PointAfter(*speech, 6)), Qt::IgnoreAction);
        EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, "The dragged text is too large to drop.");
        EXPECT_FALSE(Dragging());
    }
    // What fits still goes in.
    auto* fits = new QMimeData;
    fits->setText(QStringLiteral("dear"));
    const std::unique_ptr<QMimeData> owned(fits);
    EXPECT_NE(DropFromAnotherProgram(*fits, PointAfter(*FieldStarting("Hello there"), 6)), Qt::IgnoreAction);
    EXPECT_EQ(WithoutBlanks(BodyParagraphs(*window->GetDocument())), (std::vector<std::string>{"V:INT.PARK", "D:Hellodearthere"}));
}

// A selection dragged out offers its plain text, for a text editor, and the
// native flavour, for another start of the program, which reads the same
// paragraphs back; a native flavour that does not read leaves the text.
TEST_F(DesktopDragAndDrop, ADraggedSelectionOffersItsTextAndItsParagraphs)
{
    const QSAVScrapText scrap = ScrapOf({{"C", "MARY"}, {"D", "Caf\xe9 at noon"}});
    const std::unique_ptr<QMimeData> data(MakeDesktopDragData(scrap));
    EXPECT_EQ(data->text(), QString::fromUtf8("MARY\r\nCaf\xc3\xa9 at noon"));
    const std::unique_ptr<QSAVScrapText> back = DroppedScrap(*data);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ItemsOf(*back), (std::vector<std::string>{"C:MARY", "D:Caf\xe9 at noon"}));
    EXPECT_FALSE(back->HasSourceWindow()) << "a window of another process is no window here";

    for (const QString& type : data->formats()) {
        if (type != QStringLiteral("text/plain"))
            data->setData(type, QByteArray("damaged"));
    }
    const std::unique_ptr<QSAVScrapText> text = DroppedScrap(*data);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ItemsOf(*text), (std::vector<std::string>{":MARY", ":Caf\xe9 at noon"}));
}

// A word dragged past the program's windows becomes the desktop's drag; one
// that no program takes leaves the script as it was, and the program's drag is over.
TEST_F(DesktopDragAndDrop, ASelectionDraggedOutThatNobodyTakesStaysWhereItWas)
{
    QSAVField* speech = FieldStarting("Hello there");
    ASSERT_NE(speech, nullptr);
    const QPoint grab = PointAfter(*speech, 8);
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, grab, QApplication::doubleClickInterval() + 1);
    QTest::mouseDClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mousePress(host->viewport(), Qt::LeftButton, Qt::NoModifier, grab, QApplication::doubleClickInterval() + 1);
    ASSERT_TRUE(Dragging());
    const QPoint outside = host->viewport()->mapFromGlobal(frame->geometry().bottomRight() + QPoint(50, 50));
    QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
    QTest::mouseMove(host->viewport(), outside);
    QApplication::processEvents();
    EXPECT_FALSE(Dragging());
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
}

} // namespace
