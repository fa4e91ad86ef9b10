// Text dragged between a script and other programs: another program's text or scrap dropped on the editing window, and what a selection dragged out offers.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DropFromAnotherProgram.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVDocument.h"
#include "QSAVField.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVPage.h"
#include "QSAVPasteOutcome.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindow.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "QSException.h"
#include "QSRangeSpec.h"
#include "QWAVDesktopDrag.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "ScrapBuilder.h"
#include "ScriptFields.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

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
    if (!source.TakeData(data))
        return nullptr;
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
    Qt::DropAction DropFromAnotherProgram(const QMimeData& data, const QPoint& at,
                                          Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        return testsupport::DropFromAnotherProgram(*host->viewport(), data, at, actions);
    }

    // The detailed header's second entry cell (Client), emptied.
    QSAVHeaderEntryField* EmptyClientCell() const
    {
        auto* grid = dynamic_cast<QSAVComplexAVHeaderContainer*>(
            window->GetDocumentContainer()->GetFirstPage()->FindComplexAVHeaderContainer());
        std::vector<QSAVHeaderEntryField*> cells;
        for (QSAVContainable* child : grid ? grid->GetChildList() : std::vector<QSAVContainable*>())
            if (auto* cell = dynamic_cast<QSAVHeaderEntryField*>(child))
                cells.push_back(cell);
        if (cells.size() < 2)
            return nullptr;
        cells[1]->GetHandle().SetText("");
        return cells[1];
    }

    static QPoint InsideOf(const QSAVHeaderEntryField& cell)
    {
        const QSRect bounds = cell.GetWindowBounds();
        return QPoint(bounds.left + 5, bounds.top + bounds.height / 2);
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

// Another program's words stand apart from the script's words they are
// dropped beside, by the blanks the program's own whole words get there.
TEST_F(DesktopDragAndDrop, AnotherProgramsWordsGetTheBlanksOfTheProgramsOwn)
{
    const struct Row {
        const char* name;
        std::int32_t at;
        std::string want;
    } rows[] = {
        {"between two words", 6, "D:Hello dear there"},
        {"inside a word", 2, "D:He dear llo there"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVField* speech = FieldStarting("Hello there");
        ASSERT_NE(speech, nullptr);
        QMimeData data;
        data.setText(QStringLiteral("dear"));
        EXPECT_NE(DropFromAnotherProgram(data, PointAfter(*speech, r.at)), Qt::IgnoreAction);
        EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", r.want}));
        ASSERT_TRUE(frame->GetRouter().Execute(57643));
    }
}

// Letters the script cannot hold become question marks as they are dropped,
// and the writer is told so once the drop is done; question marks of the
// text's own are no such letters.
TEST_F(DesktopDragAndDrop, DroppedLettersTheScriptCannotHoldAreToldOf)
{
    const struct Row {
        const char* name;
        QString text;
        std::string want;
        bool told;
    } rows[] = {
        {"a Greek word", QString::fromUtf8("\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"),
         "D:Hello????????there", true},
        {"an emoji among held words", QString::fromUcs4(U"dear \U0001F600"), "D:Hellodear?there", true},
        {"question marks of its own", QStringLiteral("what?"), "D:Hellowhat?there", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        QSAVField* speech = FieldStarting("Hello there");
        ASSERT_NE(speech, nullptr);
        QMimeData data;
        data.setText(r.text);
        EXPECT_NE(DropFromAnotherProgram(data, PointAfter(*speech, 6)), Qt::IgnoreAction);
        QTest::qWait(20);
        EXPECT_EQ(WithoutBlanks(BodyParagraphs(*window->GetDocument())), (std::vector<std::string>{"V:INT.PARK", r.want}));
        ASSERT_EQ(dialogs->alerts.size(), r.told ? 1u : 0u);
        if (r.told)
            EXPECT_EQ(dialogs->alerts[0].message, kAVLettersReplacedMessage);
        ASSERT_TRUE(frame->GetRouter().Execute(57643));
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

// Another program's data beyond what a paste takes (in bytes, or in the
// paragraphs a script holds) is refused where it is dropped, whole, and the
// writer is told why (33 MB of text took a minute and 1.3 GB, and more grows
// to gigabytes).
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
        // Refused as an open of the same text is: more lines than a script holds.
        {"one line more than a script holds", [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("x\n").repeated(static_cast<qsizetype>(kAVMaxScriptParagraphs) + 1));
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

// The other program is told the move or copy it asked for only where its text
// went in: one that moved its text deletes it when told so (some take the word
// from the answer to the drag's last move, others from the drop's), and the
// page beside the columns takes nothing.
TEST_F(DesktopDragAndDrop, ADropThatTakesNothingIsToldSo)
{
    QSAVField* heading = FieldStarting("INT. PARK");
    ASSERT_NE(heading, nullptr);
    const QSRect bounds = heading->GetWindowBounds();
    const QPoint margin(bounds.left - 20, bounds.top + bounds.height / 2);
    const struct Row {
        const char* name;
        Qt::DropAction asked;
    } rows[] = {
        {"asked to move", Qt::MoveAction},
        {"asked to copy", Qt::CopyAction},
    };
    const std::vector<std::string> before{"V:INT. PARK", "D:Hello there"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QMimeData data;
        data.setText(QStringLiteral("dear"));
        EXPECT_EQ(DropFromAnotherProgram(data, margin, r.asked), Qt::IgnoreAction);
        EXPECT_EQ(BodyParagraphs(*window->GetDocument()), before);
        EXPECT_FALSE(Dragging());

        // Welcome over the speech, then dropped beside the columns: the drop's own answer.
        QSAVField* speech = FieldStarting("Hello there");
        ASSERT_NE(speech, nullptr);
        QDragEnterEvent enter(PointAfter(*speech, 6), r.asked, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host->viewport(), &enter);
        ASSERT_TRUE(window->GetDropDestination().CanAcceptDrop(QSPoint(margin.x(), margin.y())))
            << "the page's margin, where a drop of the window's own text is taken";
        QDragMoveEvent move(PointAfter(*speech, 6), r.asked, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(QPointF(margin), r.asked, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host->viewport(), &drop);
        EXPECT_FALSE(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction) << drop.dropAction();
        EXPECT_EQ(BodyParagraphs(*window->GetDocument()), before);
        EXPECT_FALSE(Dragging());

        EXPECT_EQ(DropFromAnotherProgram(data, PointAfter(*speech, 6), r.asked), r.asked) << "where it goes in";
        EXPECT_EQ(WithoutBlanks(BodyParagraphs(*window->GetDocument())),
                  (std::vector<std::string>{"V:INT.PARK", "D:Hellodearthere"}));
        ASSERT_TRUE(frame->GetRouter().Execute(57643));
    }
}

// Another program's data is read when it is dropped, not while the drag
// passes over the window; and its text is measured as a paste measures it,
// as the UTF-8 it travels as, so that the same text is taken or refused alike.
TEST_F(DesktopDragAndDrop, DroppedDataIsReadAtTheDropAndMeasuredAsAPasteMeasuresIt)
{
    // Counts the times data it holds is asked for, as another program counts its transfers
    // (asking for a kind it does not offer makes none).
    class CountingData : public QMimeData {
    public:
        mutable int reads = 0;

    protected:
        QVariant retrieveData(const QString& type, QMetaType meta) const override
        {
            if (hasFormat(type))
                ++reads;
            return QMimeData::retrieveData(type, meta);
        }
    };
    QSAVField* speech = FieldStarting("Hello there");
    ASSERT_NE(speech, nullptr);
    const QPoint at = PointAfter(*speech, 6);
    CountingData passing;
    passing.setText(QStringLiteral("dear"));
    QDragEnterEvent enter(at, Qt::CopyAction, &passing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &passing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(host->viewport(), &leave);
    EXPECT_EQ(passing.reads, 0) << "a drag that only passed over the window";
    EXPECT_NE(DropFromAnotherProgram(passing, at, Qt::CopyAction), Qt::IgnoreAction);
    EXPECT_GT(passing.reads, 0);
    ASSERT_TRUE(frame->GetRouter().Execute(57643));

    const qsizetype limit = kAVMaxTakenTextBytes;
    const struct Row {
        const char* name;
        QString text;
        bool taken;
    } rows[] = {
        {"letters of one byte up to the limit", QString(limit, QLatin1Char('x')), true},
        {"accented letters over it as UTF-8, fewer characters than the limit",
         QString(limit / 2 + 1, QChar(char16_t{0xE9})), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QMimeData data;
        data.setText(r.text);
        QWAVDesktopDragSource source(data);
        ASSERT_TRUE(source.TakeData(data));
        EXPECT_EQ(source.GetRefusal(), r.taken ? "" : "The dragged text is too large to drop.");
        QApplication::clipboard()->setText(r.text);
        if (r.taken) {
            EXPECT_NE(TakeScrapFromClipboard(), nullptr);
        } else {
            EXPECT_THROW(TakeScrapFromClipboard(), QSException);
        }
    }
    QApplication::clipboard()->clear();
}

// Over the body another program is told a move only where the drop cannot
// still refuse its text: where its text, read while it is dragged, all goes
// in. Some programs take the answer to the drag's last move for the outcome
// and delete what they were told moved before the drop is carried out. Text
// the script cannot take (more lines than a script holds, or than this one
// can still hold and save) or that its program withholds is told a copy where
// the program offers one and refused where it offers only to move; a drop
// that comes all the same takes none of it, and the writer is told why.
TEST_F(DesktopDragAndDrop, OverTheBodyAMoveIsWelcomeOnlyWhereTheDropCannotRefuseIt)
{
    // Hands nothing over, as a program that withholds its text.
    class WithheldData : public QMimeData {
    protected:
        QVariant retrieveData(const QString&, QMetaType) const override { return {}; }
    };
    const auto lines = [](std::int64_t count) { return QStringLiteral("x\n").repeated(static_cast<qsizetype>(count)); };
    const QString tooMany = lines(kAVMaxScriptParagraphs + 1);
    const QString fewerThanAScriptHolds = lines(kAVMaxScriptParagraphs - 1);
    constexpr char kTooLarge[] = "The dragged text is too large to drop.";
    constexpr char kCannotSave[] = "With what is dropped the script would be too large to save and open again.";
    constexpr char kWithheld[] = "Nothing could be dropped: the program the text was dragged from did not hand it over.";
    const Qt::DropActions moveOnly = Qt::MoveAction;
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    const struct Row {
        const char* name;
        QString text;  // empty: withheld
        Qt::DropActions offered;
        Qt::DropAction answered;  // to the drag's move (asked to move); Ignore: refused there
        Qt::DropAction told;      // at the drop
        const char* message;      // the writer's at the drop; empty for none
    } rows[] = {
        {"a word offered only to move", QStringLiteral("dear"), moveOnly, Qt::MoveAction, Qt::MoveAction, ""},
        {"a word offered to copy or move", QStringLiteral("dear"), copyOrMove, Qt::MoveAction, Qt::MoveAction, ""},
        {"more lines than a script holds, offered only to move", tooMany, moveOnly, Qt::IgnoreAction,
         Qt::IgnoreAction, kTooLarge},
        {"more lines than a script holds, offered to copy or move", tooMany, copyOrMove, Qt::CopyAction,
         Qt::IgnoreAction, kTooLarge},
        {"fewer lines than a script holds, more than this one can still take", fewerThanAScriptHolds, moveOnly,
         Qt::IgnoreAction, Qt::IgnoreAction, kCannotSave},
        {"a text its program withholds, offered only to move", QString(), moveOnly, Qt::IgnoreAction,
         Qt::IgnoreAction, kWithheld},
        {"a text its program withholds, offered to copy or move", QString(), copyOrMove, Qt::CopyAction,
         Qt::IgnoreAction, kWithheld},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        QSAVField* speech = FieldStarting("Hello there");
        ASSERT_NE(speech, nullptr);
        const QPoint at = PointAfter(*speech, 6);
        const std::unique_ptr<QMimeData> data(r.text.isEmpty() ? new WithheldData : new QMimeData);
        if (r.text.isEmpty())
            data->setData(QStringLiteral("text/plain"), QByteArray("withheld"));
        else
            data->setText(r.text);
        // Asked to move (Shift held), over the speech.
        QDragEnterEvent enter(at, r.offered, data.get(), Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(host->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, r.offered, data.get(), Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(host->viewport(), &move);
        EXPECT_EQ(move.isAccepted() ? move.dropAction() : Qt::IgnoreAction, r.answered);
        EXPECT_TRUE(dialogs->alerts.empty()) << "the writer was told while the drag held the pointer";
        // Dropped there, where it was answered (or all the same).
        QDropEvent drop(QPointF(at), r.offered, data.get(), Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(host->viewport(), &drop);
        QApplication::processEvents();
        EXPECT_EQ(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, r.told);
        if (r.told == Qt::IgnoreAction) {
            EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
        } else {
            EXPECT_EQ(WithoutBlanks(BodyParagraphs(*window->GetDocument())),
                      (std::vector<std::string>{"V:INT.PARK", "D:Hellodearthere"}));
            ASSERT_TRUE(frame->GetRouter().Execute(57643));
        }
        if (*r.message) {
            ASSERT_EQ(dialogs->alerts.size(), 1u);
            EXPECT_EQ(dialogs->alerts[0].message, r.message);
        } else {
            EXPECT_TRUE(dialogs->alerts.empty());
        }
        EXPECT_FALSE(Dragging());
    }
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
    // Qt shows a drag's picture in a window of its own, which it only hides afterwards.
    const auto platformWindows = [] {
        const QWindowList windows = QGuiApplication::allWindows();
        return std::count_if(windows.cbegin(), windows.cend(), [](const QWindow* shown) { return shown->handle(); });
    };
    const auto before = platformWindows();
    const QPoint outside = host->viewport()->mapFromGlobal(frame->geometry().bottomRight() + QPoint(50, 50));
    QTest::mouseMove(host->viewport(), grab + QPoint(0, 8));
    QTest::mouseMove(host->viewport(), outside);
    QApplication::processEvents();
    EXPECT_FALSE(Dragging());
    QTest::mouseRelease(host->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(BodyParagraphs(*window->GetDocument()), (std::vector<std::string>{"V:INT. PARK", "D:Hello there"}));
    EXPECT_EQ(platformWindows(), before) << "no window is left behind";
}

// Onto a detailed-header cell, which keeps one row of text: the other program
// is told a move only when all of its text went in. Of text the cell cut it is
// told a copy, or, where it offered only to move, that nothing was taken, so
// that it keeps all of it. The alert about the cut shows once it has its answer.
// Some programs take the answer to the drag's last move for the outcome, and
// delete what they were told moved before the drop is carried out: over a
// cell that answer is a copy wherever the program offers one, and where it
// offers only to move, a move only where all of its text fits (it is read
// for that), else a refusal.
TEST_F(DesktopDragAndDrop, AnotherProgramIsToldAMoveOnlyWhenAllOfItsTextWentIn)
{
    const std::string longText = "Qx " + std::string(40, 'y') + " " + std::string(40, 'z') + " and more words";
    const struct Row {
        const char* name;
        std::string text;
        Qt::DropActions offered;
        Qt::DropAction answered;  // to the drag's move over the cell; Ignore: refused there
        Qt::DropAction told;      // at the drop
    } rows[] = {
        {"a word it offers only to move", "Zed", Qt::MoveAction, Qt::MoveAction, Qt::MoveAction},
        {"a long text it offers only to move", longText, Qt::MoveAction, Qt::IgnoreAction, Qt::IgnoreAction},
        {"a long text it offers to copy or move", longText, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction,
         Qt::CopyAction},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVHeaderEntryField* const cell = EmptyClientCell();
        ASSERT_NE(cell, nullptr);
        dialogs->alerts.clear();
        QMimeData data;
        data.setText(QString::fromStdString(r.text));
        const QPoint at = InsideOf(*cell);
        // Asked to move (Shift held), over the cell.
        QDragEnterEvent enter(at, r.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(host->viewport(), &enter);
        QDragMoveEvent move(at, r.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(host->viewport(), &move);
        EXPECT_EQ(move.isAccepted(), r.answered != Qt::IgnoreAction);
        if (move.isAccepted()) {
            EXPECT_EQ(move.dropAction(), r.answered);
        }
        EXPECT_EQ(cell->GetHandle().GetText(), "") << "reading the text while it is dragged put some in";
        QDragLeaveEvent leave;
        QApplication::sendEvent(host->viewport(), &leave);
        EXPECT_EQ(DropFromAnotherProgram(data, at, r.offered), r.told);
        if (r.answered == Qt::IgnoreAction) {
            EXPECT_EQ(cell->GetHandle().GetText(), "") << "a drop refused over the cell put some in";
            EXPECT_TRUE(dialogs->alerts.empty());
            // A program that drops where it was refused is still told no move.
            QDragEnterEvent again(at, r.offered, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(host->viewport(), &again);
            QDropEvent drop(QPointF(at), r.offered, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(host->viewport(), &drop);
            QApplication::processEvents();
            EXPECT_FALSE(drop.isAccepted() && drop.dropAction() == Qt::MoveAction);
        }
        const std::string kept = cell->GetHandle().GetText();
        EXPECT_FALSE(kept.empty());
        EXPECT_EQ(r.text.substr(0, kept.size()), kept);
        const bool cut = kept.size() < r.text.size();
        EXPECT_EQ(cut, r.told != Qt::MoveAction);
        ASSERT_EQ(dialogs->alerts.size(), cut ? 1u : 0u);
        if (cut) {
            EXPECT_EQ(dialogs->alerts[0].message, "The text is too large to fit in the Header Entry");
        }
        EXPECT_FALSE(Dragging());
        ASSERT_TRUE(frame->GetRouter().Execute(57643));
    }
}

// A program that offers its text only to move is told the move was welcome by the answer to its
// last move over a cell, which it takes for the outcome: it deletes the text, or quits, and may no
// longer hand it over when the drop is carried out. What it showed while it was dragged goes in.
TEST_F(DesktopDragAndDrop, AMoveWelcomedOverACellGoesInWhenItsSourceNoLongerHandsItOver)
{
    // Hands its text over until it is gone.
    class GoingData : public QMimeData {
    public:
        bool gone = false;

    protected:
        QVariant retrieveData(const QString& type, QMetaType meta) const override
        {
            return gone ? QVariant() : QMimeData::retrieveData(type, meta);
        }
    };
    QSAVHeaderEntryField* const cell = EmptyClientCell();
    ASSERT_NE(cell, nullptr);
    dialogs->alerts.clear();
    GoingData data;
    data.setText(QStringLiteral("Tug Seven"));
    const QPoint at = InsideOf(*cell);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    ASSERT_EQ(move.dropAction(), Qt::MoveAction);
    data.gone = true;
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &drop);
    QApplication::processEvents();
    EXPECT_TRUE(drop.isAccepted() && drop.dropAction() == Qt::MoveAction);
    EXPECT_EQ(cell->GetHandle().GetText(), "Tug Seven");
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_FALSE(Dragging());

    // Without a look while it was dragged (a source that also copies), nothing it did not hand
    // over goes in, and the writer is told so.
    QSAVHeaderEntryField* const emptied = EmptyClientCell();
    ASSERT_NE(emptied, nullptr);
    dialogs->alerts.clear();
    GoingData copied;
    copied.setText(QStringLiteral("Tug Eight"));
    QDragEnterEvent again(at, Qt::CopyAction | Qt::MoveAction, &copied, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &again);
    QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, &copied, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &over);
    copied.gone = true;
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &copied, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host->viewport(), &dropped);
    QApplication::processEvents();
    EXPECT_FALSE(dropped.isAccepted());
    EXPECT_EQ(emptied->GetHandle().GetText(), "");
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message,
              "Nothing could be dropped: the program the text was dragged from did not hand it over.");
}

} // namespace
