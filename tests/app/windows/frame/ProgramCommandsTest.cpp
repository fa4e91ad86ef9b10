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
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVPage.h"
#include "QSAVPasteOutcome.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVMainFrame.h"
#include "QWAVShortcutsWindow.h"
#include "QWAVWindow.h"
#include "QWClipboard.h"
#include "QWToolbarComboBox.h"
#include "QWToolbarMgr.h"
#include "StartedProgramTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>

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

    mfc::CommandRouter& Router() const { return Frame().GetRouter(); }
    CTavrinAVView& View() const { return *Frame().GetActiveAVView(); }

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

// Every undoable step names itself in the Edit menu, for Undo and for Redo:
// never a bare "Undo"; the items keep their mnemonics.
TEST_F(ProgramCommandsTest, EveryUndoableStepNamesItselfInTheEditMenu)
{
    QWidget& page = *View().GetHost()->viewport();
    const auto findReplace = [this](const char* find, const char* replace, int button) {
        ASSERT_TRUE(Router().Execute(57636));
        QWAVFindReplaceDialog* dialog = Frame().GetFindReplaceDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->GetItem<QLineEdit>(QWAVFindReplaceDialog::kFindText)->setText(QString::fromLatin1(find));
        dialog->GetItem<QLineEdit>(QWAVFindReplaceDialog::kReplaceText)->setText(QString::fromLatin1(replace));
        // Replace changes the occurrence Find selected.
        if (button == QWAVFindReplaceDialog::kReplace)
            dialog->SendCommand(QWAVFindReplaceDialog::kFind);
        dialog->SendCommand(button);
        dialog->GetWindow()->hide();
    };
    const struct {
        const char* name;
        std::function<void()> act;
        std::string step;
    } rows[] = {
        {"Toggle Scene/Shot", [this] { ASSERT_TRUE(Router().Execute(172)); }, "Toggle Scene/Shot"},
        {"a click into the empty audio column inserts a paragraph", [this, &page] {
             const QSRect video = Window().GetDocumentContainer()->GetFirstField()->GetWindowBounds();
             const std::size_t before = Paragraphs().size();
             QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier,
                               QPoint(video.left + video.width + 60, video.top + 4));
             ASSERT_EQ(Paragraphs().size(), before + 1);
         }, "Insert"},
        {"Insert > Dialogue", [this] { ASSERT_TRUE(Router().Execute(159)); }, "Insert"},
        {"Replace", [&] { findReplace("PARK", "LAKE", QWAVFindReplaceDialog::kReplace); }, "Replace"},
        {"Replace All", [&] { findReplace("LAKE", "POND", QWAVFindReplaceDialog::kReplaceAll); }, "Replace All"},
        {"Insert > Page Number in the page header", [this, &page] {
             const QSRect header = Window().GetDocumentContainer()->GetFirstPage()->FindHeaderField()->GetWindowBounds();
             QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier,
                               QPoint(header.left + 2, header.top + header.height / 2));
             ASSERT_TRUE(Router().Execute(34787));
         }, "Insert"},
    };
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        r.act();
        EXPECT_EQ(Update(57643).text, "&Undo " + r.step + "\tCtrl+Z");
        ASSERT_TRUE(Router().Execute(57643));
        EXPECT_EQ(Update(57644).text, "&Redo " + r.step + "\tCtrl+Y");
        ASSERT_TRUE(Router().Execute(57644));
    }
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

// A help command whose page or manual does not open tells the writer so,
// with the address to visit another way; one that opens tells nothing.
TEST_F(ProgramCommandsTest, HelpCommandsThatOpenNothingTellTheWriterWhy)
{
    const QString help = QString::fromStdString(TestFolders().programDir) + "Data/Help/";
    struct Row {
        const char* name;
        int id;
        bool browser;  // a program takes the address
        bool manual;   // "User Manual.pdf" is installed
        const char* message;
        const char* detail;
    };
    const Row rows[] = {
        {"Web without a browser", 50052, false, false, "The page https://tavrin.example/ could not be opened.",
         "No web browser was found to show it."},
        {"Online Support without a browser", 50055, false, false,
         "The page https://tavrin.example/support/kbase.html could not be opened.",
         "No web browser was found to show it."},
        {"Updates without a browser", 50056, false, false,
         "The page https://tavrin.example/support/checkupdate.php4?product=av&platform=windows&version=2.5.2 build 53 "
         "could not be opened.",
         "No web browser was found to show it."},
        {"Register without a browser", 34867, false, false,
         "The page https://tavrin.example/register/ could not be opened.", "No web browser was found to show it."},
        {"Web with a browser", 50052, true, false, "", ""},
        {"Help Topics without a manual", 57667, true, false, "The User Manual is not installed.",
         "Tavrin AV shows the file \"User Manual.pdf\" of its Help folder, which this installation does not have."},
        {"Help Topics without a program for it", 57667, false, true, "The User Manual could not be shown.",
         "No program to show PDF files was found."},
        {"Help Topics with its manual", 57667, true, true, "", ""},
    };
    // A handler that cannot take the address is a desktop without the program.
    QObject noProgram;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        if (r.manual) {
            ASSERT_TRUE(QDir().mkpath(help));
            QFile manual(help + "User Manual.pdf");
            ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
            manual.write("%PDF-1.4\n");
        } else {
            QDir(help).removeRecursively();
        }
        std::vector<std::string> opened;
        {
            BrowserDouble browser;
            for (const char* scheme : {"http", "https", "file"}) {
                if (r.browser)
                    QDesktopServices::setUrlHandler(scheme, &browser, "Open");
                else
                    QDesktopServices::setUrlHandler(scheme, &noProgram, "NoSuchSlot");
            }
            EXPECT_TRUE(Router().Execute(r.id));
            opened = browser.opened;
            QDesktopServices::unsetUrlHandler("file");
        }
        if (*r.message == '\0') {
            EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
            EXPECT_EQ(opened.size(), 1u);
            continue;
        }
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, r.message);
        EXPECT_EQ(dialogs->alerts[0].detail, r.detail);
        EXPECT_TRUE(opened.empty());
    }
    QDir(help).removeRecursively();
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

// Text another program put on the clipboard with an accent as a combining mark (e and U+0301) is
// pasted as the accented letter the script's code page has, not as the letter and a question mark.
TEST_F(ProgramCommandsTest, APastedCombiningAccentBecomesTheAccentedLetter)
{
    // After a blank: another program's words get no blank in front there.
    QTest::keyClicks(View().GetHost(), "INT. ");
    QApplication::clipboard()->setText(QStringLiteral("CAF") + QChar(u'E') + QChar(char16_t{0x0301}) +
                                       QStringLiteral(" - NIGHT"));
    ASSERT_TRUE(Router().Execute(57637));
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. CAF\xC9 - NIGHT"}));
}

// Another program's letters the script cannot hold are pasted as question
// marks, and the writer is told so once, after the paste; a text the script
// holds, its own question marks among it, is pasted without a word.
TEST_F(ProgramCommandsTest, PastedLettersTheScriptCannotHoldAreToldOfOnce)
{
    const struct {
        const char* name;
        QString text;
        std::string want;
        bool told;
    } rows[] = {
        {"Cyrillic words", QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                                             "\xD0\xBC\xD0\xB8\xD1\x80"),
         "V:??????, ???", true},
        {"lines of them", QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80\n\xD0\x9C\xD0\xB8\xD1\x80"), "V:???", true},
        {"question marks of its own", QStringLiteral("What??? Really?"), "V:What??? Really?", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs->alerts.clear();
        QApplication::clipboard()->setText(r.text);
        ASSERT_TRUE(Router().Execute(57637));
        ASSERT_FALSE(Paragraphs().empty());
        EXPECT_EQ(Paragraphs().front(), r.want);
        ASSERT_EQ(dialogs->alerts.size(), r.told ? 1u : 0u);
        if (r.told)
            EXPECT_EQ(dialogs->alerts[0].message, kAVLettersReplacedMessage);
        ASSERT_TRUE(Router().Execute(57643));
    }
}

// Paste's state is kept between idle passes (asking the clipboard is a round trip to the X server)
// and follows each new owner of the clipboard: this program, Qt on its behalf, or, under Xvfb,
// another program that offers text or only another kind of data.
TEST_F(ProgramCommandsTest, PastesStateFollowsWhoeverTakesTheClipboard)
{
    constexpr int kPaste = 57637;
    const auto offers = [](const char* type) {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(type), QByteArray("x"));
        QApplication::clipboard()->setMimeData(data);
    };
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    offers("image/png");
    EXPECT_FALSE(Update(kPaste).enabled) << "no text, no script";
    ASSERT_TRUE(Router().Execute(57642)) << "Select All";
    ASSERT_TRUE(Router().Execute(57634)) << "Copy";
    QTest::keyClick(View().GetHost(), Qt::Key_End);
    EXPECT_TRUE(Update(kPaste).enabled) << "the script copied";
    offers("image/png");
    EXPECT_FALSE(Update(kPaste).enabled) << "taken by an image";
    QApplication::clipboard()->setText(QStringLiteral("EXT. ROAD"));
    EXPECT_TRUE(Update(kPaste).enabled) << "text";
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xclip").isEmpty())
        return;
    // Another program takes the clipboard; xclip serves it from a process of its own until another owner
    // comes. Qt hears of each new owner from the server, and the state follows once it has.
    const auto xclipOffers = [](const char* type, const QByteArray& bytes) {
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-t", QString::fromLatin1(type), "-i"});
        ASSERT_TRUE(xclip.waitForStarted());
        xclip.write(bytes);
        xclip.closeWriteChannel();
        ASSERT_TRUE(xclip.waitForFinished(30000));
    };
    xclipOffers("image/png", "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Update(kPaste).enabled; }, 30000)) << "another program's image";
    xclipOffers("UTF8_STRING", "EXT. ROAD");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Update(kPaste).enabled; }, 30000)) << "another program's text";
    ASSERT_TRUE(Router().Execute(kPaste));
    // Its words stand apart from the shot's, as the program's own words would.
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK EXT. ROAD"}));
    // Back to no text: the last owner goes away and leaves nothing.
    xclipOffers("image/png", "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Update(kPaste).enabled; }, 30000)) << "an image again";
}

// Another program's text is pasted in whichever form it offers it: UTF-8 under either name, Latin-1, or
// the bare MIME type (an owner that offered only "text/plain;charset=utf-8" was offered Paste and then
// said to hand nothing over).
TEST_F(ProgramCommandsTest, AnotherProgramsTextIsPastedInEachFormItOffers)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "runs under Xvfb with xclip (RunUnderXvfb.sh)";
    constexpr int kPaste = 57637;
    constexpr int kUndo = 57643;
    QTest::keyClicks(View().GetHost(), "INT. PARK ");
    const struct Row {
        const char* target;
        QByteArray bytes;
        std::string want;
    } rows[] = {
        {"UTF8_STRING", "caf\xC3\xA9", "V:INT. PARK caf\xE9"},
        {"text/plain;charset=utf-8", "caf\xC3\xA9", "V:INT. PARK caf\xE9"},
        {"STRING", "caf\xE9", "V:INT. PARK caf\xE9"},
        {"text/plain", "caf\xC3\xA9", "V:INT. PARK caf\xE9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.target);
        // Paste's state is asked again once the program hears of the new owner.
        int changes = 0;
        const QMetaObject::Connection heard =
            QObject::connect(QApplication::clipboard(), &QClipboard::changed, [&] { ++changes; });
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-t", QString::fromLatin1(r.target), "-i"});
        ASSERT_TRUE(xclip.waitForStarted());
        xclip.write(r.bytes);
        xclip.closeWriteChannel();
        ASSERT_TRUE(xclip.waitForFinished(30000));
        // The change heard may still be an earlier owner's going (a test before this one): only
        // once the owner heard of last has answered does Paste speak of xclip.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return changes > 0 && !QWClipboard::IsAnswerPending() && Update(kPaste).enabled; }, 30000));
        QObject::disconnect(heard);
        ASSERT_TRUE(Router().Execute(kPaste));
        EXPECT_TRUE(dialogs->alerts.empty());
        EXPECT_EQ(Paragraphs(), (std::vector<std::string>{r.want}));
        ASSERT_TRUE(Router().Execute(kUndo));
        dialogs->alerts.clear();
    }
}

// A paste from a program that no longer answers (here a stopped xclip) has a way out: the wait
// shows a window whose Cancel ends it at once; left to wait, the paste gives up and says why
// nothing came.
TEST_F(ProgramCommandsTest, APasteFromAProgramThatDoesNotAnswerHasAWayOut)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "runs under Xvfb with xclip (RunUnderXvfb.sh)";
    constexpr int kPaste = 57637;
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    int changes = 0;
    const QMetaObject::Connection heard =
        QObject::connect(QApplication::clipboard(), &QClipboard::changed, [&] { ++changes; });
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-quiet", "-i"});
    ASSERT_TRUE(xclip.waitForStarted());
    xclip.write("EXT. ROAD");
    xclip.closeWriteChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0 && Update(kPaste).enabled; }, 30000));
    QObject::disconnect(heard);
    const auto owner = static_cast<pid_t>(xclip.processId());
    ASSERT_EQ(kill(owner, SIGSTOP), 0);

    // The writer presses Cancel in the window the wait shows.
    QString shown;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->isModal())
                continue;
            shown = window->windowTitle();
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Cancel"))
                    button->click();
            }
        }
    });
    writer.start(20);
    ASSERT_TRUE(Router().Execute(kPaste));
    writer.stop();
    EXPECT_EQ(shown, QStringLiteral("Paste"));
    EXPECT_TRUE(dialogs->alerts.empty()) << "the writer knows why nothing came";
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK"}));

    ASSERT_TRUE(Router().Execute(kPaste));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message,
              "Nothing could be pasted: the program holding the clipboard did not hand its data over.");
    EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"V:INT. PARK"}));
    // The next test's owner is not to meet this one's going: the program hears of it and asks again.
    int gone = 0;
    const QMetaObject::Connection going =
        QObject::connect(QApplication::clipboard(), &QClipboard::changed, [&] { ++gone; });
    kill(owner, SIGCONT);
    xclip.kill();
    xclip.waitForFinished();
    if (QTest::qWaitFor([&] { return gone > 0; }, 10000))
        QTest::qWaitFor([] { return !QWClipboard::IsAnswerPending(); }, 10000);
    QObject::disconnect(going);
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
    EXPECT_EQ(combo.currentText(), "") << "the last element's name goes with the script";
}

TEST_F(ProgramCommandsTest, ACommandThatFailsIsAnAlertAndTheScriptStaysAsItWas)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    QTest::keyClick(View().GetHost(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(View().GetHost(), Qt::Key_Left, Qt::ShiftModifier);
    const std::vector<std::string> before = Paragraphs();
    const bool modified = Frame().GetActiveDocument()->IsModified();
    // More than the program takes from the clipboard, in bytes or in the paragraphs a script
    // holds (as many lines as an open refuses, a sixth of the bytes): the paste refuses it by throwing.
    const QString tooLarge[] = {QString(33 * 1024 * 1024, QLatin1Char('x')),
                                QStringLiteral("x\n").repeated(static_cast<qsizetype>(kAVMaxScriptParagraphs) + 1)};
    for (const QString& text : tooLarge) {
        QApplication::clipboard()->setText(text);
        for (const bool byKeyboard : {false, true}) {
            SCOPED_TRACE(std::string(byKeyboard ? "Ctrl+V" : "Edit > Paste") + ", " + std::to_string(text.size()) + " characters");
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

// When a dialog closes, the script window that had the focus has it again,
// its window active: the next keys reach the script (the offscreen platform,
// as X without a window manager, activates nothing of itself).
TEST_F(ProgramCommandsTest, TheScriptHasTheFocusAgainWhenADialogCloses)
{
    const auto closeNextModal = [](int command) {
        return [command] {
            bool shown = false;
            testsupport::OnNextModal([&shown](QWidget& dialog) {
                shown = true;
                dialog.close();
            });
            ASSERT_TRUE(mfc::GetCommandRouter()->Execute(command));
            EXPECT_TRUE(shown);
        };
    };
    const struct {
        const char* name;
        std::function<void()> openAndClose;
    } rows[] = {
        {"Format > Change Case, cancelled", closeNextModal(34824)},
        {"Help > About", closeNextModal(mfc::ID_APP_ABOUT)},
        {"Find and Replace, closed with Cancel", [this] {
             ASSERT_TRUE(Router().Execute(57636));
             QWidget* dialog = Frame().GetFindReplaceDialog()->GetWindow();
             dialog->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
             QTest::mouseClick(testsupport::FindByText<QPushButton>(*dialog, "Cancel"), Qt::LeftButton);
             ASSERT_FALSE(dialog->isVisible());
         }},
        {"View > Keyboard Shortcuts, the window shown at the first start hidden", [this] {
             ASSERT_TRUE(Router().Execute(CTavrinAVApp::kKeyboardShortcuts));
             ASSERT_FALSE(Frame().GetShortcutsWindow()->isVisible());
         }},
        {"View > Keyboard Shortcuts again, shown beside the script", [this] {
             ASSERT_TRUE(Router().Execute(CTavrinAVApp::kKeyboardShortcuts));
             ASSERT_TRUE(Frame().GetShortcutsWindow()->isVisible());
         }},
    };
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    View().GetHost()->setFocus();
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    std::string typed = "INT. PARK";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.openAndClose();
        EXPECT_TRUE(testsupport::WaitUntilActive(Frame()));
        EXPECT_EQ(QApplication::focusWidget(), View().GetHost());
        // A key the window system sends to the active window goes into the script.
        QTest::keyClick(Frame().windowHandle(), Qt::Key_Y);
        typed += "y";
        EXPECT_EQ(Paragraphs(), std::vector<std::string>{"V:" + typed});
    }
}

// View > Keyboard Shortcuts hides the window and shows it again, its menu
// item checked while it is shown. (That the window never takes the keys only
// the X server shows: tests/app/KeysAndFocus.sh.)
TEST_F(ProgramCommandsTest, KeyboardShortcutsTogglesItsWindowAndItsMenuItemShowsItsState)
{
    const auto checked = [this] {
        QAction action(QStringLiteral("&Keyboard Shortcuts"));
        mfc::SetCommandId(action, CTavrinAVApp::kKeyboardShortcuts);
        Router().UpdateAction(action);
        return action.isCheckable() && action.isChecked();
    };
    QWidget* shortcuts = Frame().GetShortcutsWindow();
    ASSERT_NE(shortcuts, nullptr) << "shown at the first start";
    ASSERT_TRUE(shortcuts->isVisible());
    EXPECT_TRUE(checked());
    for (const bool shown : {false, true, false}) {
        SCOPED_TRACE(shown ? "shown again" : "hidden");
        ASSERT_TRUE(Router().Execute(CTavrinAVApp::kKeyboardShortcuts));
        EXPECT_EQ(Frame().GetShortcutsWindow(), shortcuts) << "one window";
        EXPECT_EQ(shortcuts->isVisible(), shown);
        EXPECT_EQ(checked(), shown);
    }
}

// Escape closes a menu of the menu bar and the keys after it go to the script
// again (they went to the highlighted menu bar until a second Escape).
TEST_F(ProgramCommandsTest, KeysAfterEscapeClosedAMenuReachTheScript)
{
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    View().GetHost()->setFocus();
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    std::string typed = "INT. PARK";
    // Alt and the menu's letter: Window, then Format.
    for (const Qt::Key menu : {Qt::Key_W, Qt::Key_O}) {
        SCOPED_TRACE(QKeySequence(menu).toString().toStdString());
        QTest::keyClick(Frame().windowHandle(), menu, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == View().GetHost(); }, 5000));
        QTest::keyClick(Frame().windowHandle(), Qt::Key_End);
        QTest::keyClick(Frame().windowHandle(), Qt::Key_Y);
        typed += "y";
        EXPECT_EQ(Paragraphs(), std::vector<std::string>{"V:" + typed});
    }
}

// Ctrl+Home shows the script from its top: the detailed header above the
// first paragraph is in sight, not scrolled off above it.
TEST_F(ProgramCommandsTest, CtrlHomeScrollsToTheTopOfTheScript)
{
    QWAVWindow& host = *View().GetHost();
    QTest::keyClicks(&host, "INT. PARK");
    for (int line = 0; line < 60; ++line) {
        QTest::keyClick(&host, Qt::Key_Return);
        QTest::keyClicks(&host, "more");
    }
    QTest::keyClick(&host, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(Window().GetScrollPosition().y, 0) << "the end of the script is far below its top";
    const auto* first = Window().GetDocumentContainer()->GetFirstPage();
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        SCOPED_TRACE(keys & Qt::ShiftModifier ? "Ctrl+Shift+Home" : "Ctrl+Home");
        QTest::keyClick(&host, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&host, Qt::Key_Home, keys);
        EXPECT_EQ(Window().GetScrollPosition().y, 0);
        ASSERT_NE(first->FindComplexAVHeaderContainer(), nullptr);
        EXPECT_GE(first->GetWindowBounds().top, 0) << "page 1's top in sight";
        EXPECT_EQ(Window().GetDocumentContainer()->GetFirstField()->GetText(), "INT. PARK");
    }
}

// Whether each command of the menu bar is enabled, by id, as its update leaves it.
std::map<int, bool> MenuBarEnabling(QWidget& menuBar)
{
    std::map<int, bool> enabled;
    for (QMenu* menu : menuBar.findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            if (const int id = mfc::GetCommandId(*action); id != 0)
                enabled[id] = action->isEnabled();
        }
    }
    return enabled;
}

// Once greyed while no script window was open, the commands whose update
// handlers only check or label (Bold, the layouts, the alignments) come back
// with the next script, in the menus and for their keys.
TEST_F(ProgramCommandsTest, CommandsGreyedWithoutAScriptComeBackWithTheNextOne)
{
    QTemporaryDir folder;
    const QString rtf = folder.filePath(QStringLiteral("Wide.rtf"));
    {
        // A row of five cells: the import asks how to map its columns.
        QFile file(rtf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\trowd\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\pard\\intbl c\\cell"
                   "\\pard\\intbl d\\cell\\pard\\intbl e\\cell\\row}");
    }
    const auto closeAndNew = [this] {
        Frame().GetActiveDocument()->SetModifiedFlag(false);
        ASSERT_TRUE(Router().Execute(mfc::ID_FILE_CLOSE));
        app->OnIdle(0);
        ASSERT_TRUE(Frame().GetChildFrames().empty());
        ASSERT_TRUE(Router().Execute(mfc::ID_FILE_NEW));
    };
    const auto importCancelled = [this, &rtf] {
        testsupport::OnNextModal([](QWidget& window) {
            testsupport::FindByText<QPushButton>(window, "Cancel Import")->click();
        });
        app->OpenDocumentFile(rtf.toStdString());
        app->OnIdle(0);
        if (!Frame().GetChildFrames().empty())
            Frame().GetMdiArea().setActiveSubWindow(Frame().GetChildFrames().front());
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } rows[] = {
        {"File > Close of the last script, then File > New", closeAndNew},
        {"an RTF import ended with Cancel Import", importCancelled},
    };
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    app->OnIdle(0);
    const std::map<int, bool> atStart = MenuBarEnabling(*Frame().menuBar());
    ASSERT_TRUE(atStart.at(32909)) << "Bold";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.act();
        for (mfc::Document* document : app->GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        QTest::keyClicks(View().GetHost(), "INT. PARK");
        app->OnIdle(0);
        EXPECT_EQ(MenuBarEnabling(*Frame().menuBar()), atStart);

        // Ctrl+B reaches the command: the selected heading turns bold (or back).
        ASSERT_TRUE(Router().Execute(57642));
        Window().InvalidateFont();
        const std::uint32_t bold = Window().RefreshCurrentFont().GetStyle() & 1u;
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        QTest::keyClick(Frame().windowHandle(), Qt::Key_B, Qt::ControlModifier);
        Window().InvalidateFont();
        EXPECT_NE(Window().RefreshCurrentFont().GetStyle() & 1u, bold);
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
