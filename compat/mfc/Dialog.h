// The dialog base: a window built in code whose controls are found by id, with data exchange, commands and context help.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

class QDialog;
class QHBoxLayout;
class QWidget;

namespace mfc {

class DataExchange;

// What a control tells its dialog, as the control notifications do.
enum class Notify {
    Clicked,           // a button was pressed (or Enter/Escape chose it)
    DoubleClicked,     // a button or list row was double-clicked
    SelectionChanged,  // a list or combo box selection moved
    EditChanged,       // the user changed an edit's text
};

// A help request on a control: F1 (or a click in "?" mode) asks for the
// control's pop-up help; a right click asks through the context menu.
enum class HelpKind { HelpKey, ContextMenu };

struct HelpRequest {
    HelpKind kind = HelpKind::HelpKey;
    int controlId = 0;   // 0 when the request is not on a known control
    int screenX = 0;
    int screenY = 0;
};

// Subclasses build their controls with layouts in BuildWindow and register each
// with its id; everything else finds controls by id. The object outlives its
// window: values exchanged with the controls stay readable after a modal run.
class Dialog {
public:
    Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    virtual ~Dialog();

    // Builds the window, initialises it and runs it modally; answers the code
    // given to EndDialog. The window is destroyed before this returns.
    int DoModal(QWidget* parent = nullptr);
    // Builds, initialises and shows the window without waiting (modeless).
    // False when no window can be made.
    bool Create(QWidget* parent = nullptr);
    // Builds and initialises the window as a child of the parent, as the page of
    // a sheet is; the parent shows it.
    bool CreateChild(QWidget* parent);
    // Ends a modal run with the code; a modeless dialog is hidden.
    void EndDialog(int code);
    // Destroys the window (OnDestroy first); the object stays.
    void DestroyWindow();

    bool HasWindow() const;
    QDialog* GetWindow() const;
    int GetEndCode() const { return mEndCode; }

    void AddControl(int id, QWidget* control);
    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* GetItem(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    // The id of a registered control or of the control that holds the widget; 0 for none.
    int GetControlId(const QWidget* widget) const;

    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    // Loads the controls from the members (false) or stores them back (true);
    // false when a value was refused.
    bool UpdateData(bool saveAndValidate);

    // Asks the dialog to show help, as a request on its window would.
    bool SendHelpRequest(const HelpRequest& request) { return OnHelpRequest(request); }
    // Runs the dialog's reaction to a control's notification, as a click would.
    void SendCommand(int id, Notify notify = Notify::Clicked);
    // The button Enter presses when the focus is not on a push button.
    void SetDefaultId(int id) { mDefaultId = id; }

protected:
    // Makes the controls inside the window and registers them with AddControl.
    virtual void BuildWindow(QDialog& window) = 0;
    // Runs after the window is built, before it shows: loads the controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    // Mapped notifications run their handler; otherwise a click on IDOK runs
    // OnOK and one on IDCANCEL (also Escape and the close box) runs OnCancel.
    virtual bool OnCommand(int id, Notify notify);
    // Stores the controls and ends with IDOK; stays open when a value is refused.
    virtual void OnOK();
    virtual void OnCancel();
    // The window is about to go: controls can still be read.
    virtual void OnDestroy();
    // Answers true when the dialog showed help for the request.
    virtual bool OnHelpRequest(const HelpRequest& request);

    // The window gets no Qt parent and only stays above its owner, so that it
    // keeps working while it disables its owner (a disabled widget disables
    // its child windows too). Set before the window is made.
    void SetIndependentOfOwner() { mIndependent = true; }

    // A row of push buttons at the right, each registered with its id; the
    // caller adds the row to its layout.
    struct ButtonSpec {
        int id;
        const char* text;  // Windows-1252
    };
    QHBoxLayout* MakeButtonRow(QDialog& window, std::initializer_list<ButtonSpec> buttons);

    void MapCommand(int id, std::function<void()> handler) { MapNotify(id, Notify::Clicked, std::move(handler)); }
    void MapNotify(int id, Notify notify, std::function<void()> handler);

private:
    class Window;
    friend class Window;

    void MakeWindow(QWidget* owner);
    void ForgetWindow();
    void DispatchNotify(int id, Notify notify);
    void PressDefault();
    void RequestHelp(HelpKind kind, QWidget* target, int screenX, int screenY);

    Window* mWindow = nullptr;
    std::map<int, QWidget*> mControls;
    std::map<std::pair<int, Notify>, std::function<void()>> mHandlers;
    int mEndCode = 0;
    int mDefaultId = 1;
    int mDispatchDepth = 0;
    bool mRunningModal = false;
    bool mEnded = false;
    bool mIndependent = false;
    std::string mCaption;
};

} // namespace mfc
