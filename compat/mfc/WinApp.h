// The application object: start-up, the message loop with its idle passes, document templates, the recent files and shut-down.
#pragma once

#include "CommandTarget.h"
#include "RecentFileList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace user {
class DialogFocusReturn;
class SystemCharFilter;
}

namespace mfc {

class DocTemplate;
class Document;
class MDIFrame;

constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

// One per program. Run calls InitInstance, then turns the event loop until the
// main frame closes, then ExitInstance. Between events the loop runs idle
// passes: OnIdle with a count from 0, again and again while it asks for more,
// and a new series after the next event that is not the idle pass's own.
class WinApp : public CommandTarget {
public:
    explicit WinApp(const std::string& appName);
    ~WinApp() override;

    const std::string& GetAppName() const { return mAppName; }

    virtual bool InitInstance() { return true; }
    virtual bool OnIdle(long count);
    virtual int ExitInstance();
    // Needs a QApplication; answers the exit code.
    int Run();
    // While Run turns the loop: no idle pass is running or due, so the loop
    // sleeps until the next event. True outside Run.
    bool IsIdleLoopAsleep() const;
    // Starts an idle series in so many milliseconds, for work put off until
    // then, as an event would; the earliest request waiting counts. Nothing
    // outside Run.
    void RequestIdlePassIn(std::int64_t milliseconds);

    // The frame is owned by the application from here on.
    void SetMainWnd(std::unique_ptr<MDIFrame> frame);
    MDIFrame* GetMainWnd() const { return mMainWnd.get(); }

    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    DocTemplate* GetFirstDocTemplate() const;
    // An empty path makes a new document. A document whose file is open
    // already is not read again: its window comes to the front.
    virtual Document* OpenDocumentFile(const std::string& path);
    // The open document of the file, or none.
    Document* FindOpenDocument(const std::string& path) const;
    // The desktop's request to open files (a file manager's "open with"
    // reaching the running program): the main window takes the files as it
    // takes files dropped on it (MDIFrame::OnDropFiles). While the program is
    // busy (a modal dialog runs, or an operation holds the frame disabled or
    // the idle passes) the request is kept, and its files open once the
    // program is free again.
    void OnShellOpen(const std::vector<std::string>& paths);
    // Whether a request that comes now is taken: not once the frame is
    // closing (File > Exit asking "Save changes?"), whose files would be kept
    // for a program that ends; the second start then opens them itself.
    bool TakesShellOpens() const;
    bool SaveAllModified();
    void CloseAllDocuments();

    // The profile under "Software\<company>\<application name>".
    void SetRegistryKey(const std::string& company);
    // The recent-file list of the given size, read from the profile.
    void LoadStdProfileSettings(std::size_t recentFiles);
    RecentFileList& GetRecentFiles() { return mRecentFiles; }
    void AddToRecentFileList(const std::string& path);

    void OnFileNew();
    void OnAppExit();

protected:
    void OnOpenRecentFile(int id);

private:
    class IdleLoop;

    // No modal dialog runs, no operation holds the frame or the idle passes.
    bool CanOpenShellRequests() const;
    void OpenKeptShellRequests();

    std::string mAppName;
    std::vector<std::unique_ptr<DocTemplate>> mTemplates;
    std::unique_ptr<MDIFrame> mMainWnd;
    RecentFileList mRecentFiles{0};
    std::unique_ptr<IdleLoop> mIdle;
    // The files of the shell's requests that came while the program was busy, in their order.
    std::vector<std::string> mKeptShellOpens;
    // A dialog that closes gives the focus back to the window it took it from.
    std::unique_ptr<user::DialogFocusReturn> mFocusReturn;
    // Alt with a letter is for menus and mnemonics; it types nothing.
    std::unique_ptr<user::SystemCharFilter> mSystemChars;
};

// The application object, or none.
WinApp* GetApp();

// Holds the idle passes while it lives, in every event loop (a modal
// dialog's own included); the loop takes them up once the last hold has gone
// and control is back in it. An open or import holds them from start to end:
// a question or a message it shows while the file is read turns the events,
// and the passes act on the documents and their windows, which the operation
// has half built or half read.
class IdlePassHold {
public:
    IdlePassHold();
    ~IdlePassHold();
    IdlePassHold(const IdlePassHold&) = delete;
    IdlePassHold& operator=(const IdlePassHold&) = delete;
};

// Lets the events waiting now run from inside a long operation, as a progress
// display does while the operation reports: repaints, timers, posted calls.
// No idle pass runs meanwhile (the loop's next one comes once the operation
// has returned to it), as idle time on Windows comes only from the message
// loop: the operation may have half built or half read what the passes act on.
void PumpWaitingEvents();

// The framework's own messages (document creation failures and the like):
// through the installed reporter, else a message box captioned with the
// application's name. Answers the button id.
using AppMessageReporter = std::function<int(const std::string& text, std::uint32_t style)>;
void SetAppMessageReporter(AppMessageReporter reporter);
int AppMessageBox(const std::string& text, std::uint32_t style);

} // namespace mfc
