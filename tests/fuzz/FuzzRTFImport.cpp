// Fuzzes the RTF import: the reader's paragraphs and tables turned into script elements, with a mapping
// window that answers as the input's first byte says; seeded with the program's own RTF exports.
#include "FuzzSeeds.h"
#include "MemoryFileSystem.h"
#include "QSAVDocument.h"
#include "QSAVModelCreators.h"
#include "QSAVMultiColumnImportWindowImp.h"
#include "QSAVRTFExport.h"
#include "QSAVRTFImport.h"
#include "QSAVTextMetricsProvider.h"
#include "QSFontMappingMgr.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "QSPlatformDocument.h"
#include "QSXMLFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class FixedFontMappingMgr : public QSFontMappingMgr {
protected:
    bool IsFontInstalled(const std::string& name) const override { return name == "Arial" || name == "Courier New"; }
};

class FixedMetrics : public QSAVTextMetricsProvider {
public:
    std::int32_t GetLineHeight() override { return 15; }
    std::int32_t GetTextWidth(const std::string& text, const QSFontSpec&) override
    {
        return 7 * static_cast<std::int32_t>(text.size());
    }
};

// Answers every run with the same choice, mapping the columns to video, audio and skip in turn.
class FixedAnswerWindow : public QSAVMultiColumnImportWindowImp {
public:
    explicit FixedAnswerWindow(std::int32_t choice) : mAnswer(choice) {}
    std::int32_t Run() override
    {
        static const char* const kCycle[] = {"V", "D", ""};
        for (std::size_t c = 0; c < mMapping.size(); ++c)
            mMapping[c] = kCycle[c % 3];
        return mAnswer;
    }
    void SetTitle(const std::string&) override {}
    void Hide() override {}

private:
    std::int32_t mAnswer;
};

class FixedAnswerFactory : public QSAVMultiColumnImportWindowFactory {
public:
    std::unique_ptr<QSAVMultiColumnImportWindowImp> NewImportWindow() override
    {
        return std::make_unique<FixedAnswerWindow>(choice);
    }
    std::int32_t choice = kImportMappingApply;
};

class PlainPlatformDocument : public QSPlatformDocument {
public:
    void UpdateAllViews() override {}
    void SetModified(bool value) override { modified = value; }
    bool IsModified() override { return modified; }
    std::string GetTitle() override { return "script"; }
    void SetTitle(const std::string&) override {}
    bool modified = false;
};

// The services are singletons, which are deleted at exit, so each is made by itself with new.
struct Program {
    Program()
    {
        new QSXercesXMLFactory;
        new FixedFontMappingMgr;
        RegisterAVModelCreators();
        document.Initialize(&platform);
    }
    memfs::FileSystem& files = *new memfs::FileSystem;
    FixedAnswerFactory& windows = *new FixedAnswerFactory;
    FixedMetrics metrics;
    PlainPlatformDocument platform;
    QSAVDocument document{metrics};
};

Program& GetProgram()
{
    static Program* program = new Program;
    return *program;
}

std::string Exported(const std::vector<std::pair<std::string, std::string>>& script, const QSAVRTFExportOptions& options)
{
    QSAVDataMgr data;
    for (const auto& [type, text] : script)
        data.AppendItem(QSAVDataItem(type, text, false, {}, 0, QSParagraphDesc()));
    QSMemObject memory;
    QSOTextStream out(memory);
    if (!QSAVRTFExport(data, out, options).Export().written)
        std::abort();
    return std::string(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
}

// Only script and header elements are made; the header rows end complete
// and in even numbers; no item holds more text than the file had.
void CheckScript(QSAVDocument& document, std::int32_t result, std::size_t inputSize)
{
    static const std::set<std::string> kElements = {"V", "C", "P", "D", "QSHL", "QSHV", "QSHDR", "QSFTR"};
    if (result < QSAVRTFImport::kNothingRead || result > QSAVRTFImport::kCancelled)
        std::abort();
    std::int32_t labels = 0;
    std::int32_t entries = 0;
    QSAVDataMgr& data = document.GetDataMgr();
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
        const std::string type = item.GetType();
        if (!kElements.count(type) || item.GetText().size() > inputSize || item.GetText().find('\t') != std::string::npos)
            std::abort();
        labels += type == "QSHL";
        entries += type == "QSHV";
    }
    if (labels != entries || labels == 0 || labels % 2 != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Program& program = GetProgram();
    program.windows.choice = size > 0 ? bytes[size - 1] % 4 : kImportMappingApply;
    program.files.disk.files["/script.rtf"] = std::string(reinterpret_cast<const char*>(bytes), size);
    QSAVRTFImport import(program.document, QSFile(QSDirectory(memfs::Spec(program.files.disk, "/")), "script.rtf"));
    CheckScript(program.document, import.Import(), size);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    GetProgram();
    const std::vector<std::pair<std::string, std::string>> script = {
        {"QSHL", "Client:"}, {"QSHV", "Acme"}, {"QSHL", "Date:"},      {"QSHV", ""},  {"QSHL", "Writer:"},
        {"V", "wide shot"},  {"C", "john"},    {"P", "softly"},        {"D", "Hi."},  {"V", "close-up"},
        {"D", "Bye\nnow."},  {"C", "mary"},    {"D", "It\x92s late."},
    };
    seeds.Add("export-three-columns-header", Exported(script, {false, true}));
    seeds.Add("export-two-columns", Exported(script, {true, false}));
    seeds.Add("paragraphs", "{\\rtf1 JOHN:\\par (softly)\\par Hello\\line there\\par VIDEO\\par}");
    seeds.Add("wide-rows",
              "{\\rtf1\\trowd a\\cell b\\par c\\cell d\\cell e\\cell f\\cell\\row\\trowd g\\cell h\\cell i\\cell j\\cell"
              " k\\cell\\row\\trowd Date:\\cell 1\\cell Client:\\cell \\cell\\row\\trowd \\cell\\cell\\cell\\cell\\cell\\row"
              "\\trowd x\\cell y\\cell z\\cell w\\cell v\\cell u\\cell\\row\\pard End\\par\\trowd 1\\cell\\row}\x02");
}
