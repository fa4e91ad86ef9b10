// Fuzzes what a writer does with a document file: opened through the opener registry, every page laid out in an
// editing window with the styled-text measurer, printed to PDF, and laid out again in each other layout. Every
// paragraph the layout shows must lie on the pages whole. Seeded with scripts the program writes in each layout.
#include "FuzzSeeds.h"
#include "QSAVConstants.h"
#include "QSAVFormatFactory.h"
#include "QSAVLayoutSettings.h"
#include "QWStyledDrawerImp.h"
#include "QWStyledFactory.h"
#include "WriterPass.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The Qt application, the fonts and the text layer's graphics, once: the fuzzer and the seed program alike.
struct Started {
    Started()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "fuzz_WriterPass";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    QTemporaryDir folder;
    const std::string pdf = folder.path().toStdString() + "/Script.pdf";
};

Started& Start()
{
    static Started started;
    return started;
}

// A reader may refuse bad bytes as damaged, as too new or as more than a script holds; anything else is a finding.
bool IsRefusal(const std::string& cause)
{
    return cause == "Corrupted file" || cause == "File version error" ||
           cause == "The file is too large to open as a script.";
}

[[noreturn]] void Finding(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Documents are large and the pass is long: each input takes one of the two hosts, chosen by whether its size is even.
    const auto host = size % 2 == 0 ? writerpass::Host::kEditingWindow : writerpass::Host::kContainerAlone;
    const writerpass::Outcome outcome = writerpass::Run(bytes, Start().pdf, host);
    if (!outcome.opened) {
        if (!IsRefusal(outcome.refusal))
            Finding("open refused with: " + outcome.refusal);
        return 0;
    }
    if (!outcome.printed)
        Finding("the script was not printed");
    for (const std::string& fault : outcome.faults)
        std::fprintf(stderr, "%s\n", fault.c_str());
    if (!outcome.faults.empty())
        Finding("the pass went wrong");
    return 0;
}

namespace {

// A script with what layouts treat differently: scenes, every element, a paragraph that runs over a page, line
// breaks inside paragraphs, styled runs, and the header and footer with their page-number fields.
void WriteScript(QSAVDocument& document)
{
    QSAVDataMgr& data = document.GetDataMgr();
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    std::string longDialogue;
    for (int i = 0; i < 260; ++i)
        longDialogue += "word" + std::to_string(i) + (i % 50 == 49 ? "\r" : " ");
    const struct {
        const char* element;
        std::string text;
        bool sceneStart;
    } paragraphs[] = {
        {"V", "FADE IN: a \x93quiet\x94 street at night", true},
        {"C", "ANNA", false},
        {"P", "softly", false},
        {"D", "It's late.\rGo home.", false},
        {"V", "The lamp goes out.", true},
        {"C", "BEN", false},
        {"D", longDialogue, false},
        {"V", "", false},
        {"D", "Fade out.", false},
    };
    for (const auto& p : paragraphs) {
        std::vector<QSTextStyleRun> runs;
        if (p.text.size() > 4)
            runs.push_back(QSTextStyleRun(bold, {0, 4}));
        data.AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart, runs));
    }
}

// The document as the program saves it with a window showing the layout.
std::string Saved(modeltest::DocumentFixture& fixture, const std::string& layout)
{
    writerpass::QuietHost host;
    QSAVWindow window(&fixture.document, &host);
    window.SetFrame(QSRect(0, 0, 800, 600));
    window.GetDocumentContainer()->RebuildFields();
    window.SetFormatByName(layout);
    fixture.platform.windows = {&window};
    const std::string saved = modeltest::SaveDocument(fixture.document);
    fixture.platform.windows.clear();
    return saved;
}

} // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    Start();
    for (const char* layout :
         {kAVTwoColumnFormatName, kAVRadioFormatName, kAVLinearFormatName, kAVRadioTwoColumnFormatName}) {
        modeltest::DocumentFixture fixture;
        WriteScript(fixture.document);
        seeds.Add(std::string("script in ") + layout, Saved(fixture, layout));
    }
    // The two-column layout converted by the Layout dialog, alone in its document as older files keep it.
    modeltest::DocumentFixture converted;
    WriteScript(converted.document);
    QSAVFormat* twoColumn = converted.document.FindFormat(kAVTwoColumnFormatName);
    QSAVLayoutSettings settings(*twoColumn);
    const QSAVLayoutOptions current = settings.GetCurrentOptions();
    QSAVLayoutOptions wanted = current;
    wanted.SetCharacterInlineWithDialogue(true);
    wanted.SetOffsetForHolePunch(true);
    wanted.SetDetailedHeaderOnAllPages(true);
    settings.ApplyOptions(current, wanted);
    converted.document.SetFormats({twoColumn});
    seeds.Add("converted two-column layout alone", Saved(converted, kAVTwoColumnFormatName));
    modeltest::DocumentFixture empty;
    seeds.Add("new document", Saved(empty, kAVLinearFormatName));
}
