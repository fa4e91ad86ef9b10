// Printing a paginated script to a real PDF: its pages, their size and the paragraphs of each page in order.
#include "CommandOutput.h"
#include "DialogFactoryDouble.h"
#include "LayoutFixture.h"
#include "QSAVConstants.h"
#include "QSAVPrintScript.h"
#include "QSAVPrintableScriptInterface.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSAVTextField.h"
#include "QSFontSpec.h"
#include "QSGraphics.h"
#include "QWPrintToPDFContext.h"
#include "QWStyledDrawerImp.h"
#include "QWStyledFactory.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using paginationtest::Para;
using testsupport::CommandOutput;
using testsupport::ShellQuoted;

// A body field that prints the text it shows on one line at its own corner,
// standing in for the text field's printing.
class PrintingField : public paginationtest::BodyField {
public:
    using BodyField::BodyField;
    void Print(QSGraphics& graphics) override
    {
        const QSGenericRange<int> range = GetHandle().GetRange();
        const std::string text = IsPartial() ? GetText().substr(static_cast<std::size_t>(range.start),
                                                                static_cast<std::size_t>(range.end - range.start))
                                             : GetText();
        const QSFontSpec font("Arial", 10, 0, QSColor::Black(), QSColor::White(), 0, 0);
        graphics.DrawTextInRect(text, QSRect(0, 0, GetFrame().width, 15), 0, font);
    }
};

class PrintingContainer : public QSAVDocumentContainer {
public:
    using QSAVDocumentContainer::QSAVDocumentContainer;
    QSAVField* MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                             QSAVField* previous) override
    {
        return new PrintingField(handle, rules, previous, this);
    }
};

std::string LineName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "Line%03d", n);
    return name;
}

// Dialogue paragraphs Line001 to LineNNN, enough to run over several pages.
struct PrintedScript {
    explicit PrintedScript(int lines)
    {
        for (int n = 1; n <= lines; ++n)
            fixture.document.GetDataMgr().AppendItem(QSAVDataItem("D", LineName(n)));
        container = std::make_unique<PrintingContainer>(&fixture.document, nullptr, &measurer);
        container->SetFormatName(kAVTwoColumnFormatName);
        container->RebuildFields();
    }

    // The paragraph names each page shows, from the layout.
    std::vector<std::vector<std::string>> LinesByPage() const
    {
        std::vector<std::vector<std::string>> pages(static_cast<std::size_t>(container->GetPageCount()));
        for (QSAVField* field = container->GetFirstField(); field; field = field->GetNextField())
            pages.at(static_cast<std::size_t>(field->GetPage()->GetPageNumber())).push_back(field->GetText());
        return pages;
    }

    modeltest::DocumentFixture fixture;
    paginationtest::FixedMeasurer measurer{6, 15};
    std::unique_ptr<PrintingContainer> container;
};

// A script with no pages at all.
class EmptyScript : public QSAVPrintableScriptInterface {
public:
    void RepaginateAll() override {}
    std::int32_t GetPageCount() const override { return 0; }
    void PrintPage(QSGraphics&, std::int32_t) override { ADD_FAILURE() << "a script without pages prints no page"; }
};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The script's words a text shows, in reading order; a caption's colon and
// the like are not part of them.
std::vector<std::string> ScriptWords(const std::string& text)
{
    static const std::regex word("p[0-9]{2}w[0-9]{3}");
    const std::string lowered = Lowered(text);
    std::vector<std::string> words;
    for (auto it = std::sregex_iterator(lowered.begin(), lowered.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    return words;
}

// Paragraph n's words p<n>w<k>, each one unique in the script.
std::string NumberedWords(int paragraph, int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k) {
        char word[24];
        std::snprintf(word, sizeof word, "%sp%02dw%03d", k > 1 ? " " : "", paragraph, k);
        text += word;
    }
    return text;
}

// A script laid out by the editing layer's own container: its own body text
// fields, measured and printed by the text engine.
struct RealScript {
    RealScript()
        : RealScript(kAVLinearFormatName, {{"V", NumberedWords(1, 6)},
                                           {"C", NumberedWords(2, 1)},
                                           {"D", NumberedWords(3, 40)},
                                           {"V", NumberedWords(4, 8)},
                                           {"C", NumberedWords(5, 1)},
                                           {"D", NumberedWords(6, 900)},
                                           {"V", NumberedWords(7, 5)},
                                           {"C", NumberedWords(8, 1)},
                                           {"D", NumberedWords(9, 30)}})
    {
    }
    RealScript(const std::string& format, const std::vector<Para>& paragraphs)
    {
        for (std::size_t n = 0; n < paragraphs.size(); ++n)
            fixture.document.GetDataMgr().AppendItem(QSAVDataItem(paragraphs[n].element, paragraphs[n].text, n == 0));
        container = std::make_unique<QSAVDocumentContainer>(&fixture.document, nullptr,
                                                             &QSAVStyledTextMeasurer::Get());
        container->SetFormatName(format);
        container->RebuildFields();
        paginationtest::ExpectWholeParagraphs(*container);
    }

    // The words each page's body fields show, in field order, and each field's first word.
    struct PageWords {
        std::vector<std::string> words;
        std::vector<std::string> fieldStarts;
    };
    std::vector<PageWords> WordsByPage() const
    {
        std::vector<PageWords> pages(static_cast<std::size_t>(container->GetPageCount()));
        for (QSAVField* field = container->GetFirstField(); field; field = field->GetNextField()) {
            auto* text = dynamic_cast<QSAVTextField*>(field);
            if (!text)
                continue;
            PageWords& page = pages.at(static_cast<std::size_t>(field->GetPage()->GetPageNumber()));
            const std::vector<std::string> words = ScriptWords(text->GetFieldText());
            if (!words.empty())
                page.fieldStarts.push_back(words.front());
            page.words.insert(page.words.end(), words.begin(), words.end());
        }
        return pages;
    }

    // The text layer's engine graphics and drawer, as the platform makes them at start-up.
    QWStyledFactory graphicsFactory;
    QWStyledDrawerFactory drawerFactory;
    modeltest::DocumentFixture fixture;
    std::unique_ptr<QSAVDocumentContainer> container;
};

std::string PageText(const std::string& path, std::size_t page)
{
    const std::string number = std::to_string(page + 1);
    return Lowered(CommandOutput("pdftotext -f " + number + " -l " + number + " " + ShellQuoted(path) + " -"));
}

// The script printed to a PDF in the folder, and the words of its layout's pages.
struct PrintedRealScript {
    PrintedRealScript() { Print(); }
    PrintedRealScript(const std::string& format, const std::vector<Para>& paragraphs) : script(format, paragraphs)
    {
        Print();
    }

    void Print()
    {
        EXPECT_TRUE(folder.isValid());
        path = folder.path().toStdString() + "/real.pdf";
        RecordingDialogFactory dialogs;
        QSAVPrintScript job(*script.container, QSPrintContext(new QWPrintToPDFContext(path)), "real.pdf");
        printed = job.Print();
        EXPECT_TRUE(dialogs.alerts.empty());
        // Taken after printing: the job repaginates before its pages.
        pages = script.WordsByPage();
    }

    QTemporaryDir folder;
    std::string path;
    RealScript script;
    bool printed = false;
    std::vector<RealScript::PageWords> pages;
};

} // namespace

TEST(PrintScriptPdf, APrintedScriptHasItsPagesAtLetterSizeWithEachPagesLinesInOrder)
{
    if (!testsupport::HasProgram("pdfinfo") || !testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/script.pdf";
    RecordingDialogFactory dialogs;

    PrintedScript s(120);
    const auto pages = s.LinesByPage();
    ASSERT_GE(pages.size(), 3u) << "the fixture runs over at least three pages";
    {
        QSAVPrintScript job(*s.container, QSPrintContext(new QWPrintToPDFContext(path)), "script.pdf");
        ASSERT_TRUE(job.Print());
    }
    EXPECT_TRUE(dialogs.alerts.empty());

    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(path));
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size()) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::string number = std::to_string(page + 1);
        const std::string text =
            CommandOutput("pdftotext -f " + number + " -l " + number + " " + ShellQuoted(path) + " -");
        std::size_t at = 0;
        for (const std::string& line : pages[page]) {
            const std::size_t found = text.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n" << text;
            at = found + line.size();
        }
        const std::string before = LineName(std::stoi(pages[page].front().substr(4)) - 1);
        EXPECT_EQ(text.find(before), std::string::npos) << "the previous page's last line is not repeated";
    }
}

TEST(PrintScriptPdf, TheEditingLayersOwnFieldsPrintOnTheirPagesInOrder)
{
    if (!testsupport::HasProgram("pdfinfo") || !testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    PrintedRealScript run;
    ASSERT_TRUE(run.printed);
    ASSERT_GE(run.pages.size(), 3u) << "the long dialogue runs over pages";

    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(run.path));
    EXPECT_NE(info.find("Pages:           " + std::to_string(run.pages.size()) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    for (std::size_t page = 0; page < run.pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const RealScript::PageWords& laidOut = run.pages[page];
        const std::string text = PageText(run.path, page);
        // Every field shows its text from its start, in field order.
        std::size_t at = 0;
        for (const std::string& start : laidOut.fieldStarts) {
            const std::size_t found = text.find(start, at);
            ASSERT_NE(found, std::string::npos) << start << " missing or out of order in\n" << text;
            at = found + start.size();
        }
        // Nothing of another page, and no word out of its place: a split
        // paragraph shows each piece on its own page only.
        std::size_t next = 0;
        for (const std::string& word : ScriptWords(text)) {
            const auto found = std::find(laidOut.words.begin() + static_cast<std::ptrdiff_t>(next),
                                         laidOut.words.end(), word);
            ASSERT_NE(found, laidOut.words.end()) << word << " is not on this page in the layout, or out of order";
            next = static_cast<std::size_t>(found - laidOut.words.begin()) + 1;
        }
    }
}

// Printed text wraps and stands as high as the layout measured it: text drawn
// larger than measured wraps sooner and its field's frame cuts its last lines off.
TEST(PrintScriptPdf, EveryWordOfTheScriptIsPrinted)
{
    if (!testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    PrintedRealScript run;
    ASSERT_TRUE(run.printed);
    for (std::size_t page = 0; page < run.pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(ScriptWords(PageText(run.path, page)), run.pages[page].words);
    }
}

// Lines ended by line breaks, as an imported RTF paragraph keeps them: a
// paragraph cut across pages after a break goes on with its next line.
TEST(PrintScriptPdf, EveryWordOfParagraphsWithLineBreaksIsPrinted)
{
    if (!testsupport::HasProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed";
    const auto lines = [](int paragraph, int count, int wordsALine, const char* lineBreak) {
        std::string text;
        for (int line = 0; line < count; ++line) {
            std::string words = NumberedWords(paragraph, count * wordsALine);
            words = words.substr(static_cast<std::size_t>(line * wordsALine * 8),
                                 static_cast<std::size_t>(wordsALine * 8 - 1));
            text += (line ? lineBreak : "") + words;
        }
        return text;
    };
    const struct {
        const char* name;
        const char* format;
        std::vector<Para> script;
    } rows[] = {
        {"a Dialogue of 80 one-word lines", kAVTwoColumnFormatName,
         {{"V", NumberedWords(1, 3)}, {"C", NumberedWords(2, 1)}, {"D", lines(3, 80, 1, "\n")}}},
        {"a Video of 61 lines ended by carriage returns", kAVTwoColumnFormatName,
         {{"V", lines(1, 61, 3, "\r")}, {"C", NumberedWords(2, 1)}, {"D", NumberedWords(3, 4)}}},
        {"both in the linear format", kAVLinearFormatName,
         {{"V", lines(1, 61, 3, "\n")}, {"C", NumberedWords(2, 1)}, {"D", lines(3, 80, 1, "\r")}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::string> written;
        for (const Para& p : r.script) {
            const std::vector<std::string> words = ScriptWords(p.text);
            written.insert(written.end(), words.begin(), words.end());
        }
        PrintedRealScript run(r.format, r.script);
        ASSERT_TRUE(run.printed);
        ASSERT_GE(run.pages.size(), 2u) << "the lines run over pages";
        std::vector<std::string> printed;
        for (std::size_t page = 0; page < run.pages.size(); ++page) {
            const std::vector<std::string> words = ScriptWords(PageText(run.path, page));
            printed.insert(printed.end(), words.begin(), words.end());
        }
        // Each word once: the columns standing side by side mix their words in the text read back.
        std::sort(printed.begin(), printed.end());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(printed, written);
    }
}

TEST(PrintScriptPdf, AScriptWithoutPagesLeavesNoFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/empty.pdf";
    RecordingDialogFactory dialogs;
    EmptyScript script;
    bool printed = true;
    {
        QSAVPrintScript job(script, QSPrintContext(new QWPrintToPDFContext(path)), "empty.pdf");
        printed = job.Print();
    }
    // The PDF device keeps no document without pages and says so; the job
    // passes that answer on rather than a blank page.
    EXPECT_FALSE(printed);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].message, "The PDF file could not be written.");
}
