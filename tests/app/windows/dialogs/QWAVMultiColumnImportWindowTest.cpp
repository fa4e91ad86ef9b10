// Tests of the RTF import's Import window: columns shown, scrolling, the mapping chosen and the answers of its buttons.
#include "AVDialogTestSupport.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "QSAVDataMgr.h"
#include "QSAVRTFImport.h"
#include "QSDirectorySpec.h"
#include "QSFile.h"
#include "QSFileSpec.h"
#include "QWDirectorySpec.h"
#include "QWPlatformServices.h"
#include "QSAVMultiColumnImportWindow.h"
#include "QWAVMultiColumnImportWindow.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

using W = QWAVMultiColumnImportWindow;
using Strings = std::vector<std::string>;

namespace {

// What the visible columns show: each text, or "-" for a disabled one.
Strings Shown(W& window)
{
    Strings shown;
    for (int id : W::kTexts) {
        auto* text = window.GetItem<QTextEdit>(id);
        shown.push_back(text->isEnabled() ? text->toPlainText().toStdString() : "-");
        // A disabled column must also hold the empty-cell text, and checking it here tests that on
        // each call. EXPECT is used because ASSERT would need a function returning void.
        if (!text->isEnabled()) {
            EXPECT_EQ(text->toPlainText().toStdString(), W::kEmptyCellText);
        }
    }
    return shown;
}

QScrollBar& Bar(W& window) { return *window.GetItem<QScrollBar>(W::kScrollBar); }

// visibleColumn counts the columns on screen, not the cells of the row: with the window scrolled
// one to the right, 0 is the row's second cell. By the mappings read back below, choice 1 gives
// "D" and choice 2 gives "", while a column left alone gives "V".
void Choose(W& window, int visibleColumn, int choice)
{
    window.GetItem<QComboBox>(W::kCombos[visibleColumn])->setCurrentIndex(choice);
}

} // namespace

TEST(ImportWindow, ARowNarrowerThanTheWindow)
{
    QWAVMultiColumnImportWindow window;
    ASSERT_TRUE(window.Create());
    window.SetRow({"Wide shot", "", "Hello"});
    // An empty cell inside the row and the two columns past its end look the same: both are
    // disabled.
    EXPECT_EQ(Shown(window), (Strings{"Wide shot", "-", "Hello", "-", "-"}));
    EXPECT_FALSE(Bar(window).isEnabled());
    // The mapping has one entry for each cell of the row, not for each of the five visible
    // columns.
    EXPECT_EQ(window.GetMapping(), (Strings{"V", "V", "V"}));

    // The empty cell's column can still be mapped.
    Choose(window, 1, 2);
    Choose(window, 2, 1);
    Choose(window, 4, 1);  // beyond the row: nothing to map
    // Three cells give three entries, so the choice made in column 4 leaves no trace.
    EXPECT_EQ(window.GetMapping(), (Strings{"V", "", "D"}));
}

TEST(ImportWindow, ScrollingAWideRow)
{
    QWAVMultiColumnImportWindow window;
    ASSERT_TRUE(window.Create());
    window.SetRow({"1", "2", "3", "4", "5", "6", "7", "8"});
    ASSERT_TRUE(Bar(window).isEnabled());
    // The bar's value is the number of the last column shown, not the first. With eight cells it
    // runs from 5 to 8, and the first column shown is the value less 5, counted from zero.
    EXPECT_EQ(Bar(window).value(), 5);
    // The steps share one window and each starts where the one before stopped, so their order
    // matters: 5, then 6, 7, 8, 8, 7, 6. Page and end actions move a single column, like the
    // arrows.
    const struct {
        const char* name;
        QAbstractSlider::SliderAction action;
        int position;
        Strings shown;
    } steps[] = {
        {"line right", QAbstractSlider::SliderSingleStepAdd, 6, {"2", "3", "4", "5", "6"}},
        {"page right", QAbstractSlider::SliderPageStepAdd, 7, {"3", "4", "5", "6", "7"}},
        {"to the end moves one", QAbstractSlider::SliderToMaximum, 8, {"4", "5", "6", "7", "8"}},
        {"right at the end", QAbstractSlider::SliderSingleStepAdd, 8, {"4", "5", "6", "7", "8"}},
        {"line left", QAbstractSlider::SliderSingleStepSub, 7, {"3", "4", "5", "6", "7"}},
        {"to the start moves one", QAbstractSlider::SliderToMinimum, 6, {"2", "3", "4", "5", "6"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Bar(window).triggerAction(s.action);
        EXPECT_EQ(Bar(window).value(), s.position);
        EXPECT_EQ(Shown(window), s.shown);
    }
    // The combo boxes follow the columns shown.
    Choose(window, 0, 1);
    // The bar stands at 6 here, so the leftmost combo box belongs to the row's second cell and the
    // "D" lands at index 1.
    EXPECT_EQ(window.GetMapping(), (Strings{"V", "D", "V", "V", "V", "V", "V", "V"}));
    // Moving back one column puts the second cell under the second combo box, which must take over
    // the choice made in the first.
    window.ScrollColumns(-1);
    EXPECT_EQ(window.GetItem<QComboBox>(W::kCombos[1])->currentIndex(), 1);

    // A wheel turn toward the user moves right, away from the user left.
    for (const auto& [delta, position] : {std::pair{-120, 6}, std::pair{-120, 7}, std::pair{120, 6}}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.GetWindow(), &wheel);
        EXPECT_EQ(Bar(window).value(), position);
    }
}

TEST(ImportWindow, ButtonsAnswerTheImportAndNextStartsAtTheFirstColumn)
{
    QWAVMultiColumnImportWindowFactory factory;
    QSAVMultiColumnImportWindow handle;
    handle.SetTitle("Importing \"script.rtf\"");
    const Strings row = {"a", "b", "c", "d", "e", "f", "g"};
    const struct {
        const char* button;
        std::int32_t answer;
    } rows[] = {{"&Next", kImportMappingNext}, {"&Apply", kImportMappingApply}, {"Cancel Import", kImportMappingCancel}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        handle.SetRow(row);
        // Both variables are filled inside the modal handler and checked once Run has returned,
        // when the window is no longer up.
        std::string title;
        int firstShown = -1;
        // The handler has to be in place before Run, which does not return until a button has
        // closed the window.
        testsupport::OnNextModal([&](QWidget& window) {
            title = window.windowTitle().toStdString();
            auto* bar = window.findChild<QScrollBar*>();
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            // Seven cells let the bar reach 7, so two steps right end at 7 - 5 = 2 even if the
            // previous round left the window scrolled.
            firstShown = bar->value() - 5;
            // The first combo box found is taken as the leftmost one. With two columns scrolled
            // away it maps the third cell, hence the "" at index 2 below.
            window.findChildren<QComboBox*>().front()->setCurrentIndex(2);
            testsupport::FindByText<QPushButton>(window, r.button)->click();
        });
        EXPECT_EQ(handle.Run(), r.answer);
        EXPECT_EQ(title, "Importing \"script.rtf\"");
        EXPECT_EQ(firstShown, 2);
        // The mapping can still be read after the window has closed, whichever button closed it.
        EXPECT_EQ(handle.GetMapping(), (Strings{"V", "V", "", "V", "V", "V", "V"}));
        // A second row is shown only to see where its window starts. It is cancelled at once,
        // without scrolling.
        handle.SetRow(row);
        testsupport::OnNextModal([&](QWidget& window) {
            firstShown = window.findChild<QScrollBar*>()->value() - 5;
            testsupport::FindByText<QPushButton>(window, "Cancel Import")->click();
        });
        handle.Run();
        EXPECT_EQ(firstShown, r.answer == kImportMappingNext ? 0 : 2) << "only Next starts the next row at the left";
    }
}

namespace {

class ImportWindowWithRTF : public avdialogtest::AVDialogWithServicesTest {
protected:
    // The folder needs its closing slash because the file name is appended to it directly. The
    // name is fixed, so a second call in one test would replace the first file.
    QSFile WriteRTF(const std::string& rtf)
    {
        const std::string folder = TestFolders().root + "temp/";
        WriteTestFile(folder + "wide.rtf", rtf);
        return QSFile(QSFileSpec(QSDirectorySpec(std::make_unique<QWDirectorySpec>(folder)), "wide.rtf"));
    }

    // Gives each item of the document as "type|text", in document order.
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        QSAVDataMgr& data = document->GetDataMgr();
        QSAVDataItemHandle item = data.GetItemAt(0);
        // The item count, read once, ends the walk, so an empty document gives an empty list
        // without reading an item.
        for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next())
            items.push_back(item.GetType() + "|" + item.GetText());
        return items;
    }

};

} // namespace

TEST_F(ImportWindowWithRTF, TheMappingChosenForAWideRowIsImported)
{
    QWAVMultiColumnImportWindowFactory factory;
    // Builds one RTF table row: \trowd opens it, \cell ends each cell and the \row added below
    // closes it. Six cells are one more than the window shows.
    std::string row = "\\trowd";
    for (const char* cell : {"1", "Close up", "3", "4", "5", "Hello there"})
        row += std::string("\\pard\\intbl ") + cell + "\\cell";
    const QSFile file = WriteRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}" + row + "\\row\n}");
    Strings shown;
    testsupport::OnNextModal([&](QWidget& window) {
        auto* bar = window.findChild<QScrollBar*>();
        ASSERT_TRUE(bar->isEnabled());
        const auto combos = window.findChildren<QComboBox*>();
        // Leaves out cells 1, 3, 4 and 5. The second keeps its default "V".
        for (int k : {0, 2, 3, 4})
            combos[k]->setCurrentIndex(2);
        // After this step the fifth combo box stands for the sixth cell. Setting it to "D" must
        // not disturb the choice already made for the fifth cell, which has moved one box to the
        // left.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        combos[4]->setCurrentIndex(1);
        // The texts are read after scrolling, so "1" is gone from the list and "Hello there" has
        // come in.
        for (QTextEdit* text : window.findChildren<QTextEdit*>())
            shown.push_back(text->toPlainText().toStdString());
        testsupport::FindByText<QPushButton>(window, "&Next")->click();
    });
    QSAVRTFImport import(*document, file);
    EXPECT_EQ(import.Import(), QSAVRTFImport::kImported);
    EXPECT_EQ(shown, (Strings{"Close up", "3", "4", "5", "Hello there"}));
    const Strings items = Items();
    // Stops the test before the indexing below if too few items arrived. More than two are
    // accepted.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], "V|Close up");
    EXPECT_EQ(items[1], "D|Hello there");
}
