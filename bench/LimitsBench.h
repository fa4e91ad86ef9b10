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

#include <QClipboard>
#include <QGuiApplication>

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

// One case: its time and the rise of its peak, as "KEY=ms KEY_peak_kb=kb".
class LimitCases {
public:
    explicit LimitCases(std::function<long()> peakKB) : mPeakKB(std::move(peakKB)) {}

    // Runs the case within the deadline and keeps its figures: its time, and how far its peak of
    // memory rose over what the process held when it began. The case throws to fail the step.
    void Run(const std::string& key, int seconds, const std::function<void()>& work)
    {
        ResetPeakResident();
        const long held = ResidentKB();
        const Deadline deadline(seconds, "the case " + key);
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        mOut << key << "=" << ms << " " << key << "_peak_kb=" << mPeakKB() - held << " ";
    }
    void Note(const std::string& key, double value) { mOut << key << "=" << value << " "; }
    std::string Figures() const { return mOut.str(); }

private:
    std::function<long()> mPeakKB;
    std::ostringstream mOut;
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

// A paste of another program's text into a new script through the editing window, as Edit >
// Paste reads the clipboard: "" when it went in (the script's body texts then in BODY), else why
// it was refused.
inline std::string PasteText(const QString& text, std::vector<std::string>* body = nullptr)
{
    NewDocument document;
    document.document.GetDataMgr().AppendItem(QSAVDataItem(kAVElementVideo, "", true));
    BenchWindowHost host(&document.document, nullptr, 1200, 900, [] { return std::int64_t{0}; });
    document.platform.windows.push_back(&host.Window());
    host.Window().MakeCurrent();
    host.Window().GetDocumentContainer()->RebuildFields();
    // The caret in the script's one empty paragraph, as a writer leaves it in a new script.
    QSAVField* field = host.Window().GetDocumentContainer()->GetFirstField();
    if (!field)
        throw std::runtime_error("the new script shows no paragraph to paste into");
    host.Window().GetBodyContext().SelectRangeInField(field, QSRangeSpec(0, 0));
    field->TakeFocus(host.Window().GetFocusManager(), false);
    QGuiApplication::clipboard()->setText(text);
    std::string refusal;
    try {
        host.Window().Paste();
    } catch (const QSException& e) {
        refusal = e.GetMessage();
    }
    QGuiApplication::clipboard()->clear();
    if (refusal.empty() && BodyTexts(document.document.GetDataMgr()) == std::vector<std::string>{""})
        throw std::runtime_error("the paste put nothing in and was not refused");
    if (body)
        *body = BodyTexts(document.document.GetDataMgr());
    document.platform.windows.clear();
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
    });
    const QString millionLines = QString::fromLatin1(Lines(kMillion, "x"));
    cases.Run("limit_million_paste", 60, [&] {
        if (PasteText(millionLines).empty())
            throw std::runtime_error("a million lines were pasted");
    });
    // Fewer lines than a script holds, but more than its file holds once they are paragraphs.
    const QString overStored = QString::fromLatin1(Lines(largest + 1, "x"));
    cases.Run("limit_over_stored_paste", 120, [&] {
        if (PasteText(overStored).empty())
            throw std::runtime_error(std::to_string(largest + 1) + " lines were pasted, more than a script's file holds");
    });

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
    });
    std::filesystem::remove(folder + "lying.qvx");
    SaveFile(folder + "lying-within.qvx", ScriptFileWithItems(saved, 200000, 19, shot));
    cases.Run("limit_lying_within", 60, [&] {
        const std::string ended = OpenScriptFile(folder, "lying-within.qvx");
        if (ended != "Corrupted file")
            throw std::runtime_error("200,000 items under a count of 19: " + ended);
    });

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
