// Whole-script commands timed in the started program as a writer runs it: the main frame with its menus, toolbars and status bar on a display of its own, each command until the program is idle again, the clipboard read by another X client.
#pragma once

#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "CommandBench.h"
#include "Cp1252.h"
#include "MDIChildFrame.h"
#include "MfcConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFindReplace.h"
#include "QSAVFocusMgr.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVFindReplaceDialog.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scriptbench {

// The frame table's columns, in its order, with their keys in the child's output.
inline const CommandColumn kFrameColumns[] = {
    {"select_all", "select all"},
    {"key_ctrl_a_again", "Ctrl+A, all selected"},
    {"key_shift_left", "Shift+Left, all selected"},
    {"key_right", "Right, all selected"},
    {"cut", "cut"},
    {"cut_read_text", "text read by xclip"},
    {"cut_and_read", "cut + text read"},
    {"undo_cut", "undo cut"},
    {"replace_all", "replace all"},
    {"undo_replace_all", "undo replace all"},
    {"to_radio", "to Radio"},
    {"to_linear", "to Linear"},
    {"to_av", "back to AV"},
    {"save_pdf", "save as PDF"},
    {"save_pdf_page", "save as PDF, a page"},
};

// The whole-script commands again from the script's start (Ctrl+Home) and from its end (Ctrl+End), Replace
// All through its dialog to its result box; each start a table of its own, by the keys' prefix.
inline const CommandColumn kFrameStartColumns[] = {
    {"start_select_all", "select all"},
    {"start_cut", "cut"},
    {"start_undo_cut", "undo cut"},
    {"start_replace_all", "replace all, to its result box"},
    {"start_undo_replace_all", "undo replace all"},
    {"start_to_radio", "to Radio"},
    {"start_to_linear", "to Linear"},
    {"start_to_av", "back to AV"},
};
inline const CommandColumn kFrameEndColumns[] = {
    {"end_select_all", "select all"},
    {"end_cut", "cut"},
    {"end_undo_cut", "undo cut"},
    {"end_replace_all", "replace all, to its result box"},
    {"end_undo_replace_all", "undo replace all"},
    {"end_to_radio", "to Radio"},
    {"end_to_linear", "to Linear"},
    {"end_to_av", "back to AV"},
};

// An X server of the benchmark's own (Xvfb picks a free display number), ended with the object.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe for Xvfb");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // -noreset: the server stays as it is when its last client leaves; -r: no key repeat.
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                              "-noreset", "-r", nullptr};
        const int spawned =
            posix_spawnp(&mPid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (spawned != 0) {
            close(ends[0]);
            mPid = 0;
            throw std::runtime_error("Xvfb could not be started (is it installed?): the frame is not timed");
        }
        std::string number;
        char c = 0;
        while (read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not say its display");
        mDisplay = ":" + number;
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    const std::string& Name() const { return mDisplay; }
    // The server's process, for a step that must end it when it cannot end itself.
    pid_t Pid() const { return mPid; }

private:
    pid_t mPid = 0;
    std::string mDisplay;
};

// The CPU time of the process so far, in milliseconds.
inline double ProcessCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The started program a frame-driven step works in: its active script's view, window and data, and work
// posted to its event loop as a menu command or a timer would start it.
class StartedProgramSteps {
protected:
    explicit StartedProgramSteps(CTavrinAVApp& app) : mApp(app) {}

    CTavrinAVView* View() const
    {
        QWAVMainFrame* frame = mApp.GetMainFrame();
        return frame ? dynamic_cast<CTavrinAVView*>(frame->GetActiveView()) : nullptr;
    }
    QSAVWindow& Window() const { return *View()->GetAVWindow(); }
    QSAVDocumentContainer& Container() const { return *Window().GetDocumentContainer(); }
    QSAVDataMgr& Data() const { return View()->GetAVDocument()->GetDataMgr(); }

    std::function<void()> Posted(std::function<void()> work)
    {
        return [this, work = std::move(work)] {
            QMetaObject::invokeMethod(mApp.GetMainFrame(), work, Qt::QueuedConnection);
        };
    }

    CTavrinAVApp& mApp;
};

// The started program over the opened script. Each command is sent as a writer sends it (a key, or a menu
// command, which reaches the program as an event) and timed until the program's event loop is about to
// sleep with no idle pass to come: the command, the repaint, the frame's command updates and the idle
// turns that lay the script out to its end. Every command's result is checked afterwards (untimed).
class FrameBench : public StartedProgramSteps {
public:
    FrameBench(CTavrinAVApp& app, std::string folder) : StartedProgramSteps(app), mFolder(std::move(folder)) {}

    // Every command REPEATS times; answers key=value pairs.
    std::string Run(int repeats, const std::function<void(const std::string&, std::int32_t)>& checkPdf)
    {
        Expect(View() != nullptr, "the program shows no script");
        Settle();
        mOriginal = PrintOf(Data());
        mPages = Container().GetPageCount();
        mHost = View()->GetHost();
        MaximiseDocumentWindow();
        mHost->setFocus();
        Settle();
        // The layout at the maximised window's width is the one every command must leave.
        mPages = Container().GetPageCount();
        std::ostringstream out;
        out << " frame_pages=" << mPages;
        MeasureIdleCpu("frame_idle_cpu_caret", out);
        for (int r = 0; r < repeats; ++r) {
            SelectAllAndKeys();
            CutReadUndo();
            ReplaceAll();
            SwitchLayouts(Start::kMiddle);
            for (const Start start : {Start::kScriptStart, Start::kScriptEnd}) {
                CutAndUndoFrom(start);
                ReplaceAllThroughDialog(start);
                SwitchLayouts(start);
            }
        }
        SelectAll();
        MeasureIdleCpu("frame_idle_cpu_all", out);
        CaretInTheMiddle();
        SavePdf(checkPdf);
        return out.str() + TimesText("frame_", mTimes);
    }

private:
    using Clock = std::chrono::steady_clock;

    // Where the caret stands when a command starts: in a dialogue paragraph in the middle, or put at the
    // script's start or end by the keys a writer uses.
    enum class Start { kMiddle, kScriptStart, kScriptEnd };
    static std::string PrefixOf(Start start)
    {
        return start == Start::kScriptStart ? "start_" : start == Start::kScriptEnd ? "end_" : "";
    }

    QSAVTextFieldSelectionContext& Body() const { return Window().GetBodyContext(); }

    // Turns the event loop until it is about to sleep with no idle pass to come.
    void Settle()
    {
        QEventLoop loop;
        const QMetaObject::Connection watch =
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                             [this, &loop] {
                                 if (mApp.IsIdleLoopAsleep())
                                     loop.quit();
                             });
        // Should the program never sleep, the step fails instead of hanging.
        bool late = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
            late = true;
            loop.quit();
        });
        guard.start(120000);
        loop.exec();
        QObject::disconnect(watch);
        Expect(!late, "the program did not become idle within two minutes");
    }

    // The event that starts the command, then the loop until the program is idle again.
    double Timed(const char* key, const std::function<void()>& send)
    {
        const Clock::time_point start = Clock::now();
        const double cpu0 = ProcessCpuMilliseconds();
        send();
        Settle();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (key) {
            mTimes[key].push_back(ms);
            mTimes[std::string("cpu_") + key].push_back(ProcessCpuMilliseconds() - cpu0);
        }
        return ms;
    }
    double Timed(const std::string& key, const std::function<void()>& send) { return Timed(key.c_str(), send); }

    // The document window maximised in the frame, as a writer works in it.
    void MaximiseDocumentWindow()
    {
        QWidget* child = mHost;
        while (child && !qobject_cast<QMdiSubWindow*>(child))
            child = child->parentWidget();
        Expect(child != nullptr, "the script is not shown in a document window");
        child->showMaximized();
        Settle();
        Expect(child->isMaximized(), "the document window did not maximise");
    }

    // The caret where the command starts from; the view shows it.
    void PlaceCaret(Start start)
    {
        if (start == Start::kMiddle) {
            CaretInTheMiddle();
            return;
        }
        const bool atStart = start == Start::kScriptStart;
        Timed(nullptr, Key(atStart ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier));
        QSAVField* first = nullptr;
        QSAVField* last = nullptr;
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextField()) {
            if (field->IsBodyField()) {
                first = first ? first : field;
                last = field;
            }
        }
        Expect(Body().IsCaretOnly() && Body().GetFirstSelectedField() == (atStart ? first : last),
               atStart ? "Ctrl+Home did not put the caret in the first paragraph"
                       : "Ctrl+End did not put the caret in the last paragraph");
        const std::int32_t top = Window().GetScrollPosition().y;
        Expect(atStart ? top == 0 : top > 0, atStart ? "the view is not at the script's start after Ctrl+Home"
                                                      : "the view is not at the script's end after Ctrl+End");
    }

    // A key as the keyboard gives it to the focused window: shortcuts first, then the widget.
    std::function<void()> Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [this, key, modifiers] { QTest::keyClick(mHost, key, modifiers); };
    }

    // A menu command: its click reaches the program as an event, which the command follows.
    std::function<void()> Command(int id)
    {
        return Posted([this, id] { mApp.GetMainFrame()->GetRouter().Execute(id); });
    }

    void ExpectScript(const ScriptPrint& expected, const std::string& after)
    {
        Expect(PrintOf(Data()) == expected, "the script is not what it should be after " + after);
        Expect(Container().GetPageCount() == mPages,
               "the layout is not final after " + after + ": " + std::to_string(Container().GetPageCount()) +
                   " pages, " + std::to_string(mPages) + " at the start");
    }

    std::int32_t BodyFieldCount() const
    {
        std::int32_t count = 0;
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextField()) {
            if (field->IsBodyField())
                ++count;
        }
        return count;
    }

    void CaretInTheMiddle()
    {
        QSAVField* middle = ParagraphAt(Container(), kAVElementDialogue, 0.5);
        Timed(nullptr, Posted([this, middle] {
                  Body().SelectRangeInField(middle, QSRangeSpec(0, 0));
                  middle->TakeFocus(Window().GetFocusManager(), true);
              }));
        Expect(Body().IsCaretOnly(), "the caret is not in the script");
    }

    void SelectAll(Start start = Start::kMiddle)
    {
        PlaceCaret(start);
        Timed(PrefixOf(start) + "select_all", Key(Qt::Key_A, Qt::ControlModifier));
        Expect(Body().GetSelectionList().GetRangeCount() == BodyFieldCount(),
               "Ctrl+A did not select the whole script");
    }

    // Select All, then keys while the whole script is selected: Ctrl+A again, Shift+Left (the selection
    // one character shorter) and Right (the caret at the end).
    void SelectAllAndKeys()
    {
        SelectAll();
        Timed("key_ctrl_a_again", Key(Qt::Key_A, Qt::ControlModifier));
        Expect(Body().GetSelectionList().GetRangeCount() == BodyFieldCount(), "Ctrl+A again lost the selection");
        Timed("key_shift_left", Key(Qt::Key_Left, Qt::ShiftModifier));
        Expect(Body().HasSeveralRanges(), "Shift+Left over the whole script left no selection");
        Timed("key_right", Key(Qt::Key_Right));
        Expect(Body().IsCaretOnly(), "Right did not collapse the selection");
    }

    // What another X client reads from the clipboard, as a clipboard manager does: xclip, run to its end
    // while the program's event loop turns and answers it.
    std::string ReadClipboardAsAnotherClient()
    {
        QProcess xclip;
        QEventLoop loop;
        QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (xclip.state() != QProcess::NotRunning)
            loop.exec();
        Expect(xclip.error() != QProcess::FailedToStart, "xclip could not be started (is it installed?)");
        Expect(xclip.state() == QProcess::NotRunning && xclip.exitCode() == 0, "xclip did not read the clipboard");
        return xclip.readAllStandardOutput().toStdString();
    }

    void CutReadUndo()
    {
        std::string last;
        for (QSAVDataItemHandle item = Data().GetItemAt(0); item.IsValid(); item = item.Next()) {
            if (item.GetType() == kAVElementDialogue)
                last = item.GetText();
        }
        SelectAll();
        const double cut = Timed("cut", Key(Qt::Key_X, Qt::ControlModifier));
        std::string text;
        const double read = Timed("cut_read_text", [&] { text = ReadClipboardAsAnotherClient(); });
        mTimes["cut_and_read"].push_back(cut + read);
        ExpectBodyEmpty(Data());
        Expect(text.find(cp1252::ToUtf8(last)) != std::string::npos,
               "another client did not read what was cut from the clipboard");
        Timed("undo_cut", Key(Qt::Key_Z, Qt::ControlModifier));
        ExpectScript(mOriginal, "the undo of the cut");
    }

    // Select All and Ctrl+X from the start, Ctrl+Z: the script comes back with the whole of it selected again.
    void CutAndUndoFrom(Start start)
    {
        const std::string prefix = PrefixOf(start);
        SelectAll(start);
        Timed(prefix + "cut", Key(Qt::Key_X, Qt::ControlModifier));
        ExpectBodyEmpty(Data());
        Timed(prefix + "undo_cut", Key(Qt::Key_Z, Qt::ControlModifier));
        ExpectScript(mOriginal, "the undo of the cut");
        Expect(Body().GetSelectionList().GetRangeCount() == BodyFieldCount(),
               "the undo of the cut did not select the whole script again: " +
                   std::to_string(Body().GetSelectionList().GetRangeCount()) + " ranges, " +
                   std::to_string(BodyFieldCount()) + " body fields");
    }

    // Edit > Find and Replace, the texts typed and both options ticked, then the dialog's Replace All button
    // clicked, timed until its result box shows; the box is closed with Enter and the dialog with Cancel, and
    // the program must become idle. Then Ctrl+Z in the script.
    void ReplaceAllThroughDialog(Start start)
    {
        const std::string prefix = PrefixOf(start);
        PlaceCaret(start);
        const std::int32_t names = CountWord(Data(), "MARCUS");
        const std::int32_t others = CountWord(Data(), "MARKUS");
        Expect(names >= 10, "the script has too few names to replace");
        Timed(nullptr, Command(57636));
        QWAVFindReplaceDialog* dialog = mApp.GetMainFrame()->GetFindReplaceDialog();
        Expect(dialog && dialog->GetWindow() && dialog->GetWindow()->isVisible(),
               "Edit > Find and Replace showed no dialog");
        QTest::keyClicks(dialog->GetItem<QLineEdit>(QWAVFindReplaceDialog::kFindText), QStringLiteral("MARCUS"));
        QTest::keyClicks(dialog->GetItem<QLineEdit>(QWAVFindReplaceDialog::kReplaceText), QStringLiteral("MARKUS"));
        dialog->GetItem<QCheckBox>(QWAVFindReplaceDialog::kMatchCase)->click();
        dialog->GetItem<QCheckBox>(QWAVFindReplaceDialog::kWholeWord)->click();
        QPushButton* replaceAll = dialog->GetItem<QPushButton>(QWAVFindReplaceDialog::kReplaceAll);
        ResultBoxWatch box;
        const Clock::time_point clicked = Clock::now();
        QTest::mouseClick(replaceAll, Qt::LeftButton);
        Expect(box.shownAt.has_value(), "Replace All showed no result box");
        mTimes[prefix + "replace_all"].push_back(
            std::chrono::duration<double, std::milli>(*box.shownAt - clicked).count());
        Expect(box.text.contains(QString::number(names)), "the result box does not say how many were replaced: " +
                                                              box.text.toStdString());
        QTest::mouseClick(dialog->GetItem<QPushButton>(mfc::IDCANCEL), Qt::LeftButton);
        Settle();
        Expect(CountWord(Data(), "MARCUS") == 0 && CountWord(Data(), "MARKUS") == others + names,
               "replace all through its dialog did not replace every name");
        mApp.GetMainWnd()->activateWindow();
        // The writer's Ctrl+Z goes to the frame's shortcuts once the frame is the active window again.
        static_cast<void>(QTest::qWaitForWindowActive(mApp.GetMainWnd(), 5000));
        mHost->setFocus();
        Timed(prefix + "undo_replace_all", Key(Qt::Key_Z, Qt::ControlModifier));
        ExpectScript(mOriginal, "the undo of replace all through its dialog");
    }

    // The message box the program shows next: when it showed and its text; the box is answered with Enter
    // as soon as it is up.
    struct ResultBoxWatch : QObject {
        ResultBoxWatch() { qApp->installEventFilter(this); }
        ~ResultBoxWatch() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* shown = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
            if (shown && !shownAt) {
                shownAt = Clock::now();
                text = shown->text();
                QTimer::singleShot(0, shown, [shown] { QTest::keyClick(shown, Qt::Key_Return); });
            }
            return false;
        }
        std::optional<Clock::time_point> shownAt;
        QString text;
    };

    // As the Find and Replace dialog's Replace All button runs it.
    void ReplaceAll()
    {
        CaretInTheMiddle();
        const std::int32_t names = CountWord(Data(), "MARCUS");
        const std::int32_t others = CountWord(Data(), "MARKUS");
        Expect(names >= 10, "the script has too few names to replace");
        std::int32_t replaced = 0;
        Timed("replace_all", Posted([this, &replaced] {
                  QSAVFindOptions options;
                  options.matchCase = true;
                  options.wholeWord = true;
                  Search(Window(), [&](QSAVFindReplace& search) {
                      replaced = search.ReplaceAllOccurrences("MARKUS", "MARCUS", options, false);
                  });
              }));
        Expect(replaced == names && CountWord(Data(), "MARCUS") == 0 && CountWord(Data(), "MARKUS") == others + names,
               "replace all did not replace every name");
        Timed("undo_replace_all", Key(Qt::Key_Z, Qt::ControlModifier));
        ExpectScript(mOriginal, "the undo of replace all");
    }

    std::string FormatName() const { return FormatNameOf(Container()); }

    void SwitchLayouts(Start start)
    {
        PlaceCaret(start);
        const std::string av = FormatName();
        const std::pair<const char*, int> switches[] = {
            {"to_radio", 34818}, {"to_av", 34819}, {"to_linear", 34823}, {"to_av", 34819}};
        for (const auto& [key, id] : switches) {
            const std::string before = FormatName();
            Timed(PrefixOf(start) + key, Command(id));
            Expect(id == 34819 ? FormatName() == av : FormatName() != before,
                   std::string("the layout did not change: ") + key);
            Expect(Container().GetFirstField() != nullptr, std::string("nothing is laid out after ") + key);
            Expect(PrintOf(Data()) == mOriginal, std::string("the script changed with ") + key);
        }
        ExpectScript(mOriginal, "the layout switches");
    }

    // File > Save As, PDF chosen: the document printed to the file (the name given, as the dialog gives it).
    void SavePdf(const std::function<void(const std::string&, std::int32_t)>& checkPdf)
    {
        const std::string pdf = mFolder + "frame-export.pdf";
        bool saved = false;
        auto* document = dynamic_cast<QWAVDocument*>(mApp.GetMainFrame()->GetActiveDocument());
        Expect(document != nullptr, "the program has no document");
        const double ms = Timed("save_pdf", Posted([&] { saved = document->SaveAsKind(QWAVSaveKind::Pdf, pdf); }));
        Expect(saved, "Save As PDF failed");
        mTimes["save_pdf_page"].push_back(ms / mPages);
        checkPdf(pdf, mPages);
    }

    // The CPU the program uses while nothing happens, in ms a second, over three seconds; and how often its
    // threads woke in that time, a second (each time a thread slept and ran again: the timer that ends the
    // three seconds is one). On a virtual machine a wake of a process this large costs a few ms of CPU
    // clock by itself, so the wakes tell what the program does better than the CPU.
    void MeasureIdleCpu(const char* key, std::ostringstream& out)
    {
        Settle();
        const double cpu = ProcessCpuMilliseconds();
        const long wakes = ProcessWakes();
        const Clock::time_point start = Clock::now();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        out << " " << key << "=" << (ProcessCpuMilliseconds() - cpu) / seconds;
        out << " " << key << "_wakes=" << static_cast<double>(ProcessWakes() - wakes) / seconds;
    }

    // The times the process's threads gave the processor up to wait, so far.
    static long ProcessWakes()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_nvcsw;
    }

    std::string mFolder;
    QWidget* mHost = nullptr;
    ScriptPrint mOriginal;
    std::int32_t mPages = 0;
    std::map<std::string, std::vector<double>> mTimes;
};

} // namespace scriptbench
