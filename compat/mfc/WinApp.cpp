// The application object and its idle loop.
#include "WinApp.h"

#include "CmdUI.h"
#include "DialogFocusReturn.h"
#include "DocTemplate.h"
#include "Document.h"
#include "GuiApplication.h"
#include "MDIFrame.h"
#include "MessageBox.h"
#include "Profile.h"
#include "SystemCharFilter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

namespace mfc {
namespace {

WinApp* gApp = nullptr;

// How many idle pass holds live now.
int gIdleHolds = 0;

AppMessageReporter& Reporter()
{
    static AppMessageReporter reporter;
    return reporter;
}

} // namespace

// A zero-interval timer runs the passes. Every event other than a timer's
// tick or a repaint arms the loop, and the dispatcher's about-to-block signal
// starts it, so the loop sleeps once the passes want no more time and nothing
// happened. The program's timers change nothing the passes look at (the
// caret's blink, the widgets' own repeats and animations); were the ticks to
// count, the caret alone would run the command updates twice a second. Work
// put off until a time asks for its own wake (RequestIdlePassIn), the one
// tick that starts a series.
class WinApp::IdleLoop : public QObject {
public:
    explicit IdleLoop(WinApp& app) : mApp(app)
    {
        mTimer.setInterval(0);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] { Pass(); });
        // Precise, as a coarse timer may tick early and find the work not due yet.
        mWake.setSingleShot(true);
        mWake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mWake, &QTimer::timeout, this, [this] { mArmed = true; });
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { Start(); });
        qApp->installEventFilter(this);
    }
    ~IdleLoop() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // What a pass itself causes (repaints, relayouts, the events its
        // updates send) must not start another series, or the loop never sleeps.
        if (!mInPass && event->type() != QEvent::Timer && !IsRepaint(event->type()))
            mArmed = true;
        return false;
    }

    // Asleep with a wake pending too: nothing runs until it is due.
    bool IsAsleep() const { return !mArmed && !mTimer.isActive(); }

    // The one tick the loop lets arm it: the work asked for is due.
    void WakeIn(std::int64_t milliseconds)
    {
        const int delay = static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, INT_MAX));
        if (!mWake.isActive() || mWake.remainingTime() > delay)
            mWake.start(delay);
    }

private:
    void Start()
    {
        // A held loop stays armed and sleeps: restarting the timer each time
        // a modal loop is about to block would keep that loop spinning.
        if (!mArmed || mTimer.isActive() || gIdleHolds > 0)
            return;
        mArmed = false;
        mCount = 0;
        mTimer.start();
    }

    static bool IsRepaint(QEvent::Type type)
    {
        return type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::LayoutRequest ||
               type == QEvent::ActionChanged;
    }

    void Pass()
    {
        // Inside a long operation the pass waits for the loop: the operation's
        // work is half done, and the passes act on the documents and windows.
        if (gIdleHolds > 0) {
            mTimer.stop();
            mArmed = true;
            return;
        }
        mInPass = true;
        const bool more = mApp.OnIdle(mCount++);
        mInPass = false;
        if (!more)
            mTimer.stop();
    }

    WinApp& mApp;
    QTimer mTimer;
    QTimer mWake;
    bool mArmed = true;
    bool mInPass = false;
    long mCount = 0;
};

WinApp::WinApp(const std::string& appName) : mAppName(appName)
{
    gApp = this;
    if (user::HasGuiApplication()) {
        mFocusReturn = std::make_unique<user::DialogFocusReturn>();
        mSystemChars = std::make_unique<user::SystemCharFilter>();
    }
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    // An item of the list runs only while it stands for a file: the first one
    // holds the list's place in the menu, greyed while the list is empty.
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](int id) { OnOpenRecentFile(id); },
                    [this](CmdUI& ui) {
                        ui.Enable(static_cast<std::size_t>(ui.GetID() - ID_FILE_MRU_FILE1) <
                                  mRecentFiles.GetFiles().size());
                    });
}

WinApp::~WinApp()
{
    mSystemChars.reset();
    mFocusReturn.reset();
    mIdle.reset();
    mMainWnd.reset();
    mTemplates.clear();
    if (gApp == this)
        gApp = nullptr;
}

WinApp* GetApp() { return gApp; }

IdlePassHold::IdlePassHold() { ++gIdleHolds; }

IdlePassHold::~IdlePassHold() { --gIdleHolds; }

void PumpWaitingEvents()
{
    if (!QCoreApplication::instance())
        return;
    const IdlePassHold held;
    QCoreApplication::processEvents();
}

bool WinApp::OnIdle(long count)
{
    // The framework's own work: menus and documents closed during the last command are let go.
    if (count == 0) {
        for (auto& docTemplate : mTemplates)
            docTemplate->DeleteClosedDocuments();
        // Files another start handed over while the program was busy open now,
        // from the loop as a command does rather than inside the idle pass.
        if (!mKeptShellOpens.empty() && CanOpenShellRequests())
            QTimer::singleShot(0, mMainWnd.get(), [this] { OpenKeptShellRequests(); });
    }
    return false;
}

int WinApp::ExitInstance()
{
    mRecentFiles.WriteList();
    return 0;
}

int WinApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    mIdle = std::make_unique<IdleLoop>(*this);
    int code = 0;
    if (mMainWnd && mMainWnd->isVisible())
        code = QApplication::exec();
    // Closing the main frame can post the loop's end once more after the loop has ended; left in the
    // queue it would end the next modal loop at once (a message shown while the program exits, or a
    // dialog of whoever runs the loop again).
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    mIdle.reset();
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

bool WinApp::IsIdleLoopAsleep() const { return !mIdle || mIdle->IsAsleep(); }

void WinApp::RequestIdlePassIn(std::int64_t milliseconds)
{
    if (mIdle)
        mIdle->WakeIn(milliseconds);
}

void WinApp::SetMainWnd(std::unique_ptr<MDIFrame> frame)
{
    mMainWnd = std::move(frame);
    if (mMainWnd)
        mMainWnd->setAttribute(Qt::WA_DeleteOnClose, false);
}

void WinApp::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) { mTemplates.push_back(std::move(docTemplate)); }

DocTemplate* WinApp::GetFirstDocTemplate() const { return mTemplates.empty() ? nullptr : mTemplates.front().get(); }

Document* WinApp::FindOpenDocument(const std::string& path) const
{
    if (path.empty())
        return nullptr;
    for (const auto& docTemplate : mTemplates) {
        if (Document* document = docTemplate->FindOpenDocument(path))
            return document;
    }
    return nullptr;
}

Document* WinApp::OpenDocumentFile(const std::string& path)
{
    // The open document holds its file against other writers: a second copy
    // could only be read-only, as if another user had it.
    if (Document* open = FindOpenDocument(path)) {
        DocTemplate::ActivateDocument(*open);
        return open;
    }
    DocTemplate* docTemplate = GetFirstDocTemplate();
    if (!docTemplate)
        return nullptr;
    const IdlePassHold reading;
    Document* document = docTemplate->OpenDocumentFile(path);
    if (document && !path.empty())
        AddToRecentFileList(path);
    return document;
}

void WinApp::OnShellOpen(const std::vector<std::string>& paths)
{
    if (!mMainWnd)
        return;
    mKeptShellOpens.insert(mKeptShellOpens.end(), paths.begin(), paths.end());
    OpenKeptShellRequests();
}

bool WinApp::TakesShellOpens() const { return mMainWnd && !mMainWnd->IsClosing(); }

// A dialog that holds the program (a modal one, or a progress dialog that
// disables the frame while a file is read) is in the middle of a command; an
// open started from inside it would run within that command.
bool WinApp::CanOpenShellRequests() const
{
    return mMainWnd && !QApplication::activeModalWidget() && mMainWnd->isEnabled() && gIdleHolds == 0;
}

void WinApp::OpenKeptShellRequests()
{
    if (mKeptShellOpens.empty() || !CanOpenShellRequests())
        return;
    mMainWnd->OnDropFiles(std::exchange(mKeptShellOpens, {}));
}

bool WinApp::SaveAllModified()
{
    for (auto& docTemplate : mTemplates) {
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void WinApp::CloseAllDocuments()
{
    for (auto& docTemplate : mTemplates)
        docTemplate->CloseAllDocuments();
}

void WinApp::SetRegistryKey(const std::string& company) { SetProfileRoot(company, mAppName); }

void WinApp::LoadStdProfileSettings(std::size_t recentFiles)
{
    mRecentFiles = RecentFileList(recentFiles);
    mRecentFiles.ReadList();
    SetRecentFileRecorder([this](const std::string& path) { AddToRecentFileList(path); });
}

void WinApp::AddToRecentFileList(const std::string& path)
{
    mRecentFiles.Add(path);
    mRecentFiles.WriteList();
}

void WinApp::OnFileNew() { OpenDocumentFile({}); }

void WinApp::OnAppExit()
{
    if (mMainWnd)
        mMainWnd->close();
}

void WinApp::OnOpenRecentFile(int id)
{
    const auto index = static_cast<std::size_t>(id - ID_FILE_MRU_FILE1);
    if (index >= mRecentFiles.GetFiles().size())
        return;
    const std::string path = mRecentFiles.GetFiles()[index];
    if (!OpenDocumentFile(path)) {
        mRecentFiles.Remove(index);
        mRecentFiles.WriteList();
    }
}

void SetAppMessageReporter(AppMessageReporter reporter) { Reporter() = std::move(reporter); }

int AppMessageBox(const std::string& text, std::uint32_t style)
{
    if (Reporter())
        return Reporter()(text, style);
    return MessageBox(nullptr, text, gApp ? gApp->GetAppName() : std::string(), style);
}

} // namespace mfc
