// What the script benchmarks share: the started program services, documents without windows, and the editor's own ways to open, save, export and import a script.
#pragma once

#include "ScriptGenerator.h"

#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVElementDecoration.h"
#include "QSAVModelCreators.h"
#include "QSAVOpenerRegistry.h"
#include "QSAVPlatformDocument.h"
#include "QSAVRTFExport.h"
#include "QSAVRTFImport.h"
#include "QSAVTextMetricsProvider.h"
#include "QSApp.h"
#include "QSException.h"
#include "QSFile.h"
#include "QSFileSpec.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "QSPlatformDocument.h"
#include "QSStringUtils.h"
#include "QSXMLOStream.h"
#include "QWDirectorySpec.h"
#include "QWPlatformServices.h"
#include "SafeSaveFile.h"
#include "StoredBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace scriptbench {

// The value below which the given share of the sorted values lie.
inline double Percentile(const std::vector<double>& sorted, double share)
{
    if (sorted.empty())
        return 0;
    const std::size_t rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// A folder of the run's own, removed at the end; without one given, a new one under the temporary folder.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& given = "")
    {
        if (!given.empty()) {
            mPath = std::filesystem::absolute(given).string();
            std::filesystem::create_directories(mPath);
            return;
        }
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX";
        std::string pattern = base.string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("could not make a folder under " + base.parent_path().string());
        mPath = pattern;
        mOwned = true;
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder()
    {
        std::error_code ignored;
        if (mOwned)
            std::filesystem::remove_all(mPath, ignored);
    }
    // Ends with the separator.
    std::string Path() const { return mPath + "/"; }

private:
    std::string mPath;
    bool mOwned = false;
};

// The program's preferences and user data go below the folder, never to the user's own.
inline void KeepUserFoldersIn(const WorkFolder& folder)
{
    setenv("TAVRIN_AV_HOME", (folder.Path() + "home").c_str(), 1);
    setenv("TAVRIN_AV_TEMP", folder.Path().c_str(), 1);
    // Fonts are measured as in the tests, without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// The application object the program will have: Arial is the default font.
class BenchApp : public QSApp {
public:
    ~BenchApp() override { Shutdown(); }
    std::string GetDefaultFontName() override { return kAVDefaultFontName; }
    std::uint32_t GetDataFileSignature() override { return 0xFAFAFAFA; }
    std::uint32_t GetAltDataFileSignature() override { return 0xFAFAFAFA; }
    QSDocument* GetActiveDocument() override { return nullptr; }
    bool QueryAppFlag() override { return false; }
};

// The platform services and the core application object, started as the program starts them. The
// caller keeps the user's own folders out of the run by pointing TAVRIN_AV_HOME elsewhere first.
class ProgramServices {
public:
    ProgramServices()
    {
        mApp.Startup();
        RegisterAVModelCreators();
    }

private:
    QWPlatformServices mServices;
    BenchApp mApp;
};

// The built-in formats take their line heights from these; they are made once a
// document, so measuring real fonts here would change nothing that is timed.
class FixedMetrics : public QSAVTextMetricsProvider {
public:
    std::int32_t GetLineHeight() override { return 15; }
    std::int32_t GetTextWidth(const std::string& text, const QSFontSpec&) override
    {
        return 7 * static_cast<std::int32_t>(text.size());
    }
};

// A document opened without a view of its own: a title, a modified flag and the editing windows a
// benchmark opens over it (none unless it adds them), which the document's undo and redo reach.
class WindowlessPlatformDocument : public QSPlatformDocument, public QSAVPlatformDocument {
public:
    void UpdateAllViews() override {}
    void SetModified(bool value) override { mModified = value; }
    bool IsModified() override { return mModified; }
    std::string GetTitle() override { return mTitle; }
    void SetTitle(const std::string& title) override { mTitle = title; }
    std::vector<QSAVWindowInterface*> GetWindows() override { return windows; }

    std::vector<QSAVWindowInterface*> windows;

private:
    bool mModified = false;
    std::string mTitle;
};

// A new document as the document binding makes one, filled with the new-document content.
struct NewDocument {
    NewDocument() { document.Initialize(&platform); }

    FixedMetrics metrics;
    WindowlessPlatformDocument platform;
    QSAVDocument document{metrics};
};

inline QSFile FileAt(const std::string& folder, const std::string& name)
{
    return QSFile(QSFileSpec(MakeDirectorySpec(folder), name));
}

inline QSAVStyleRunVector StyleRuns(const std::vector<scriptgen::Emphasis>& emphasis)
{
    QSAVStyleRunVector runs;
    for (const scriptgen::Emphasis& e : emphasis)
        runs.emplace_back(QSFontDesc::MakeWithStylesOn(e.style), QSGenericRange<int>(e.start, e.end));
    return runs;
}

// Replaces the new-document content by the generated script: the detailed
// header filled in, the page header and footer, then the body.
inline void FillDocument(QSAVDocument& document, const scriptgen::Script& script)
{
    QSAVDataMgr& data = document.GetDataMgr();
    data.Clear();
    for (const auto& [label, entry] : script.detailedHeader) {
        data.AppendItem(QSAVDataItem(kAVElementHeaderLabel, label));
        data.AppendItem(QSAVDataItem(kAVElementHeaderValue, entry));
    }
    data.AppendItem(QSAVDataItem(kAVElementHeader, script.pageHeader));
    data.AppendItem(QSAVDataItem(kAVElementFooter, script.pageFooter));
    for (const scriptgen::Paragraph& p : script.body)
        data.AppendItem(QSAVDataItem(p.element, p.text, p.startsScene, StyleRuns(p.emphasis)));
    document.GetHeaderItemIndex().Rebuild();
}

// The document's file as the saver writes it: the root "AV" holding the document.
inline std::string WriteDocument(QSAVDocument& document)
{
    QSMemObject memory;
    QSXMLOStream out("AV", memory);
    document.WriteToStream(out);
    out.Close();
    return testsupport::Contents(memory);
}

// The RTF export with the options a new user has.
inline std::string WriteRtf(QSAVDocument& document)
{
    QSMemObject memory;
    QSOTextStream out(memory);
    QSAVRTFExport exporter(document.GetDataMgr(), out, QSAVRTFExportOptions{});
    const QSAVExportResult result = exporter.Export();
    if (!result.written)
        throw std::runtime_error("RTF export failed: " + result.failure);
    return testsupport::Contents(memory);
}

// As a save puts a file in place: written beside the target, flushed, renamed over it.
inline void SaveFile(const std::string& path, const std::string& bytes)
{
    kernel::SafeSaveFile file;
    kernel::FileError e = file.Begin(path);
    if (!e.Failed())
        e = file.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (!e.Failed())
        e = file.Commit();
    if (e.Failed())
        throw std::runtime_error("could not write " + path);
}

// Opens a document file through the openers, as the open command does.
inline void OpenDocument(NewDocument& target, const std::string& folder, const std::string& name)
{
    QSAVOpenerRegistry openers(target.document);
    if (openers.OpenFile(FileAt(folder, name)) != 1)
        throw std::runtime_error("no opener read " + name);
}

// Imports an RTF file into a new document, as opening an RTF file does.
inline void ImportRtf(NewDocument& target, const std::string& folder, const std::string& name)
{
    const QSFile file = FileAt(folder, name);
    if (!IsRTFFile(file))
        throw std::runtime_error(name + " is not RTF");
    QSAVRTFImport import(target.document, file);
    if (import.Import() != QSAVRTFImport::kImported)
        throw std::runtime_error("RTF import of " + name + " read nothing");
}

// ---- what the steps check, untimed, after the timed part ----

// How much of an item the comparison looks at.
enum class Compared { kTextOnly, kWhole };

// The first difference between two scripts, item by item ("item 12: the text differs"), or
// nothing when they hold the same items in the same order. Text only: the element, the text and
// the scene flag; whole: also the style runs, the paragraph format and the metadata.
inline std::string FirstDifference(QSAVDataMgr& expected, QSAVDataMgr& found, Compared compared)
{
    std::int32_t index = 0;
    QSAVDataItemHandle a = expected.GetItemAt(0);
    QSAVDataItemHandle b = found.GetItemAt(0);
    for (; a.IsValid() && b.IsValid(); a = a.Next(), b = b.Next(), ++index) {
        const QSAVDataItem& x = a.GetItem();
        const QSAVDataItem& y = b.GetItem();
        const char* differs = x.GetType() != y.GetType()                   ? "the element"
                              : x.GetData() != y.GetData()                 ? "the text"
                              : x.IsSceneSeparator() != y.IsSceneSeparator() ? "the scene flag"
                              : nullptr;
        if (!differs && compared == Compared::kWhole)
            differs = !StoredRunsEqual(x.GetStyleRuns(), y.GetStyleRuns())               ? "the style runs"
                      : !ParagraphDescsEqual(x.GetParagraphDesc(), y.GetParagraphDesc()) ? "the paragraph format"
                      : x.GetMetaData() != y.GetMetaData()                               ? "the metadata"
                                                                                         : nullptr;
        if (differs)
            return "item " + std::to_string(index) + " (" + x.GetType() + " \"" + x.GetData().substr(0, 40) +
                   "\"): " + differs + " differs";
    }
    if (a.IsValid() || b.IsValid())
        return std::to_string(expected.GetItemCount()) + " items expected, " + std::to_string(found.GetItemCount()) +
               " found";
    return {};
}

// The generated script as a saved file holds it: control characters (the line breaks) blanked.
inline void FillAsStored(QSAVDocument& document, scriptgen::Script script)
{
    for (scriptgen::Paragraph& p : script.body)
        p.text = ReplaceControlCharacters(p.text);
    FillDocument(document, script);
}

// A text as the RTF export writes it, and the case ignored: its quotes straight, the video and
// character cells in capitals.
inline std::string AsExported(std::string text)
{
    StraightenQuotes(text);
    MakeUpper(text);
    return text;
}

// A text as its element shows it: a Parenthetical in its brackets, a Character with its colon, each
// put on once. The import stores neither, where a generated paragraph may hold them.
inline std::string AsShown(const std::string& element, const std::string& text)
{
    if (element == "P")
        return DecorateElementText(text, "(", ")");
    if (element == "C")
        return DecorateElementText(text, "", ":");
    return text;
}

// Throws unless the RTF import gave the generated body, paragraph by paragraph: each element with
// its text as the export wrote it, a paragraph with a line break as one paragraph a line.
inline void CheckImported(QSAVDataMgr& imported, const scriptgen::Script& script)
{
    QSAVDataItemHandle item = imported.GetItemAt(0);
    std::int32_t index = 0;
    const auto fail = [&index](const std::string& what) {
        throw std::runtime_error("the RTF import differs from the script at item " + std::to_string(index) + ": " +
                                 what);
    };
    for (const scriptgen::Paragraph& p : script.body) {
        std::istringstream lines(p.text);
        for (std::string line; std::getline(lines, line); item = item.Next(), ++index) {
            if (!item.IsValid())
                fail("it ends early");
            if (item.GetType() != p.element ||
                AsExported(AsShown(p.element, item.GetText())) != AsExported(AsShown(p.element, line)))
                fail("expected " + p.element + " \"" + line.substr(0, 40) + "\", found " + item.GetType() + " \"" +
                     item.GetText().substr(0, 40) + "\"");
        }
    }
    // After the body, the page header and footer the import makes.
    for (; item.IsValid(); item = item.Next(), ++index) {
        if (IsAVBodyElement(item.GetType()))
            fail("it holds more paragraphs than the script: " + item.GetType() + " \"" +
                 item.GetText().substr(0, 40) + "\"");
    }
}

} // namespace scriptbench
