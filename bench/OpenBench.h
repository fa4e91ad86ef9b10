// Long opens: an older binary document without a page-header item, the longest wait between two progress steps of an open (where Cancel cannot act), and RTF files too large for a script, refused before they grow.
#pragma once

#include "ScriptBenchSupport.h"

#include "OldDocumentWriter.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFileConverterExport.h"
#include "QSAVFormatFactory.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSAVTextImport.h"
#include "QSMessage.h"
#include "QSNotificationCenter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <unistd.h>

namespace scriptbench {

// Ends the process as a failed step when the work has not ended by then: a step
// whose work never ends would otherwise hold the whole benchmark. The processes
// the step started (its X server, a clipboard owner) are ended first, by their
// ids, so that none is left behind, even if the event loop never turns again.
class Deadline {
public:
    Deadline(int seconds, std::string what, std::vector<pid_t> started = {})
        : mWhat(std::move(what)), mStarted(std::move(started)), mThread([this, seconds] {
              std::unique_lock<std::mutex> lock(mMutex);
              if (mDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return mEnded; }))
                  return;
              std::cout << "failed: " << mWhat << " did not end within " << seconds << " s" << std::endl;
              for (const pid_t pid : mStarted) {
                  if (pid > 0)
                      kill(pid, SIGTERM);
              }
              std::_Exit(1);
          })
    {
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mEnded = true;
        }
        mDone.notify_one();
        mThread.join();
    }

private:
    std::string mWhat;
    std::vector<pid_t> mStarted;
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mEnded = false;
    std::thread mThread;
};

// The longest time without a progress step, from its making to its end: the
// progress dialog lets the events in (its Cancel among them) only when a step
// is reported, so this is the longest a writer's Cancel may wait.
class StepGaps : public QSObserver {
public:
    StepGaps()
    {
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kIncrementProgress, nullptr);
        mLast = std::chrono::steady_clock::now();
    }
    ~StepGaps() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    StepGaps(const StepGaps&) = delete;
    StepGaps& operator=(const StepGaps&) = delete;

    void Notify(QSNotification&) override { Step(); }
    // The longest gap in milliseconds, the end counted as a step.
    double Longest()
    {
        Step();
        return mLongest;
    }

private:
    void Step()
    {
        const auto now = std::chrono::steady_clock::now();
        mLongest = std::max(mLongest, std::chrono::duration<double, std::milli>(now - mLast).count());
        mLast = now;
    }

    std::chrono::steady_clock::time_point mLast;
    double mLongest = 0;
};

// The generated script as an older release held it: no page header or footer
// item (scripts made before the releases had them), and no line break in a
// paragraph (reading one makes a paragraph of each line).
inline void FillOlderScript(NewDocument& document, int pages)
{
    scriptgen::Script script = scriptgen::Generate(pages);
    for (scriptgen::Paragraph& p : script.body)
        std::replace(p.text.begin(), p.text.end(), '\n', ' ');
    FillAsStored(document.document, script);
    QSAVDataMgr& data = document.document.GetDataMgr();
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid();) {
        const QSAVDataItemHandle next = item.Next();
        if (item.GetType() == kAVElementHeader || item.GetType() == kAVElementFooter)
            item.DeleteItem();
        item = next;
    }
}

// That script as a release 1.1 document.
inline void WriteOlderDocumentWithoutHeader(int pages, const std::string& path)
{
    NewDocument made;
    FillOlderScript(made, pages);
    QSAVDataMgr& data = made.document.GetDataMgr();
    QSAVFormatFactory factory(made.metrics);
    std::vector<std::unique_ptr<QSAVFormat>> formats;
    formats.push_back(olddocument::OldFormat(factory.CreateTwoColumnAVFormat()));
    SaveFile(path, olddocument::WriteOldDocument(olddocument::OldHeader(2, 3, 3), data, formats));
}

// An RTF file of one-letter paragraphs, of at least the given bytes and paragraphs.
inline std::string ShortParagraphsRtf(std::int64_t paragraphs, std::int64_t bytes)
{
    const std::string start = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\n";
    const std::string paragraph = "x\\par\n";
    const std::int64_t count =
        std::max(paragraphs, (bytes - static_cast<std::int64_t>(start.size()) - 1) / static_cast<std::int64_t>(paragraph.size()) + 1);
    std::string rtf;
    rtf.reserve(start.size() + static_cast<std::size_t>(count) * paragraph.size() + 1);
    rtf += start;
    for (std::int64_t i = 0; i < count; ++i)
        rtf += paragraph;
    return rtf + "}";
}

// The step's files of the script beside the ones every step reads: the older
// binary document without a header item, a File Converter file and a plain
// text of its body paragraphs.
inline void WriteOpenFiles(int pages, const std::string& folder, const std::string& older)
{
    WriteOlderDocumentWithoutHeader(pages, folder + older);
    NewDocument made;
    FillAsStored(made.document, scriptgen::Generate(pages));
    QSMemObject memory;
    QSOStream out(memory);
    const QSAVExportResult written = QSAVFileConverterExport(made.document.GetDataMgr(), out).Export();
    if (!written.written)
        throw std::runtime_error("File Converter export failed: " + written.failure);
    SaveFile(folder + "script-" + std::to_string(pages) + ".fcf", testsupport::Contents(memory));
    std::string lines;
    for (const scriptgen::Paragraph& p : scriptgen::Generate(pages).body)
        lines += ReplaceControlCharacters(p.text) + "\r\n";
    SaveFile(folder + "script-" + std::to_string(pages) + ".txt", lines);
}

// What the opens step is handed by the program that runs it.
struct OpenChecks {
    // Throws unless every count is the pages of a fresh layout of the file, which holds every body paragraph in order.
    std::function<void(const std::string& folder, const std::string& name, const std::vector<std::int32_t>& laidOut)>
        laidOut;
    std::function<long()> peakKB;
};

// A file opened as the open command reads it (its kind's reader) and laid out
// as the editing window lays it out; answers the pages, and the longest wait
// between two progress steps up to the layout's end when asked.
inline std::int32_t OpenAndLayOut(const std::string& folder, const std::string& name, double* longestWait = nullptr)
{
    StepGaps gaps;
    NewDocument document;
    const bool rtf = name.size() > 4 && name.compare(name.size() - 4, 4, ".rtf") == 0;
    const bool text = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
    if (rtf) {
        ImportRtf(document, folder, name);
    } else if (text) {
        QSAVTextImport import(document.document, FileAt(folder, name));
        if (import.Import() != 1)
            throw std::runtime_error("the text import of " + name + " read nothing");
    } else {
        OpenDocument(document, folder, name);
    }
    QSAVStyledTextMeasurer measurer;
    QSAVDocumentContainer container(&document.document, nullptr, &measurer);
    container.RebuildFields();
    if (longestWait)
        *longestWait = gaps.Longest();
    return container.GetPageCount();
}

// The longer older documents of the opens step: five times the pages, or as many as convert within
// a script's limit where that is fewer; and one of more pages than that, for its refusal.
struct LongerOlder {
    std::string within;
    int withinPages = 0;
    std::string past;
    int pastPages = 0;
    double pastMB = 0;
};

// The stored bytes of the older script of those pages, as the reader makes it.
inline std::int64_t OlderStoredBytes(int pages)
{
    NewDocument made;
    FillOlderScript(made, pages);
    return QSAVScriptTooLarge::StoredBytes(made.document);
}

inline LongerOlder WriteLongerOlder(const std::string& folder, int pages)
{
    // The stored bytes grow with the pages, a little unevenly: the largest count within the
    // limit is found from the bytes a page takes, then stepped down to where it fits.
    const int five = 5 * pages;
    const std::int64_t fiveBytes = OlderStoredBytes(five);
    const double perPage = static_cast<double>(fiveBytes) / five;
    int fit = std::min(five, static_cast<int>(static_cast<double>(kAVMaxDocumentFileBytes) / perPage));
    while (fit > 1 && OlderStoredBytes(fit) > kAVMaxDocumentFileBytes)
        fit -= std::max(1, fit / 200);
    LongerOlder longer;
    longer.withinPages = fit;
    longer.within = "older-" + std::to_string(fit) + ".av";
    WriteOlderDocumentWithoutHeader(fit, folder + longer.within);
    // A tenth past the limit, or the five times where they are past it already.
    longer.pastPages = fiveBytes > kAVMaxDocumentFileBytes
                           ? five
                           : static_cast<int>(static_cast<double>(kAVMaxDocumentFileBytes) * 1.1 / perPage);
    longer.past = "older-" + std::to_string(longer.pastPages) + ".av";
    WriteOlderDocumentWithoutHeader(longer.pastPages, folder + longer.past);
    longer.pastMB = static_cast<double>(std::filesystem::file_size(folder + longer.past)) / (1024 * 1024);
    return longer;
}

// The older binary document without a page-header item opened and laid out
// RUNS times, beside the same script as a document of ours; then the longest
// wait between two progress steps in an open of each kind. Prints key=value pairs.
inline int MeasureOpens(int pages, const std::string& folder, int runs, const OpenChecks& checks)
{
    const std::string stem = "script-" + std::to_string(pages);
    const std::string older = "older-" + std::to_string(pages) + ".av";
    WriteOpenFiles(pages, folder, older);
    std::vector<double> olderRuns;
    std::vector<double> nativeRuns;
    std::vector<std::int32_t> laidOut;
    for (int r = 0; r < runs; ++r) {
        // Each run ends, or the step fails (the layout once took minutes for a few thousand pages).
        const Deadline deadline(120, "opening and laying out " + older);
        const auto start = std::chrono::steady_clock::now();
        laidOut.push_back(OpenAndLayOut(folder, older));
        olderRuns.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const auto native = std::chrono::steady_clock::now();
        OpenAndLayOut(folder, stem + ".qvx");
        nativeRuns.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - native).count());
    }
    const long peakKB = checks.peakKB();
    // Five times as long, once: work that grows with the square of the length (each new page
    // searched the whole script for its header item) takes minutes there, and fails the step. No
    // longer than the largest older document that converts within a script's limit; one past
    // that limit must be refused as too large, after no more than a whole conversion.
    const LongerOlder longer = WriteLongerOlder(folder, pages);
    double longerMs = 0;
    {
        const Deadline deadline(120, "opening and laying out " + longer.within);
        const auto start = std::chrono::steady_clock::now();
        OpenAndLayOut(folder, longer.within);
        longerMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double refusedMs = 0;
    {
        const Deadline deadline(120, "refusing " + longer.past);
        const auto start = std::chrono::steady_clock::now();
        bool refused = false;
        try {
            OpenAndLayOut(folder, longer.past);
        } catch (const QSAVScriptTooLarge&) {
            refused = true;
        } catch (const QSAVOpenException& e) {
            // The opener registry tells the refusal by its kind.
            if (!e.IsTooLarge())
                throw;
            refused = true;
        }
        refusedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!refused)
            throw std::runtime_error(longer.past + " was opened, not refused as too large for a script");
    }
    std::filesystem::remove(folder + longer.past);
    std::ostringstream out;
    std::sort(olderRuns.begin(), olderRuns.end());
    std::sort(nativeRuns.begin(), nativeRuns.end());
    out << "older=" << Percentile(olderRuns, 0.5) << " older_min=" << olderRuns.front()
        << " older_native=" << Percentile(nativeRuns, 0.5) << " older_pages=" << laidOut.front()
        << " older_peak_kb=" << peakKB << " older_5x=" << longerMs << " older_5x_pages=" << longer.withinPages
        << " older_past=" << refusedMs << " older_past_pages=" << longer.pastPages
        << " older_past_mb=" << longer.pastMB;
    // The longest a Cancel waits, in an open of each kind: from the reading's start to the layout's end.
    const std::pair<const char*, std::string> kinds[] = {
        {"qvx", stem + ".qvx"}, {"rtf", stem + ".rtf"}, {"av", older}, {"fcf", stem + ".fcf"}, {"txt", stem + ".txt"}};
    for (const auto& [key, name] : kinds) {
        const Deadline deadline(120, "opening and laying out " + name);
        double longest = 0;
        OpenAndLayOut(folder, name, &longest);
        out << " gap_" << key << "=" << longest;
    }
    // Checked after the figures were taken: the layout, and the script read.
    checks.laidOut(folder, older, laidOut);
    NewDocument read;
    OpenDocument(read, folder, older);
    NewDocument generated;
    FillOlderScript(generated, pages);
    QSAVDataMgr& expected = generated.document.GetDataMgr();
    // The scene flags are the older release's own (it told scenes apart by their elements): element and text.
    QSAVDataItemHandle want = expected.GetItemAt(0);
    QSAVDataItemHandle got = read.document.GetDataMgr().GetItemAt(0);
    for (std::int32_t index = 0; want.IsValid() || got.IsValid(); want = want.Next(), got = got.Next(), ++index) {
        if (!want.IsValid() || !got.IsValid() || want.GetType() != got.GetType() || want.GetText() != got.GetText())
            throw std::runtime_error("the older document read is not the one written, from item " +
                                     std::to_string(index) + ": " + want.GetType() + " \"" +
                                     want.GetText().substr(0, 40) + "\" read as " + got.GetType() + " \"" +
                                     got.GetText().substr(0, 40) + "\"");
    }
    std::cout << out.str() << "\n";
    return 0;
}

// RTF files too large for a script (the paragraphs of 9 MB of short ones, and
// 63 MB, under the byte limit), each imported as an open imports it: refused
// as too large, the document unchanged, within the deadline and without
// growing to a gigabyte first. Prints key=value pairs.
inline int MeasureLargeRtf(const std::string& folder, const OpenChecks& checks)
{
    const struct {
        const char* key;
        std::int64_t paragraphs;
        std::int64_t bytes;
    } files[] = {{"large_rtf_paragraphs", 1500000, 0}, {"large_rtf_bytes", 0, 63LL * 1024 * 1024}};
    std::ostringstream out;
    for (const auto& file : files) {
        const std::string name = std::string(file.key) + ".rtf";
        SaveFile(folder + name, ShortParagraphsRtf(file.paragraphs, file.bytes));
        const Deadline deadline(120, "the import of " + name);
        NewDocument document;
        NewDocument untouched;
        const auto start = std::chrono::steady_clock::now();
        bool refused = false;
        try {
            ImportRtf(document, folder, name);
        } catch (const QSAVScriptTooLarge&) {
            refused = true;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!refused)
            throw std::runtime_error(name + " was imported, not refused as too large for a script");
        const std::string changed =
            FirstDifference(untouched.document.GetDataMgr(), document.document.GetDataMgr(), Compared::kWhole);
        if (!changed.empty())
            throw std::runtime_error("the refused import of " + name + " changed the document: " + changed);
        out << file.key << "=" << ms << " " << file.key << "_mb=" << static_cast<double>(std::filesystem::file_size(folder + name)) / (1024 * 1024)
            << " ";
    }
    const long peakKB = checks.peakKB();
    if (peakKB > 1024L * 1024)
        throw std::runtime_error("the refused RTF imports took " + std::to_string(peakKB / 1024) + " MB, a gigabyte or more");
    std::cout << out.str() << "large_rtf_peak_kb=" << peakKB << "\n";
    return 0;
}

} // namespace scriptbench
