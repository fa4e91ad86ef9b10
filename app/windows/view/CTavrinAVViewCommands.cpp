// The view's command table: each editing command id with the editing-window operation it runs and the update that enables it.
#include "CTavrinAVView.h"

#include "CmdUI.h"
#include "MDIFrame.h"
#include "Cp1252.h"
#include "QSAVDocumentContainer.h"
#include "QSAVElement.h"
#include "QSAVElementList.h"
#include "QSAVTabEnterKeyHandler.h"
#include "QSAVWindow.h"
#include "QSKeyboardState.h"
#include "QWMainFrame.h"
#include "QWAVWindow.h"
#include "QWStatusBar.h"
#include "QWToolbarControl.h"
#include "WinApp.h"
#include "QSCommand.h"
#include "QSDialogFactory.h"
#include "QWAVChangeCaseDialog.h"
#include "QWAVDocument.h"
#include "QWAVLayoutDialog.h"
#include "QWAVPasteProgress.h"
#include "QWAVThesaurusCommand.h"
#include "QWCommandUIObject.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Run = std::function<void(QSAVWindow&)>;
using Update = std::function<void(QSAVWindow&, const QSCommandUIObject&)>;

// Binds command ids to operations on the editing window and to the updates that enable or check
// them. Plain commands are rows of one shared table, which MapEditingCommands registers with the
// view; those that need a dialog, the main frame or the view itself are mapped one by one after
// it. Handlers capture the view and ask it for the editing window when they run, because the view
// deletes and remakes that window when the document's content is replaced. The element pane's
// update also refreshes the message pane, whose hints come from the same insert test that enables
// the insert commands.
struct Row {
    int id;
    // May be empty, as in the Reformat rows; the mapped command then does nothing.
    Run run;
    Update update;  // none: enabled because the view handles it
};

// The element is captured by value, since the function lives on in the static table after this
// call returns.
Update InsertUpdate(const std::string& element, bool newScene)
{
    return [element, newScene](QSAVWindow& w, const QSCommandUIObject& ui) {
        w.UpdateInsertElementCommand(ui, element, newScene);
    };
}

// The same element and newScene go to the action and to its update, so the command is enabled by
// the test for exactly what it would insert. Ids 157 and 168 both insert "V", the second with
// newScene set.
Row Insert(int id, const std::string& element, bool newScene)
{
    return {id, [element, newScene](QSAVWindow& w) { w.InsertElement(element, newScene); },
            InsertUpdate(element, newScene)};
}

// The bits are a mask: the three rows pass 1, 2 and 4, so each toggles a bit of its own.
Row Style(int id, std::uint32_t bits)
{
    return {id, [bits](QSAVWindow& w) { w.ToggleStyle(bits); },
            [bits](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateStyleCommand(bits, ui); }};
}

Row Alignment(int id, std::int32_t alignment)
{
    return {id, [alignment](QSAVWindow& w) { w.SetAlignment(alignment); },
            [alignment](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateAlignmentCommand(ui, alignment); }};
}

Row Reformat(int id, const std::string& element)
{
    // Chosen in the context menu, which carries it out itself; the table only updates it.
    return {id, {}, [element](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateReformatCommand(ui, element); }};
}

// The kind matters only to the insertion; every embed is enabled by the same header and footer
// test.
Row Embed(int id, const std::string& kind)
{
    return {id, [kind](QSAVWindow& w) { w.InsertEmbed(kind); },
            [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateHeaderFooterInsertCommand(ui); }};
}

// Built at the first call and shared by all views, so no row may capture a view or a window: the
// window always comes in as an argument.
const std::vector<Row>& Rows()
{
    // This and the next function are copied into the rows that use them, so they need not outlive
    // the first call.
    const auto selection = [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateSelectionCommand(ui); };
    const auto scene = [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateSceneCommand(ui); };
    static const std::vector<Row> rows = {
        {57634, [](QSAVWindow& w) { w.Copy(); }, selection},
        {57635, [](QSAVWindow& w) { w.Cut(); }, selection},
        {57632, [](QSAVWindow& w) { w.Clear(); }, selection},
        {57637, [](QSAVWindow& w) { QWAVPasteProgress::Paste(w); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdatePasteCommand(ui); }},
        {57642, [](QSAVWindow& w) { w.SelectAll(); }, {}},
        // Always enabled: without a focused field the command does nothing.
        {57696, [](QSAVWindow& w) { w.ChooseFont(); }, {}},
        Style(32909, 1),
        Style(32910, 2),
        Style(32911, 4),
        Embed(34787, "Core Page Embed"),
        Embed(34788, "Core Date Embed"),
        {170, [](QSAVWindow& w) { w.InsertStaticDate(); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateHeaderFooterInsertCommand(ui); }},
        {34825, [](QSAVWindow& w) { w.InsertScene(); }, scene},
        {34821, [](QSAVWindow& w) { w.JoinScenes(); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateJoinScenesCommand(ui); }},
        {34877, [](QSAVWindow& w) { w.ToggleSceneShot(); }, {}},
        {179, [](QSAVWindow& w) { w.SelectScene(); }, scene},
        {34819, [](QSAVWindow& w) { w.SetAVLayout(); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateAVLayoutCommand(ui); }},
        {34818, [](QSAVWindow& w) { w.SetRadioLayout(); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateRadioLayoutCommand(ui); }},
        {34823, [](QSAVWindow& w) { w.SetLinearLayout(); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdateLinearLayoutCommand(ui); }},
        Insert(157, "V", false),
        Insert(158, "C", false),
        Insert(159, "D", false),
        Insert(160, "P", false),
        Insert(168, "V", true),
        Insert(161, "C", true),
        Insert(162, "D", true),
        Insert(163, "P", true),
        Reformat(34871, "V"),
        Reformat(34872, "C"),
        Reformat(34873, "D"),
        Reformat(34874, "P"),
        Alignment(32797, 0),
        Alignment(32798, 1),
        Alignment(32799, 2),
        {34844, [](QSAVWindow& w) { w.TogglePageBreak(); },
         [](QSAVWindow& w, const QSCommandUIObject& ui) { w.UpdatePageBreakCommand(ui); }},
    };
    return rows;
}

// The Change Case dialog's choices, in the order of its buttons, as the window's case modes.
std::int32_t ChangeCaseMode(int choice)
{
    // Indexed by the dialog's choice: choice 0 gives mode 3 and choice 3 gives mode 0. A choice
    // outside the table gives 4, the same as the last button.
    static constexpr std::int32_t kModes[] = {3, 1, 2, 0, 4};
    return choice >= 0 && choice < static_cast<int>(std::size(kModes)) ? kModes[choice] : 4;
}

// The Thesaurus command's view of the editing window.
class CaretWord : public QWAVCaretWordTarget {
public:
    explicit CaretWord(QSAVWindow& window) : mWindow(window) {}
    std::string GetWordAtCaret() override { return mWindow.GetWordAtCaret(); }
    // One undo step, and a change of the document like any other edit.
    void ReplaceWordAtCaret(const std::string& text) override { mWindow.ReplaceWordAtCaret(text); }

private:
    // Not owned; the object must not outlive the window, so it is made on the stack for a single
    // command.
    QSAVWindow& mWindow;
};

} // namespace

void CTavrinAVView::MapEditingCommands()
{
    // The handlers below copy the row, so they do not depend on this loop's reference.
    for (const Row& row : Rows()) {
        // Stays empty for a row without an update and is passed on so, which leaves the command
        // enabled.
        UpdateHandler update;
        if (row.update) {
            // With no editing window, as between the two update hints of a content replacement,
            // the command is disabled instead of keeping its last state.
            update = [this, row](mfc::CmdUI& ui) {
                if (QSAVWindow* window = GetAVWindow())
                    row.update(*window, QSCommandUIObject(new QWCommandUIObject(ui)));
                else
                    ui.Enable(false);
            };
        }
        MapCommand(row.id, [this, row] {
            QSAVWindow* window = GetAVWindow();
            if (!window || !row.run)
                return;
            // What a command changes in the script marks it modified through its
            // undo step; showing another layout changes nothing of it.
            row.run(*window);
        }, update);
    }
    // Runs the same operation as row 34877, but is mapped here because its update sets both the
    // enabling and the check mark.
    MapCommand(172, [this] {
        if (QSAVWindow* window = GetAVWindow())
            window->ToggleSceneShot();
    }, [this](mfc::CmdUI& ui) {
        QSAVWindow* window = GetAVWindow();
        // The window test comes first, so enabled also implies a window; the check below relies on
        // that before using the pointer.
        const bool enabled = window && window->CanToggleSceneShot();
        ui.Enable(enabled);
        ui.SetCheck(enabled && window->IsFocusedSceneStart() ? 1 : 0);
    });
    // Mapped without an update, so it stays enabled; without an editing window it does nothing.
    // The target need only last until RunThesaurusCommand returns.
    MapCommand(42838, [this] {
        if (QSAVWindow* window = GetAVWindow()) {
            CaretWord target(*window);
            RunThesaurusCommand(target);
        }
    });
    // For commands that need nothing but an editing window; each mapping takes its own copy.
    const auto hasWindow = [this](mfc::CmdUI& ui) { ui.Enable(GetAVWindow() != nullptr); };
    MapCommand(kChangeCase, [this] { OnChangeCase(); }, hasWindow);
    MapCommand(kLayout, [this] { OnLayout(); }, hasWindow);
    MapCommand(kElementBox, [this] { OnElementChosen(); }, [this](mfc::CmdUI& ui) { UpdateElementBox(ui); });
    MapCommand(kPrint, [this] { OnFilePrint(false); }, hasWindow);
    MapCommand(kPrintDirect, [this] { OnFilePrint(true); }, hasWindow);
    MapCommand(kPrintPreview, [this] { OnFilePrintPreview(); }, hasWindow);
    // The panes are only displayed, so they get an update and no command. Without an editing
    // window the pane stays enabled and its text is empty.
    MapUpdate(kPagePane, [this](mfc::CmdUI& ui) {
        ui.Enable(true);
        ui.SetText(GetPageStatusText());
    });
    MapUpdate(kElementPane, [this](mfc::CmdUI& ui) {
        // The message pane has no update mapped here; it is refreshed whenever the element pane
        // is.
        UpdateStatusMessage();
        QSAVWindow* window = GetAVWindow();
        ui.Enable(true);
        ui.SetText(window ? window->GetSelectionElementName() : std::string());
    });
}

void CTavrinAVView::OnChangeCase()
{
    const int choice = RunChangeCaseDialog(window());
    // Looked up after the dialog closes, so the choice goes to the window that exists then. The
    // local also hides QWidget::window(), which is why the dialog's parent is taken before it.
    QSAVWindow* window = GetAVWindow();
    // A negative choice means that none was made, and the script is left alone.
    if (!window || choice < 0)
        return;
    // An undo step like any edit: the step marks the document modified when
    // it changed the script, and undoing it back to the saved text unmarks it.
    window->ChangeCase(ChangeCaseMode(choice));
}

void CTavrinAVView::OnLayout()
{
    QSAVWindow* window = GetAVWindow();
    // A missing window and a missing format both end here as null, so one test covers them.
    QSAVFormat* format = window ? window->GetCurrentFormat() : nullptr;
    if (!format)
        return;
    // FormatRefresh lets the dialog release and rebuild the fields of every window of the
    // document, not just this one. The explicit this-> is needed because the local named window
    // hides the widget's function.
    RunLayoutDialog(window->GetCurrentFormatName(), *GetAVDocument(), *format, FormatRefresh(), this->window());
}

void CTavrinAVView::UpdateElementBox(mfc::CmdUI& ui)
{
    QSAVWindow* window = GetAVWindow();
    // False without a window, so the name below is asked for only when there is one. Outside the
    // body the box is disabled and blank.
    const bool inBody = window && window->IsFocusInBody();
    ui.Enable(inBody);
    ui.SetText(inBody ? window->GetSelectionElementName() : std::string());
}

void CTavrinAVView::OnElementChosen()
{
    mfc::WinApp* app = mfc::GetApp();
    auto* frame = app ? dynamic_cast<QWMainFrame*>(app->GetMainWnd()) : nullptr;
    // Set only while a toolbar control's command is running, so this handler works when called
    // from the box and does nothing when the command comes from elsewhere.
    QWToolbarControl* box = frame ? frame->GetToolbarCommandSource() : nullptr;
    QSAVWindow* window = GetAVWindow();
    // A negative selection index means nothing is chosen in the list; the focus then stays where
    // it is.
    if (!box || !window || box->HandleMessage(QWControlMessage::GetCurSel()) < 0)
        return;
    std::string name;
    // The message carries a reference to name, and the box's text comes back through it.
    box->HandleMessage(QWControlMessage::GetText(name));
    // The box shows display names while the window works with ids, so the name is translated first
    // and then sought among the visible elements. An empty id in the result means no match, and
    // the selection keeps its element.
    const QSAVElement element = window->GetVisibleElements().FindElement(GetElementIDForDisplayName(name));
    if (!element.GetElementID().empty())
        window->ReformatSelection(element.GetElementID(), false, false);
    // Done even when no element matched, so that typing continues in the script and not in the
    // box.
    if (mHost)
        mHost->setFocus();
}

std::string CTavrinAVView::InsertHintText(const std::vector<bool>& insertable, bool shift)
{
    static const char* const kNames[] = {"Video", "Character", "Dialogue", "Parenthetical"};
    std::string text;
    // Stops at the shorter of the two lists, so the three entries of the Shift case are fine. With
    // {true, false, true} and shift the text is "New Scene: [1] Video    [3] Dialogue    ".
    for (std::size_t i = 0; i < insertable.size() && i < std::size(kNames); ++i) {
        // The numbers stay tied to the elements: they are the keys Ctrl+1 to Ctrl+4.
        if (insertable[i])
            text += "[" + std::to_string(i + 1) + "] " + kNames[i] + "    ";
    }
    // The prefix is added only to a text with entries, because UpdateStatusMessage takes an empty
    // result to mean that there is nothing to offer.
    return !text.empty() && shift ? "New Scene: " + text : text;
}

// A hint that is empty is left out with its key; two empty hints give an empty text.
std::string CTavrinAVView::TabEnterHintText(const std::string& tab, const std::string& enter)
{
    std::string text;
    if (!tab.empty())
        text = "[Tab] " + tab + "   ";
    if (!enter.empty())
        text += "[Enter] " + enter;
    return text;
}

void CTavrinAVView::UpdateStatusMessage()
{
    QSAVWindow* window = GetAVWindow();
    mfc::WinApp* app = mfc::GetApp();
    auto* frame = app ? dynamic_cast<QWMainFrame*>(app->GetMainWnd()) : nullptr;
    if (!window || !frame || !frame->GetStatusBarImp())
        return;
    // Remains only when Control is held and nothing can be inserted; the other branch replaces it,
    // even with an empty text.
    std::string text = "Ready";
    if (IsModifierKeyDown(4)) {
        // The order must match kNames in InsertHintText, which pairs the flags with the names by
        // position alone.
        static const char* const kElements[] = {"V", "C", "D", "P"};
        const bool shift = IsModifierKeyDown(9);
        std::vector<bool> insertable;
        for (std::size_t i = 0; i < (shift ? 3u : 4u); ++i) {
            // A stand-alone command state, tied to no menu or button, receives the answer of the
            // usual insert update, so the hints agree with what the commands allow. It is read
            // while the handle is still in scope.
            auto* query = new QSQueryCommandUIObject;
            const QSCommandUIObject handle(query);
            window->UpdateInsertElementCommand(handle, kElements[i], shift);
            insertable.push_back(query->IsEnabled());
        }
        if (const std::string hints = InsertHintText(insertable, shift); !hints.empty())
            text = hints;
    } else {
        QSAVTabEnterKeyHandler handler(*window);
        text = TabEnterHintText(handler.GetTabHint(), handler.GetEnterHint());
    }
    QWStatusBar& bar = *frame->GetStatusBarImp();
    // This runs at every update of the element pane, so the text is set only when it differs.
    if (bar.GetPaneText(0) != text)
        bar.SetPaneText(0, text);
}
