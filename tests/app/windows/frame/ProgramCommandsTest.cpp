// The program's commands as the writer reaches them: the menus loaded from the resources, their handlers and enabling, and what a command that fails leaves behind.
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "CommandTarget.h"
#include "MDIChildFrame.h"
#include "ModalDriver.h"
#include "PopupMenu.h"
#include "PlatformTestEnvironment.h"
#include "QSContextMenu.h"
#include "RecentFileList.h"
#include "QWContextMenuImp.h"
#include "QSAVDocument.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWToolbarComboBox.h"
#include "QWToolbarMgr.h"
#include "StartedProgramTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Stands in for the browser: the web addresses the program hands on.
class BrowserDouble : public QObject {
    Q_OBJECT
public:
    BrowserDouble()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~BrowserDouble() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::vector<std::string> opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

namespace {

// The program's string lists beside it, as installed, so menu texts read as the writer sees them.
class ProgramDataFolder {
public:
    ProgramDataFolder() : mResources(QString::fromStdString(TestFolders().programDir) + "Data/Resources/")
    {
        const QDir source(QStringLiteral(TAVRIN_SOURCE_DIR "/resources/Data/Resources"));
        QDir().mkpath(mResources);
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), mResources + name);
    }
    ~ProgramDataFolder() { QDir(mResources).removeRecursively(); }
    ProgramDataFolder(const ProgramDataFolder&) = delete;
    ProgramDataFolder& operator=(const ProgramDataFolder&) = delete;

private:
    QString mResources;
};

class ProgramCommandsTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        mData = std::make_unique<ProgramDataFolder>();
        StartedProgramTest::SetUp();
        // The program makes it with its start-up services.
        mContextMenus = std::make_unique<QWContextMenuFactory>();
        Frame().show();
    }
    void TearDown() override
    {
        StartedProgramTest::TearDown();
        mContextMenus.reset();
        mData.reset();
    }

    QWAVMainFrame& Frame() const { return *app->GetMainFrame(); }
    mfc::CommandRouter& Router() const { return Frame().GetRouter(); }
    CTavrinAVView& View() const { return *Frame().GetActiveAVView(); }
    QSAVWindow& Window() const { return *View().GetAVWindow(); }

    // What the menu item of the command would show after its update.
    struct Shown {
        bool enabled;
        std::string text;
    };
    Shown Update(int id) const
    {
        QAction action(QStringLiteral("&Item"));
        mfc::SetCommandId(action, id);
        Router().UpdateAction(action);
        return {action.isEnabled(), action.text().toStdString()};
    }

    std::vector<std::string> Paragraphs() const { return BodyParagraphs(*View().GetAVDocument()); }

    // A point of the host's page area over the selection, found by sweeping it.
    QPoint PointInSelection() const
    {
        const QWidget& page = *View().GetHost()->viewport();
        for (int y = 0; y < page.height(); y += 3) {
            for (int x = 0; x < page.width(); x += 3) {
                if (Window().IsPointInSelection(QSPoint(x, y)))
                    return QPoint(x, y);
            }
        }
        return QPoint(-1, -1);
    }

    // A right click at the point of the host's page area, as the window system sends it.
    void RightClick(const QPoint& at) const
    {
        QWidget& page = *View().GetHost()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, page.mapToGlobal(at));
        QApplication::sendEvent(&page, &event);
    }

private:
    std::unique_ptr<ProgramDataFolder> mData;
    std::unique_ptr<QWContextMenuFactory> mContextMenus;
};

TEST_F(ProgramCommandsTest, UndoNamesTheSceneShotToggle)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    ASSERT_TRUE(Window().CanToggleSceneShot());
    ASSERT_TRUE(Router().Execute(172));
    const Shown undo = Update(57643);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, "Undo Toggle Scene/Shot\tCtrl+Z");
}

TEST_F(ProgramCommandsTest, HelpCommandsAreAlwaysThereAndOpenTheirAddresses)
{
    struct Row {
        int id;
        const char* address;
    };
    const Row rows[] = {
        {50052, "https://tavrin.example/"},
        {50055, "https://tavrin.example/support/kbase.html"},
        {50056, "https://tavrin.example/support/checkupdate.php4?product=av&platform=windows&version=2.5.2 build 53"},
        {34867, "https://tavrin.example/register/"},
    };
    for (const bool withScript : {true, false}) {
        if (!withScript) {
            app->CloseAllDocuments();
            app->OnIdle(0);
            ASSERT_TRUE(Frame().GetChildFrames().empty());
        }
        for (const Row& r : rows) {
            SCOPED_TRACE(std::to_string(r.id) + (withScript ? " with a script" : " without"));
            EXPECT_TRUE(Update(r.id).enabled);
            BrowserDouble browser;
            EXPECT_TRUE(Router().Execute(r.id));
            EXPECT_EQ(browser.opened, std::vector<std::string>{r.address});
        }
    }
}

TEST_F(ProgramCommandsTest, FormatFontShowsTheFontDialogAndAppliesTheChoiceToTheSelection)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    ASSERT_TRUE(Router().Execute(57642));
    EXPECT_TRUE(Update(57696).enabled);
    bool shown = false;
    testsupport::OnNextModal([&](QWidget& dialog) {
        shown = dialog.windowTitle() == "Font";
        QLineEdit* size = dialog.findChildren<QComboBox*>().at(2)->lineEdit();
        size->selectAll();
        QTest::keyClicks(size, "30");
        QTest::mouseClick(testsupport::FindByText<QPushButton>(dialog, "OK"), Qt::LeftButton);
    });
    ASSERT_TRUE(Router().Execute(57696));
    EXPECT_TRUE(shown);
    Window().InvalidateFont();
    EXPECT_EQ(Window().RefreshCurrentFont().GetSize(), 30);
    EXPECT_TRUE(Update(57643).text.find("Font Change") != std::string::npos) << "one undo step";
}

// Texts and enabling of a menu's items; a submenu's title stands for it.
std::vector<std::string> Items(const QMenu& menu)
{
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            items.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (greyed)"));
    }
    return items;
}

TEST_F(ProgramCommandsTest, RightClickOnASelectionOfParagraphsOffersTheBodyMenuAndReformatsThem)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    QTest::keyClick(View().GetHost(), Qt::Key_Tab);
    QTest::keyClicks(View().GetHost(), "JOHN");
    ASSERT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK", "C:JOHN"}));
    QApplication::clipboard()->setText(QStringLiteral("EXT. STREET"));
    ASSERT_TRUE(Router().Execute(57642));
    const QPoint at = PointInSelection();
    ASSERT_NE(at, QPoint(-1, -1));

    std::vector<std::string> shown;
    std::vector<std::string> reformat;
    testsupport::OnNextPopup([&](QWidget& popup) {
        auto& menu = static_cast<QMenu&>(popup);
        shown = Items(menu);
        for (QAction* action : menu.actions()) {
            if (action->text() != "Reformat")
                continue;
            testsupport::detail::WhenShown(
                [&menu]() -> QWidget* {
                    QWidget* open = QApplication::activePopupWidget();
                    return open != &menu ? open : nullptr;
                },
                [&](QWidget& sub) {
                    reformat = Items(static_cast<QMenu&>(sub));
                    testsupport::ChooseMenuItem(sub, "&Dialogue");
                },
                [&menu] { menu.hide(); }, 5000);
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Right);
        }
    });
    RightClick(at);
    EXPECT_EQ(shown, (std::vector<std::string>{"Cu&t", "&Copy", "&Paste", "Insert", "Reformat", "&Font..."}));
    EXPECT_EQ(reformat, (std::vector<std::string>{"&Video Description", "&Character", "&Dialogue", "&Parenthetical"}));
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"D:INT. PARK", "D:JOHN"}));
}

TEST_F(ProgramCommandsTest, TheSceneMarkerAndTextFieldMenusOfferTheirCommands)
{
    struct Row {
        std::int32_t menu;
        std::vector<std::string> items;
    };
    const Row rows[] = {
        {182, {"&Toggle Scene/Shot", "&Select Scene"}},
        {102, {"Cu&t (greyed)", "&Copy (greyed)", "&Paste", "&Font..."}},
    };
    // Only a caret: nothing to cut or copy.
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    QApplication::clipboard()->setText(QStringLiteral("EXT. STREET"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.menu);
        std::vector<std::string> shown;
        testsupport::OnNextPopup([&](QWidget& popup) {
            shown = Items(static_cast<QMenu&>(popup));
            popup.hide();
        });
        QSContextMenu().TrackResourceMenu(r.menu, QSPoint(100, 100));
        EXPECT_EQ(shown, r.items);
    }
}

TEST_F(ProgramCommandsTest, TheElementBoxShowsTheSelectionsElementAndReformatsItToTheOnePicked)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    // The Default toolbar's box, the one the program starts with on screen.
    auto& box = dynamic_cast<QWToolbarComboBox&>(*Frame().GetToolbarMgr()->FindToolbar(40000)->GetControls().at(0));
    QComboBox& combo = box.GetComboBox();
    View().GetHost()->setFocus();
    Frame().UpdateCommandUI();
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_EQ(combo.currentText(), "Video Description");

    // The list is made as it drops down, from the window's elements.
    combo.showPopup();
    std::vector<std::string> listed;
    for (int i = 0; i < combo.count(); ++i)
        listed.push_back(combo.itemText(i).toStdString());
    combo.hidePopup();
    // The window gives its elements last first.
    EXPECT_EQ(listed, (std::vector<std::string>{"Parenthetical", "Dialogue", "Character", "Video Description"}));

    combo.setCurrentIndex(combo.findText(QStringLiteral("Dialogue")));
    emit combo.activated(combo.currentIndex());
    EXPECT_EQ(Paragraphs(), std::vector<std::string>{"D:INT. PARK"});
    EXPECT_EQ(Frame().focusWidget(), View().GetHost()) << "the writer types on";
    Frame().UpdateCommandUI();
    EXPECT_EQ(combo.currentText(), "Dialogue");

    // Without a script window the box has nothing to show or change.
    app->CloseAllDocuments();
    app->OnIdle(0);
    Frame().UpdateCommandUI();
    EXPECT_FALSE(combo.isEnabled());
}

TEST_F(ProgramCommandsTest, ACommandThatFailsIsAnAlertAndTheScriptStaysAsItWas)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    QTest::keyClick(View().GetHost(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(View().GetHost(), Qt::Key_Left, Qt::ShiftModifier);
    const std::vector<std::string> before = Paragraphs();
    const bool modified = Frame().GetActiveDocument()->IsModified();
    // More than the program takes from the clipboard: the paste refuses it by throwing.
    QApplication::clipboard()->setText(QString(33 * 1024 * 1024, QLatin1Char('x')));

    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "Ctrl+V" : "Edit > Paste");
        dialogs->alerts.clear();
        if (byKeyboard) {
            Frame().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame(), 30000));
            QTest::keyClick(Frame().windowHandle(), Qt::Key_V, Qt::ControlModifier);
        }
        else
            EXPECT_TRUE(Router().Execute(57637));
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, "The clipboard holds too much data to paste.");
        EXPECT_EQ(dialogs->alerts[0].dialogCode, QSDialogType::Stop.GetCode());
        EXPECT_EQ(Paragraphs(), before) << "the selection is still there, nothing pasted";
        EXPECT_EQ(Frame().GetActiveDocument()->IsModified(), modified);
    }

    // The program goes on: the selection is typed over as before.
    QApplication::clipboard()->clear();
    QTest::keyClicks(View().GetHost(), "RK");
    EXPECT_EQ(Paragraphs(), std::vector<std::string>{"V:INT. PARK"});
    EXPECT_FALSE(Frame().GetChildFrames().empty());
}

// Every command item of a menu and its sub-menus, with the path of titles to it.
void CollectItems(const std::vector<mfc::MenuItem>& items, const std::string& path,
                  std::vector<std::pair<std::string, int>>& found)
{
    for (const mfc::MenuItem& item : items) {
        if (!item.subItems.empty())
            CollectItems(item.subItems, path + item.text + " > ", found);
        else if (!item.separator)
            found.emplace_back(path + item.text, item.id);
    }
}

TEST_F(ProgramCommandsTest, EveryMenuItemHasAHandlerAndIsEnabledWhereTheScriptAllowsIt)
{
    // A script open, something typed, the caret in a body paragraph, text on the clipboard.
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    QApplication::clipboard()->setText(QStringLiteral("EXT. STREET"));
    ASSERT_TRUE(Window().IsFocusInBody());

    // Greyed in this state, each for its reason; every other item is enabled.
    const std::map<int, const char*> greyed = {
        {50057, "Revert: the script was never saved"},
        {57644, "Redo: nothing was undone"},
        {57635, "Cut: nothing selected"},
        {57634, "Copy: nothing selected"},
        {57632, "Clear: nothing selected"},
        {34821, "Join Scenes: the caret is in the first scene"},
        {34787, "Page Number: only in the header and footer"},
        {34788, "Dynamic Date: only in the header and footer"},
        {170, "Static Date: only in the header and footer"},
        {57616, "Recent File: no file was opened or saved yet"},
    };
    for (const int menu : {129, 128, 196, 182, 102}) {
        const std::vector<mfc::MenuItem>* items = mfc::FindMenuResource(menu);
        ASSERT_NE(items, nullptr) << "menu " << menu << " is not in the resources";
        std::vector<std::pair<std::string, int>> found;
        CollectItems(*items, std::to_string(menu) + ": ", found);
        EXPECT_FALSE(found.empty()) << menu;
        for (const auto& [path, id] : found) {
            SCOPED_TRACE(path + " (" + std::to_string(id) + ")");
            EXPECT_TRUE(Router().HasHandler(id)) << "no handler";
            const auto reason = greyed.find(id);
            EXPECT_EQ(Update(id).enabled, reason == greyed.end()) << (reason == greyed.end() ? "" : reason->second);
        }
    }
}

// File > Recent File holds the place of the list: greyed while the list is
// empty, whichever update reaches it last (the idle pass over the menu bar or
// the File menu about to show); the list's first file once there is one.
TEST_F(ProgramCommandsTest, RecentFileIsGreyedWhileTheListIsEmpty)
{
    ASSERT_TRUE(app->GetRecentFiles().GetFiles().empty());
    QAction* recent = nullptr;
    QMenu* file = nullptr;
    for (QMenu* menu : Frame().menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (mfc::GetCommandId(*action) == mfc::ID_FILE_MRU_FILE1) {
                recent = action;
                file = menu;
            }
        }
    }
    ASSERT_NE(recent, nullptr) << "File > Recent File";
    const auto showFileMenu = [file] { QMetaObject::invokeMethod(file, "aboutToShow"); };

    for (const bool fileMenuFirst : {true, false}) {
        SCOPED_TRACE(fileMenuFirst ? "the File menu shown, then the idle pass" : "the idle pass, then the File menu");
        if (fileMenuFirst)
            showFileMenu();
        Frame().UpdateMenuBar();
        if (!fileMenuFirst)
            showFileMenu();
        EXPECT_FALSE(recent->isEnabled());
        EXPECT_EQ(recent->text(), "Recent File");
    }
    EXPECT_FALSE(Update(mfc::ID_FILE_MRU_FILE1).enabled);

    app->AddToRecentFileList(QDir::temp().filePath(QStringLiteral("Pilot.avs")).toStdString());
    showFileMenu();
    Frame().UpdateMenuBar();
    EXPECT_TRUE(recent->isEnabled());
    EXPECT_EQ(recent->text(), "&1 Pilot.avs");
    EXPECT_TRUE(Update(mfc::ID_FILE_MRU_FILE1).enabled);
    EXPECT_FALSE(Update(mfc::ID_FILE_MRU_FILE1 + 1).enabled) << "no second file";
}

} // namespace

#include "ProgramCommandsTest.moc"
