// The print job: the document and page calls it makes, its progress, and how failures end it.
#include "DialogFactoryDouble.h"
#include "QSException.h"
#include "QSPrintContext.h"
#include "QSPrintObject.h"
#include "QSPrintPages.h"
#include "QSPrintProgress.h"
#include "QSProgressUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records every call as a word of the log.
class LoggingContext : public QSPrintContextImp {
public:
    // Holds a reference, not a copy, so the log must outlive the context; the tests declare the
    // log first for that reason. Sharing one log among context, job and progress is what makes the
    // order of their calls visible.
    explicit LoggingContext(std::vector<std::string>& log) : mLog(log) {}

    bool StartDoc(const std::string& name) override
    {
        mLog.push_back("StartDoc " + name);
        return startAnswer;
    }
    bool EndDoc() override
    {
        mLog.push_back("EndDoc");
        return endAnswer;
    }
    void AbortDoc() override { mLog.push_back("AbortDoc"); }
    void StartPage(std::int32_t page) override { mLog.push_back("StartPage " + std::to_string(page)); }
    std::int32_t EndPage() override
    {
        mLog.push_back("EndPage");
        return endPageAnswer;
    }
    // The pages in these tests only write to the log; anything that asked for real graphics would
    // fail the job by this exception.
    QSGraphics GetGraphics() override { throw QSException("no graphics here", 0); }
    void GetPrintableRect(QSRect& rect) override { rect = QSRect(0, 0, 540, 720); }
    void GetPageOffset(QSPoint& offset) override { offset = QSPoint(0, 0); }
    void GetViewportExtent(QSSize& extent) override { extent = QSSize(72, 72); }

    bool startAnswer = true;
    bool endAnswer = true;
    // What EndPage returns: 1 lets the job go on, while the -1 used for a refused page makes it
    // fail.
    std::int32_t endPageAnswer = 1;

private:
    std::vector<std::string>& mLog;
};

class Job : public QSPrintObject {
public:
    Job(const QSPrintContext& context, std::vector<std::string>& log) : QSPrintObject(context, "script.pdf", 0), mLog(log) {}

    void BeginPrinting() override { mLog.push_back("Begin"); }
    void EndPrinting() override { mLog.push_back("End"); }
    // The index counts from 0 and a true result means this was the last page: with pageCount 5
    // that is index 4. The throw comes before the log entry, so a failing page shows its
    // "StartPage" but no "Page".
    bool PrintPage(std::int32_t index) override
    {
        if (index == throwAt)
            throw QSException("page failed", 0);
        mLog.push_back("Page " + std::to_string(index));
        return neverLast ? false : index + 1 == pageCount;
    }
    std::string GetTitle() override { return "AV Script"; }
    std::int32_t GetPageCount() override { return pageCount; }

    std::int32_t pageCount = 1;
    // No page has index -1, so by default none throws.
    std::int32_t throwAt = -1;
    // Makes each page deny being the last, leaving the page count as the one thing that can stop
    // the loop.
    bool neverLast = false;

private:
    std::vector<std::string>& mLog;
};

class RecordingProgress : public QSProgressUpdaterImp {
public:
    explicit RecordingProgress(std::vector<std::string>& log) : mLog(log) {}
    // Logs the bounds as first..maximum, so a run of five pages shows as 1..5.
    void Begin(const std::string& title, std::int32_t first, std::int32_t maximum, bool) override
    {
        mLog.push_back("Progress " + title + " " + std::to_string(first) + ".." + std::to_string(maximum));
    }
    void Update(std::int32_t position) override { mLog.push_back("At " + std::to_string(position)); }
    void End() override { mLog.push_back("Progress end"); }

private:
    std::vector<std::string>& mLog;
};

using Log = std::vector<std::string>;

// One job and what is expected of it: the middle fields set how the job and its context behave,
// printed is the result wanted from Print, alerts the number of messages shown, and log the exact
// sequence of calls.
struct Row {
    const char* name;
    std::int32_t pageCount;
    std::int32_t throwAt;
    bool neverLast;
    bool startAnswer;
    std::int32_t endPageAnswer;
    bool endAnswer;
    bool printed;
    std::size_t alerts;
    Log log;
};

} // namespace

TEST(QSPrintObject, DocumentAndPageCalls)
{
    // The context receives the job's name and its title joined by a blank as one document name.
    const std::string start = "StartDoc script.pdf AV Script";
    // Progress counts from 1 while pages count from 0, so "At 1" follows the end of page 0. A job
    // without pages gives the range 1..0.
    const std::string progress = "Progress Printing AV Script 1..";
    // However the pages go, the progress ends before EndPrinting, and closing the document comes
    // last, by EndDoc on success and AbortDoc on failure. A page that throws gets no EndPage, and
    // a refused one no progress step. A refused start leaves nothing to undo, so there is no "End"
    // and no "AbortDoc"; like a failing EndDoc, it makes Print return false without an alert.
    const Row rows[] = {
        {"one page", 1, -1, false, true, 1, true, true, 0,
         {start, progress + "1", "Begin", "StartPage 0", "Page 0", "EndPage", "At 1", "Progress end", "End", "EndDoc"}},
        {"third page throws: the job is abandoned, not finished", 5, 2, false, true, 1, true, false, 1,
         {start, progress + "5", "Begin", "StartPage 0", "Page 0", "EndPage", "At 1", "StartPage 1", "Page 1",
          "EndPage", "At 2", "StartPage 2", "Progress end", "End", "AbortDoc"}},
        {"no pages: no page is started and the document still ends", 0, -1, false, true, 1, true, true, 0,
         {start, progress + "0", "Begin", "Progress end", "End", "EndDoc"}},
        {"start refused: nothing else happens", 3, -1, false, false, 1, true, false, 0, {start}},
        {"a page the printer refuses fails the job", 3, -1, false, true, -1, true, false, 1,
         {start, progress + "3", "Begin", "StartPage 0", "Page 0", "EndPage", "Progress end", "End", "AbortDoc"}},
        {"a failing end is the job's answer", 1, -1, false, true, 1, false, false, 0,
         {start, progress + "1", "Begin", "StartPage 0", "Page 0", "EndPage", "At 1", "Progress end", "End",
          "EndDoc"}},
        {"pages that never say last stop at the page count", 2, -1, true, true, 1, true, true, 0,
         {start, progress + "2", "Begin", "StartPage 0", "Page 0", "EndPage", "At 1", "StartPage 1", "Page 1",
          "EndPage", "At 2", "Progress end", "End", "EndDoc"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Declared ahead of everything that writes to it, since the context, the job and the
        // progress all keep references to it.
        Log log;
        RecordingDialogFactory dialogs;
        dialogs.makeUpdater = [&log] { return new RecordingProgress(log); };
        auto* context = new LoggingContext(log);
        // The answers are set through the plain pointer before the job exists, because Print reads
        // them while it runs.
        context->startAnswer = r.startAnswer;
        context->endAnswer = r.endAnswer;
        context->endPageAnswer = r.endPageAnswer;
        Job job(QSPrintContext(context), log);
        job.pageCount = r.pageCount;
        job.throwAt = r.throwAt;
        job.neverLast = r.neverLast;

        EXPECT_EQ(job.Print(), r.printed);
        EXPECT_EQ(log, r.log);
        // Fatal on a mismatch, so that alerts[0] below is not read from an empty list.
        ASSERT_EQ(dialogs.alerts.size(), r.alerts);
        if (r.alerts) {
            // The user sees the general text, not the "page failed" carried by the exception; a
            // page refused by the printer gives the same message.
            EXPECT_EQ(dialogs.alerts[0].message, "An unknown printing error has occurred.");
            EXPECT_EQ(dialogs.alerts[0].dialogCode, QSDialogType::Information.GetCode());
        }
    }
}

TEST(QSPrintObject, AFailureAroundThePagesIsOneAlertAndNoEnd)
{
    class FailingBegin : public Job {
    public:
        using Job::Job;
        // A standard exception rather than a QSException, so Print has to stop more than its own
        // kind of failure from getting out.
        void BeginPrinting() override { throw std::runtime_error("no layout"); }
        void EndPrinting() override { throw std::runtime_error("still no layout"); }
    };
    Log log;
    RecordingDialogFactory dialogs;
    FailingBegin job(QSPrintContext(new LoggingContext(log)), log);
    EXPECT_FALSE(job.Print());
    // EndPrinting would throw as well, but a second failure on the way out must neither add an
    // alert nor escape from Print.
    EXPECT_EQ(dialogs.alerts.size(), 1u);
    // The document had been started, so it still has to be closed, and after a failure that means
    // abandoning it.
    EXPECT_EQ(log.back(), "AbortDoc");
}

// The loop and the progress the print job and the view's chosen pages share: pages in the
// order given, each ended before the progress moves, and none after one that said it was the last.
TEST(QSPrintObject, ThePageLoopKeepsTheGivenOrderAndStopsAfterTheLast)
{
    // The progress follows the place in the list, not the page's index: page 4 comes first and
    // gives "At 1". In the second row page 1 says it is the last, yet it is still ended and
    // counted as "At 2"; page 2 is never started, although the range announced three.
    const struct {
        const char* name;
        std::vector<std::int32_t> pages;
        std::int32_t lastAt;
        Log log;
    } rows[] = {
        {"chosen pages out of order", {4, 1}, -1,
         {"Progress Printing P 1..2", "StartPage 4", "Draw 4", "EndPage", "At 1", "StartPage 1", "Draw 1", "EndPage", "At 2",
          "Progress end"}},
        {"a page that says last ends the run", {0, 1, 2}, 1,
         {"Progress Printing P 1..3", "StartPage 0", "Draw 0", "EndPage", "At 1", "StartPage 1", "Draw 1", "EndPage", "At 2",
          "Progress end"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Log log;
        RecordingDialogFactory dialogs;
        dialogs.makeUpdater = [&log] { return new RecordingProgress(log); };
        LoggingContext context(log);
        {
            QSPrintProgress progress("P", static_cast<std::int32_t>(r.pages.size()), false);
            // The callback draws one page and returns true to stop after it. With lastAt at -1 no
            // index matches, so the list runs to its end.
            PrintEachPage(context, r.pages, [&](std::int32_t index) {
                log.push_back("Draw " + std::to_string(index));
                return index == r.lastAt;
            }, progress);
            progress.End();
        } // the run's progress ends once, not again when it is left
        EXPECT_EQ(log, r.log);
    }
}
