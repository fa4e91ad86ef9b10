// Fuzzes the reading of the binary documents of releases 1.0 and 1.1 and the upgrades that follow it.
#include "DocumentTestSupport.h"
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "MemoryFileSystem.h"
#include "OldDocumentWriter.h"
#include "QSAVDocumentUpgrades.h"
#include "QSAVFileOpener_v1.h"
#include "QSAVFormatFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// An upgraded document: distinct UniqueIDs, no tag marks left, no line
// breaks in its paragraphs, runs inside their text, and every format with
// one set of rules per field kind, the page areas' among them, sorted.
void Check(QSAVDocument& document)
{
    QSAVDataMgr& data = document.GetDataMgr();
    std::set<std::int32_t> ids;
    QSAVDataItemHandle item = data.GetItemAt(0);
    // The count taken before the first step bounds the walk, so an empty script skips the body and
    // the handle from GetItemAt(0) is not read.
    for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next()) {
        const std::string text = item.GetText();
        // insert() reports false for an ID already seen, which is how a duplicate shows. Line
        // breaks count only in texts of two bytes or more: a lone "\r" passes, "a\r" aborts.
        if (!ids.insert(item.GetUniqueID()).second || text.find(kAVInlineTagMark) != std::string::npos ||
            (text.size() >= 2 && text.find_first_of("\r\n") != std::string::npos))
            std::abort();
        for (const QSTextStyleRun& run : item.GetAllStyleRuns()) {
            // The end is exclusive and may equal the length: over a text of 5 bytes a run ending
            // at 5 passes, one ending at 6 aborts.
            if (run.GetRange().start < 0 || run.GetRange().end > static_cast<std::int32_t>(text.size()))
                std::abort();
        }
    }
    for (QSAVFormat* format : document.GetFormats()) {
        std::set<std::int32_t> kinds;
        std::int32_t rank = 0;
        for (const auto& rules : format->GetFieldRulesMgr().GetRulesList()) {
            // Equal neighbouring ranks pass, since only a drop below the previous rank breaks the
            // order; ranks 1, 3, 3 are sorted, 1, 3, 2 are not.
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
    // The disk and the document are made anew for each input, so a crash can be reproduced from
    // its input alone.
    memfs::FileSystem files;
    files.disk.files["/Fuzz.av"] = std::string(reinterpret_cast<const char*>(bytes), size);
    const QSFile file(QSDirectory(memfs::Spec(files.disk, "/")), "Fuzz.av");
    modeltest::DocumentFixture target;
    QSAVFileOpener_v1_1 release11;
    QSAVFileOpener_v1_0 release10;
    QSAVFileOpener_v1* const openers[] = {&release11, &release10};
    // The first opener that accepts the file is the only one tried, even if it then refuses the
    // content; an input neither accepts ends here unchecked.
    for (QSAVFileOpener_v1* opener : openers) {
        if (!opener->CanOpen(file))
            continue;
        ReadOrRefuse([&] {
            opener->Open(file, target.document);
            // Reached only when Open returns: a refusal leaves the lambda first, so a partly read
            // document is not checked.
            Check(target.document);
        });
        break;
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    modeltest::DocumentFixture fixture;
    QSAVFormatFactory factory(fixture.metrics);
    QSAVDataMgr data;
    olddocument::FillOldScript(data);
    std::vector<std::unique_ptr<QSAVFormat>> formats;
    formats.push_back(olddocument::OldFormat(factory.CreateTwoColumnAVFormat()));
    formats.push_back(olddocument::OldFormat(factory.CreateRadioTwoColumnFormat(), {kAVFieldHeader}));
    // Both releases get the same script and formats; only the header numbers differ.
    seeds.Add("release-1.0", olddocument::WriteOldDocument(olddocument::OldHeader(2, 2, -1), data, formats));
    seeds.Add("release-1.1", olddocument::WriteOldDocument(olddocument::OldHeader(2, 3, 3), data, formats));
    QSAVDataMgr empty;
    seeds.Add("no-formats", olddocument::WriteOldDocument(olddocument::OldHeader(2, 2, -1), empty, {}));
}
