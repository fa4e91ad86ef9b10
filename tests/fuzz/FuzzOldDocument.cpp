// Fuzzes the reading of the binary documents of releases 1.0 and 1.1 and the upgrades that follow it.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "OldDocumentWriter.h"
#include "QSApp.h"
#include "QSAVDocument.h"
#include "QSAVDocumentUpgrades.h"
#include "QSAVFileOpener_v1.h"
#include "QSAVFormatFactory.h"
#include "QSAVModelCreators.h"
#include "QSAVTextMetricsProvider.h"
#include "QSFontMappingMgr.h"
#include "QSIDataStream.h"
#include "QSMemObject.h"
#include "QSXMLFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

class FuzzApp : public QSApp {
public:
    std::string GetDefaultFontName() override { return "Arial"; }
    std::uint32_t GetDataFileSignature() override { return 0xFAFAFAFA; }
    std::uint32_t GetAltDataFileSignature() override { return 0xFAFAFAFA; }
    QSDocument* GetActiveDocument() override { return nullptr; }
    bool QueryAppFlag() override { return false; }
};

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

FixedMetrics& Start()
{
    static FixedMetrics metrics;
    static bool started = [] {
        new QSXercesXMLFactory;
        new FixedFontMappingMgr;
        new FuzzApp;
        RegisterAVModelCreators();
        return true;
    }();
    (void)started;
    return metrics;
}

// What the binary openers accept, asked as they ask it.
bool IsOldDocument(QSIDataStream& in)
{
    if (!in.HasSignature())
        return false;
    QSAVFileHeader header;
    ReadNamedObject(in, "FileHeader", header);
    return QSAVFileOpener_v1_0().IsCompatible(header) || QSAVFileOpener_v1_1().IsCompatible(header);
}

// An upgraded document: distinct UniqueIDs, no tag marks left, no line
// breaks in its paragraphs, runs inside their text, and every format with
// one set of rules per field kind, the page areas' among them, sorted.
void Check(QSAVDocument& document)
{
    QSAVDataMgr& data = document.GetDataMgr();
    std::set<std::int32_t> ids;
    QSAVDataItemHandle item = data.GetItemAt(0);
    for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next()) {
        const std::string text = item.GetText();
        if (!ids.insert(item.GetUniqueID()).second || text.find(kAVInlineTagMark) != std::string::npos ||
            (text.size() >= 2 && text.find_first_of("\r\n") != std::string::npos))
            std::abort();
        for (const QSTextStyleRun& run : item.GetAllStyleRuns()) {
            if (run.GetRange().start < 0 || run.GetRange().end > static_cast<std::int32_t>(text.size()))
                std::abort();
        }
    }
    for (QSAVFormat* format : document.GetFormats()) {
        std::set<std::int32_t> kinds;
        std::int32_t rank = 0;
        for (const auto& rules : format->GetFieldRulesMgr().GetRulesList()) {
            if (!kinds.insert(rules->GetFieldID()).second || FieldIDSortRank(rules->GetFieldID()) < rank)
                std::abort();
            rank = FieldIDSortRank(rules->GetFieldID());
        }
        for (std::int32_t area = kAVFieldHeader; area <= kAVFieldHeaderEntry; ++area) {
            if (!kinds.count(area))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FixedMetrics& metrics = Start();
    QSMemObject memory;
    memory.Write(bytes, static_cast<std::int32_t>(size));
    memory.SetPosition(0);
    ReadOrRefuse([&] {
        QSIDataStream in(memory);
        if (!IsOldDocument(in))
            return;
        QSAVDocument document(metrics);
        document.Initialize(nullptr);
        in.Rewind();
        document.ReadFromStream(in);
        UpgradeBinaryDocument(document);
        Check(document);
    });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    FixedMetrics& metrics = Start();
    QSAVFormatFactory factory(metrics);
    QSAVDataMgr data;
    olddocument::FillOldScript(data);
    std::vector<std::unique_ptr<QSAVFormat>> formats;
    formats.push_back(olddocument::OldFormat(factory.CreateTwoColumnAVFormat()));
    formats.push_back(olddocument::OldFormat(factory.CreateRadioTwoColumnFormat(), {kAVFieldHeader}));
    seeds.Add("release-1.0", olddocument::WriteOldDocument(olddocument::OldHeader(2, 2, -1), data, formats));
    seeds.Add("release-1.1", olddocument::WriteOldDocument(olddocument::OldHeader(2, 3, 3), data, formats));
    QSAVDataMgr empty;
    seeds.Add("no-formats", olddocument::WriteOldDocument(olddocument::OldHeader(2, 2, -1), empty, {}));
}
