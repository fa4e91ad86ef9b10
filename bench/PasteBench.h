// Five megabytes of another program's plain text pasted into a new script in the started program, as one paragraph and as 62,500 lines, each beside the same text opened as a .txt file; each timed until the program is idle with its layout final.
#pragma once

#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "CommandBench.h"
#include "FrameBench.h"
#include "OpenBench.h"
#include "DocTemplate.h"
#include "Document.h"
#include "QSAVDocumentContainer.h"
#include "QSAVPage.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "WinApp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

namespace scriptbench {

// The pasted texts: 5,000,000 bytes of words in one paragraph, and 62,500 lines of 79 characters of words
// (5,000,000 bytes with their line ends).
inline constexpr std::size_t kPastedBytes = 5000000;
inline constexpr std::size_t kPastedLines = 62500;
inline constexpr std::size_t kPastedLineLength = 79;

// Words drawn from a fixed list by a generator of its own, the same text on every machine. Every word is in
// the program's English dictionary and none follows itself: the spelling check marks no word, so the figures
// are the paste's and the layout's.
class PastedWords {
public:
    // LENGTH characters of words and single blanks, neither starting nor ending with a blank.
    std::string Exactly(std::size_t length)
    {
        std::string text = Next();
        // The last word is picked to fill the length exactly: it needs a blank and at least one letter.
        while (length - text.size() > kLongestEnding + 1)
            text += ' ' + std::string(Next());
        text += ' ';
        text += kEndings[length - text.size() - 1];
        return text;
    }

private:
    const char* Next()
    {
        std::size_t word = mLast;
        while (word == mLast) {
            mState = mState * 6364136223846793005ull + 1442695040888963407ull;
            word = static_cast<std::size_t>((mState >> 33) % (sizeof kWords / sizeof kWords[0]));
        }
        mLast = word;
        return kWords[word];
    }

    static constexpr const char* kWords[] = {
        "the",     "and",     "to",      "of",      "he",       "she",    "said",   "that",  "was",       "in",
        "it",      "you",     "with",    "for",     "on",       "they",   "we",     "would", "never",     "garden",
        "morning", "nobody",  "camera",  "window",  "street",   "light",  "quiet",  "together", "across", "through",
        "another", "evening", "station", "remember", "little",  "almost", "over",   "behind", "because",  "slow",
        "voice",   "door",    "water",   "house",   "night",    "again",  "kitchen", "something", "whatever"};
    // A word of each length from 1 to 11 letters, none of the list above, to end a text on its exact length.
    static constexpr std::size_t kLongestEnding = 11;
    static constexpr const char* kEndings[kLongestEnding] = {"a",        "by",        "now",        "once",
                                                              "early",    "listen",    "holiday",    "tomorrow",
                                                              "yesterday", "everything", "information"};
    std::uint64_t mState = 20240611;
    std::size_t mLast = sizeof kWords / sizeof kWords[0];
};

// A pasted text: its paragraphs, and the bytes another program offers (and the .txt file holds).
struct PastedText {
    std::string key;
    std::string what;
    std::vector<std::string> paragraphs;
    std::string bytes;
};

inline PastedText OneParagraphText()
{
    PastedWords words;
    PastedText text{"one_paragraph", "one paragraph of 5,000,000 bytes", {words.Exactly(kPastedBytes)}, {}};
    text.bytes = text.paragraphs.front();
    return text;
}

// Lines as a Unix program writes them, each ended by a line feed.
inline PastedText LinesText()
{
    PastedWords words;
    PastedText text{"lines", "62,500 lines of 79 characters", {}, {}};
    text.bytes.reserve(kPastedLines * (kPastedLineLength + 1));
    for (std::size_t n = 0; n < kPastedLines; ++n) {
        text.paragraphs.push_back(words.Exactly(kPastedLineLength));
        text.bytes += text.paragraphs.back() + "\n";
    }
    return text;
}

// The started program with no script open. For each text: its .txt file opened as the command line opens a
// file, then the text pasted with Ctrl+V into a new script (File > New) from xclip, which owns the clipboard
// as another program; each RUNS times, every script closed before the next. Each timed from the open or the
// key until the program is idle, and checked afterwards (untimed): the script holds the text, a paragraph a
// line, laid out to its end.
class PasteBench : public StartedProgramSteps {
public:
    PasteBench(CTavrinAVApp& app, std::string folder, pid_t display)
        : StartedProgramSteps(app), mFolder(std::move(folder)), mDisplay(display)
    {
    }
    PasteBench(const PasteBench&) = delete;
    PasteBench& operator=(const PasteBench&) = delete;
    ~PasteBench()
    {
        for (const std::unique_ptr<QProcess>& xclip : mXclips) {
            if (xclip->state() != QProcess::NotRunning) {
                xclip->kill();
                xclip->waitForFinished(5000);
            }
        }
    }

    // Answers key=value pairs of what was measured and passed its check. The first failure (never idle, or
    // not holding the text) ends the step, the program's state being unknown after it; Failures() tells it.
    // The lines come first, and each text's open before its paste: a paste that never becomes idle leaves the
    // other figures measured.
    std::string Run(int runs)
    {
        std::ostringstream out;
        try {
            for (PastedText (*make)() : {LinesText, OneParagraphText})
                Measure(make(), runs, out);
            CloseScripts();
        } catch (const std::exception& e) {
            mFailures = e.what();
        }
        return out.str() + TimesText("paste_", mTimes);
    }

    // What failed, or nothing.
    const std::string& Failures() const { return mFailures; }

private:
    // The text opened as a .txt file RUNS times, then pasted into a new script RUNS times.
    void Measure(const PastedText& text, int runs, std::ostringstream& out)
    {
        const std::string file = mFolder + "pasted-" + text.key + ".txt";
        SaveFile(file, text.bytes);
        for (int r = 0; r < runs; ++r) {
            CloseScripts();
            // Timed first: a failure leaves no empty list of times.
            const double ms =
                TimedUntilIdle("the open of " + file, Posted([this, file] { mApp.OpenDocumentFile(file); }));
            ExpectScriptHolds(text, "the open of the .txt file");
            mTimes["open_" + text.key].push_back(ms);
        }
        const std::int32_t opened = Container().GetPageCount();
        out << " paste_open_" << text.key << "_pages=" << opened;
        OwnClipboardWith(file);
        for (int r = 0; r < runs; ++r) {
            CloseScripts();
            NewScript();
            const double ms = TimedUntilIdle("the paste of " + text.what, [this] {
                QTest::keyClick(View()->GetHost(), Qt::Key_V, Qt::ControlModifier);
            });
            ExpectScriptHolds(text, "the paste");
            // Pasted or opened, the same paragraphs laid out by the same window must fill the same pages.
            Expect(Container().GetPageCount() == opened, "the pasted script has " +
                                                             std::to_string(Container().GetPageCount()) +
                                                             " pages, the opened .txt file " + std::to_string(opened));
            mTimes[text.key].push_back(ms);
        }
        out << " paste_" << text.key << "_pages=" << Container().GetPageCount();
    }

    using Clock = std::chrono::steady_clock;
    static constexpr int kIdleLimitSeconds = 300;



    // xclip started on the file, kept running as the clipboard's owner until another owner takes it (the next
    // text's xclip) or the step ends; the program hears of the new owner as it hears of any (XFixes).
    void OwnClipboardWith(const std::string& file)
    {
        QEventLoop loop;
        bool changed = false;
        const QMetaObject::Connection watch =
            QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &loop, [&](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard) {
                    changed = true;
                    loop.quit();
                }
            });
        // The xclip before gives the clipboard up to the new one and ends by itself.
        QProcess& xclip = *mXclips.emplace_back(std::make_unique<QProcess>());
        xclip.setStandardInputFile(QString::fromStdString(file));
        // -quiet keeps xclip in the foreground: a process of the step's own, ended by its id.
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-i")});
        Expect(xclip.waitForStarted(10000), "xclip could not be started (is it installed?)");
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(watch);
        Expect(changed && xclip.state() == QProcess::Running, "xclip did not take the clipboard with " + file);
    }

    // The processes the step started, for the watchdog to end.
    std::vector<pid_t> Started() const
    {
        std::vector<pid_t> started{mDisplay};
        for (const std::unique_ptr<QProcess>& xclip : mXclips) {
            if (xclip->state() != QProcess::NotRunning)
                started.push_back(static_cast<pid_t>(xclip->processId()));
        }
        return started;
    }

    // A visible message box of the program, if any.
    static QMessageBox* ShownMessageBox()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    // The program is idle: its event loop about to sleep with no idle pass to come, and its main window
    // enabled (a long paste or open holds it disabled under its progress dialog).
    bool IsIdle() const { return mApp.IsIdleLoopAsleep() && mApp.GetMainWnd()->isEnabled(); }

    // What the program shows besides its main window, for the message of a step that never became idle.
    static std::string ShownWindows()
    {
        std::string shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->isWindow())
                shown += " \"" + widget->windowTitle().toStdString() + "\"";
        }
        return shown;
    }

    // Turns the event loop until the program is idle; fails after the limit, or at a message box (which no
    // paste or open of plain words should show: it is closed, and its text given).
    void WaitUntilIdle(const std::string& what)
    {
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(kIdleLimitSeconds);
        for (;;) {
            QEventLoop loop;
            std::string message;
            bool late = false;
            const QMetaObject::Connection watch = QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                    if (QMessageBox* box = ShownMessageBox(); box && message.empty()) {
                        message = box->text().toStdString();
                        box->done(QMessageBox::Cancel);
                        loop.quit();
                    } else if (IsIdle()) {
                        loop.quit();
                    }
                });
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
                late = true;
                loop.quit();
            });
            guard.start(static_cast<int>(
                std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count())));
            loop.exec();
            QObject::disconnect(watch);
            Expect(message.empty(), what + " showed a message: " + message);
            Expect(!late, what + ": the program did not become idle within " + std::to_string(kIdleLimitSeconds / 60) +
                              " minutes (main window " + (mApp.GetMainWnd()->isEnabled() ? "enabled" : "disabled") +
                              ", idle passes " + (mApp.IsIdleLoopAsleep() ? "asleep" : "running or due") +
                              (View() ? ", " + std::to_string(Container().GetPageCount()) + " pages laid out" +
                                            (Window().WantsMoreIdleTime() ? ", the window wanting idle time" : "")
                                      : std::string()) +
                              "; windows shown:" + ShownWindows() + ")");
            // A quit asked from an event loop that a command runs inside takes effect only once the command has
            // returned, when the program may have work again: idle is asked once more, here.
            if (IsIdle())
                return;
        }
    }

    double TimedUntilIdle(const std::string& what, const std::function<void()>& send)
    {
        const Deadline deadline(kIdleLimitSeconds + 120, what, Started());
        const Clock::time_point start = Clock::now();
        send();
        WaitUntilIdle(what);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // Every script closed, its changes dropped, untimed.
    void CloseScripts()
    {
        for (mfc::Document* document : mApp.GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        mApp.CloseAllDocuments();
        WaitUntilIdle("closing the scripts");
        Expect(mApp.GetFirstDocTemplate()->GetDocuments().empty(), "a script stayed open after closing them all");
    }

    std::vector<std::string> BodyTexts() const
    {
        std::vector<std::string> texts;
        for (QSAVDataItemHandle item = Data().GetItemAt(0); item.IsValid(); item = item.Next()) {
            if (IsAVBodyElement(item.GetType()))
                texts.push_back(item.GetItem().GetData());
        }
        return texts;
    }

    // File > New, the keys given to its window, untimed: a caret in the one empty paragraph of the new script.
    void NewScript()
    {
        bool ran = false;
        Posted([this, &ran] { ran = mApp.GetMainFrame()->GetRouter().Execute(mfc::ID_FILE_NEW); })();
        WaitUntilIdle("File > New");
        Expect(ran && View() != nullptr, "File > New made no script");
        mApp.GetMainWnd()->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(mApp.GetMainWnd(), 5000));
        View()->GetHost()->setFocus();
        WaitUntilIdle("giving the new script the keys");
        const std::vector<std::string> texts = BodyTexts();
        Expect(texts.size() == 1 && texts.front().empty(), "the new script is not one empty paragraph");
        Expect(Window().GetBodyContext().IsCaretOnly(), "the new script has no caret");
    }

    // The script holds the text, a paragraph a line, character for character (a paste would make a tab a
    // blank: the texts have none), and is laid out to its end.
    void ExpectScriptHolds(const PastedText& text, const std::string& after)
    {
        Expect(View() != nullptr, "no script is shown after " + after);
        const std::vector<std::string> texts = BodyTexts();
        Expect(texts.size() == text.paragraphs.size(), "the script holds " + std::to_string(texts.size()) +
                                                           " paragraphs after " + after + ", not the " +
                                                           std::to_string(text.paragraphs.size()) + " of the text");
        for (std::size_t n = 0; n < texts.size(); ++n) {
            const std::string& want = text.paragraphs[n];
            if (texts[n] == want)
                continue;
            std::size_t at = 0;
            while (at < texts[n].size() && at < want.size() && texts[n][at] == want[at])
                ++at;
            Expect(false, "paragraph " + std::to_string(n + 1) + " differs from the text after " + after +
                              ", from character " + std::to_string(at + 1) + " (" + std::to_string(texts[n].size()) +
                              " characters, " + std::to_string(want.size()) + " in the text): \"" +
                              texts[n].substr(at, 30) + "\" for \"" + want.substr(at, 30) + "\"");
        }
        Expect(!Window().WantsMoreIdleTime(), "the window still wants idle time after " + after);
        std::size_t placed = 0;
        const QSAVField* last = nullptr;
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextField()) {
            if (!field->IsBodyField())
                continue;
            placed += field->IsFirstPiece() ? 1 : 0;
            last = field;
        }
        Expect(placed == texts.size(), "the layout holds " + std::to_string(placed) + " of the " +
                                           std::to_string(texts.size()) + " paragraphs after " + after);
        const QSAVPage* lastPage = last ? last->FindEnclosingPage() : nullptr;
        // Pages are numbered from 0.
        Expect(lastPage && lastPage->GetPageNumber() + 1 == Container().GetPageCount(),
               "the script's last paragraph is not on the last of its " + std::to_string(Container().GetPageCount()) +
                   " pages after " + after);
    }

    std::string mFolder;
    pid_t mDisplay = 0;
    std::vector<std::unique_ptr<QProcess>> mXclips;
    std::map<std::string, std::vector<double>> mTimes;
    std::string mFailures;
};

} // namespace scriptbench
