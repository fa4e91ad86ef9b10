// Tests of printing the script: the page loop as the job sees it, the notices around it, and how empty and failing scripts end.
#include "DialogFactoryDouble.h"
#include "LayoutTestSupport.h"
#include "QSAVMessageNames.h"
#include "QSAVPrintScript.h"
#include "QSAVPrintableScriptInterface.h"
#include "QSException.h"
#include "QSNotificationCenter.h"
#include "QSPrintContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using layouttest::Log;

// Records the device calls in the shared log; hands out a graphics that draws nothing.
class DeviceLog : public QSPrintContextImp {
public:
    // The log is held by reference and shared with the script and the notices, so entries from all
    // three stand in true call order; it has to outlive the context.
    explicit DeviceLog(Log& log) : mLog(log) {}
    bool StartDoc(const std::string& name) override
    {
        // The name arrives with the job's title joined on: "script.pdf" and "AV Script" are logged
        // as "start doc script.pdf AV Script".
        mLog.push_back("start doc " + name);
        return true;
    }
    bool EndDoc() override
    {
        mLog.push_back("end doc");
        return true;
    }
    // Logged apart from "end doc", so the last entry tells a failed job from a finished one.
    void AbortDoc() override { mLog.push_back("abort doc"); }
    void StartPage(std::int32_t page) override { mLog.push_back("start page " + std::to_string(page)); }
    std::int32_t EndPage() override
    {
        mLog.push_back("end page");
        return 1;
    }
    QSGraphics GetGraphics() override { return layouttest::MakeGraphics(); }
    void GetPrintableRect(QSRect& rect) override { rect = QSRect(0, 0, 612, 792); }
    void GetPageOffset(QSPoint& offset) override { offset = QSPoint(); }
    void GetViewportExtent(QSSize& extent) override { extent = QSSize(72, 72); }

private:
    Log& mLog;
};

// A document container of a set number of pages; repaginating may change it.
class ScriptDouble : public QSAVPrintableScriptInterface {
public:
    explicit ScriptDouble(Log& log) : mLog(log) {}
    void RepaginateAll() override
    {
        mLog.push_back("repaginate");
        // The count changes only here, so a job that read it before repaginating would work with
        // the old number.
        pages = pagesAfterRepagination;
    }
    std::int32_t GetPageCount() const override { return pages; }
    void PrintPage(QSGraphics&, std::int32_t index) override
    {
        mLog.push_back("print page " + std::to_string(index));
        // The page is logged before it throws, so the failing page still shows up in the expected
        // log.
        if (index == throwAt)
            throw QSException("the layout broke", 0);
    }

    std::int32_t pages = 0;
    std::int32_t pagesAfterRepagination = 0;
    // Page indexes start at 0, so -1 matches no page and nothing throws unless a test sets it.
    std::int32_t throwAt = -1;

private:
    Log& mLog;
};

// Logs the two printing notices as they arrive on the global centre.
class PrintingNotices : public QSObserver {
public:
    explicit PrintingNotices(Log& log) : mLog(log)
    {
        QSNotificationCenter::GetCenter().AddObserver(this, kAVPrintingStartedName, nullptr);
        QSNotificationCenter::GetCenter().AddObserver(this, kAVPrintingFinishedName, nullptr);
    }
    // The centre is global and lives on after the test; without this a later test's notices would
    // go to a destroyed observer.
    ~PrintingNotices() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& notification) override { mLog.push_back(notification.GetName()); }

private:
    Log& mLog;
};

// The log stands first because the notices and the script keep references to it: it is built
// before them and destroyed after them.
struct PrintRun {
    Log log;
    RecordingDialogFactory dialogs;
    PrintingNotices notices{log};
    ScriptDouble script{log};

    bool Print()
    {
        // The job lives only inside this call, so it and its device are finished with before a
        // test compares the log.
        QSAVPrintScript job(script, QSPrintContext(new DeviceLog(log)), "script.pdf");
        EXPECT_EQ(job.GetTitle(), "AV Script");
        return job.Print();
    }
};

} // namespace

TEST(PrintScript, PagesArePrintedBetweenTheNoticesAfterRepaginating)
{
    struct Row {
        const char* name;
        std::int32_t pagesBefore;
        std::int32_t pagesAfter;
        Log want;
    };
    // The counts before and after differ on purpose. With 1 then 3, a count taken too early would
    // print page 0 alone; with 3 then 1, it would ask for pages 1 and 2, which are gone.
    const Row rows[] = {
        {"three pages",
         1,
         3,
         {"start doc script.pdf AV Script", "repaginate", "Printing started", "start page 0", "print page 0",
          "end page", "start page 1", "print page 1", "end page", "start page 2", "print page 2", "end page",
          "Printing finished", "end doc"}},
        {"no pages: no page is started and the job ends",
         0,
         0,
         {"start doc script.pdf AV Script", "repaginate", "Printing started", "Printing finished", "end doc"}},
        {"pages dropped by the repagination are not asked for",
         3,
         1,
         {"start doc script.pdf AV Script", "repaginate", "Printing started", "start page 0", "print page 0",
          "end page", "Printing finished", "end doc"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PrintRun run;
        run.script.pages = r.pagesBefore;
        run.script.pagesAfterRepagination = r.pagesAfter;
        // Having no pages is no failure in itself: this device accepts the empty document, so the
        // job succeeds without an alert.
        EXPECT_TRUE(run.Print());
        EXPECT_EQ(run.log, r.want);
        EXPECT_TRUE(run.dialogs.alerts.empty());
    }
}

TEST(PrintScript, LastPageIsTheOneAtOrPastTheCount)
{
    struct Row {
        std::int32_t pages;
        std::int32_t index;
        bool last;
    };
    // The answer turns true from index count - 1 on: of 3 pages, index 1 is not the last and index
    // 2 is. An empty script answers true at index 0 already.
    const Row rows[] = {{3, 0, false}, {3, 1, false}, {3, 2, true}, {3, 3, true}, {3, 7, true}, {0, 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.pages) + " pages, index " + std::to_string(r.index));
        Log log;
        ScriptDouble script(log);
        // The count is set directly, as PrintPage alone does not repaginate; the log then holds
        // just what this one call caused.
        script.pages = r.pages;
        QSAVPrintScript job(script, QSPrintContext(new DeviceLog(log)), "job");
        EXPECT_EQ(job.PrintPage(r.index), r.last);
        EXPECT_EQ(log.empty(), r.index >= r.pages) << "an index past the pages prints nothing";
    }
}

TEST(PrintScript, AFailingPageIsEndedAndTheJobFails)
{
    PrintRun run;
    run.script.pagesAfterRepagination = 3;
    // Page 1 of 3 throws: page 0 is complete, page 1 is started and still ended, and page 2 is
    // never started. The finished notice goes out all the same, before the document is aborted.
    run.script.throwAt = 1;
    EXPECT_FALSE(run.Print()) << "the caller learns that printing failed";
    const Log want{"start doc script.pdf AV Script",
                   "repaginate",
                   "Printing started",
                   "start page 0",
                   "print page 0",
                   "end page",
                   "start page 1",
                   "print page 1",
                   "end page",
                   "Printing finished",
                   "abort doc"};
    EXPECT_EQ(run.log, want);
    ASSERT_EQ(run.dialogs.alerts.size(), 1u);
    // The user sees the general message, not the exception's own "the layout broke".
    EXPECT_EQ(run.dialogs.alerts[0].message, "An unknown printing error has occurred.");
}
