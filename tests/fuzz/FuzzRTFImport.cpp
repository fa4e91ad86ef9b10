// Fuzzes the RTF import: the reader's paragraphs and tables turned into script elements, with a mapping
// window that answers as the input's last byte says; seeded as the RTF reader is.
#include "DocumentTestSupport.h"
#include "MemoryFileSystem.h"
#include "QSAVMultiColumnImportWindowImp.h"
#include "QSAVRTFImport.h"
#include "RTFFuzzSeeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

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

// One document for the run, imported into again and again (each import
// replaces its script data). The services are singletons, deleted at exit,
// so each is made by itself with new.
struct Program {
    modeltest::DocumentFixture& fixture = *new modeltest::DocumentFixture;
    memfs::FileSystem& files = *new memfs::FileSystem;
    FixedAnswerFactory& windows = *new FixedAnswerFactory;
};

Program& GetProgram()
{
    static Program* program = new Program;
    return *program;
}

// Only script and header elements are made, without tabs; the header rows
// end complete and in even numbers; no item holds more text than the file had.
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
        const std::string text = item.GetText();
        if (!kElements.count(type) || text.size() > inputSize || text.find('\t') != std::string::npos)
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
    program.fixture.platform.log.clear();
    program.windows.choice = size > 0 ? bytes[size - 1] % 4 : kImportMappingApply;
    program.files.disk.files["/script.rtf"] = std::string(reinterpret_cast<const char*>(bytes), size);
    QSAVRTFImport import(program.fixture.document,
                         QSFile(QSDirectory(memfs::Spec(program.files.disk, "/")), "script.rtf"));
    CheckScript(program.fixture.document, import.Import(), size);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    GetProgram();
    AddRTFSeeds(seeds);
}
