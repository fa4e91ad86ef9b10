// Which script window the writer lands in: after a dialog or the preview, after closing a window, and where Window > Cascade stacks them.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "MDIChildFrame.h"
#include "MDIFrame.h"
#include "ModalDriver.h"
#include "QWAVDocument.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWDialogFactory.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::WaitUntilActive;

constexpr int kCustomize = 50003;
constexpr int kFindReplace = 57636;
constexpr int kChangeCase = 34824;

// Three scripts, each typed with its own word, in a frame the window system
// has made active (the offscreen platform, as X without a window manager,
// activates nothing of itself).
class DocumentWindowOrder : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        Frame().resize(1000, 800);
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(WaitUntilActive(Frame()));
        for (const char* word : {"ONE", "TWO", "THREE"}) {
            if (std::string(word) != "ONE")
                app->OnFileNew();
            QApplication::processEvents();
            QTest::keyClicks(Frame().GetActiveAVView()->GetHost(), word);
            scripts.push_back(Frame().GetActiveChild());
        }
    }

    bool Run(int command) const { return Frame().GetRouter().Execute(command); }
    // Window > 1, 2, 3...
    void Choose(mfc::MDIChildFrame* script) const
    {
        const std::vector<mfc::MDIChildFrame*> list = Frame().GetChildFrames();
        const auto at = std::find(list.begin(), list.end(), script);
        ASSERT_NE(at, list.end());
        ASSERT_TRUE(Run(mfc::AFX_IDM_FIRST_MDICHILD + static_cast<int>(at - list.begin())));
        ASSERT_EQ(Frame().GetActiveChild(), script);
    }
    // The script's one paragraph.
    static std::string TextOf(mfc::MDIChildFrame* script)
    {
        auto* document = dynamic_cast<QWAVDocument*>(script->GetActiveDocument());
        const std::vector<std::string> paragraphs = BodyParagraphs(*document->GetAVDocument());
        return paragraphs.empty() ? std::string() : paragraphs.front();
    }
    // A key as the window system sends it: to the active window, which hands it to its focus.
    void TypeKey(Qt::Key key) const
    {
        WaitUntilActive(Frame());
        QTest::keyClick(Frame().windowHandle(), key);
    }

    QTemporaryDir folder;
    std::vector<mfc::MDIChildFrame*> scripts;
};

// The dialog that shows while the action runs, closed with its button or the close box.
void CloseNextModal(const QString& button = QString())
{
    testsupport::OnNextModal([button](QWidget& dialog) {
        // As the writer does, once it has the keys.
        EXPECT_TRUE(WaitUntilActive(dialog));
        if (auto* push = button.isEmpty() ? nullptr : testsupport::FindByText<QPushButton>(dialog, button))
            push->click();
        else
            dialog.close();
    });
}

// The Customize sheet runs beside the toolbars, not as a modal dialog.
void CloseCustomize(const QString& button)
{
    testsupport::detail::WhenShown(
        []() -> QWidget* {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowTitle() == QLatin1String("Customize"))
                    return window;
            }
            return nullptr;
        },
        [button](QWidget& sheet) {
            EXPECT_TRUE(WaitUntilActive(sheet));
            testsupport::FindByText<QPushButton>(sheet, button)->click();
        },
        [] {}, 30000);
}

// Every dialog and the preview, opened from the second of three scripts,
// give it the keys back when they close: it stays the active window and the
// next key types into it. Customize disables the frame's inside while it
// runs, and printing disables the frame while it lays out the pages (with
// the program's own progress dialog): either took the keys from the script,
// and the frame handed them to its first window when it was active again.
TEST_F(DocumentWindowOrder, EveryDialogGivesTheKeysBackToTheScriptItWasOpenedFrom)
{
    QPrinter& printer = app->GetPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("Unused.pdf")));
    // The program's own dialogs (its progress dialog among them), not the recording double.
    dialogs.reset();
    QWDialogFactory programDialogs;

    const struct {
        const char* name;
        std::function<void()> openAndClose;
    } rows[] = {
        {"View > Customize, Cancel", [this] {
             CloseCustomize(QStringLiteral("Cancel"));
             ASSERT_TRUE(Run(kCustomize));
         }},
        {"View > Customize, OK", [this] {
             CloseCustomize(QStringLiteral("OK"));
             ASSERT_TRUE(Run(kCustomize));
         }},
        {"File > Print Preview, closed", [this] {
             CloseNextModal();
             ASSERT_TRUE(Run(CTavrinAVView::kPrintPreview));
         }},
        {"Find and Replace used, then File > Print, Cancel", [this] {
             ASSERT_TRUE(Run(kFindReplace));
             QWAVFindReplaceDialog* find = Frame().GetFindReplaceDialog();
             find->GetItem<QLineEdit>(QWAVFindReplaceDialog::kFindText)->setText("T");
             find->SendCommand(QWAVFindReplaceDialog::kFind);
             find->GetWindow()->hide();
             CloseNextModal(QStringLiteral("Cancel"));
             ASSERT_TRUE(Run(CTavrinAVView::kPrint));
         }},
        {"Format > Change Case, Cancel", [this] {
             CloseNextModal(QStringLiteral("Cancel"));
             ASSERT_TRUE(Run(kChangeCase));
         }},
    };
    mfc::MDIChildFrame* second = scripts[1];
    std::string typed = TextOf(second);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Choose(second);
        Frame().activateWindow();
        ASSERT_TRUE(WaitUntilActive(Frame()));
        const std::vector<std::string> before = {TextOf(scripts[0]), TextOf(scripts[2])};
        r.openAndClose();
        TypeKey(Qt::Key_End);
        TypeKey(Qt::Key_Y);
        typed += "y";
        EXPECT_EQ(Frame().GetActiveChild(), second);
        EXPECT_EQ(TextOf(second), typed);
        EXPECT_EQ((std::vector<std::string>{TextOf(scripts[0]), TextOf(scripts[2])}), before);
        // What the row left behind is no matter of the next row.
        typed = TextOf(second);
    }
}

// Closing a script brings back the one the writer used before it, not the
// first one made.
TEST_F(DocumentWindowOrder, ClosingAWindowBringsBackTheOneUsedBeforeIt)
{
    for (mfc::MDIChildFrame* script : {scripts[2], scripts[0], scripts[1]})
        Choose(script);
    const struct {
        const char* name;
        std::function<void()> close;
    } rows[] = {
        {"File > Close", [this] { ASSERT_TRUE(Run(mfc::ID_FILE_CLOSE)); }},
        {"the window's close box", [this] { Frame().GetActiveChild()->close(); }},
    };
    // Used last: TWO, then ONE, then THREE.
    const std::vector<mfc::MDIChildFrame*> comesBack = {scripts[0], scripts[2]};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        Frame().GetActiveChild()->GetActiveDocument()->SetModifiedFlag(false);
        rows[i].close();
        QApplication::processEvents();
        ASSERT_EQ(Frame().GetActiveChild(), comesBack[i]);
        const std::string before = TextOf(comesBack[i]);
        TypeKey(Qt::Key_End);
        TypeKey(Qt::Key_Y);
        EXPECT_EQ(TextOf(comesBack[i]), before + "y") << "the script that came back has the keys";
    }
}

// Window > Cascade leaves the title of every window in sight: no window
// stands in front of another's title, and the active one is in front.
TEST_F(DocumentWindowOrder, CascadeLeavesEveryTitleInSight)
{
    for (mfc::MDIChildFrame* active : {scripts[0], scripts[1], scripts[2]}) {
        SCOPED_TRACE(TextOf(active));
        Choose(active);
        ASSERT_TRUE(Run(mfc::ID_WINDOW_CASCADE));
        QApplication::processEvents();
        const QList<QMdiSubWindow*> stacked = Frame().GetMdiArea().subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(stacked.size(), 3);
        EXPECT_EQ(stacked.back(), active) << "the active window is in front";
        EXPECT_EQ(Frame().GetActiveChild(), active);
        for (int i = 0; i < stacked.size(); ++i) {
            QMdiSubWindow* window = stacked[i];
            // The line of the title's text, in the middle of the title bar.
            const int barHeight = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
            const int textHeight = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).height();
            const QRect title(window->geometry().topLeft(),
                              QSize(window->width(), barHeight - (barHeight - textHeight) / 2));
            for (int above = i + 1; above < stacked.size(); ++above)
                EXPECT_FALSE(stacked[above]->geometry().intersects(title))
                    << TextOf(static_cast<mfc::MDIChildFrame*>(stacked[above])) << " hides the title of "
                    << TextOf(static_cast<mfc::MDIChildFrame*>(window));
        }
    }
}

} // namespace
