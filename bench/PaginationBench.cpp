// Times paginating a generated 300-page script from scratch and again after one edit in its middle, laying out one very long paragraph and a detailed header of thousands of rows, with the real text measuring; prints peak memory.
#include "ScriptBenchSupport.h"

#include "PaginationTestSupport.h"
#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSAVTextObjectLease.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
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

// A pasted text without paragraph breaks: words of ordinary lengths, or (as
// in the damaged document of the fuzz findings) one unbroken run of letters.
// Drawn at random, so that no two pages begin alike: a page that begins as
// another one did is measured once and kept.
std::string LongText(std::size_t length, bool words)
{
    std::mt19937 random(42);
    if (!words) {
        std::string letters(length, 'x');
        for (char& letter : letters)
            letter = static_cast<char>('a' + random() % 26);
        return letters;
    }
    static const char* const kWords[] = {"the", "harbour", "wakes", "before", "town", "does;", "cranes",
                                         "swing", "over", "quiet", "water", "and", "a", "gull", "calls.",
                                         "Nobody", "remembers", "when", "first", "ship", "came", "in,"};
    std::string text;
    text.reserve(length + 16);
    while (text.size() < length) {
        text += kWords[random() % std::size(kWords)];
        text += ' ';
    }
    text.resize(length);
    return text;
}

// The document laid out from scratch by the editing layer's own container and
// fields, with a measurer of its own: nothing of an earlier run is kept.
double TimeLayingOut(QSAVDocument& document, const std::string& format, std::int32_t* pages)
{
    QSAVStyledTextMeasurer measurer;
    QSAVDocumentContainer container(&document, nullptr, &measurer);
    container.SetFormatName(format);
    const Clock::time_point start = Clock::now();
    container.RebuildFields();
    const double elapsed = MillisecondsSince(start);
    *pages = container.GetPageCount();
    return elapsed;
}

// One scene whose Dialogue is the long text, laid out from scratch by the
// editing layer's own container and body fields, as a window opening it does.
double TimeLongParagraph(const std::string& format, std::size_t length, bool words, std::int32_t* pages)
{
    scriptbench::NewDocument target;
    QSAVDataMgr& data = target.document.GetDataMgr();
    data.AppendItem(QSAVDataItem("V", "HARBOUR - DAWN", true));
    data.AppendItem(QSAVDataItem("C", "NARRATOR"));
    data.AppendItem(QSAVDataItem("D", LongText(length, words)));
    return TimeLayingOut(target.document, format, pages);
}

void RunLongParagraphs(const std::string& format)
{
    std::printf("one long paragraph (a Dialogue), laid out from scratch:\n");
    const struct {
        std::size_t length;
        bool words;
    } cases[] = {{20000, true}, {80000, true}, {200000, true}, {80000, false}, {200000, false}};
    for (const auto& c : cases) {
        std::vector<double> runs;
        std::int32_t pages = 0;
        for (int run = 0; run < 3; ++run)
            runs.push_back(TimeLongParagraph(format, c.length, c.words, &pages));
        std::printf("  %6zu characters (%s): %d pages, median %.1f ms, fastest %.1f ms\n", c.length,
                    c.words ? "words" : "no blank", pages, Median(runs), *std::min_element(runs.begin(), runs.end()));
    }
}

// A short script whose detailed header has the rows of a new document and
// as many more (an imported or damaged file may hold thousands), laid out
// from scratch: every page's grid places each of its fields.
double TimeDetailedHeader(const std::string& format, std::int32_t extraRows, std::int32_t* pages, std::size_t* cells)
{
    scriptbench::NewDocument target;
    scriptgen::Script script = scriptgen::Generate(3);
    for (std::int32_t row = 0; row < extraRows; ++row)
        script.detailedHeader.emplace_back("Label " + std::to_string(row), "Entry " + std::to_string(row));
    scriptbench::FillDocument(target.document, script);
    *cells = 2 * script.detailedHeader.size();
    return TimeLayingOut(target.document, format, pages);
}

void RunDetailedHeaders(const std::string& format)
{
    std::printf("a detailed header of many rows, laid out from scratch:\n");
    for (const std::int32_t extra : {200, 1000, 3000, 10000}) {
        std::vector<double> runs;
        std::int32_t pages = 0;
        std::size_t cells = 0;
        for (int run = 0; run < 3; ++run)
            runs.push_back(TimeDetailedHeader(format, extra, &pages, &cells));
        std::printf("  %5d extra rows (%zu cells): %d pages, median %.1f ms, fastest %.1f ms\n", extra, cells, pages,
                    Median(runs), *std::min_element(runs.begin(), runs.end()));
    }
}

int RunOneLongParagraph(const std::string& format, std::size_t length)
{
    scriptbench::ProgramServices services;
    std::int32_t pages = 0;
    const double ms = TimeLongParagraph(format, length, true, &pages);
    std::printf("%zu characters: %d pages, %.1f ms\n", length, pages, ms);
    ReleaseTextObjectPools();
    return 0;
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
    RunLongParagraphs(format);
    RunDetailedHeaders(format);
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
    // PaginationBench [FORMAT] [--long-paragraph-only LENGTH | --detailed-header-only]: the
    // second form lays out one paragraph of LENGTH characters once, for a profiler; the
    // third only the detailed headers of many rows.
    const std::string format = argc > 1 && argv[1][0] != '-' ? argv[1] : kAVTwoColumnFormatName;
    try {
        for (int k = 1; k + 1 < argc; ++k) {
            if (std::string(argv[k]) == "--long-paragraph-only")
                return RunOneLongParagraph(format, std::stoul(argv[k + 1]));
        }
        for (int k = 1; k < argc; ++k) {
            if (std::string(argv[k]) == "--detailed-header-only") {
                scriptbench::ProgramServices services;
                RunDetailedHeaders(format);
                ReleaseTextObjectPools();
                return 0;
            }
        }
        return Run(format);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PaginationBench: %s\n", e.what());
        return 1;
    }
}
