// Times paginating a generated 300-page script from scratch and again after one edit in its middle, with the real text measuring, and prints peak memory.
#include "ScriptBenchSupport.h"

#include "PaginationTestSupport.h"
#include "QSAVConstants.h"
#include "QSAVField.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSAVTextObjectLease.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPages = 300;
constexpr int kRuns = 5;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Peak resident set of this process so far; no child is spawned, so the kernel's own maximum is ours.
long PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Passes each question on to the measurer of the program and counts it.
class CountingMeasurer : public QSAVTextMeasurer {
public:
    explicit CountingMeasurer(QSAVTextMeasurer& real) : mReal(real) {}

    std::optional<std::int32_t> GetTextHeightWithin(const QSAVMeasuredText& text, std::int32_t width,
                                                    std::int32_t limit) override
    {
        ++questions;
        return mReal.GetTextHeightWithin(text, width, limit);
    }
    std::optional<std::int32_t> GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width,
                                               std::int32_t height) override
    {
        ++questions;
        return mReal.GetBreakOffset(text, width, height);
    }
    std::int32_t GetLineHeight(const QSFontSpec& font) override
    {
        ++questions;
        return mReal.GetLineHeight(font);
    }

    long questions = 0;

private:
    QSAVTextMeasurer& mReal;
};

double Median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The paragraph field halfway down the chain.
QSAVField* MiddleParagraph(const QSAVDocumentContainer& container)
{
    std::vector<QSAVField*> firsts;
    for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextParagraphField())
        firsts.push_back(field);
    return firsts.empty() ? nullptr : firsts[firsts.size() / 2];
}

// A writer types a word into a paragraph in the middle; the editor repaginates after the edit.
double TimeEditInTheMiddle(QSAVDocumentContainer& container, const std::string& word)
{
    QSAVField* field = MiddleParagraph(container);
    if (!field)
        throw std::runtime_error("the script has no paragraphs");
    const Clock::time_point start = Clock::now();
    field->SetText(field->GetText() + word);
    field->InvalidateLayout(true);
    field->RepaginateFrom(kAVRepaginateAfterEdit);
    return MillisecondsSince(start);
}

int Run(const std::string& format)
{
    scriptbench::ProgramServices services;
    scriptbench::NewDocument target;
    const scriptgen::Script script = scriptgen::Generate(kPages);
    scriptbench::FillDocument(target.document, script);
    std::printf("format %s, %zu body elements generated for %d pages, peak resident %ld MB before paginating\n",
                format.c_str(), script.body.size(), kPages, PeakResidentMB());

    std::vector<double> scratch;
    std::vector<double> edits;
    std::vector<double> kept;
    std::int32_t pages = 0;
    long scratchQuestions = 0;
    long editQuestions = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A measurer of its own each run: opening a script finds no layout kept.
        QSAVStyledTextMeasurer styled;
        CountingMeasurer measurer(styled);
        paginationtest::ScriptContainer container(&target.document, nullptr, &measurer);
        container.SetFormatName(format);
        const Clock::time_point start = Clock::now();
        container.RebuildFields();
        scratch.push_back(MillisecondsSince(start));
        pages = container.GetPageCount();
        scratchQuestions = std::exchange(measurer.questions, 0);
        // Alternately lengthen the paragraph by a word and by a whole line.
        edits.push_back(TimeEditInTheMiddle(container, run % 2 ? " again" : " and one more line of dialogue here."));
        editQuestions = measurer.questions;
        // Another window on the same script, or the format switched back: the layouts are kept.
        paginationtest::ScriptContainer again(&target.document, nullptr, &measurer);
        again.SetFormatName(format);
        const Clock::time_point second = Clock::now();
        again.RebuildFields();
        kept.push_back(MillisecondsSince(second));
    }
    std::printf("from scratch: %d pages, median %.1f ms, fastest %.1f ms (%d runs), %ld measurements\n", pages,
                Median(scratch), *std::min_element(scratch.begin(), scratch.end()), kRuns, scratchQuestions);
    std::printf("one edit in the middle: median %.2f ms, fastest %.2f ms, %ld measurements\n", Median(edits),
                *std::min_element(edits.begin(), edits.end()), editQuestions);
    std::printf("again with the layouts kept: median %.1f ms\n", Median(kept));
    std::printf("peak resident %ld MB\n", PeakResidentMB());
    // As the program's shut-down does, while the text engine is still there.
    ReleaseTextObjectPools();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    scriptbench::WorkFolder work;
    scriptbench::KeepUserFoldersIn(work);
    QGuiApplication qt(argc, argv);
    const std::string format = argc > 1 ? argv[1] : kAVTwoColumnFormatName;
    try {
        return Run(format);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PaginationBench: %s\n", e.what());
        return 1;
    }
}
