// Pagination measuring through the text layer: fields are as tall as the engine's lines, and every paragraph shows whole however its lines break.
#include "LayoutFixture.h"
#include "QSAVConstants.h"
#include "QSAVFormatFactory.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainer.h"
#include "QSAVPageBody.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVStyledTextMeasurer.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using namespace paginationtest;

// The script laid out by the editing layer's own container and body fields,
// measured as the program measures.
struct RealLayout {
    RealLayout(const std::string& format, const std::vector<Para>& script)
    {
        for (const Para& p : script)
            fixture.document.GetDataMgr().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
        container = std::make_unique<QSAVDocumentContainer>(&fixture.document, nullptr, &QSAVStyledTextMeasurer::Get());
        container->SetFormatName(format);
        container->RebuildFields();
    }

    modeltest::DocumentFixture fixture;
    std::unique_ptr<QSAVDocumentContainer> container;
};

// Count lines ("line 01" ...) joined by the line break.
std::string Lines(int count, const std::string& lineBreak, const std::string& word = "line")
{
    std::string text;
    for (int k = 1; k <= count; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%s %02d", word.c_str(), k);
        text += (k > 1 ? lineBreak : "") + line;
    }
    return text;
}

const char* const kBuiltInFormats[] = {kAVTwoColumnFormatName, kAVRadioTwoColumnFormatName, kAVRadioFormatName,
                                       kAVLinearFormatName};

// Arial 12 lays "x" out 6 points wide and a line 15 points high, as the
// fixed metrics of the layout fixtures do: the same script gives the same pages.
TEST(StyledMeasuring, AScriptPaginatesAsTheFixedMetricsOfArial12)
{
    // The linear format's elements are single-spaced; Dialogues split across pages.
    const std::vector<Para> script = {
        {"V", X(40), true}, {"C", X(10)}, {"D", X(1500)}, {"V", X(40)}, {"C", X(10)}, {"D", X(2500)},
        {"V", X(40)},       {"C", X(10)}, {"D", X(73 * 38)}, {"V", X(40)}, {"C", X(10)}, {"D", X(219)},
    };
    LaidOutScript fixed(kAVLinearFormatName, script);
    fixed.container->RebuildFields();
    LaidOutScript styled(kAVLinearFormatName, script);
    ScriptContainer container(&styled.fixture.document, nullptr, &QSAVStyledTextMeasurer::Get());
    container.SetFormatName(kAVLinearFormatName);
    container.RebuildFields();
    ExpectLayout(Snapshot(container), Snapshot(*fixed.container));
    ExpectWholeParagraphs(container);
}

// A paragraph cut across pages after a line break goes on with its next line
// (the engine lays an empty line out after a text's last break: the piece
// before the cut must not count it, or it never fits and its rest is lost).
TEST(StyledMeasuring, ParagraphsWithLineBreaksShowEveryLineInEveryFormat)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
    };
    const Row rows[] = {
        {"a Dialogue of 80 lines ended by line feeds", {{"V", "shot", true}, {"C", "ANN"}, {"D", Lines(80, "\n")}}},
        {"a Dialogue of 80 lines ended by carriage returns",
         {{"V", "shot", true}, {"C", "ANN"}, {"D", Lines(80, "\r")}}},
        {"a Dialogue of 80 lines ended by both", {{"V", "shot", true}, {"C", "ANN"}, {"D", Lines(80, "\r\n")}}},
        {"empty lines", {{"V", "shot", true}, {"C", "ANN"}, {"D", Lines(50, "\n\n")}}},
        // An imported RTF paragraph with its line breaks, taken as one Video.
        {"a Video of 61 lines", {{"V", Lines(61, "\n", "the harbour wakes, shot"), true}, {"C", "ANN"}, {"D", "Hi."}}},
    };
    for (const char* format : kBuiltInFormats) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(format) + ": " + r.name);
            RealLayout s(format, r.script);
            ExpectWholeParagraphs(*s.container);
            // Cut across pages, where the format shows the element (the radio formats show no Video).
            const std::string& element = (r.script[0].text.size() > 100 ? r.script[0] : r.script[2]).element;
            const std::vector<Placed> placed = Snapshot(*s.container);
            if (std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.element == element; })) {
                EXPECT_GE(s.container->GetPageCount(), 2);
            }
        }
    }
}

// Each page of a paragraph many pages long takes what its column holds.
TEST(StyledMeasuring, AParagraphOfManyPagesShowsWhole)
{
    std::string words;
    while (words.size() < 30000)
        words += "the harbour wakes before the town does; ";
    for (const char* format : kBuiltInFormats) {
        SCOPED_TRACE(format);
        RealLayout s(format, {{"V", "shot", true}, {"C", "ANN"}, {"D", words}});
        EXPECT_GE(s.container->GetPageCount(), 5);
        ExpectWholeParagraphs(*s.container);
    }
}

// The script's first group (a Video and the Character beside it) goes to the
// next page with a Dialogue none of whose lines fits the first page.
TEST(StyledMeasuring, TheScriptsFirstGroupMovesAsAWhole)
{
    const struct {
        const char* format;
        int characterLines;
    } rows[] = {{kAVTwoColumnFormatName, 34}, {kAVLinearFormatName, 33}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.format);
        RealLayout s(r.format, {{"V", "shot", true}, {"C", Lines(r.characterLines, "\n", "ANN")}, {"D", "Hello there."}});
        std::vector<std::int32_t> pages;
        for (const Placed& p : Snapshot(*s.container))
            pages.push_back(p.page);
        EXPECT_EQ(pages, (std::vector<std::int32_t>{1, 1, 1}));
        ExpectWholeParagraphs(*s.container);
    }
}

// A header stored taller than the limit (typing and pasting never make one)
// takes no more of the page than a header at the limit: the body keeps its room.
TEST(StyledMeasuring, AHeaderStoredTallerThanTheLimitLeavesTheBodyItsRoom)
{
    std::vector<Para> script = {{"V", "shot", true}};
    for (int k = 0; k < 90; ++k)
        script.push_back({"D", "A line of dialogue."});
    const auto laidOut = [&](int headerLines) {
        auto s = std::make_unique<windowtest::WindowScript>(script, &QSAVStyledTextMeasurer::Get());
        s->Data().FindFirstItemOfType(kAVElementHeader).SetText(Lines(headerLines, "\n", "Header"));
        s->window->GetDocumentContainer()->RebuildFields();
        return s;
    };
    // Seven lines are 105 points high, sixty 900.
    const auto atTheLimit = laidOut(7);
    const auto tall = laidOut(60);
    QSAVDocumentContainer& container = *tall->window->GetDocumentContainer();
    for (std::int32_t page = 0; page < container.GetPageCount(); ++page)
        EXPECT_EQ(container.GetPage(page)->FindHeaderField()->GetFrame().height, kAVMaxHeaderFooterHeight) << page;
    ExpectLayout(Snapshot(container), Snapshot(*atTheLimit->window->GetDocumentContainer()));
    ExpectWholeParagraphs(container);
}

// A footer grown taller than its area stays at the foot of the page area on
// every page, the later ones too (there it ran down off the paper), and the
// body ends above it.
TEST(StyledMeasuring, AFooterTallerThanItsAreaStaysOnThePaperOnEveryPage)
{
    std::vector<Para> script = {{"V", "shot", true}};
    for (int k = 0; k < 120; ++k)
        script.push_back({"D", "A line of dialogue."});
    windowtest::WindowScript s(script, &QSAVStyledTextMeasurer::Get());
    s.Data().FindFirstItemOfType(kAVElementFooter).SetText(Lines(4, "\n", "Footer"));
    QSAVDocumentContainer& container = *s.window->GetDocumentContainer();
    container.RebuildFields();
    ASSERT_GE(container.GetPageCount(), 3);
    const QSAVPageContainerSpec& spec = *container.GetPageContainerSpec();
    const std::int32_t areaBottom = spec.GetPageDimensions().GetBottom();
    ASSERT_LE(areaBottom, spec.GetPaperDimensions().GetBottom());
    for (std::int32_t n = 0; n < container.GetPageCount(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        const QSAVPage& page = *container.GetPage(n);
        const QSRect footer = page.FindFooterField()->GetFrame();
        EXPECT_EQ(footer.height, 60) << "four lines";
        EXPECT_EQ(footer.GetBottom(), areaBottom - 1) << "one point above the page area's bottom";
        EXPECT_LT(page.GetPageBody()->GetMultiColumnContainer()->GetFrame().GetBottom(), footer.top);
    }
}

// Each piece of a paragraph starts a page after the page of the piece before it.
std::string PiecesSharingAPage(const QSAVDocumentContainer& container)
{
    for (QSAVField* first = container.GetFirstField(); first; first = first->GetNextParagraphField()) {
        for (QSAVField* piece = first->GetNextPiece(); piece; piece = piece->GetNextPiece()) {
            const QSAVPage* page = piece->GetPage();
            const QSAVPage* before = piece->GetPreviousPiece()->GetPage();
            if (page && before && page->GetPageNumber() <= before->GetPageNumber())
                return first->GetElementId() + " piece from " + std::to_string(piece->GetHandle().GetRange().start) +
                       " on page " + std::to_string(page->GetPageNumber());
        }
    }
    return "";
}

// A paragraph cut across pages leaves no line of it alone on a page: a line
// that holds none of its text (the empty line after a final line feed) goes
// on with its last line of text, and a line between two line feeds, shorter
// at the top of a piece than inside the paragraph, does not make a piece of
// its own below the piece before it. Swept over the room the Character cue
// before it leaves, so that the cut falls at each of its lines.
TEST(StyledMeasuring, ACutLeavesNoLineOfTheParagraphAloneOnAPage)
{
    std::string dialogue;
    for (int k = 0; k < 60; ++k)
        dialogue += "A line of dialogue.\n";
    struct Row {
        const char* name;
        const char* format;
        Para paragraph;
    };
    const Row rows[] = {
        {"a Dialogue of 60 lines each ended by a line feed", kAVLinearFormatName, {"D", dialogue}},
        {"the same in two columns", kAVTwoColumnFormatName, {"D", dialogue}},
        {"a Parenthetical of lines between empty lines", kAVTwoColumnFormatName, {"P", Lines(60, "\n\n")}},
    };
    for (const Row& r : rows) {
        for (int cue = 1; cue <= 30; ++cue) {
            SCOPED_TRACE(std::string(r.name) + ", a Character of " + std::to_string(cue) + " lines");
            RealLayout s(r.format, {{"V", "shot", true}, {"C", Lines(cue, "\n", "ANN")}, r.paragraph});
            ASSERT_GE(s.container->GetPageCount(), 2);
            ASSERT_EQ(FindPieceFault(*s.container), "");
            ASSERT_EQ(PiecesSharingAPage(*s.container), "");
        }
    }
}

} // namespace
