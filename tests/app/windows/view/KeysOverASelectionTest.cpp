// Keys over a selection of several paragraphs in the program as started: a shortcut whose command is disabled and a Control key no command has change nothing, Undo pressed past the first step leaves the script as opened, and every letter typed over the selection arrives.
#include "Accelerator.h"
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "CommandTarget.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVWindow.h"
#include "QSRangeSpec.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "QWShortcutTable.h"
#include "QWToolbarResources.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr int kSelectAll = 57642;
constexpr int kRedo = 57644;

// First in the chain of the test's command router: the command it names is
// disabled, as a state of the script would disable it, and noted if it runs
// all the same; every other command goes on to the program's own chain.
class DisablingTarget : public mfc::CommandTarget {
public:
    explicit DisablingTarget(mfc::CommandRouter& program) : mProgram(program) {}

    bool OnCommand(int id) override
    {
        if (id != disabled)
            return mProgram.Execute(id);
        ranDisabled = true;
        return true;
    }
    Update OnUpdateCommand(mfc::CmdUI& ui) override
    {
        if (ui.GetID() == disabled)
            ui.Enable(false);
        else
            mProgram.Update(ui);
        return Update::Updated;
    }

    int disabled = 0;
    bool ranDisabled = false;

private:
    mfc::CommandRouter& mProgram;
};

// The router the keys ask while it lives; the program's own afterwards.
class RouterSwap {
public:
    RouterSwap(mfc::CommandRouter& during, mfc::CommandRouter& after) : mAfter(after) { mfc::SetCommandRouter(&during); }
    ~RouterSwap() { mfc::SetCommandRouter(&mAfter); }
    RouterSwap(const RouterSwap&) = delete;
    RouterSwap& operator=(const RouterSwap&) = delete;

private:
    mfc::CommandRouter& mAfter;
};

// A script of a scene heading, a Character, a Dialogue and three more
// paragraphs, typed, saved and opened again: the writer's script as opened,
// nothing to undo.
class KeysOverASelectionTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        StartedProgramTest::SetUp();
        Frame().show();
        FocusScript();
        for (const char* typed : {"INT. PARK - DAY", "JOHN", "Hello there.", "Rain falls on the park.", "MARY",
                                  "Hello, John."}) {
            QTest::keyClicks(&Host(), typed);
            QTest::keyClick(&Host(), Qt::Key_Tab);
        }
        QTest::keyClick(&Host(), Qt::Key_Backspace);
        ASSERT_EQ(Paragraphs(), Opened());
        ASSERT_TRUE(Document().SaveAsKind(QWAVSaveKind::Document, PathOf("Park.qvx")));
        Open(PathOf("Park.qvx"));
        ASSERT_EQ(Paragraphs(), Opened());
        ASSERT_FALSE(Document().IsModified());
    }

    static Strings Opened()
    {
        return {"V:INT. PARK - DAY", "C:JOHN", "D:Hello there.", "V:Rain falls on the park.", "C:MARY",
                "D:Hello, John."};
    }

    mfc::CommandRouter& Router() const { return Frame().GetRouter(); }
    CTavrinAVView& View() const { return *Frame().GetActiveAVView(); }
    QWAVDocument& Document() const { return *dynamic_cast<QWAVDocument*>(Frame().GetActiveDocument()); }
    Strings Paragraphs() const { return BodyParagraphs(*View().GetAVDocument()); }
    std::string PathOf(const std::string& name) const { return (mFolder.path() + "/" + name.c_str()).toStdString(); }

    void FocusScript()
    {
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        Host().setFocus();
    }
    // A key as the window system sends it to the active window: the
    // accelerators see it before the focused editing window does.
    void Press(int combined)
    {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(Frame().windowHandle(), key.key(), key.keyboardModifiers());
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Frame().windowHandle(), key, modifiers);
    }
    // The letters as the window system sends them, one key each.
    void Type(const std::string& letters)
    {
        for (const char c : letters)
            QTest::keyClick(Frame().windowHandle(), c);
    }
    // The caret in the paragraph (counted from 0) at an offset of its text.
    void Caret(std::size_t paragraph, std::int32_t offset)
    {
        QSAVField* field = Window().GetDocumentContainer()->GetFirstField();
        for (std::size_t n = 0; field && n < paragraph; ++n)
            field = field->GetNextParagraphField();
        ASSERT_NE(field, nullptr);
        Window().GetFocusManager().ClearFocus();
        Window().GetBodyContext().SelectRangeInField(field, QSRangeSpec(offset, offset));
        Window().ActivateSelectionContext(Window().GetBodyContext(), false);
    }
    bool SeveralParagraphsSelected() { return Window().GetFocusedSelection().GetRangeCount() > 1; }
    // The paragraphs (counted from 0) the selection touches.
    std::vector<std::size_t> SelectedParagraphs()
    {
        std::vector<std::size_t> selected;
        const QSAVSelectionList selection = Window().GetFocusedSelection();
        std::size_t n = 0;
        for (QSAVField* first = Window().GetDocumentContainer()->GetFirstField(); first;
             first = first->GetNextParagraphField(), ++n) {
            for (const QSAVSelectionRange& range : selection) {
                if (range.selectableID == first->GetSelectableID())
                    selected.push_back(n);
            }
        }
        return selected;
    }
    // The caret inside the paragraph, then Shift with the arrow: the
    // selection grows over whole paragraphs from the one the caret is in.
    void SelectFrom(std::size_t paragraph, std::int32_t offset, Qt::Key arrow, int presses)
    {
        Caret(paragraph, offset);
        for (int n = 0; n < presses; ++n)
            Press(arrow, Qt::ShiftModifier);
    }
    // What an idle pass does after every event: the menus show the commands' state.
    void Idle() { app->OnIdle(0); }

    // Saved with Ctrl+S, closed and opened again: what the file holds.
    Strings SavedAndOpenedAgain()
    {
        const std::string path = Document().GetPathName();
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(Document().IsModified()) << "Ctrl+S saved the script";
        Open(path);
        return Paragraphs();
    }
    void Open(const std::string& path)
    {
        Document().OnCloseDocument();
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        FocusScript();
    }

private:
    QTemporaryDir mFolder;
};

// Every shortcut of the program's resources, its command disabled, with
// several paragraphs selected: the key is the shortcut's and does nothing.
// A key the Keyboard Shortcuts window gave to a disabled command too, one
// the editing window would otherwise act on.
TEST_F(KeysOverASelectionTest, AShortcutWhoseCommandIsDisabledChangesNothing)
{
    const std::vector<mfc::Accel> resources = LoadDefaultAccelerators();
    ASSERT_FALSE(resources.empty());
    std::vector<mfc::Accel> shortcuts = resources;
    mfc::Accel wordDelete;
    ASSERT_TRUE(mfc::AccelFromQtKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete).toCombined(), kRedo,
                                    wordDelete));
    shortcuts.push_back(wordDelete);
    QWShortcutTable table(*Frame().GetAccelerators());
    table.Assign(wordDelete);
    table.ApplyToFrame();

    DisablingTarget disabler(Router());
    mfc::CommandRouter router([&disabler] { return std::vector<mfc::CommandTarget*>{&disabler}; });
    const RouterSwap swap(router, Router());
    for (const mfc::Accel& shortcut : shortcuts) {
        SCOPED_TRACE(mfc::GetAccelText(shortcut) + " for command " + std::to_string(shortcut.cmd));
        disabler.disabled = shortcut.cmd;
        disabler.ranDisabled = false;
        ASSERT_TRUE(Router().Execute(kSelectAll));
        ASSERT_TRUE(SeveralParagraphsSelected());
        // The menus as an idle pass shows them, the command greyed.
        router.UpdateActions(*Frame().menuBar());
        Press(mfc::AccelToQtKey(shortcut));
        EXPECT_EQ(Paragraphs(), Opened());
        EXPECT_FALSE(Document().IsModified());
        EXPECT_FALSE(disabler.ranDisabled);
        EXPECT_TRUE(SeveralParagraphsSelected());
    }
}

// Control with a letter or digit that no shortcut has (Ctrl+J, Ctrl+Shift+Q,
// Ctrl+Alt+5...) neither types nor deletes the selection.
TEST_F(KeysOverASelectionTest, AControlKeyNoCommandHasChangesNothing)
{
    const std::vector<mfc::Accel>& shortcuts = Frame().GetAccelerators()->GetEntries();
    const auto taken = [&shortcuts](int combined) {
        for (const mfc::Accel& shortcut : shortcuts) {
            if (mfc::AccelToQtKey(shortcut) == combined)
                return true;
        }
        return false;
    };
    // The toolkit's own key that closes the document window (Ctrl+W here).
    const auto closes = [](int combined) {
        return QKeySequence::keyBindings(QKeySequence::Close).contains(QKeySequence(combined));
    };
    std::vector<int> keys;
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier,
          Qt::ControlModifier | Qt::AltModifier}) {
        for (int key = Qt::Key_0; key <= Qt::Key_Z; ++key) {
            const int combined = QKeyCombination(modifiers, static_cast<Qt::Key>(key)).toCombined();
            if ((key <= Qt::Key_9 || key >= Qt::Key_A) && !taken(combined) && !closes(combined))
                keys.push_back(combined);
        }
    }
    ASSERT_GT(keys.size(), 60u);
    for (const int key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ASSERT_TRUE(Router().Execute(kSelectAll));
        Press(key);
        EXPECT_EQ(Paragraphs(), Opened());
        EXPECT_FALSE(Document().IsModified());
    }
}

// Undo pressed more often than there are steps ends with the script as
// opened, whether the menus caught up between the presses or not. After the
// paste over several paragraphs is undone they are selected and Undo is
// greyed: the next press must not delete them.
TEST_F(KeysOverASelectionTest, UndoPressedPastTheFirstStepLeavesTheScriptAsOpened)
{
    // As opened: Ctrl+A, then Undo and Redo with nothing to undo or redo.
    Press(Qt::Key_A, Qt::ControlModifier);
    Idle();
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Paragraphs(), Opened());
    EXPECT_FALSE(Document().IsModified());

    for (const bool idleBetween : {true, false}) {
        SCOPED_TRACE(idleBetween ? "the menus up to date between presses" : "presses in quick succession");
        // Four paragraphs copied and pasted over the last two, a word typed after them.
        SelectFrom(3, 2, Qt::Key_Up, 1);
        ASSERT_EQ(SelectedParagraphs(), (std::vector<std::size_t>{0, 1, 2, 3}));
        Press(Qt::Key_C, Qt::ControlModifier);
        SelectFrom(5, 2, Qt::Key_Up, 1);
        ASSERT_EQ(SelectedParagraphs(), (std::vector<std::size_t>{4, 5}));
        Idle();
        Press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_GT(Paragraphs().size(), Opened().size());
        Type(" again");
        for (int n = 0; n < 8; ++n) {
            if (idleBetween)
                Idle();
            Press(Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_EQ(Paragraphs(), Opened());
        EXPECT_FALSE(Document().IsModified());
    }
    QApplication::clipboard()->clear();
}

// Letters typed over several paragraphs take their place, every one of
// them, in the first selected paragraph; Ctrl+S saves them.
TEST_F(KeysOverASelectionTest, EveryLetterTypedOverSeveralParagraphsArrives)
{
    struct Row {
        const char* name;
        std::function<void()> select;
        std::vector<std::size_t> selected;
        Strings want;
    };
    const Row rows[] = {
        {"the whole script", [this] { Press(Qt::Key_A, Qt::ControlModifier); }, {0, 1, 2, 3, 4, 5}, {"V:qwe"}},
        {"from inside a paragraph on",
         [this] { SelectFrom(2, 3, Qt::Key_Down, 2); },
         {2, 3, 4},
         {"V:INT. PARK - DAY", "C:JOHN", "D:qwe", "D:Hello, John."}},
        {"back from inside the last paragraph",
         [this] { SelectFrom(5, 2, Qt::Key_Up, 1); },
         {4, 5},
         {"V:INT. PARK - DAY", "C:JOHN", "D:Hello there.", "V:Rain falls on the park.", "C:qwe"}},
        {"back from inside a paragraph to the first",
         [this] { SelectFrom(3, 2, Qt::Key_Up, 1); },
         {0, 1, 2, 3},
         {"V:qwe", "C:MARY", "D:Hello, John."}},
    };
    const std::string opened = Document().GetPathName();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row types into the script as opened, and Ctrl+S saves it to a file of the row's own.
        Open(opened);
        ASSERT_TRUE(Document().SaveAsKind(QWAVSaveKind::Document, PathOf(std::string(r.name) + ".qvx")));
        r.select();
        ASSERT_EQ(SelectedParagraphs(), r.selected);
        Idle();
        Type("qwe");
        EXPECT_EQ(Paragraphs(), r.want);
        EXPECT_EQ(SavedAndOpenedAgain(), r.want);
    }
}

} // namespace
