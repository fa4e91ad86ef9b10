// Times opening, saving, paginating, typing into, editing with the window's commands and exporting feature-length scripts of 100, 300, 600 and 1,200 pages, with peak memory, beside LibreOffice's RTF-to-PDF conversion of the same RTF; or counts the instructions of the keystrokes and commands.
#include "ScriptBenchSupport.h"

#include "FreedMemory.h"
#include "InstructionCount.h"

#ifdef TAVRIN_BENCH_PAGINATION
#include "BenchWindowHost.h"
#include "CommandBench.h"
#include "FrameBench.h"
#include "LimitsBench.h"
#include "OpenBench.h"
#include "PasteBench.h"
#include "DocTemplate.h"
#include "QWAVPlatformServices.h"
#include "Cp1252.h"
#include "QSAVConstants.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDataMgr.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVPrintScript.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextField.h"
#include "QSRangeSpec.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSEvent.h"
#include "QWAVDocumentWriter.h"
#include "QWPrintToPDFContext.h"
#include "QWWindowsConversions.h"
#endif

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The most this process was resident at any time, in kilobytes. Read from the process's own
// memory map (VmHWM), which starts anew at exec: the resource usage's maximum would carry over
// the parent's peak into a child it spawned.
long PeakResidentKB()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Median and fastest of the runs of one step.
struct Timing {
    std::vector<double> runs;
    double Median() const
    {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double Min() const { return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end()); }
    // The first run of the process, which also pays for the memory the process touches for the first time.
    double First() const { return runs.empty() ? 0 : runs.front(); }
    std::string Text(const std::string& key) const
    {
        std::ostringstream s;
        s << key << "=" << Median() << " " << key << "_min=" << Min() << " " << key << "_first=" << First();
        return s.str();
    }
};

struct Finished {
    bool ok = false;
    std::string output;
    double seconds = 0;
    // How a program that did not succeed ended: "exit status 1", "ended by signal 6"...
    std::string ending;
};

// A program run to its end, and the program of that name on the path; defined with the parent's part below.
Finished Run(const std::vector<std::string>& arguments, bool keepOutput);
std::optional<std::string> FindProgram(const std::string& name);

std::string ScriptName(int pages, const char* extension) { return "script-" + std::to_string(pages) + extension; }

// ---- the measuring children: one process a step, so each peak is that step's own ----

// Saves the document as the editor does; answers the milliseconds from the start to the last
// byte of the XML handed to the file, before the safe save puts it in place.
double SaveDocument(QSAVDocument& document, const std::string& path, Clock::time_point start)
{
#ifdef TAVRIN_BENCH_PAGINATION
    // The editor's own save: the XML goes to the new content in pieces as it is printed.
    double written = 0;
    scriptbench::SaveAsTheEditor(document, path, [&] { written = MillisecondsSince(start); });
    return written;
#else
    const std::string bytes = scriptbench::WriteDocument(document);
    const double written = MillisecondsSince(start);
    scriptbench::SaveFile(path, bytes);
    return written;
#endif
}

// Opens the document file RUNS times, then saves the last one RUNS times; prints key=value pairs.
int MeasureDocument(int pages, const std::string& folder, int runs)
{
    const long startedKB = PeakResidentKB();
    Timing open, save, serialise;
    std::unique_ptr<scriptbench::NewDocument> opened;
    for (int r = 0; r < runs; ++r) {
        opened.reset();
        const Clock::time_point start = Clock::now();
        auto document = std::make_unique<scriptbench::NewDocument>();
        scriptbench::OpenDocument(*document, folder, ScriptName(pages, ".qvx"));
        open.runs.push_back(MillisecondsSince(start));
        opened = std::move(document);
    }
    const long openedKB = PeakResidentKB();
    const std::string savedPath = folder + "saved-" + ScriptName(pages, ".qvx");
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        serialise.runs.push_back(SaveDocument(opened->document, savedPath, start));
        save.runs.push_back(MillisecondsSince(start));
    }
    // Checked after the peak was read, so that the checks' documents are not counted in it.
    const long peakKB = PeakResidentKB();
    {
        // Every item of the generated script was read, in its order.
        scriptbench::NewDocument generated;
        scriptbench::FillAsStored(generated.document, scriptgen::Generate(pages));
        const std::string difference = scriptbench::FirstDifference(
            generated.document.GetDataMgr(), opened->document.GetDataMgr(), scriptbench::Compared::kTextOnly);
        if (!difference.empty())
            throw std::runtime_error("the opened script is not the one written: " + difference);
    }
    {
        // The saved file, opened again, holds what was saved, item for item.
        scriptbench::NewDocument reopened;
        scriptbench::OpenDocument(reopened, folder, "saved-" + ScriptName(pages, ".qvx"));
        const std::string difference = scriptbench::FirstDifference(
            opened->document.GetDataMgr(), reopened.document.GetDataMgr(), scriptbench::Compared::kWhole);
        if (!difference.empty())
            throw std::runtime_error("the saved script opened again is not the one saved: " + difference);
    }
    std::cout << "elements=" << opened->document.GetDataMgr().GetItemCount() << " " << open.Text("open") << " "
              << save.Text("save") << " " << serialise.Text("serialise") << " started_kb=" << startedKB
              << " opened_kb=" << openedKB << " peak_kb=" << peakKB << "\n";
    return 0;
}

#ifdef TAVRIN_BENCH_PAGINATION
// Throws unless every run laid out the pages of a fresh layout of the script, made after them, and that
// layout holds every body paragraph of the script, in its order, its last field on its last page.
void CheckLaidOut(const std::string& folder, const std::string& name, const std::vector<std::int32_t>& laidOut)
{
    scriptbench::NewDocument document;
    scriptbench::OpenDocument(document, folder, name);
    QSAVStyledTextMeasurer measurer;
    QSAVDocumentContainer container(&document.document, nullptr, &measurer);
    container.RebuildFields();
    const std::int32_t pages = container.GetPageCount();
    for (const std::int32_t count : laidOut) {
        if (count != pages)
            throw std::runtime_error("pagination made " + std::to_string(count) + " pages, a fresh layout " +
                                     std::to_string(pages));
    }
    std::vector<std::int32_t> paragraphs;
    for (QSAVDataItemHandle item = document.document.GetDataMgr().GetItemAt(0); item.IsValid(); item = item.Next()) {
        if (IsAVBodyElement(item.GetType()))
            paragraphs.push_back(item.GetUniqueID());
    }
    std::vector<std::int32_t> placed;
    const QSAVField* last = nullptr;
    for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextField()) {
        if (field->IsFirstPiece())
            placed.push_back(field->GetHandle().GetUniqueID());
        last = field;
    }
    if (placed != paragraphs)
        throw std::runtime_error("the layout holds " + std::to_string(placed.size()) + " paragraphs of the script's " +
                                 std::to_string(paragraphs.size()) + ", or not in their order");
    const QSAVPage* lastPage = last ? last->FindEnclosingPage() : nullptr;
    // Pages are numbered from 0.
    if (!lastPage || lastPage->GetPageNumber() + 1 != pages)
        throw std::runtime_error("the script's last paragraph is not on the last of the " + std::to_string(pages) +
                                 " pages");
}

// Opens the document file and lays out all its pages RUNS times; prints key=value pairs. The page
// layout and its fields are the editing window's, with the text measured as the window measures it.
int MeasurePagination(int pages, const std::string& folder, int runs)
{
    Timing paginated;
    std::vector<std::int32_t> laidOut;
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        scriptbench::NewDocument document;
        scriptbench::OpenDocument(document, folder, ScriptName(pages, ".qvx"));
        QSAVStyledTextMeasurer measurer;
        QSAVDocumentContainer container(&document.document, nullptr, &measurer);
        container.RebuildFields();
        paginated.runs.push_back(MillisecondsSince(start));
        laidOut.push_back(container.GetPageCount());
    }
    const long peakKB = PeakResidentKB();
    // An open and its first layout hold the script and its pages, not the file or a tree of it.
    constexpr int kPeakGoalPages = 1200;
    constexpr long kPeakGoalKB = 160 * 1024;
    if (pages <= kPeakGoalPages && peakKB >= kPeakGoalKB)
        throw std::runtime_error("the open and layout of " + std::to_string(pages) + " pages took " +
                                 std::to_string(peakKB / 1024) + " MB at the peak, not under " +
                                 std::to_string(kPeakGoalKB / 1024) + " MB");
    CheckLaidOut(folder, ScriptName(pages, ".qvx"), laidOut);
    std::cout << paginated.Text("paginated") << " laid_out=" << laidOut.front() << " paginated_peak_kb=" << peakKB
              << "\n";
    return 0;
}

using scriptbench::Percentile;

// The dialogue field nearest after the given share of the script's fields.
QSAVField* DialogueFieldAt(QSAVDocumentContainer& container, double share)
{
    std::vector<QSAVField*> dialogue;
    for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextField()) {
        if (field->GetElementId() == kAVElementDialogue)
            dialogue.push_back(field);
    }
    if (dialogue.empty())
        throw std::runtime_error("the script has no dialogue");
    const auto at = static_cast<std::size_t>(share * static_cast<double>(dialogue.size() - 1));
    return dialogue[at];
}

// Types KEYS characters into a dialogue paragraph at the start, the middle and the end of the opened script,
// in an editing window over it, each keystroke timed until the window's repaint of what it changed has been
// drawn and shown. Between keystrokes the window gets the idle turns of a writer typing ten keys a second
// (untimed). Prints key=value pairs.
int MeasureKeystrokes(int pages, const std::string& folder, int keys)
{
    scriptbench::NewDocument document;
    scriptbench::OpenDocument(document, folder, ScriptName(pages, ".qvx"));
    // The writer's pauses between keys are skipped, but an idle turn still sees its own time pass, as it
    // watches the clock to stop before it would hold up the next key.
    std::int64_t now = 0;
    const Clock::time_point opened = Clock::now();
    scriptbench::BenchWindowHost host(&document.document, nullptr, 1200, 900, [&now, opened] {
        return now + std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - opened).count();
    });
    QSAVWindow& window = host.Window();
    window.MakeCurrent();
    window.GetDocumentContainer()->RebuildFields();
    host.Repaint();
    std::ostringstream out;
    const std::pair<const char*, double> places[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}};
    for (const auto& [name, share] : places) {
        QSAVField* field = DialogueFieldAt(*window.GetDocumentContainer(), share);
        // The paragraph is found again by its item when the keys are counted: the piece
        // typed into is made anew when the paragraph's page break moves.
        const std::int32_t item = field->GetHandle().GetUniqueID();
        const std::string original = field->GetText();
        const std::size_t before = original.size();
        const auto middle = static_cast<std::int32_t>(before / 2);
        // The caret is put in the piece's own offsets; the keys land there in the paragraph's text.
        auto* text = dynamic_cast<QSAVTextField*>(field);
        if (!text)
            throw std::runtime_error("the dialogue is not a text field");
        const std::int32_t landing = text->ToItemOffset(middle);
        std::string typedText;
        // As a writer gets there: the view scrolled to the paragraph first, then the caret put into it.
        const QSRect placed = field->RectToDocument(field->GetBounds());
        window.ScrollTo(QSPoint(window.GetScrollPosition().x, std::max(0, placed.top - 300)));
        host.Repaint();
        window.GetBodyContext().SelectRangeInField(field, QSRangeSpec(middle, middle));
        field->TakeFocus(window.GetFocusManager(), false);
        host.Repaint();
        std::vector<double> times;
        for (int k = 0; k < keys; ++k) {
            const char typed = scriptbench::kTypedWords[static_cast<std::size_t>(k) % (sizeof scriptbench::kTypedWords - 1)];
            typedText += typed;
            const Clock::time_point start = Clock::now();
            {
                scriptbench::CountedSpan counted;
                QSKeyEvent key = MakeKeyEventFromVirtualKey(static_cast<unsigned char>(typed), true);
                window.HandleKeyDown(key);
                host.Repaint();
            }
            times.push_back(MillisecondsSince(start));
            // Counted one by one, for the slowest keys as well as the average.
            scriptbench::DumpCounted(std::string("key_") + name);
            for (int turn = 0; turn < 2; ++turn) {
                now += QSAVWindow::kIdleTurnMilliseconds;
                if (window.WantsMoreIdleTime())
                    window.OnIdle();
                host.Repaint();
            }
        }
        const QSAVField* typed = window.GetDocumentContainer()->FindFirstPieceOfItem(item);
        // Every key, in its order, where the caret was put: keys that went astray or came out reversed fail.
        const std::string expected = std::string(original).insert(static_cast<std::size_t>(landing), typedText);
        if (!typed || typed->GetText() != expected)
            throw std::runtime_error(std::string("the keys typed at the ") + name + " did not all reach the paragraph");
        std::sort(times.begin(), times.end());
        out << " key_" << name << "_p50=" << Percentile(times, 0.5) << " key_" << name
            << "_p99=" << Percentile(times, 0.99) << " key_" << name << "_max=" << times.back();
    }
    std::cout << "keys=" << keys << out.str() << " keys_peak_kb=" << PeakResidentKB() << "\n";
    return 0;
}

// The window's commands on the opened script, each REPEATS times; prints key=value pairs.
int MeasureCommands(int pages, const std::string& folder, int repeats)
{
    scriptbench::NewDocument document;
    scriptbench::OpenDocument(document, folder, ScriptName(pages, ".qvx"));
    scriptbench::CommandBench bench(document.document, document.platform);
    std::cout << "repeats=" << repeats << bench.Run(repeats) << " commands_peak_kb=" << PeakResidentKB() << "\n";
    return 0;
}

// Throws unless the PDF has the pages printed and shows every scene heading in its order.
void CheckExportedPdf(const std::string& pdf, std::int32_t pages, const std::vector<std::string>& headings);
std::vector<std::string> SceneHeadings(QSAVDocument& document);

// The started program (application object, main frame, menus, toolbars, status bar) on an X server of
// the step's own, a first start with its preferences in the run's folder, the files opened as the command
// line opens them (none: a new script). WORK runs once the opening is over, then the program is closed;
// answers what WORK answered, or throws what it threw.
std::string RunInStartedProgram(int argc, char** argv, const std::string& folder, std::vector<std::string> files,
                                const std::function<std::string(CTavrinAVApp&, const scriptbench::PrivateDisplay&)>& work)
{
    scriptbench::PrivateDisplay display;
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The program's preferences stay in the run's folder: each run is a first start.
    setenv("TAVRIN_AV_HOME", (folder + "home").c_str(), 0);
    setenv("TAVRIN_AV_TEMP", folder.c_str(), 0);
    const std::string registry = folder + "frame.registry";
    std::filesystem::remove(registry);
    setenv("TAVRIN_AV_REGISTRY_FILE", registry.c_str(), 1);
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin AV"));
    QWAVPlatformServices services;
    CTavrinAVApp app;
    app.SetFilesToOpen(std::move(files));
    std::string figures;
    std::string failure;
    // The progress dialog of the opening lets posted events in while the file is read: the
    // measurement waits until the opening is over (the frame enabled again and a script shown).
    std::function<void()> measure;
    measure = [&] {
        if (!app.GetMainWnd()->isEnabled() || !app.GetMainFrame()->GetActiveDocument()) {
            QTimer::singleShot(10, measure);
            return;
        }
        try {
            figures = work(app, display);
        } catch (const QSException& e) {
            failure = e.GetMessage();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Closing asks no question: what the commands changed was undone.
        for (mfc::Document* document : app.GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        app.GetMainWnd()->close();
    };
    QTimer::singleShot(0, measure);
    app.Run();
    if (!failure.empty())
        throw std::runtime_error(failure);
    return figures;
}

// The script opened in the started program; the whole-script commands REPEATS times, each until the
// program is idle again. Prints key=value pairs.
int MeasureFrame(int argc, char** argv, int pages, const std::string& folder, int repeats)
{
    const std::string figures = RunInStartedProgram(
        argc, argv, folder, {folder + ScriptName(pages, ".qvx")},
        [&](CTavrinAVApp& app, const scriptbench::PrivateDisplay&) {
            scriptbench::FrameBench bench(app, folder);
            return bench.Run(repeats, [&app](const std::string& pdf, std::int32_t printed) {
                auto* document = dynamic_cast<QWAVDocument*>(app.GetMainFrame()->GetActiveDocument());
                CheckExportedPdf(pdf, printed, SceneHeadings(*document->GetAVDocument()));
            });
        });
    std::cout << "frame_repeats=" << repeats << figures << " frame_peak_kb=" << PeakResidentKB() << "\n";
    return 0;
}

// 5 MB of another program's text pasted into a new script in the started program, as one paragraph and as
// 62,500 lines, and the same opened as a .txt file, RUNS times each. Prints key=value pairs.
int MeasurePaste(int argc, char** argv, const std::string& folder, int runs)
{
    std::string failures;
    const std::string figures =
        RunInStartedProgram(argc, argv, folder, {}, [&](CTavrinAVApp& app, const scriptbench::PrivateDisplay& display) {
            scriptbench::PasteBench bench(app, folder, display.Pid());
            std::string measured = bench.Run(runs);
            failures = bench.Failures();
            return measured;
        });
    // The figures that were measured and checked stand beside what failed.
    std::cout << "paste_runs=" << runs << figures << " paste_peak_kb=" << PeakResidentKB() << "\n";
    if (!failures.empty()) {
        std::cout << "failed: " << failures << std::endl;
        return 1;
    }
    return 0;
}

// The scene headings of the script ("SCENE n: ..."), UTF-8, in their order.
std::vector<std::string> SceneHeadings(QSAVDocument& document)
{
    std::vector<std::string> headings;
    QSAVDataMgr& data = document.GetDataMgr();
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i) {
        const QSAVDataItemHandle item = data.GetItemAt(i);
        const std::string text = item.GetText();
        if (item.GetType() == "V" && text.rfind("SCENE ", 0) == 0)
            headings.push_back(cp1252::ToUtf8(text));
    }
    return headings;
}

// Imports the RTF, lays it out as a window would and prints every page to a PDF, RUNS times; prints
// key=value pairs with the parts of the time. What was printed is checked afterwards, untimed.
int MeasureExport(int pages, const std::string& folder, int runs)
{
    std::vector<std::string> headings;
    Timing total, import, pagination, print;
    std::int32_t printed = 0;
    const std::string pdf = folder + "exported-" + ScriptName(pages, ".pdf");
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        scriptbench::NewDocument document;
        scriptbench::ImportRtf(document, folder, ScriptName(pages, ".rtf"));
        import.runs.push_back(MillisecondsSince(start));
        const Clock::time_point laidOut = Clock::now();
        QSAVStyledTextMeasurer measurer;
        QSAVDocumentContainer container(&document.document, nullptr, &measurer);
        container.RebuildFields();
        pagination.runs.push_back(MillisecondsSince(laidOut));
        const Clock::time_point printing = Clock::now();
        QSAVPrintScript job(container, QSPrintContext(new QWPrintToPDFContext(pdf)), ScriptName(pages, ".rtf"));
        if (!job.Print())
            throw std::runtime_error("printing " + pdf + " failed");
        print.runs.push_back(MillisecondsSince(printing));
        total.runs.push_back(MillisecondsSince(start));
        printed = container.GetPageCount();
        if (headings.empty())
            headings = SceneHeadings(document.document);
    }
    const Clock::time_point checking = Clock::now();
    CheckExportedPdf(pdf, printed, headings);
    const double checked = MillisecondsSince(checking);
    std::cout << total.Text("export") << " export_check=" << checked << " " << import.Text("export_import") << " "
              << pagination.Text("export_pagination") << " " << print.Text("export_print")
              << " export_pages=" << printed << " export_pdf_bytes=" << std::filesystem::file_size(pdf)
              << " export_peak_kb=" << PeakResidentKB() << "\n";
    return 0;
}
#endif

// Imports the RTF RUNS times into new documents; prints key=value pairs.
int MeasureImport(int pages, const std::string& folder, int runs)
{
    const long startedKB = PeakResidentKB();
    Timing import;
    std::int32_t elements = 0;
    long peakKB = 0;
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        scriptbench::NewDocument document;
        scriptbench::ImportRtf(document, folder, ScriptName(pages, ".rtf"));
        import.runs.push_back(MillisecondsSince(start));
        elements = document.document.GetDataMgr().GetItemCount();
        if (r + 1 == runs) {
            // After the last run, so that no timed run follows; the peak read first, without the check.
            peakKB = PeakResidentKB();
            scriptbench::CheckImported(document.document.GetDataMgr(), scriptgen::Generate(pages));
        }
    }
    std::cout << "imported=" << elements << " " << import.Text("import") << " import_started_kb=" << startedKB
              << " import_peak_kb=" << peakKB << "\n";
    return 0;
}

// ---- the parent: writes the scripts, runs the children and LibreOffice, prints the table ----

// Runs a program with its own arguments (no shell). Its output is kept when asked for, its errors
// shown; otherwise both are dropped.
Finished Run(const std::vector<std::string>& arguments, bool keepOutput)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (keepOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Finished done;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        done.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0) {
        done.ending = "could not be started";
        return done;
    }
    int status = 0;
    waitpid(child, &status, 0);
    done.seconds = MillisecondsSince(start) / 1000;
    done.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status))
        done.ending = "ended by signal " + std::to_string(WTERMSIG(status));
    else if (!done.ok)
        done.ending = "exit status " + std::to_string(WEXITSTATUS(status));
    return done;
}

using Values = std::map<std::string, double>;

// A child that fails prints this before its message, on a line of its own.
constexpr char kFailedLine[] = "failed: ";

void ParseValues(const std::string& output, Values& values)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kFailedLine, 0) == 0)
            continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos)
                values[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
        }
    }
}

// Why a child failed: its own message, else how it ended.
std::string FailureOf(const Finished& done)
{
    const std::size_t at = done.output.find(kFailedLine);
    if (at == std::string::npos)
        return done.ending;
    const std::size_t from = at + std::strlen(kFailedLine);
    return done.output.substr(from, done.output.find('\n', from) - from);
}

std::optional<std::string> FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

#ifdef TAVRIN_BENCH_PAGINATION
// The words of a text with every run of blanks and line ends made one blank.
std::string Collapsed(const std::string& text)
{
    std::istringstream words(text);
    std::string collapsed;
    for (std::string word; words >> word;)
        collapsed += (collapsed.empty() ? "" : " ") + word;
    return collapsed;
}

void CheckExportedPdf(const std::string& pdf, std::int32_t pages, const std::vector<std::string>& headings)
{
    const std::optional<std::string> pdfinfo = FindProgram("pdfinfo");
    const std::optional<std::string> pdftotext = FindProgram("pdftotext");
    // A check that cannot run is no pass.
    if (!pdfinfo || !pdftotext)
        throw std::runtime_error(std::string(pdfinfo ? "pdftotext" : "pdfinfo") +
                                 " is not installed (poppler-utils): the exported PDF cannot be checked");
    const Finished info = Run({*pdfinfo, pdf}, true);
    const std::size_t at = info.output.find("Pages:");
    if (!info.ok || at == std::string::npos || std::stoi(info.output.substr(at + 6)) != pages)
        throw std::runtime_error(pdf + " has not the " + std::to_string(pages) + " pages printed");
    const Finished text = Run({*pdftotext, pdf, "-"}, true);
    const std::string shown = Collapsed(text.output);
    // A heading's words may wrap, even onto the next page: its number is looked for, "SCENE n:".
    std::size_t from = 0;
    for (const std::string& heading : headings) {
        const std::string number = heading.substr(0, heading.find(':') + 1);
        from = shown.find(number + " ", from);
        if (!text.ok || from == std::string::npos)
            throw std::runtime_error(pdf + " does not show \"" + heading + "\" where it belongs");
    }
    if (headings.empty())
        throw std::runtime_error("the exported script has no scene heading to look for");
}
#endif

struct Options {
    std::vector<int> pages{100, 300, 600, 1200};
    int runs = 5;
    int keys = 300;
    int repeats = 10;
    bool libreOffice = true;
    // The keystrokes and the commands counted in instructions under callgrind instead of timed.
    bool instructions = false;
    std::string folder;
};

// LibreOffice with a profile of its own, made by a first conversion that is not timed.
class LibreOffice {
public:
    LibreOffice(std::string program, const std::string& folder)
        : mProgram(std::move(program)), mProfile("-env:UserInstallation=file://" + folder + "lo-profile"),
          mOut(folder + "lo-pdf")
    {
        const std::string warmUp = folder + "warm-up.rtf";
        std::ofstream(warmUp) << "{\\rtf1\\ansi Warm up.\\par}";
        Convert(warmUp);
    }
    // Seconds, or nothing when no PDF came out.
    std::optional<double> Convert(const std::string& rtf)
    {
        const Finished done = Run({mProgram, mProfile, "--headless", "--convert-to", "pdf", "--outdir", mOut, rtf}, false);
        const std::string stem = rtf.substr(rtf.rfind('/') + 1, rtf.rfind('.') - rtf.rfind('/') - 1);
        if (!done.ok || access((mOut + "/" + stem + ".pdf").c_str(), R_OK) != 0)
            return std::nullopt;
        return done.seconds;
    }
    // The pages LibreOffice made of the script, when pdfinfo is there to count them.
    std::optional<int> PageCount(int pages)
    {
        const std::optional<std::string> pdfinfo = FindProgram("pdfinfo");
        if (!pdfinfo)
            return std::nullopt;
        const Finished info = Run({*pdfinfo, mOut + "/script-" + std::to_string(pages) + ".pdf"}, true);
        const std::size_t at = info.output.find("Pages:");
        if (!info.ok || at == std::string::npos)
            return std::nullopt;
        return std::stoi(info.output.substr(at + 6));
    }

private:
    std::string mProgram;
    std::string mProfile;
    std::string mOut;
};

void WriteScripts(const Options& options, const std::string& folder)
{
    scriptbench::ProgramServices services;
    for (int pages : options.pages) {
        scriptbench::NewDocument made;
        scriptbench::FillDocument(made.document, scriptgen::Generate(pages));
        scriptbench::SaveFile(folder + ScriptName(pages, ".qvx"), scriptbench::WriteDocument(made.document));
        scriptbench::SaveFile(folder + ScriptName(pages, ".rtf"), scriptbench::WriteRtf(made.document));
    }
}

std::string Fixed(double value, int decimals)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << value;
    return s.str();
}

std::string MB(double kilobytes) { return Fixed(kilobytes / 1024, 1); }

#ifdef TAVRIN_BENCH_PAGINATION
const char* const kChildSteps[] = {"--measure-document", "--measure-pagination", "--measure-import",
                                   "--measure-keystrokes", "--measure-commands", "--measure-export",
                                   "--measure-frame", "--measure-opens", "--measure-large-rtf",
                                   "--measure-limits", "--measure-paste"};
// Run once for the whole benchmark, not for each page count: what they time does not depend on the script's.
constexpr char kOnceStep[] = "--measure-large-rtf";
constexpr char kLimitsStep[] = "--measure-limits";
constexpr char kPasteStep[] = "--measure-paste";
bool IsOnceStep(const char* step)
{
    return std::strcmp(step, kOnceStep) == 0 || std::strcmp(step, kLimitsStep) == 0 || std::strcmp(step, kPasteStep) == 0;
}
#else
const char* const kChildSteps[] = {"--measure-document", "--measure-import"};
#endif

// A figure of the values, or "-" when the step was not measured.
std::string Figure(Values& v, const char* key, int decimals)
{
    return v.count(key) ? Fixed(v[key], decimals) : "-";
}

bool IsCountedStep(const char* step)
{
    return std::strcmp(step, "--measure-keystrokes") == 0 || std::strcmp(step, "--measure-commands") == 0;
}

// The child's command: under callgrind, counting the steps it names, when instructions are asked for.
std::vector<std::string> ChildCommand(std::vector<std::string> command, const Options& options, const std::string& out)
{
    if (!options.instructions)
        return command;
    const std::optional<std::string> valgrind = FindProgram("valgrind");
    if (!valgrind)
        throw std::runtime_error("counting instructions needs valgrind");
    // A dump for every keystroke: without line numbers each is a few kilobytes.
    command.insert(command.begin(), {*valgrind, "--tool=callgrind", "-q", "--collect-atstart=no", "--dump-line=no",
                                     "--callgrind-out-file=" + out});
    return command;
}

// Removes callgrind's dumps of a child: the named file and its numbered parts.
void RemoveDumps(const std::string& out)
{
    for (int part = 0;; ++part) {
        const std::string file = part == 0 ? out : out + "." + std::to_string(part);
        std::error_code ignored;
        if (!std::filesystem::remove(file, ignored) && part > 0)
            break;
    }
}

// The instructions a run of each step took, as values "ins_" + the step's name; the dumps are removed.
void ReadInstructions(const std::string& out, Values& values)
{
    scriptbench::StepCounts counts = scriptbench::ReadStepCounts(out);
    for (auto& [name, samples] : counts.samples) {
        values["ins_" + name] = counts.PerRun(name);
        std::sort(samples.begin(), samples.end());
        values["ins_" + name + "_p99"] = scriptbench::Percentile(samples, 0.99);
        values["ins_" + name + "_max"] = samples.back();
    }
    RemoveDumps(out);
}

// Runs every step's child for the page count. A step that fails is added to FAILURES and leaves its
// figures out; the other steps still run, each in a process of its own.
Values MeasurePages(int pages, const Options& options, const std::string& self, const std::string& folder,
                    std::vector<std::string>& failures)
{
    Values values;
    const auto failed = [&](const std::string& step, const Finished& done) {
        failures.push_back(std::to_string(pages) + " pages, " + step + ": " + FailureOf(done));
        std::cerr << "ScriptBench: " << failures.back() << std::endl;
    };
    for (const char* step : kChildSteps) {
        if (options.instructions && !IsCountedStep(step))
            continue;
#ifdef TAVRIN_BENCH_PAGINATION
        if (IsOnceStep(step))
            continue;
#endif
        // The keystroke step types its keys once, the command step repeats each command; the others repeat their runs.
        const bool keystrokes = std::strcmp(step, "--measure-keystrokes") == 0;
        const bool commands =
            std::strcmp(step, "--measure-commands") == 0 || std::strcmp(step, "--measure-frame") == 0;
        const std::string runs = std::to_string(keystrokes ? options.keys : commands ? options.repeats : options.runs);
        const std::string out = folder + "callgrind" + (step + std::strlen("--measure")) + "-" + std::to_string(pages);
        const Finished done = Run(ChildCommand({self, step, std::to_string(pages), folder, runs}, options, out), true);
        if (!done.ok) {
            failed(step, done);
            if (options.instructions)
                RemoveDumps(out);
            continue;
        }
        ParseValues(done.output, values);
        if (options.instructions)
            ReadInstructions(out, values);
    }
    // As a writer who exports one script meets it: a process started for it, which also pays for its start.
    // The process checks its PDF with pdfinfo and pdftotext at its end, which no writer waits for: that
    // check times itself and is left out.
    if (!options.instructions && values.count("export")) {
        const Finished once = Run({self, "--measure-export", std::to_string(pages), folder, "1"}, true);
        if (once.ok) {
            Values single;
            ParseValues(once.output, single);
            values["export_check"] = single["export_check"];
            values["export_process"] = once.seconds * 1000 - single["export_check"];
        } else {
            failed("--measure-export (one process)", once);
        }
    }
    values["qvx_bytes"] = static_cast<double>(std::filesystem::file_size(folder + ScriptName(pages, ".qvx")));
    values["rtf_bytes"] = static_cast<double>(std::filesystem::file_size(folder + ScriptName(pages, ".rtf")));
    return values;
}

// Megabytes of a value in kilobytes, or "-" when the step was not measured.
std::string MBFigure(Values& v, const char* key) { return v.count(key) ? MB(v[key]) : "-"; }

void PrintFilesRow(int pages, Values& v)
{
    std::cout << "| " << pages << " | " << Figure(v, "elements", 0) << " | " << MB(v["qvx_bytes"] / 1024) << " | "
              << MB(v["rtf_bytes"] / 1024) << " | " << Figure(v, "open", 0) << " (" << Figure(v, "open_min", 0)
              << ") | " << Figure(v, "open_first", 0) << " | " << Figure(v, "save", 0) << " ("
              << Figure(v, "serialise", 0) << ") | " << Figure(v, "save_first", 0) << " ("
              << Figure(v, "serialise_first", 0) << ") | " << Figure(v, "paginated", 0) << " ("
              << Figure(v, "paginated_first", 0) << ") | " << Figure(v, "laid_out", 0) << " | " << Figure(v, "import", 0)
              << " (" << Figure(v, "import_min", 0) << ") | " << MBFigure(v, "started_kb") << " | "
              << MBFigure(v, "peak_kb") << " | " << MBFigure(v, "paginated_peak_kb") << " | "
              << MBFigure(v, "import_peak_kb") << " | " << MBFigure(v, "keys_peak_kb") << " | "
              << MBFigure(v, "commands_peak_kb") << " | " << MBFigure(v, "export_peak_kb") << " |\n";
}

// "p50 / p99 (max)" of the keystrokes at one place of the script.
std::string Keystrokes(Values& v, const std::string& place)
{
    const std::string key = "key_" + place;
    if (!v.count(key + "_p50"))
        return "-";
    return Fixed(v[key + "_p50"], 2) + " / " + Fixed(v[key + "_p99"], 2) + " (" + Fixed(v[key + "_max"], 1) + ")";
}

// The time of this page count over that of the first, as "x2.9".
std::string Growth(Values& v, Values& first, const char* key)
{
    if (!v.count(key) || !first.count(key) || first[key] <= 0)
        return "-";
    return "x" + Fixed(v[key] / first[key], 1);
}

#ifdef TAVRIN_BENCH_PAGINATION
// "p50 / p99 (slowest); first F" of one command, by its key with the step's prefix ("cmd_...", "frame_..."),
// F the first run of the process.
std::string Command(Values& v, Values&, const std::string& key)
{
    if (!v.count(key + "_p50"))
        return "-";
    const int decimals = v[key + "_max"] < 10 ? 1 : 0;
    return Fixed(v[key + "_p50"], decimals) + " / " + Fixed(v[key + "_p99"], decimals) + " (" +
           Fixed(v[key + "_max"], decimals) + "); first " + Fixed(v[key + "_first"], decimals);
}

// The program's CPU while nothing happens, in ms a second: with a caret, and with the whole script selected;
// then its threads' wakes a second in the same times.
std::string IdleCpu(Values& v)
{
    if (!v.count("frame_idle_cpu_caret"))
        return "- | -";
    return Fixed(v["frame_idle_cpu_caret"], 1) + " / " + Fixed(v["frame_idle_cpu_all"], 1) + " | " +
           Fixed(v["frame_idle_cpu_caret_wakes"], 1) + " / " + Fixed(v["frame_idle_cpu_all_wakes"], 1);
}

std::string Millions(double instructions) { return Fixed(instructions / 1e6, instructions < 1e7 ? 2 : 0); }

// Millions of instructions a run of the step took, and in brackets its growth against the first page count.
std::string Instructions(Values& v, Values& first, const std::string& step)
{
    const std::string key = "ins_" + step;
    if (!v.count(key))
        return "-";
    return Millions(v[key]) + " (" + Growth(v, first, key.c_str()) + ")";
}

// A keystroke's instructions: on average and at p99 (the slowest), each p99's growth in brackets.
std::string KeystrokeInstructions(Values& v, Values& first, const std::string& step)
{
    const std::string key = "ins_" + step;
    if (!v.count(key))
        return "-";
    return Millions(v[key]) + " / " + Millions(v[key + "_p99"]) + " (" + Millions(v[key + "_max"]) + ") (" +
           Growth(v, first, (key + "_p99").c_str()) + ")";
}

using Cell = std::string (*)(Values&, Values&, const std::string&);

template <std::size_t N>
void PrintStepTable(const scriptbench::CommandColumn (&columns)[N], const std::string& prefix, Cell cell,
                    const Options& options, std::vector<Values>& measured)
{
    std::cout << "| pages |";
    for (const scriptbench::CommandColumn& c : columns)
        std::cout << " " << c.heading << " |";
    std::cout << "\n|---|";
    for (std::size_t k = 0; k < N; ++k)
        std::cout << "---|";
    std::cout << "\n";
    for (std::size_t n = 0; n < measured.size(); ++n) {
        std::cout << "| " << options.pages[n] << " |";
        for (const scriptbench::CommandColumn& c : columns)
            std::cout << " " << cell(measured[n], measured.front(), prefix + c.key) << " |";
        std::cout << "\n";
    }
}

const scriptbench::CommandColumn kKeystrokeColumns[] = {
    {"start", "keystroke, start"}, {"middle", "keystroke, middle"}, {"end", "keystroke, end"}};

void PrintInstructionTables(const Options& options, std::vector<Values>& measured)
{
    std::cout << "\nInstructions in millions (valgrind --tool=callgrind): a keystroke on average / at p99 (the "
                 "most) of "
              << options.keys << ", a command on average of " << options.repeats
              << " repeats; in brackets the growth (of a keystroke's p99) against the first page count.\n\n";
    PrintStepTable(kKeystrokeColumns, "key_", KeystrokeInstructions, options, measured);
    std::cout << "\n";
    PrintStepTable(scriptbench::kUndoColumns, "cmd_", Instructions, options, measured);
    std::cout << "\n";
    PrintStepTable(scriptbench::kCommandColumns, "cmd_", Instructions, options, measured);
}
#endif

#ifdef TAVRIN_BENCH_PAGINATION
// "ms (peak MB)" of a case of the limits step.
std::string LimitCase(Values& v, const std::string& key)
{
    if (!v.count(key))
        return "-";
    return Fixed(v[key], 0) + " (" + MB(v[key + "_peak_kb"]) + ")";
}

// An export's case: refused, with the export's size and what its reader would make of it, where it was.
std::string ExportCase(Values& v, const std::string& key)
{
    if (!v.count(key + "_refused") || v[key + "_refused"] <= 0)
        return LimitCase(v, key);
    return LimitCase(v, key) + " refused, " + Fixed(v[key + "_mb"], 1) + " MB, read back " + Fixed(v[key + "_read_back_mb"], 1) + " MB";
}

// "ms (peak MB, held MB)" of a case that gives its memory back.
std::string GivenBackCase(Values& v, const std::string& key)
{
    if (!v.count(key))
        return "-";
    return Fixed(v[key], 0) + " (" + MB(v[key + "_peak_kb"]) + ", " + MB(v[key + "_held_kb"]) + ")";
}

// The limits a script keeps to, measured once: each case's time and, in brackets, its own peak of memory.
void PrintLimitsTable(const std::string& self, const std::string& folder, std::vector<std::string>& failures)
{
    const Finished done = Run({self, kLimitsStep, "0", folder, "1"}, true);
    Values v;
    if (done.ok)
        ParseValues(done.output, v);
    else
        failures.push_back(std::string("the limits of a script: ") + FailureOf(done));
    std::cout << "\nThe limits of a script, in ms, each case's own peak of memory in MB in brackets: the largest script "
                 "that saves and opens again ("
              << Figure(v, "limit_largest_lines", 0) << " lines, " << Figure(v, "limit_largest_mb", 1)
              << " MB saved) imported from plain text, saved and opened, and one line more refused; a million "
                 "paragraphs opened as plain text, as a script's file and pasted, refused; more lines pasted than "
                 "a script's file holds, refused; a script's file whose count lies ("
              << Figure(v, "limit_lying_mb", 0)
              << " MB, 3,300,000 items counted as 19), refused as too large, and 200,000 so, as damaged; a letter "
                 "with 40,000 and 160,000 combining marks opened and pasted, one replacement.\n\n"
              << "| largest: import / save / open | paste's count of it / of 1,200 pages | one line more | million: .txt / .qvx / "
                 "paste | lines over the file, pasted | lying count: 3.3 M / 200 k | marks 40 k: open / paste | "
                 "marks 160 k: open / paste |\n|---|---|---|---|---|---|---|---|\n| "
              << LimitCase(v, "limit_largest_import") << " / " << LimitCase(v, "limit_largest_save") << " / "
              << LimitCase(v, "limit_largest_open") << " | " << LimitCase(v, "limit_count_largest") << " / "
              << LimitCase(v, "limit_count_1200") << " | "
              << LimitCase(v, "limit_largest_one_more") << " | "
              << LimitCase(v, "limit_million_open_txt") << " / " << LimitCase(v, "limit_million_open_qvx") << " / "
              << LimitCase(v, "limit_million_paste") << " | " << LimitCase(v, "limit_over_stored_paste") << " | "
              << LimitCase(v, "limit_lying_size") << " / " << LimitCase(v, "limit_lying_within") << " | "
              << LimitCase(v, "limit_marks_40k_open") << " / " << LimitCase(v, "limit_marks_40k_paste") << " | "
              << LimitCase(v, "limit_marks_160k_open") << " / " << LimitCase(v, "limit_marks_160k_paste") << " |\n";
    std::cout << "\nWhat a writer waits for before a script is written, in ms, each case's own peak of memory in MB in "
                 "brackets: a paste's count of the largest script and of 1,200 pages, kept with their paragraphs (one "
                 "typed into since), beside a fresh count of the largest script's file; the largest script saved as "
                 "each other kind of script file the Save As box writes (its limit asked first, the file counted, then "
                 "written), each opened again by its reader (checked), or refused where its reader would refuse the "
                 "file or the script it makes of it, read over a new script's content, would be past the limit "
                 "(checked); one paragraph past the limit, refused; the largest script, opened, saved again and "
                 "opened (checked).\n\n"
              << "| paste's count: largest / 1,200 pages | fresh count, largest | .fcf | .rtf | teleprompter .txt | "
                 "past the limit refused | opened: saved again / opened again |\n|---|---|---|---|---|---|---|\n| "
              << LimitCase(v, "limit_count_largest") << " / " << LimitCase(v, "limit_count_1200") << " | "
              << LimitCase(v, "limit_count_largest_fresh") << " | " << ExportCase(v, "limit_largest_fcf") << " | "
              << ExportCase(v, "limit_largest_rtf") << " | " << ExportCase(v, "limit_largest_teleprompter") << " | "
              << LimitCase(v, "limit_past_refused") << " | " << LimitCase(v, "limit_largest_save_again") << " / "
              << LimitCase(v, "limit_largest_open_again") << " |\n";
    std::cout << "\nThe largest script opened and saved again is " << Figure(v, "limit_largest_reopened_kb", 0)
              << " KB larger than its file: the open numbers its paragraphs on from the counter the file stored, "
                 "in the room the limit keeps for the widest numbers.\n";
    std::cout << "\nWhat a writer waits for with the largest script, and what the program holds after a save, a "
                 "refusal and a cancel: in ms, in brackets the case's own peak of memory and what the process holds "
                 "more once it has ended, in MB. The largest script ("
              << Figure(v, "limit_largest_pages", 0)
              << " pages) saved into a file as the editor saves it, and opened with its first layout; the refusals "
                 "above; 250,000 lines pasted and cancelled as \"Pasting.\" shows, four times; hostile script's "
                 "files refused as they are parsed: "
              << Figure(v, "limit_hostile_unknown_mb", 0) << " MB of 80 million empty elements of no script's after "
                 "its one paragraph, "
              << Figure(v, "limit_hostile_attributes_mb", 0) << " MB of such elements with an attribute before the "
                 "list's count, "
              << Figure(v, "limit_hostile_nested_mb", 0) << " MB of 10 million nested in a paragraph's metadata, "
              << Figure(v, "limit_hostile_names_mb", 0) << " MB of a million elements each of a name of its own.\n\n"
              << "| largest: save to a file / open + layout | refused: million .qvx / lying count / million pasted / "
                 "lines over the file, pasted | cancelled paste 1 / 2 / 3 / 4 | hostile: empty elements / with an "
                 "attribute / nested / names |\n|---|---|---|---|\n| "
              << GivenBackCase(v, "limit_largest_save_file") << " / " << LimitCase(v, "limit_largest_open_layout") << " | "
              << GivenBackCase(v, "limit_million_open_qvx") << " / " << GivenBackCase(v, "limit_lying_size") << " / "
              << GivenBackCase(v, "limit_million_paste") << " / " << GivenBackCase(v, "limit_over_stored_paste") << " | "
              << GivenBackCase(v, "limit_cancel_paste_1") << " / " << GivenBackCase(v, "limit_cancel_paste_2") << " / "
              << GivenBackCase(v, "limit_cancel_paste_3") << " / " << GivenBackCase(v, "limit_cancel_paste_4") << " | "
              << GivenBackCase(v, "limit_hostile_unknown") << " / " << GivenBackCase(v, "limit_hostile_attributes")
              << " / " << GivenBackCase(v, "limit_hostile_nested") << " / " << GivenBackCase(v, "limit_hostile_names")
              << " |\n";
}

// The long opens: the older binary document without a page-header item beside the same script as a
// document of ours, the longest wait between two progress steps of an open of each kind; then the RTF
// files too large for a script, measured once.
void PrintOpensTables(const Options& options, const std::string& self, const std::string& folder,
                      std::vector<Values>& measured, std::vector<std::string>& failures)
{
    std::cout << "\nLong opens, in ms: an older binary document (.av) without a page-header item opened and laid out, "
                 "median (fastest), beside the same script as a .qvx file, median, and the .av of five times the "
                 "pages (or of the most pages that convert within a script's limit, where fewer), once, and one past "
                 "that limit refused, once; the longest wait between two progress steps (where Cancel cannot act) "
                 "from the start of an open to the end of its layout, by kind.\n\n"
              << "| pages | .av without header item (fastest) | same script .qvx | our pages (.av) | peak, .av | "
                 ".av of five times the pages (its pages) | .av past the limit refused (its pages, MB) | "
                 "longest wait .qvx / .rtf / .av / .fcf / .txt |\n|---|---|---|---|---|---|---|---|\n";
    for (std::size_t n = 0; n < measured.size(); ++n) {
        Values& v = measured[n];
        std::cout << "| " << options.pages[n] << " | " << Figure(v, "older", 0) << " (" << Figure(v, "older_min", 0)
                  << ") | " << Figure(v, "older_native", 0) << " | " << Figure(v, "older_pages", 0) << " | "
                  << MBFigure(v, "older_peak_kb") << " | " << Figure(v, "older_5x", 0) << " ("
                  << Figure(v, "older_5x_pages", 0) << ") | " << Figure(v, "older_past", 0) << " ("
                  << Figure(v, "older_past_pages", 0) << ", " << Figure(v, "older_past_mb", 1) << ") | "
                  << Figure(v, "gap_qvx", 0) << " / " << Figure(v, "gap_rtf", 0)
                  << " / " << Figure(v, "gap_av", 0) << " / " << Figure(v, "gap_fcf", 0) << " / "
                  << Figure(v, "gap_txt", 0) << " |\n";
    }
    const Finished done = Run({self, kOnceStep, "0", folder, "1"}, true);
    Values v;
    if (done.ok)
        ParseValues(done.output, v);
    else
        failures.push_back(std::string("RTF files too large for a script: ") + FailureOf(done));
    std::cout << "\nRTF files too large for a script, each refused by the import: ms to the refusal, and the peak of "
                 "memory of both.\n\n| 1,500,000 short paragraphs | 63 MB of them | peak |\n|---|---|---|\n| "
              << Figure(v, "large_rtf_paragraphs", 0) << " (" << Figure(v, "large_rtf_paragraphs_mb", 1) << " MB) | "
              << Figure(v, "large_rtf_bytes", 0) << " | " << MBFigure(v, "large_rtf_peak_kb") << " MB |\n";
    PrintLimitsTable(self, folder, failures);
}
#endif

#ifdef TAVRIN_BENCH_PAGINATION
// "p50 (first)" of a step's key, in seconds.
std::string SecondsAndFirst(Values& v, const std::string& key)
{
    if (!v.count(key + "_p50"))
        return "-";
    return Fixed(v[key + "_p50"] / 1000, 2) + " (" + Fixed(v[key + "_first"] / 1000, 2) + ")";
}

// 5 MB of another program's text pasted into a new script in the started program, beside the same text
// opened as a .txt file; run once. A few runs: each paste or open takes seconds.
void PrintPasteTable(const Options& options, const std::string& self, const std::string& folder,
                     std::vector<std::string>& failures)
{
    const int runs = std::min(options.runs, 3);
    const Finished done = Run({self, kPasteStep, "0", folder, std::to_string(runs)}, true);
    // A paste or open that failed leaves its own figures out, not the others'.
    Values v;
    ParseValues(done.output, v);
    if (!done.ok)
        failures.push_back(std::string("5 MB pasted from another program: ") + FailureOf(done));
    std::cout << "\n5,000,000 bytes of words from another program (xclip owning the clipboard) pasted with Ctrl+V into "
                 "a new script in the started program, and the same text opened as a .txt file as the command line "
                 "opens it; each until the program is idle with its layout final. In s, median (first) of "
              << runs << " runs; the pages of the pasted and the opened script.\n\n"
              << "| text | paste | open as .txt | paste / open | pages, pasted / opened |\n|---|---|---|---|---|\n";
    const std::pair<const char*, const char*> texts[] = {{"one_paragraph", "one paragraph"},
                                                         {"lines", "62,500 lines of 79 characters"}};
    for (const auto& [key, what] : texts) {
        const std::string paste = std::string("paste_") + key;
        const std::string open = std::string("paste_open_") + key;
        const std::string ratio = v.count(paste + "_p50") && v.count(open + "_p50") && v[open + "_p50"] > 0
                                      ? Fixed(v[paste + "_p50"] / v[open + "_p50"], 2)
                                      : "-";
        std::cout << "| " << what << " | " << SecondsAndFirst(v, paste) << " | " << SecondsAndFirst(v, open) << " | "
                  << ratio << " | " << Figure(v, (paste + "_pages").c_str(), 0) << " / "
                  << Figure(v, (open + "_pages").c_str(), 0) << " |\n";
    }
}
#endif

void PrintEditingRow(int pages, Values& v, Values& first)
{
    // Ours: RTF import + PDF export when printing was measured, else the import alone. LibreOffice is
    // compared with a process of ours that does one export, so that both pay their start.
    const char* ours = v.count("export") ? "export" : "import";
    const char* oursOnce = v.count("export_process") ? "export_process" : ours;
    const std::string lo = v.count("lo_s") ? Fixed(v["lo_s"], 1) : "-";
    const std::string ratio =
        v.count("lo_s") && v.count(oursOnce) && v[oursOnce] > 0 ? Fixed(v["lo_s"] * 1000 / v[oursOnce], 0) : "-";
    std::cout << "| " << pages << " | " << Keystrokes(v, "start") << " | " << Keystrokes(v, "middle") << " | "
              << Keystrokes(v, "end") << " | " << Figure(v, "export", 0) << " (" << Figure(v, "export_import", 0)
              << " + " << Figure(v, "export_pagination", 0) << " + " << Figure(v, "export_print", 0) << ") | "
              << (v.count("export_print") && v["export_pages"] > 0 ? Fixed(v["export_print"] / v["export_pages"], 2) : "-")
              << " | " << Figure(v, "export_process", 0) << " | " << Figure(v, "export_check", 0) << " | "
              << Figure(v, "export_pages", 0) << " | " << Figure(v, "lo_pages", 0) << " | " << lo << " | " << ratio
              << " | " << Growth(v, first, ours) << " | " << Growth(v, first, "lo_s") << " |\n";
}

// After the tables: the steps that failed, whose figures are missing ("-"); the exit status.
int ReportFailures(const std::vector<std::string>& failures)
{
    if (failures.empty())
        return 0;
    std::cout << "\n" << failures.size()
              << (failures.size() == 1 ? " step failed; its figures are missing:\n"
                                       : " steps failed; their figures are missing:\n");
    for (const std::string& failure : failures)
        std::cout << "- " << failure << "\n";
    std::cout << std::flush;
    return 1;
}

int RunAll(const Options& options, const std::string& self)
{
    scriptbench::WorkFolder work(options.folder);
    scriptbench::KeepUserFoldersIn(work);
    const std::string folder = work.Path();
    {
        int argc = 1;
        char name[] = "ScriptBench";
        char* argv[] = {name, nullptr};
        QGuiApplication qt(argc, argv);
        WriteScripts(options, folder);
    }
    std::optional<LibreOffice> libreOffice;
    if (const std::optional<std::string> soffice = FindProgram("soffice");
        soffice && options.libreOffice && !options.instructions)
        libreOffice.emplace(*soffice, folder);
    std::cout << "Scripts in " << folder << "; " << options.runs << " runs a step, " << options.keys
              << " keystrokes a place; " << sysconf(_SC_NPROCESSORS_ONLN) << " processors, load average "
              << LoadAverage() << " at the start." << std::endl;
    std::vector<Values> measured;
    std::vector<std::string> failures;
    for (int pages : options.pages) {
        Values values = MeasurePages(pages, options, self, folder, failures);
        if (libreOffice) {
            if (const std::optional<double> seconds = libreOffice->Convert(folder + ScriptName(pages, ".rtf")))
                values["lo_s"] = *seconds;
            if (const std::optional<int> count = libreOffice->PageCount(pages))
                values["lo_pages"] = *count;
        }
        std::cerr << pages << " pages measured" << std::endl;
        measured.push_back(std::move(values));
    }
#ifdef TAVRIN_BENCH_PAGINATION
    if (options.instructions) {
        PrintInstructionTables(options, measured);
        std::cout << "\nLoad average " << LoadAverage() << " at the end." << std::endl;
        return ReportFailures(failures);
    }
#endif
    std::cout << "\nTimes in ms, median (fastest; for save: of which writing the XML into the new file); memory in MB.\n\n"
              << "| pages | elements | .qvx MB | .rtf MB | open | first open | save (XML) | first save (XML) | "
                 "open + pagination (first) | our pages | RTF import | resident at start | peak, open + save | "
                 "peak, open + pagination | peak, RTF import | peak, typing | peak, commands | peak, RTF to PDF |\n"
              << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t n = 0; n < measured.size(); ++n)
        PrintFilesRow(options.pages[n], measured[n]);
    std::cout << "\nKeystroke to repainted window in ms: p50 / p99 (slowest). RTF import + PDF export in ms, median "
                 "(import + pagination + printing), and a process of ours that does one, its start included and its "
                 "PDF check (pdfinfo, pdftotext) left out, and that check apart; "
                 "LibreOffice in s, one run, its start included; ratio: LibreOffice over our process; growth "
                 "against the first page count.\n\n"
              << "| pages | keystroke, start | keystroke, middle | keystroke, end | RTF import + PDF export | "
                 "printing, a page | one process | PDF check | our pages (PDF) | LibreOffice pages | LibreOffice RTF to PDF | "
                 "ratio | our growth | LibreOffice's growth |\n"
              << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t n = 0; n < measured.size(); ++n)
        PrintEditingRow(options.pages[n], measured[n], measured.front());
#ifdef TAVRIN_BENCH_PAGINATION
    std::cout << "\nCommands, from the call to the repainted window, in ms: p50 / p99 (slowest) of " << options.repeats
              << " repeats; first: the first run of the process.\n\n";
    PrintStepTable(scriptbench::kUndoColumns, "cmd_", Command, options, measured);
    std::cout << "\n";
    PrintStepTable(scriptbench::kCommandColumns, "cmd_", Command, options, measured);
    std::cout << "\nThe same commands in the started program (its main frame with menus, toolbars and status bar, on "
                 "an X server of its own), from the key or the menu command to the program idle again, its layout "
                 "final; the text read by another X client (xclip). In ms: p50 / p99 (slowest) of "
              << options.repeats << " repeats; first: the first run of the process. Idle: the program's CPU in ms "
                 "a second while nothing happens, with a caret / with the whole script selected, and how often its threads "
                 "woke a second meanwhile.\n\n";
    PrintStepTable(scriptbench::kFrameColumns, "frame_", Command, options, measured);
    std::cout << "\nThe whole-script commands in the started program, its document window maximised, from the "
                 "script's start (Ctrl+Home); Replace All through its dialog, timed to its result box.\n\n";
    PrintStepTable(scriptbench::kFrameStartColumns, "frame_", Command, options, measured);
    std::cout << "\nThe same from the script's end (Ctrl+End).\n\n";
    PrintStepTable(scriptbench::kFrameEndColumns, "frame_", Command, options, measured);
    std::cout << "\n| pages | idle CPU, caret / all selected | idle wakes a second, caret / all selected |\n|---|---|---|\n";
    for (std::size_t n = 0; n < measured.size(); ++n)
        std::cout << "| " << options.pages[n] << " | " << IdleCpu(measured[n]) << " |\n";
    PrintOpensTables(options, self, folder, measured, failures);
    PrintPasteTable(options, self, folder, failures);
#endif
    std::cout << "\nLoad average " << LoadAverage() << " at the end." << (libreOffice ? "" : " LibreOffice not run.")
              << std::endl;
    return ReportFailures(failures);
}

int Usage()
{
    std::cerr << "usage: ScriptBench [--pages 100,300,600,1200] [--runs 5] [--keys 300] [--repeats 10] [--no-libreoffice]\n"
                 "                   [--instructions] [--folder FOLDER]\n"
                 "Prints open, save, pagination, keystroke, command, RTF import and RTF-to-PDF times and peak memory for\n"
                 "scripts of each page count, and LibreOffice's RTF-to-PDF time on the same RTF when soffice is\n"
                 "installed. With --instructions, only the keystrokes and the commands run, under callgrind, and their\n"
                 "instruction counts are printed. The scripts are written\n"
                 "to FOLDER (kept), else to a temporary folder that is removed.\n";
    return 2;
}

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--pages" && hasValue) {
            options.pages.clear();
            std::istringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');)
                options.pages.push_back(std::stoi(item));
        } else if (word == "--runs" && hasValue) {
            options.runs = std::stoi(argv[++i]);
        } else if (word == "--keys" && hasValue) {
            options.keys = std::stoi(argv[++i]);
        } else if (word == "--repeats" && hasValue) {
            options.repeats = std::stoi(argv[++i]);
        } else if (word == "--folder" && hasValue) {
            options.folder = argv[++i];
        } else if (word == "--no-libreoffice") {
            options.libreOffice = false;
        } else if (word == "--instructions") {
            options.instructions = true;
        } else {
            return std::nullopt;
        }
    }
    const bool pagesOk = std::all_of(options.pages.begin(), options.pages.end(), [](int p) { return p > 0; });
    if (options.pages.empty() || !pagesOk || options.runs < 1 || options.keys < 1 || options.repeats < 1)
        return std::nullopt;
    return options;
}

// A child: ScriptBench --measure-STEP PAGES FOLDER RUNS (the keys, for the keystrokes; the repeats, for the commands), in the parent's environment.
int RunChild(int argc, char** argv)
{
    const std::string step = argv[1];
    const int pages = std::stoi(argv[2]);
    const std::string folder = argv[3];
    const int runs = std::stoi(argv[4]);
    // One heap for every thread, as the program starts.
    ShareOneHeap();
#ifdef TAVRIN_BENCH_PAGINATION
    // The started program makes its own application objects.
    if (step == "--measure-frame")
        return MeasureFrame(argc, argv, pages, folder, runs);
    if (step == kPasteStep)
        return MeasurePaste(argc, argv, folder, runs);
#endif
#ifdef TAVRIN_BENCH_PAGINATION
    // The limits step cancels a paste in its wait's window, as a writer does: a widget.
    if (step == kLimitsStep) {
        QApplication qt(argc, argv);
        scriptbench::ProgramServices services;
        return scriptbench::MeasureLimits(folder, scriptbench::OpenChecks{CheckLaidOut, PeakResidentKB});
    }
#endif
    QGuiApplication qt(argc, argv);
    scriptbench::ProgramServices services;
    if (step == "--measure-document")
        return MeasureDocument(pages, folder, runs);
#ifdef TAVRIN_BENCH_PAGINATION
    if (step == "--measure-pagination")
        return MeasurePagination(pages, folder, runs);
    if (step == "--measure-keystrokes")
        return MeasureKeystrokes(pages, folder, runs);
    if (step == "--measure-commands")
        return MeasureCommands(pages, folder, runs);
    if (step == "--measure-export")
        return MeasureExport(pages, folder, runs);
    const scriptbench::OpenChecks checks{CheckLaidOut, PeakResidentKB};
    if (step == "--measure-opens")
        return scriptbench::MeasureOpens(pages, folder, runs, checks);
    if (step == kOnceStep)
        return scriptbench::MeasureLargeRtf(folder, checks);
#endif
    return MeasureImport(pages, folder, runs);
}

} // namespace

// A child's failure goes on its output, where the parent finds it among the values.
int ChildFailed(const std::string& message)
{
    std::cout << kFailedLine << message << std::endl;
    return 1;
}

int main(int argc, char** argv)
{
    try {
        if (argc == 5 && std::any_of(std::begin(kChildSteps), std::end(kChildSteps),
                                     [&](const char* step) { return std::strcmp(argv[1], step) == 0; })) {
            try {
                return RunChild(argc, argv);
            } catch (const QSException& e) {
                return ChildFailed(e.GetMessage());
            } catch (const std::exception& e) {
                return ChildFailed(e.what());
            }
        }
        std::optional<Options> options;
        try {
            options = ParseOptions(argc, argv);
        } catch (const std::exception&) {
        }
        if (!options)
            return Usage();
        return RunAll(*options, std::filesystem::read_symlink("/proc/self/exe").string());
    } catch (const QSException& e) {
        std::cerr << "ScriptBench: " << e.GetMessage() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "ScriptBench: " << e.what() << "\n";
    }
    return 1;
}
