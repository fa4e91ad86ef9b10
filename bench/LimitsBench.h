// The limits a script keeps to, met as a writer meets them: the largest script that saves and opens again, a million paragraphs opened and pasted, a script file whose count lies, and a letter with a long run of combining marks; each timed beside its own peak of memory, and failed when a limit is passed or the work does not end.
#pragma once

#include "BenchWindowHost.h"
#include "OpenBench.h"

#include "Cp1252.h"
#include "QSAVField.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVRTFExport.h"
#include "QSAVTelePrompterExport.h"
#include "QSAVTextImport.h"
#include "QSException.h"
#include "QSFileStream.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "QSRangeSpec.h"
#include "QWAVDocumentWriter.h"
#include "QWAVPasteProgress.h"
#include "SafeSaveFile.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace scriptbench {

// What the process holds now, in kilobytes.
inline long ResidentKB()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// The peak of resident memory starts anew from what the process holds now, so that the next
// case's is its own: what the cases before freed goes back to the system first (the allocator
// keeps it otherwise, and it would count as held).
inline void ResetPeakResident()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// What a case may leave the process holding once it has ended, its own objects gone and the
// program having given back what it gives back after a save, a refusal or a cancel.
inline constexpr long kKeptKB = 8 * 1024;

// One case: its time, the rise of its peak and what it left held, as "KEY=ms KEY_peak_kb=kb
// KEY_held_kb=kb".
class LimitCases {
public:
    explicit LimitCases(std::function<long()> peakKB) : mPeakKB(std::move(peakKB)) {}

    // Runs the case within the deadline and keeps its figures: its time, how far its peak of
    // memory rose over what the process held when it began, and what the process holds more
    // once it has ended (measured without handing anything back for it: what the program gives
    // back, it gives back itself). The case throws to fail the step; so does one that keeps more
    // than kKeptKB when it is to give its memory back.
    void Run(const std::string& key, int seconds, const std::function<void()>& work, bool givesBack = false)
    {
        ResetPeakResident();
        const long held = ResidentKB();
        const Deadline deadline(seconds, "the case " + key);
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const long kept = ResidentKB() - held;
        mLastPeakKB = mPeakKB() - held;
        mOut << key << "=" << ms << " " << key << "_peak_kb=" << mLastPeakKB << " " << key << "_held_kb=" << kept << " ";
        if (givesBack && kept > kKeptKB)
            throw std::runtime_error("the case " + key + " keeps " + std::to_string(kept / 1024) +
                                     " MB once it has ended, more than " + std::to_string(kKeptKB / 1024) + " MB");
    }
    void Note(const std::string& key, double value) { mOut << key << "=" << value << " "; }
    // Fails the step when the last case's peak rose further.
    void ExpectPeakWithin(const std::string& what, long kilobytes) const
    {
        if (mLastPeakKB > kilobytes)
            throw std::runtime_error(what + " took " + std::to_string(mLastPeakKB / 1024) + " MB at its peak, more than " +
                                     std::to_string(kilobytes / 1024) + " MB");
    }
    std::string Figures() const { return mOut.str(); }

private:
    std::function<long()> mPeakKB;
    std::ostringstream mOut;
    long mLastPeakKB = 0;
};

inline std::string Lines(std::int64_t count, const std::string& line)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * (line.size() + 1));
    for (std::int64_t i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// The text import of the lines, as opening a .txt file makes a script: true when it took them,
// false when it refused them as too large for a script.
inline bool ImportText(NewDocument& document, const std::string& folder, const std::string& name)
{
    try {
        QSAVTextImport import(document.document, FileAt(folder, name));
        if (import.Import() != 1)
            throw std::runtime_error("the text import of " + name + " read nothing");
        return true;
    } catch (const QSAVScriptTooLarge&) {
        return false;
    }
}

// The document's file as a save writes it, into memory: its bytes.
inline std::string Saved(QSAVDocument& document)
{
    std::string bytes;
    QWAVDocumentWriter::Write(document, [&bytes](const void* piece, std::int32_t count) {
        bytes.append(static_cast<const char*>(piece), static_cast<std::size_t>(count));
    });
    return bytes;
}

// The most lines of one letter whose script still saves into a file the openers read: the
// stored size grows by the same bytes a line where the numbers have six digits.
inline std::int64_t LargestLines(const std::string& folder)
{
    const auto storedOf = [&](std::int64_t lines) {
        SaveFile(folder + "limit-probe.txt", Lines(lines, "x"));
        NewDocument document;
        if (!ImportText(document, folder, "limit-probe.txt"))
            throw std::runtime_error(std::to_string(lines) + " lines were refused");
        return QSAVScriptTooLarge::StoredBytes(document.document);
    };
    const std::int64_t low = 150000;
    const std::int64_t high = 200000;
    const std::int64_t perLine = (storedOf(high) - storedOf(low)) / (high - low);
    return high + (kAVMaxDocumentFileBytes - storedOf(high)) / perLine;
}

// The body paragraphs' texts of a script.
inline std::vector<std::string> BodyTexts(QSAVDataMgr& data)
{
    std::vector<std::string> texts;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
        if (IsAVBodyElement(item.GetType()))
            texts.push_back(item.GetText());
    }
    return texts;
}

// A new script of one empty Video paragraph.
struct OneParagraphScript {
    OneParagraphScript() { document.document.GetDataMgr().AppendItem(QSAVDataItem(kAVElementVideo, "", true)); }
    NewDocument document;
};

// That script shown in the editing window, the caret in its paragraph, as a writer leaves it in a new script.
struct NewScriptWindow : OneParagraphScript {
    NewScriptWindow() : host(&document.document, nullptr, 1200, 900, [] { return std::int64_t{0}; })
    {
        document.platform.windows.push_back(&host.Window());
        host.Window().MakeCurrent();
        host.Window().GetDocumentContainer()->RebuildFields();
        QSAVField* field = host.Window().GetDocumentContainer()->GetFirstField();
        if (!field)
            throw std::runtime_error("the new script shows no paragraph to paste into");
        host.Window().GetBodyContext().SelectRangeInField(field, QSRangeSpec(0, 0));
        field->TakeFocus(host.Window().GetFocusManager(), false);
    }
    ~NewScriptWindow() { document.platform.windows.clear(); }
    NewScriptWindow(const NewScriptWindow&) = delete;
    NewScriptWindow& operator=(const NewScriptWindow&) = delete;

    BenchWindowHost host;
};

// A paste of another program's text into a new script through the editing window, as Edit >
// Paste reads the clipboard: "" when it went in (the script's body texts then in BODY), else why
// it was refused.
inline std::string PasteText(const QString& text, std::vector<std::string>* body = nullptr)
{
    std::string refusal;
    {
        NewScriptWindow script;
        QGuiApplication::clipboard()->setText(text);
        try {
            // As Edit > Paste runs it: what a refusal leaves is given back there.
            QWAVPasteProgress::Paste(script.host.Window());
        } catch (const QSException& e) {
            refusal = e.GetMessage();
        }
        QGuiApplication::clipboard()->clear();
        QSAVDataMgr& data = script.document.document.GetDataMgr();
        if (refusal.empty() && BodyTexts(data) == std::vector<std::string>{""})
            throw std::runtime_error("the paste put nothing in and was not refused");
        if (body)
            *body = BodyTexts(data);
    }
    // The program's event loop turns on, the script's window gone (as the window a refused
    // open made): what the program gives back a moment later is given back.
    QTest::qWait(500);
    return refusal;
}

// A script's file with the items given in place of its own, under the count given.
inline std::string ScriptFileWithItems(const std::string& saved, std::int64_t count, std::int64_t declared,
                                       const std::function<std::string(std::int64_t)>& item)
{
    const std::size_t start = saved.find("<DataItemList>");
    const std::size_t end = saved.find("</DataItemList>");
    if (start == std::string::npos || end == std::string::npos)
        throw std::runtime_error("the saved script holds no data list");
    std::string file = saved.substr(0, start) + "<DataItemList>\n<Size>" + std::to_string(declared) + "</Size>\n";
    for (std::int64_t i = 1; i <= count; ++i)
        file += item(i);
    return file + saved.substr(end);
}

// How an open of a script file ended: "opened", "too large" or the failure.
inline std::string OpenScriptFile(const std::string& folder, const std::string& name)
{
    NewDocument document;
    QSAVOpenerRegistry openers(document.document);
    try {
        return openers.OpenFile(FileAt(folder, name)) == 1 ? "opened" : "not a script file";
    } catch (const QSAVOpenException& e) {
        return e.IsTooLarge() ? "too large" : e.GetCause();
    }
}

// An export of a script as the Save As box writes it: the limit asked first (the export counted
// in memory that keeps nothing), then the file written; then opened again by its kind's reader.
inline void ExportAndOpenAgain(QSAVDocument& document, QSAVScriptFileKind kind, const std::string& folder,
                               const std::string& name, LimitCases& cases, const std::string& key)
{
    const auto exportInto = [&](auto& target) {
        QSAVExportResult written;
        if (kind == QSAVScriptFileKind::FileConverter) {
            QSOStream out(target);
            written = QSAVFileConverterExport(document.GetDataMgr(), out).Export();
        } else if (kind == QSAVScriptFileKind::RTF) {
            QSOTextStream out(target);
            written = QSAVRTFExport(document.GetDataMgr(), out, QSAVRTFExportOptions()).Export();
        } else {
            QSOTextStream out(target);
            written = QSAVTelePrompterExport(document.GetDataMgr(), document.GetFormats().front()->GetFieldRulesMgr(), out,
                                             QSAVTelePrompterOptions())
                          .Export();
        }
        if (!written.written)
            throw std::runtime_error("the export of " + name + " failed: " + written.failure);
    };
    bool refused = false;
    cases.Run(key, 120, [&] {
        try {
            QSAVScriptTooLarge::CheckExport(document, kind, [&](QSMemObject& memory) { exportInto(memory); });
        } catch (const QSAVScriptTooLarge&) {
            refused = true;
            return;
        }
        // The file made, then written, as the program makes it.
        SaveFile(folder + name, "");
        QSFileStream stream(FileAt(folder, name), QSFileStream::kWrite);
        exportInto(stream);
    });
    cases.Note(key + "_refused", refused ? 1 : 0);
    if (refused) {
        // Refused only where its reader would refuse the file (more bytes than it reads), or the
        // script it makes of it, read over a new script's content, would be past the limit.
        QSMemObject memory;
        exportInto(memory);
        cases.Note(key + "_mb", static_cast<double>(memory.GetSize()) / (1024 * 1024));
        const std::int64_t readBack =
            QSAVScriptTooLarge::ReadBackBytes(document, kind, [&](QSMemObject& counted) { exportInto(counted); });
        cases.Note(key + "_read_back_mb", static_cast<double>(readBack) / (1024 * 1024));
        if (memory.GetSize() <= QSAVScriptTooLarge::MaxFileBytes(kind) && readBack <= kAVMaxDocumentFileBytes)
            throw std::runtime_error(name + " was refused, though its reader reads a file of its " +
                                     std::to_string(memory.GetSize()) + " bytes into a script within the limit");
        return;
    }
    // Its reader reads it over a new script's content, whose page header, footer and detailed
    // header may take more than the script's own: what the check let be written must open.
    NewDocument opened;
    bool tooLarge = false;
    try {
        if (kind == QSAVScriptFileKind::RTF)
            ImportRtf(opened, folder, name);
        else if (kind == QSAVScriptFileKind::PlainText)
            tooLarge = !ImportText(opened, folder, name);
        else
            OpenDocument(opened, folder, name);
    } catch (const QSAVScriptTooLarge&) {
        tooLarge = true;
    } catch (const QSAVOpenException& e) {
        if (!e.IsTooLarge())
            throw std::runtime_error(name + " does not open again: " + e.GetCause());
        tooLarge = true;
    } catch (const QSException& e) {
        throw std::runtime_error(name + " does not open again: " + e.GetMessage());
    }
    std::filesystem::remove(folder + name);
    if (tooLarge)
        throw std::runtime_error(name + " was written, and is refused as too large when opened again");
}

// The editor's save of the document into the file: the XML printed in pieces straight into the safe
// save's new content, then put in place. Told, when asked, once the XML is written.
inline void SaveAsTheEditor(QSAVDocument& document, const std::string& path, const std::function<void()>& written = {})
{
    kernel::SafeSaveFile file;
    if (file.Begin(path).Failed())
        throw std::runtime_error("could not write " + path);
    QWAVDocumentWriter::Write(document, [&file, &path](const void* bytes, std::int32_t count) {
        if (file.Write(bytes, count).Failed())
            throw std::runtime_error("could not write " + path);
    });
    if (written)
        written();
    if (file.Commit().Failed())
        throw std::runtime_error("could not write " + path);
}

// Presses Escape in the wait's window of that title as soon as it shows, as a writer cancels it.
class CancelWhenShown {
public:
    explicit CancelWhenShown(QString title) : mTitle(std::move(title))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!mPressed && widget->isVisible() && widget->windowTitle() == mTitle) {
                    mPressed = true;
                    QTest::keyClick(widget, Qt::Key_Escape);
                }
            }
        });
        mTimer.start(20);
    }

    bool Pressed() const { return mPressed; }

private:
    QString mTitle;
    QTimer mTimer;
    bool mPressed = false;
};

// What a hostile script's file holds in place of its list of paragraphs: runs of a piece, each
// written so many times.
using PieceRuns = std::vector<std::pair<std::string, std::int64_t>>;

// The saved script's file with what the writer writes in place of its list, a megabyte at a time.
inline void SaveScriptFileWith(const std::string& path, const std::string& saved,
                               const std::function<void(std::ofstream&)>& writeList)
{
    const std::size_t start = saved.find("<DataItemList>");
    const std::size_t end = saved.find("</DataItemList>");
    if (start == std::string::npos || end == std::string::npos)
        throw std::runtime_error("the saved script holds no data list");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << saved.substr(0, start);
    writeList(out);
    out << saved.substr(end);
    if (!out)
        throw std::runtime_error("could not write " + path);
}

// The saved script's file with the runs in place of its list, written piece by piece, a megabyte at
// a time: never whole in memory.
inline void SaveScriptFileWithList(const std::string& path, const std::string& saved, const PieceRuns& runs)
{
    SaveScriptFileWith(path, saved, [&runs](std::ofstream& out) {
        for (const auto& [piece, count] : runs) {
            const std::int64_t perMegabyte = (1 << 20) / static_cast<std::int64_t>(piece.size()) + 1;
            std::string more;
            for (std::int64_t left = count; left > 0; left -= perMegabyte) {
                more.clear();
                for (std::int64_t i = 0; i < std::min(left, perMegabyte); ++i)
                    more += piece;
                out << more;
            }
        }
    });
}

// How many times the piece fits beside the saved script and the other runs in a script's file.
inline std::int64_t TimesWithin(const std::string& saved, const PieceRuns& others, const std::string& piece)
{
    std::int64_t room = kAVMaxDocumentFileBytes - static_cast<std::int64_t>(saved.size());
    for (const auto& [other, count] : others)
        room -= static_cast<std::int64_t>(other.size()) * count;
    return room / static_cast<std::int64_t>(piece.size());
}

// "a" and RUN combining marks of two classes taking turns, as UTF-8: what composing would sort.
inline std::string LetterWithMarks(std::int64_t run)
{
    std::string text = "a";
    for (std::int64_t i = 0; i < run; ++i)
        text += i % 2 == 0 ? "\xCC\x81" : "\xCC\x96";  // U+0301, U+0316
    return text;
}

// Every case once; prints key=value pairs.
inline int MeasureLimits(const std::string& folder, const OpenChecks& checks)
{
    LimitCases cases(checks.peakKB);

    // The largest script that saves and opens again: its lines imported, saved, opened again; one line more is refused.
    const std::int64_t largest = LargestLines(folder);
    SaveFile(folder + "largest.txt", Lines(largest, "x"));
    SaveFile(folder + "largest-and-one.txt", Lines(largest + 1, "x"));
    std::string file;
    {
        NewDocument document;
        cases.Run("limit_largest_import", 120, [&] {
            if (!ImportText(document, folder, "largest.txt"))
                throw std::runtime_error("the largest script's " + std::to_string(largest) + " lines were refused");
        });
        cases.Run("limit_largest_save", 120, [&] { file = Saved(document.document); });
        if (static_cast<std::int64_t>(file.size()) > kAVMaxDocumentFileBytes)
            throw std::runtime_error("the largest script saved into " + std::to_string(file.size()) + " bytes, over the limit");
        SaveFile(folder + "largest.qvx", file);
        // What a writer waits for: the save into a file as the editor saves it, which holds no copy
        // of the file beside the script, and keeps nothing once it is done.
        cases.Run("limit_largest_save_file", 120, [&] { SaveAsTheEditor(document.document, folder + "largest-saved.qvx"); }, true);
        cases.ExpectPeakWithin("the save of the largest script", 32 * 1024);
        if (std::filesystem::file_size(folder + "largest-saved.qvx") != file.size())
            throw std::runtime_error("the largest script saved into a file of other bytes than the document's file");
        std::filesystem::remove(folder + "largest-saved.qvx");
        // And its open with its first layout, as a writer waits for it.
        std::int32_t laidOut = 0;
        cases.Run("limit_largest_open_layout", 300, [&] { laidOut = OpenAndLayOut(folder, "largest.qvx"); });
        cases.Note("limit_largest_pages", laidOut);
        NewDocument opened;
        cases.Run("limit_largest_open", 120, [&] { OpenDocument(opened, folder, "largest.qvx"); });
        const std::string changed =
            FirstDifference(document.document.GetDataMgr(), opened.document.GetDataMgr(), Compared::kWhole);
        if (!changed.empty())
            throw std::runtime_error("the largest script opened again differs: " + changed);
        // What every paste into it pays first: the largest script's file counted, with a line added.
        // Its paragraphs' sizes are kept with them from the open on, so the count is of what
        // changed since (here one paragraph typed into); a fresh count of the whole file beside it.
        const QSAVScrapText line("x");
        std::int64_t counted = 0;
        opened.document.GetDataMgr().GetItemAt(opened.document.GetDataMgr().GetItemCount() / 2).SetText("xy");
        cases.Run("limit_count_largest", 60, [&] { counted = QSAVScriptTooLarge::StoredBytesWith(opened.document, line.GetDataMgr()); });
        if (counted <= static_cast<std::int64_t>(file.size()))
            throw std::runtime_error("a line pasted into the largest script is counted to add nothing");
        std::int64_t fresh = 0;
        cases.Run("limit_count_largest_fresh", 60, [&] { fresh = QSAVScriptTooLarge::CountStoredBytes(opened.document); });
        if (fresh != QSAVScriptTooLarge::StoredBytes(opened.document))
            throw std::runtime_error("the largest script's kept size is not a fresh count of its file");
        opened.document.GetDataMgr().GetItemAt(opened.document.GetDataMgr().GetItemCount() / 2).SetText("x");
        // Opened, its items are numbered on from the counter its file stored, in more digits: its
        // file saved again (as Ctrl+S saves it) is larger, within the room the limit keeps for
        // the widest numbers, and opens again.
        std::string again;
        cases.Run("limit_largest_save_again", 120, [&] {
            try {
                again = Saved(opened.document);
            } catch (const QSAVScriptTooLarge&) {
                throw std::runtime_error("the largest script, just opened, is refused as too large to save");
            }
        });
        if (static_cast<std::int64_t>(again.size()) > kAVMaxDocumentFileBytes)
            throw std::runtime_error("the largest script saved again into " + std::to_string(again.size()) + " bytes, over the limit");
        cases.Note("limit_largest_reopened_kb", static_cast<double>(static_cast<std::int64_t>(again.size()) - static_cast<std::int64_t>(file.size())) / 1024);
        SaveFile(folder + "largest-again.qvx", again);
        again.clear();
        again.shrink_to_fit();
        {
            NewDocument reopened;
            cases.Run("limit_largest_open_again", 120, [&] { OpenDocument(reopened, folder, "largest-again.qvx"); });
            const std::string differs =
                FirstDifference(document.document.GetDataMgr(), reopened.document.GetDataMgr(), Compared::kWhole);
            if (!differs.empty())
                throw std::runtime_error("the largest script saved again and opened differs: " + differs);
        }
        std::filesystem::remove(folder + "largest-again.qvx");
        // Every other kind of script file the Save As box writes, from the largest script as made:
        // each opens again. Its lines spoken, for the teleprompter text to hold them.
        ExportAndOpenAgain(document.document, QSAVScriptFileKind::FileConverter, folder, "largest.fcf", cases, "limit_largest_fcf");
        ExportAndOpenAgain(document.document, QSAVScriptFileKind::RTF, folder, "largest.rtf", cases, "limit_largest_rtf");
        for (QSAVDataItemHandle item = document.document.GetDataMgr().GetItemAt(0); item.IsValid(); item = item.Next()) {
            if (item.GetType() == kAVElementVideo)
                item.SetType("D");
        }
        ExportAndOpenAgain(document.document, QSAVScriptFileKind::PlainText, folder, "largest-teleprompter.txt", cases, "limit_largest_teleprompter");
        // One paragraph more and it is past the limit: every writer refuses it at once.
        document.document.GetDataMgr().AppendItem(QSAVDataItem("D", "x", true));
        cases.Run("limit_past_refused", 30, [&] {
            try {
                QSAVScriptTooLarge::CheckExport(document.document, QSAVScriptFileKind::RTF, [](QSMemObject&) {
                    throw std::runtime_error("the export past the limit was written");
                });
            } catch (const QSAVScriptTooLarge&) {
                return;
            }
            throw std::runtime_error("a script past the limit was not refused");
        });
        // And into a script of 1,200 pages, as the other steps generate it.
        NewDocument pages;
        FillDocument(pages.document, scriptgen::Generate(1200));
        // As after its open, which measures every paragraph, and a word typed.
        QSAVScriptTooLarge::StoredBytes(pages.document);
        QSAVDataItemHandle typed = pages.document.GetDataMgr().GetItemAt(pages.document.GetDataMgr().GetItemCount() / 2);
        typed.SetText(typed.GetText() + " harbour");
        cases.Run("limit_count_1200", 60, [&] { counted = QSAVScriptTooLarge::StoredBytesWith(pages.document, line.GetDataMgr()); });
        if (counted <= static_cast<std::int64_t>(WriteDocument(pages.document).size()))
            throw std::runtime_error("a line pasted into the 1,200 pages is counted to add nothing");
    }
    cases.Note("limit_largest_lines", static_cast<double>(largest));
    cases.Note("limit_largest_mb", static_cast<double>(file.size()) / (1024 * 1024));
    file.clear();
    file.shrink_to_fit();
    cases.Run("limit_largest_one_more", 120, [&] {
        NewDocument document;
        if (ImportText(document, folder, "largest-and-one.txt"))
            throw std::runtime_error("a script of one line more than the largest was imported");
    });

    // A million paragraphs, opened as plain text, as a script's file, and pasted.
    constexpr std::int64_t kMillion = 1000000;
    SaveFile(folder + "million.txt", Lines(kMillion, "x"));
    cases.Run("limit_million_open_txt", 60, [&] {
        NewDocument document;
        if (ImportText(document, folder, "million.txt"))
            throw std::runtime_error("a million lines were imported");
    });
    NewDocument fresh;
    const std::string saved = WriteDocument(fresh.document);
    SaveFile(folder + "million.qvx", ScriptFileWithItems(saved, kMillion, kMillion, [](std::int64_t i) {
                 return "<ListItem_" + std::to_string(i) + "><Type>V</Type><Data>x</Data></ListItem_" + std::to_string(i) + ">\n";
             }));
    cases.Run("limit_million_open_qvx", 60, [&] {
        const std::string ended = OpenScriptFile(folder, "million.qvx");
        if (ended != "too large")
            throw std::runtime_error("a script file of a million paragraphs: " + ended);
    }, true);
    // The first paste of the process sets up what every paste uses (its windows' kinds, the
    // clipboard's conversions): once, before the pastes whose memory is measured.
    PasteText(QStringLiteral("x"));
    const QString millionLines = QString::fromLatin1(Lines(kMillion, "x"));
    cases.Run("limit_million_paste", 60, [&] {
        if (PasteText(millionLines).empty())
            throw std::runtime_error("a million lines were pasted");
    }, true);
    // Fewer lines than a script holds, but more than its file holds once they are paragraphs.
    const QString overStored = QString::fromLatin1(Lines(largest + 1, "x"));
    cases.Run("limit_over_stored_paste", 120, [&] {
        if (PasteText(overStored).empty())
            throw std::runtime_error(std::to_string(largest + 1) + " lines were pasted, more than a script's file holds");
    }, true);

    // 250,000 lines pasted into one script and cancelled as soon as "Pasting." shows, four times:
    // each time the script is as it was, and the process holds what it held before the paste.
    {
        std::string lines;
        for (int i = 1; i <= 250000; ++i)
            lines += "Shot " + std::to_string(i) + " of the harbour at dawn, the gulls over the boats\n";
        const QString pasted = QString::fromLatin1(lines);
        lines.clear();
        lines.shrink_to_fit();
        NewScriptWindow script;
        QGuiApplication::clipboard()->setText(pasted);
        for (int cancel = 1; cancel <= 4; ++cancel) {
            cases.Run("limit_cancel_paste_" + std::to_string(cancel), 120, [&] {
                CancelWhenShown escape(QStringLiteral("Pasting."));
                QWAVPasteProgress::Paste(script.host.Window());
                if (!escape.Pressed())
                    throw std::runtime_error("the paste of 250,000 lines ended before \"Pasting.\" showed");
                if (BodyTexts(script.document.document.GetDataMgr()) != std::vector<std::string>{""})
                    throw std::runtime_error("the cancelled paste left the script changed");
                // The program's event loop turns on: what it gives back a moment later is given back.
                QTest::qWait(500);
            }, true);
        }
        QGuiApplication::clipboard()->clear();
    }

    // Hostile script's files, each refused as too large while it is parsed, within seconds, giving
    // its memory back: 320 MB of one paragraph and 80 million empty elements of no script's after
    // it in the list; as many of another name, each with an attribute, before the list's count;
    // 10 million elements nested inside the paragraph's metadata; a million elements each of a
    // name of its own; one start tag of some 25 million attributes.
    {
        const std::string item = "<ListItem_1><Type>V</Type><Data>x</Data></ListItem_1>";
        const std::pair<std::string, std::int64_t> listWithItem{"<DataItemList><Size>1</Size>" + item, 1};
        const std::pair<std::string, std::int64_t> listStart{"<DataItemList>", 1};
        const std::pair<std::string, std::int64_t> countAndItem{"<Size>1</Size>" + item, 1};
        const std::string empty = "<u/>";
        const std::string attributed = "<u a=\"\"/>";
        std::string named = "<DataItemList><Size>1</Size>" + item;
        for (int i = 0; i < 1000000; ++i)
            named += "<n" + std::to_string(i) + "/>";
        const struct {
            const char* key;
            PieceRuns runs;
        } hostile[] = {
            {"limit_hostile_unknown", {listWithItem, {empty, TimesWithin(saved, {listWithItem}, empty)}}},
            {"limit_hostile_attributes",
             {listStart, {attributed, TimesWithin(saved, {listStart, countAndItem}, attributed)}, countAndItem}},
            {"limit_hostile_nested",
             {{"<DataItemList><Size>1</Size><ListItem_1><Type>V</Type><Data>x</Data><MetaData>", 1},
              {"<a>", 10000000},
              {"</a>", 10000000},
              {"</MetaData></ListItem_1>", 1}}},
            {"limit_hostile_names", {{named, 1}}},
        };
        named.clear();
        named.shrink_to_fit();
        for (const auto& h : hostile) {
            SaveScriptFileWithList(folder + "hostile.qvx", saved, h.runs);
            cases.Note(std::string(h.key) + "_mb", static_cast<double>(std::filesystem::file_size(folder + "hostile.qvx")) / (1024 * 1024));
            cases.Run(h.key, 60, [&] {
                const std::string ended = OpenScriptFile(folder, "hostile.qvx");
                if (ended != "too large")
                    throw std::runtime_error(std::string(h.key) + ": " + ended);
            }, true);
        }
        // One start tag of attributes, each of a name of its own, as many as a script's file holds:
        // the XML library would hold the tag whole before the parse hears of it.
        const std::string listEnd = "<Size>1</Size>" + item;
        SaveScriptFileWith(folder + "hostile.qvx", saved, [&](std::ofstream& out) {
            std::int64_t room = kAVMaxDocumentFileBytes - static_cast<std::int64_t>(saved.size() + listEnd.size()) - 64;
            out << "<DataItemList><u";
            std::string more;
            for (std::int64_t i = 0; room > 0; ++i) {
                const std::string attribute = " a" + std::to_string(i) + "=\"\"";
                more += attribute;
                room -= static_cast<std::int64_t>(attribute.size());
                if (more.size() >= (1 << 20) || room <= 0) {
                    out << more;
                    more.clear();
                }
            }
            out << "/>" << listEnd;
        });
        cases.Note("limit_hostile_one_tag_mb", static_cast<double>(std::filesystem::file_size(folder + "hostile.qvx")) / (1024 * 1024));
        cases.Run("limit_hostile_one_tag", 60, [&] {
            const std::string ended = OpenScriptFile(folder, "hostile.qvx");
            if (ended != "too large")
                throw std::runtime_error("one start tag of attributes: " + ended);
        }, true);
        std::filesystem::remove(folder + "hostile.qvx");
    }


    // A script file whose count lies: 3,300,000 items under a count of 19, under the file's byte limit,
    // refused as too large; 200,000 under it, a damaged file.
    const auto shot = [](std::int64_t i) {
        const std::string n = std::to_string(i);
        return "<ListItem_" + n + "><Type>V</Type><Data>Shot " + n + " of the harbour at dawn</Data></ListItem_" + n + ">\n";
    };
    SaveFile(folder + "lying.qvx", ScriptFileWithItems(saved, 3300000, 19, shot));
    cases.Note("limit_lying_mb", static_cast<double>(std::filesystem::file_size(folder + "lying.qvx")) / (1024 * 1024));
    cases.Run("limit_lying_size", 60, [&] {
        const std::string ended = OpenScriptFile(folder, "lying.qvx");
        if (ended != "too large")
            throw std::runtime_error("3,300,000 items under a count of 19: " + ended);
    }, true);
    std::filesystem::remove(folder + "lying.qvx");
    SaveFile(folder + "lying-within.qvx", ScriptFileWithItems(saved, 200000, 19, shot));
    cases.Run("limit_lying_within", 60, [&] {
        const std::string ended = OpenScriptFile(folder, "lying-within.qvx");
        if (ended != "Corrupted file")
            throw std::runtime_error("200,000 items under a count of 19: " + ended);
    }, true);

    // A letter with a long run of combining marks, opened as plain text and pasted: one replacement.
    for (const std::int64_t run : {40000, 160000}) {
        const std::string key = "limit_marks_" + std::to_string(run / 1000) + "k";
        SaveFile(folder + "marks.txt", LetterWithMarks(run) + "\n");
        cases.Run(key + "_open", 30, [&] {
            NewDocument document;
            if (!ImportText(document, folder, "marks.txt") || BodyTexts(document.document.GetDataMgr()) != std::vector<std::string>{"?"})
                throw std::runtime_error("the letter with marks did not open as one replacement");
        });
        const QString marks = QString::fromStdString(LetterWithMarks(run));
        cases.Run(key + "_paste", 30, [&] {
            std::vector<std::string> body;
            const std::string refusal = PasteText(marks, &body);
            if (!refusal.empty() || body.empty() || body.back().find('?') == std::string::npos || body.back().size() > 2)
                throw std::runtime_error("the pasted letter with marks is not one replacement");
        });
    }
    std::cout << cases.Figures() << "\n";
    return 0;
}

} // namespace scriptbench
