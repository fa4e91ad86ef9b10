// What the writer sets in the started program is what the window draws and the PDF prints: an element's font and line spacing, page numbers and dates in the page header and footer, the detailed header switched off and the narrow video column.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "CommandOutput.h"
#include "Cp1252.h"
#include "FileBytes.h"
#include "Font.h"
#include "GdiQt.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFormat.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPage.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "QSStringUtils.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "StartedProgramTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::CommandOutput;
using testsupport::ShellQuoted;

constexpr int kInsertVideo = 157;
constexpr int kInsertDialogue = 159;
constexpr int kInsertParenthetical = 160;
constexpr int kInsertPageNumber = 34787;
constexpr int kInsertDynamicDate = 34788;
constexpr int kElements = 34817;
constexpr int kLayout = 34784;
constexpr int kSelectAll = 57642;
constexpr int kFormatFont = 57696;
constexpr int kBold = 32909;

// Text is drawn through the engine's scale: any clear tone off the white page is ink.
bool IsInk(QRgb pixel) { return qGray(pixel) < 224; }

// The bounding box of the text's ink inside a rectangle of the image; empty
// without ink. The frame lines that cross the whole rectangle (a column's top
// edge, a column line) are no text and are left out.
QRect InkBox(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    const auto rowInk = [&](int y) {
        int ink = 0;
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += IsInk(image.pixel(x, y)) ? 1 : 0;
        return ink;
    };
    const auto columnInk = [&](int x) {
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            ink += IsInk(image.pixel(x, y)) ? 1 : 0;
        return ink;
    };
    QRect box;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        if (inside.width() > 8 && rowInk(y) * 10 >= inside.width() * 9)
            continue;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (IsInk(image.pixel(x, y)) && !(inside.height() > 8 && columnInk(x) * 10 >= inside.height() * 9))
                box = box.united(QRect(x, y, 1, 1));
    }
    return box;
}

// The ink of an area in groups of columns parted by at least the gap, left to right.
std::vector<QRect> InkGroups(const QImage& image, const QRect& area, int gap)
{
    std::vector<QRect> groups;
    int blank = gap;
    for (int x = area.left(); x <= area.right(); ++x) {
        const QRect column = InkBox(image, QRect(x, area.top(), 1, area.height()));
        if (column.isEmpty()) {
            ++blank;
            continue;
        }
        if (blank >= gap || groups.empty())
            groups.push_back(column);
        else
            groups.back() = groups.back().united(column);
        blank = 0;
    }
    return groups;
}

// The tops of the ink's lines in an area, a line being a run of rows with ink.
std::vector<int> InkLineTops(const QImage& image, const QRect& area)
{
    std::vector<int> tops;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool ink = !InkBox(image, QRect(area.left(), y, area.width(), 1)).isEmpty();
        if (ink && !inLine)
            tops.push_back(y);
        inLine = ink;
    }
    return tops;
}

QRect ToQRect(const QSRect& r) { return QRect(r.left, r.top, r.width, r.height); }

struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
    double Middle() const { return (xMin + xMax) / 2; }
};

// The words of a PDF's first page with their boxes, in points from the page's top left.
std::vector<PdfWord> PdfWords(const std::string& path)
{
    const std::string bbox = CommandOutput("pdftotext -f 1 -l 1 -bbox " + ShellQuoted(path) + " -");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4])});
    return words;
}

std::vector<PdfWord> WordsNamed(const std::vector<PdfWord>& words, const std::string& text)
{
    std::vector<PdfWord> found;
    std::copy_if(words.begin(), words.end(), std::back_inserter(found),
                 [&](const PdfWord& w) { return w.text == text; });
    return found;
}

using testsupport::ReadAll;

// The program as started, its one untitled document shown in a window large enough for a page's width.
class ShownAndPrinted : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        if (!testsupport::HasProgram("pdftotext"))
            GTEST_SKIP() << "poppler-utils is not installed";
        StartedProgramTest::SetUp();
        CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
        ASSERT_NE(view, nullptr);
        app->GetMainFrame()->resize(1000, 1100);
        app->GetMainFrame()->show();
        host = view->GetHost();
        window = host->GetAVWindow();
        ASSERT_NE(window, nullptr);
    }

    mfc::CommandRouter& Router() { return app->GetMainFrame()->GetRouter(); }
    QWAVDocument* Active() const { return dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument()); }
    QSAVDocumentContainer& Container() { return *window->GetDocumentContainer(); }
    QImage Drawn() { return host->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::string Printed(const std::string& name)
    {
        const std::string path = (folder.path() + "/" + QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Pdf, path));
        return path;
    }

    QSAVField* FieldShowing(const std::string& text)
    {
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextField())
            if (field->GetText() == text)
                return field;
        return nullptr;
    }

    // A scene with one speech, typed.
    void TypeSpeech(const std::string& speech)
    {
        QTest::keyClicks(host, "INT. PARK");
        ASSERT_TRUE(Router().Execute(kInsertDialogue));
        QTest::keyClicks(host, QString::fromStdString(speech));
    }

    // Format > Elements with the test's actions on the dialog's window, then OK.
    void InElementsDialog(const std::string& element, const std::function<void(QWidget&)>& act)
    {
        testsupport::OnNextModal([&](QWidget& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            const auto rows = list->findItems(QString::fromStdString(element), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            list->setCurrentItem(rows.front());
            act(dialog);
            testsupport::FindByText<QPushButton>(dialog, "OK")->click();
        });
        ASSERT_TRUE(Router().Execute(kElements));
    }

    void SetDialogueSpacing(const char* spacing)
    {
        InElementsDialog("Dialogue", [&](QWidget& dialog) {
            for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
                if (combo->findText("1.5 lines") >= 0)
                    combo->setCurrentIndex(combo->findText(spacing));
            }
        });
    }

    // Format > Layout with the given check boxes and radio buttons clicked, then OK.
    void InLayoutDialog(const std::vector<QString>& clicked)
    {
        testsupport::OnNextModal([&](QWidget& dialog) {
            for (const QString& text : clicked) {
                QAbstractButton* button = testsupport::FindByText<QAbstractButton>(dialog, text);
                ASSERT_NE(button, nullptr) << text.toStdString();
                button->click();
            }
            testsupport::FindByText<QPushButton>(dialog, "OK")->click();
        });
        ASSERT_TRUE(Router().Execute(kLayout));
    }

    QTemporaryDir folder;
    QWAVWindow* host = nullptr;
    QSAVWindow* window = nullptr;
};

// Set Font opens the font dialog; the face and size chosen there are the
// element's: drawn, laid out, printed and saved, and undone with the dialog.
TEST_F(ShownAndPrinted, SetFontGivesTheElementTheChosenFaceAndSize)
{
    TypeSpeech("Hello there");
    QSAVField* speech = FieldShowing("Hello there");
    ASSERT_NE(speech, nullptr);
    const int heightBefore = speech->GetFrame().height;
    const QRect inkBefore = InkBox(Drawn(), ToQRect(speech->GetWindowBounds()));

    bool described = false;
    bool fontDialogShown = false;
    InElementsDialog("Dialogue", [&](QWidget& dialog) {
        testsupport::OnNextModal([&](QWidget& fontDialog) {
            fontDialogShown = true;
            const QList<QComboBox*> combos = fontDialog.findChildren<QComboBox*>();
            for (QComboBox* combo : combos) {
                if (combo->findText("Courier New") >= 0)
                    combo->setCurrentIndex(combo->findText("Courier New"));
            }
            for (QComboBox* combo : combos) {
                if (combo->findText("18") >= 0)
                    combo->setCurrentIndex(combo->findText("18"));
            }
            testsupport::FindByText<QPushButton>(fontDialog, "OK")->click();
        });
        testsupport::FindByText<QPushButton>(dialog, "Set &Font...")->click();
        described = testsupport::FindByText<QLabel>(dialog, "Courier New 18") != nullptr;
    });
    ASSERT_TRUE(fontDialogShown) << "Set Font shows the font dialog";
    EXPECT_TRUE(described) << "the dialog describes the chosen font";

    speech = FieldShowing("Hello there");
    ASSERT_NE(speech, nullptr);
    const QRect inkAfter = InkBox(Drawn(), ToQRect(speech->GetWindowBounds()));
    EXPECT_GT(speech->GetFrame().height, heightBefore + 4) << "laid out in the larger size";
    EXPECT_GT(inkAfter.height(), inkBefore.height() * 13 / 10) << "drawn in the larger size";
    EXPECT_GT(inkAfter.width(), inkBefore.width() * 13 / 10);

    const std::string pdf = Printed("font.pdf");
    const std::vector<PdfWord> hello = WordsNamed(PdfWords(pdf), "Hello");
    ASSERT_EQ(hello.size(), 1u);
    // A line of 18-point text is about 1.15 of its size high.
    EXPECT_NEAR(hello[0].yMax - hello[0].yMin, 18 * 1.15, 1.5);
    EXPECT_NE(CommandOutput("pdffonts " + ShellQuoted(pdf)).find("LiberationMono"), std::string::npos)
        << "printed in Courier New's twin";

    const std::string saved = (folder.path() + "/font.qvx").toStdString();
    ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, saved));
    EXPECT_NE(ReadAll(saved).find("Courier New"), std::string::npos) << "saved with the element";

    // One undo step takes back the dialog's change, the font with it.
    ASSERT_TRUE(Router().Execute(mfc::ID_EDIT_UNDO));
    speech = FieldShowing("Hello there");
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->GetFrame().height, heightBefore);
    EXPECT_EQ(InkBox(Drawn(), ToQRect(speech->GetWindowBounds())).height(), inkBefore.height());
}

namespace {

// How dark an area of an image is: the ink of every pixel, weighed by its tone.
long Darkness(const QImage& image, const QRect& area)
{
    long ink = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

// Types the text key by key; a character that no key of a US keyboard gives comes as text alone.
void TypeText(QWidget& host, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(&host, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &host, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The fonts pdffonts lists as not embedded: name type... encoding emb sub uni object generation.
std::vector<std::string> FontsNotEmbedded(const std::string& listing)
{
    std::istringstream lines(listing);
    std::vector<std::string> missing;
    std::string line;
    for (int header = 0; header < 2 && std::getline(lines, line); ++header) {
    }
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        const std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
        if (f.size() >= 7 && f[f.size() - 5] != "yes")
            missing.push_back(f.front());
    }
    return missing;
}

// The box of a printed line, in points, from the word it starts with to the word it ends with.
QRectF PrintedLine(const std::vector<PdfWord>& words, const PdfWord& first, const std::string& lastWord)
{
    QRectF box(QPointF(first.xMin, first.yMin), QPointF(first.xMax, first.yMax));
    const PdfWord* last = nullptr;
    for (const PdfWord& word : words) {
        if (word.text == lastWord && std::abs(word.yMin - first.yMin) < 2 && word.xMin > first.xMin &&
            (!last || word.xMin < last->xMin))
            last = &word;
    }
    if (last)
        box = box.united(QRectF(QPointF(last->xMin, last->yMin), QPointF(last->xMax, last->yMax)));
    return box;
}

} // namespace

// Every kind of font a writer can pick prints as the window shows it: embedded in the PDF, its
// text copied back exactly, and a bold that the family lacks drawn bold on paper and on screen.
TEST_F(ShownAndPrinted, EveryKindOfFontPrintsAsTheWindowShowsIt)
{
    if (!testsupport::HasProgram("pdffonts") || !testsupport::HasProgram("pdftoppm"))
        GTEST_SKIP() << "poppler-utils is not installed";
    struct Row {
        const char* kind;
        const char* family;  // as the font dialog lists it
        const char* embedded;  // what the PDF's name of the face starts with
    };
    const Row rows[] = {
        {"TrueType", "Liberation Serif", "LiberationSerif"},
        {"Type 1", "Nimbus Sans [urw]", "NimbusSans"},
        {"CFF OpenType", "C059 [UKWN]", "C059"},
        {"TrueType collection", "WenQuanYi Micro Hei", "WenQuanYiMicroHei"},
        {"without a Bold face", "Noto Mono", "NotoMono"},
    };
    // The same line in the video and the audio column; the video one is made bold.
    const QString line = QString::fromUtf8("Caf\u00e9 \u201cna\u00efve\u201d \u2026 \u20ac" "5");
    TypeText(*host, line);
    ASSERT_TRUE(Router().Execute(kInsertDialogue));
    TypeText(*host, line);
    const std::string typed = cp1252::FromQString(line);
    ASSERT_EQ(BodyParagraphs(*Active()->GetAVDocument()),
              (std::vector<std::string>{"V:" + typed, "D:" + typed}));

    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        ASSERT_TRUE(gdi::IsFontFamilyInstalled(r.family)) << r.family << " (scripts/install-deps.sh installs it)";
        // Select All, Format > Font: the family, regular, 12 points; then the first line bold.
        ASSERT_TRUE(Router().Execute(kSelectAll));
        bool chosen = false;
        testsupport::OnNextModal([&](QWidget& dialog) {
            const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
            ASSERT_EQ(combos.size(), 3);
            chosen = combos[0]->findText(r.family) >= 0;
            combos[0]->setCurrentIndex(combos[0]->findText(r.family));
            combos[1]->setCurrentIndex(combos[1]->findText("Regular"));
            combos[2]->setCurrentIndex(combos[2]->findText("12"));
            testsupport::FindByText<QPushButton>(dialog, "OK")->click();
        });
        ASSERT_TRUE(Router().Execute(kFormatFont));
        ASSERT_TRUE(chosen) << "the font dialog lists " << r.family;
        QTest::keyClick(host, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(host, Qt::Key_End, Qt::ShiftModifier);
        ASSERT_TRUE(Router().Execute(kBold));
        // The selection is not drawn over the lines looked at.
        QTest::keyClick(host, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();

        std::vector<QSAVField*> shown;
        for (QSAVField* field = Container().GetFirstField(); field; field = field->GetNextField())
            if (field->GetText() == typed)
                shown.push_back(field);
        ASSERT_EQ(shown.size(), 2u);
        std::sort(shown.begin(), shown.end(), [](QSAVField* a, QSAVField* b) {
            return a->GetWindowBounds().left < b->GetWindowBounds().left;
        });
        const QImage buffer = gdi::ImageOf(host->BackBuffer()).convertToFormat(QImage::Format_RGB32);
        const long boldOnScreen = Darkness(buffer, ToQRect(shown[0]->GetWindowBounds()));
        const long regularOnScreen = Darkness(buffer, ToQRect(shown[1]->GetWindowBounds()));
        EXPECT_GT(boldOnScreen, regularOnScreen * 110 / 100) << "bold on screen";

        const std::string pdf = Printed("fonts.pdf");
        const std::string fonts = CommandOutput("pdffonts " + ShellQuoted(pdf));
        EXPECT_NE(fonts.find("\n" + std::string(r.embedded)), std::string::npos) << fonts;
        for (const std::string& unembedded : FontsNotEmbedded(fonts))
            ADD_FAILURE() << unembedded << " is not embedded";
        const std::string text = CommandOutput("pdftotext -f 1 -l 1 " + ShellQuoted(pdf) + " -");
        const std::string utf8 = line.toStdString();
        const std::size_t once = text.find(utf8);
        ASSERT_NE(once, std::string::npos) << text;
        EXPECT_NE(text.find(utf8, once + utf8.size()), std::string::npos) << "both lines read back:\n" << text;

        // Ink on paper: the page at two pixels a point.
        const std::string root = pdf + "-page";
        CommandOutput("pdftoppm -r 144 -png -singlefile -f 1 -l 1 " + ShellQuoted(pdf) + " " + ShellQuoted(root));
        const QImage page = QImage(QString::fromStdString(root + ".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        const std::vector<PdfWord> words = PdfWords(pdf);
        const std::vector<PdfWord> starts = WordsNamed(words, "Caf\u00e9");
        ASSERT_EQ(starts.size(), 2u);
        const auto onPage = [&](const PdfWord& first) {
            const QRectF box = PrintedLine(words, first, "\u20ac" "5");
            return Darkness(page, QRectF(box.x() * 2, box.y() * 2, box.width() * 2, box.height() * 2)
                                      .toAlignedRect()
                                      .adjusted(-3, -3, 3, 3));
        };
        // The PDF engine overstrikes a bold the face lacks by its line thickness: a tenth more ink at least.
        const bool videoFirst = starts[0].xMin < starts[1].xMin;
        const long boldOnPaper = onPage(starts[videoFirst ? 0 : 1]);
        const long regularOnPaper = onPage(starts[videoFirst ? 1 : 0]);
        EXPECT_GT(boldOnPaper, regularOnPaper * 110 / 100) << "bold on paper";
    }
}

// Single, 1.5 lines and Double set in the Elements dialog space a speech's
// lines that much apart on the window and on paper, and its field is laid
// out as tall as its lines.
TEST_F(ShownAndPrinted, LineSpacingSpacesTheLinesOnScreenAndOnPaper)
{
    std::string speech;
    for (int n = 0; n < 4; ++n)
        speech += "The quick brown fox jumps over the lazy dog and runs home. ";
    speech += "The end.";
    TypeSpeech(speech);

    struct Row {
        const char* spacing;
        double lines;
    };
    const Row rows[] = {{"Single", 1.0}, {"1.5 lines", 1.5}, {"Double", 2.0}};
    std::map<double, double> screenPitch;
    std::map<double, double> paperPitch;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.spacing);
        SetDialogueSpacing(r.spacing);
        QSAVField* field = FieldShowing(speech);
        ASSERT_NE(field, nullptr);
        const QImage image = Drawn();
        const std::vector<int> tops = InkLineTops(image, ToQRect(field->GetWindowBounds()));
        ASSERT_GE(tops.size(), 3u);
        screenPitch[r.lines] = static_cast<double>(tops.back() - tops.front()) / static_cast<double>(tops.size() - 1);
        // The field holds its lines: the last one's ink ends inside its frame.
        const QRect lastLine = InkBox(image, QRect(field->GetWindowBounds().left, tops.back(),
                                                   field->GetWindowBounds().width, 40));
        EXPECT_LE(lastLine.bottom(), field->GetWindowBounds().GetBottom()) << "laid out as tall as drawn";

        // The speech's words: those of the audio column below its heading.
        const std::vector<PdfWord> words = PdfWords(Printed("spacing.pdf"));
        const std::vector<PdfWord> heading = WordsNamed(words, "AUDIO");
        ASSERT_EQ(heading.size(), 1u);
        std::vector<double> lineTops;
        for (const PdfWord& word : words)
            if (word.yMin > heading[0].yMax && word.xMin > heading[0].xMin - 150)
                lineTops.push_back(word.yMin);
        std::sort(lineTops.begin(), lineTops.end());
        lineTops.erase(std::unique(lineTops.begin(), lineTops.end(),
                                   [](double a, double b) { return std::abs(a - b) < 1; }),
                       lineTops.end());
        ASSERT_EQ(lineTops.size(), tops.size()) << "as many printed lines as drawn";
        paperPitch[r.lines] = (lineTops.back() - lineTops.front()) / static_cast<double>(lineTops.size() - 1);
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.spacing);
        EXPECT_NEAR(screenPitch[r.lines] / screenPitch[1.0], r.lines, 0.1);
        EXPECT_NEAR(paperPitch[r.lines] / paperPitch[1.0], r.lines, 0.1);
    }
}

// A page number and a dynamic date in the page header and footer are as large
// as the text around them and stand where a typed copy of their text stands:
// centred on the window and on paper alike, the date whole on one line.
TEST_F(ShownAndPrinted, PageNumbersAndDatesInTheHeaderAndFooterAreDrawnAndPrintedAsText)
{
    const std::string date = GetCurrentDateString();
    QSAVPage* page = Container().GetFirstPage();
    ASSERT_NE(page, nullptr);
    for (QSAVLayoutField* area : {page->FindHeaderField(), page->FindFooterField()}) {
        ASSERT_NE(area, nullptr);
        // The header and footer hold two tabs: the centred stop, then the right one.
        const QSRect bounds = area->GetWindowBounds();
        QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(bounds.left + 2, bounds.top + bounds.height / 2));
        QTest::keyClick(host, Qt::Key_End);
        QTest::keyClicks(host, QString::fromStdString("1 " + date));
        QTest::keyClick(host, Qt::Key_Home);
        QTest::keyClick(host, Qt::Key_Right);
        ASSERT_TRUE(Router().Execute(kInsertPageNumber));
        QTest::keyClicks(host, " ");
        ASSERT_TRUE(Router().Execute(kInsertDynamicDate));
    }
    auto* header = dynamic_cast<QSAVHeaderFooterField*>(page->FindHeaderField());
    ASSERT_NE(header, nullptr);

    // On the window: the centred embeds and the typed text at the right edge are the same ink.
    const QRect headerArea = ToQRect(header->GetWindowBounds());
    const std::vector<QRect> groups = InkGroups(Drawn(), headerArea, 40);
    ASSERT_EQ(groups.size(), 2u) << "the centred embeds and the typed copy at the right";
    const QRect& embeds = groups[0];
    const QRect& typed = groups[1];
    EXPECT_NEAR(embeds.height(), typed.height(), 1) << "as large as the text";
    EXPECT_NEAR(embeds.top(), typed.top(), 1) << "on the same baseline";
    // Each embed keeps three units of room after its text.
    EXPECT_NEAR(embeds.width(), typed.width(), 6) << "the date whole, at the text's size";
    EXPECT_NEAR(embeds.center().x(), headerArea.center().x(), 3) << "centred";

    // On paper: the same in both areas, the date whole on the line.
    const std::vector<PdfWord> words = PdfWords(Printed("areas.pdf"));
    const std::vector<std::string> dateWords = SplitString(date, {" "});
    const std::vector<PdfWord> ones = WordsNamed(words, "1");
    ASSERT_EQ(ones.size(), 4u) << "a page number and a typed 1 in each area";
    std::vector<double> lines;
    for (const PdfWord& one : ones)
        if (std::none_of(lines.begin(), lines.end(), [&](double y) { return std::abs(y - one.yMax) < 2; }))
            lines.push_back(one.yMax);
    ASSERT_EQ(lines.size(), 2u) << "header and footer: each number on its area's one line";
    for (double lineBottom : lines) {
        SCOPED_TRACE(lineBottom);
        std::vector<PdfWord> line;
        for (const PdfWord& word : words)
            if (std::abs(word.yMax - lineBottom) < 2)
                line.push_back(word);
        ASSERT_GE(line.size(), 2 * (dateWords.size() + 1));
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        // The first half is the embeds, centred on the page's middle; the second the typed copy.
        const std::size_t half = line.size() / 2;
        const double middle = (line.front().xMin + line[half - 1].xMax) / 2;
        EXPECT_NEAR(middle, 306, 4) << "centred as on the window";
        for (std::size_t i = 0; i < half; ++i) {
            SCOPED_TRACE(line[i].text);
            EXPECT_EQ(line[i].text, line[half + i].text);
            EXPECT_NEAR(line[i].yMax - line[i].yMin, line[half + i].yMax - line[half + i].yMin, 0.5);
            EXPECT_NEAR(line[i].xMax - line[i].xMin, line[half + i].xMax - line[half + i].xMin, 0.5);
        }
    }
}

// Text typed into the page footer past its line wraps there, as in the page
// header: the footer grows to hold it, above the page's foot, and the window
// and the printed page show every word of it, its own words after them too.
TEST_F(ShownAndPrinted, AFooterTypedPastItsLineShowsAndPrintsEveryWord)
{
    TypeSpeech("Hello");
    QSAVPage* page = Container().GetFirstPage();
    ASSERT_NE(page, nullptr);
    auto* footer = dynamic_cast<QSAVHeaderFooterField*>(page->FindFooterField());
    ASSERT_NE(footer, nullptr);
    const QSRect before = footer->GetFrame();
    const QSRect bounds = footer->GetWindowBounds();
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(bounds.left + 2, bounds.top + bounds.height / 2));
    QTest::keyClick(host, Qt::Key_Home);
    std::vector<std::string> words = {"Northlight", "Creative"};
    for (int k = 0; k < 16; ++k)
        words.push_back("Fw" + std::to_string(10 + k) + "deck");
    words.push_back("Confidential");
    std::string typed;
    for (const std::string& word : words)
        typed += (typed.empty() ? "" : " ") + word;
    QTest::keyClicks(host, QString::fromStdString(typed));
    // The click into the body hands the footer's text back to its item.
    QSAVField* hello = FieldShowing("Hello");
    ASSERT_NE(hello, nullptr);
    const QSRect helloBounds = hello->GetWindowBounds();
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(helloBounds.left + 2, helloBounds.top + 2));
    QApplication::processEvents();

    const QSRect after = footer->GetFrame();
    EXPECT_GT(after.height, before.height) << "the footer grew with its text";
    EXPECT_EQ(footer->MeasureTextHeight(), after.height) << "all of its text in view";
    EXPECT_EQ(after.GetBottom(), before.GetBottom()) << "the footer still ends where it ended";
    const std::string printed = CommandOutput("pdftotext -f 1 -l 1 " + ShellQuoted(Printed("footer.pdf")) + " -");
    for (const std::string& word : words)
        EXPECT_NE(printed.find(word), std::string::npos) << word << " is not on paper: " << printed;
}

// Switched off in the Layout dialog, the detailed header leaves no band: the
// body starts below the page header, on the window, on paper and in the
// stored format. Also after a format change was undone, which reads the
// format's areas anew: the window's areas must still keep each other stacked.
TEST_F(ShownAndPrinted, ADetailedHeaderSwitchedOffLeavesNoBand)
{
    const struct {
        const char* name;
        bool undoneChange;
    } rows[] = {{"as the script opened", false}, {"after a layout change undone", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(Router().Execute(mfc::ID_FILE_NEW));
        host = app->GetMainFrame()->GetActiveAVView()->GetHost();
        window = host->GetAVWindow();
        QTest::keyClicks(host, "INT. PARK");
        const auto videoTop = [](const std::vector<PdfWord>& words) {
            const std::vector<PdfWord> video = WordsNamed(words, "VIDEO");
            return video.size() == 1 ? video[0].yMin : -1.0;
        };
        const double before = videoTop(PdfWords(Printed("before.pdf")));
        ASSERT_GT(before, 150) << "below the detailed header";
        if (r.undoneChange) {
            InLayoutDialog({QStringLiteral("&Narrow video column")});
            ASSERT_TRUE(Router().Execute(57643)) << "Edit > Undo";
        }

        InLayoutDialog({QStringLiteral("Show de&tailed header")});
        QSAVPage* page = Container().GetFirstPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->FindComplexAVHeaderContainer(), nullptr);
        const QSRect header = page->FindHeaderField()->GetWindowBounds();
        const QSAVField* scene = FieldShowing("INT. PARK");
        ASSERT_NE(scene, nullptr);
        // Between the header and the scene only the column headings are drawn.
        const QImage image = Drawn();
        const QRect between(header.left, header.GetBottom() + 1, header.width,
                            scene->GetWindowBounds().top - header.GetBottom() - 1);
        ASSERT_GT(between.height(), 0);
        EXPECT_LT(between.height(), 60) << "the body starts below the page header";
        const std::vector<int> lines = InkLineTops(image, between);
        EXPECT_LE(lines.size(), 3u) << "the body's top edge, the headings and the column line";

        const double after = videoTop(PdfWords(Printed("after.pdf")));
        EXPECT_GT(after, 36 + 15);
        EXPECT_LT(after, 36 + 15 + 30) << "printed below the page header";

        // What is saved: the body's top where the page header ends.
        const QSAVPageContainerSpec& pageSpec = Container().GetFormat()->GetPageContainerSpec();
        const QSAVHeaderFooterContainerSpec* headerSpec = pageSpec.FindSpec<QSAVHeaderFooterContainerSpec>(0);
        ASSERT_NE(headerSpec, nullptr);
        EXPECT_EQ(pageSpec.GetMultiColumnSpec()->GetFirstPageLocation().top,
                  headerSpec->GetFirstPageLocation().GetBottom());
    }
}

// An imported text or RTF file keeps one row of the detailed header: the grid
// is that one row high and the body follows it, on the window and on paper.
TEST_F(ShownAndPrinted, AnImportedScriptsOneRowDetailedHeaderLeavesNoEmptyBand)
{
    const struct {
        const char* file;
        const char* content;
    } rows[] = {
        {"Notes.txt", "INT. PARK\r\nEXT. STREET\r\n"},
        {"Notes.rtf", "{\\rtf1\\ansi INT. PARK\\par EXT. STREET\\par}"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string path = (folder.path() + "/" + r.file).toStdString();
        {
            std::ofstream out(path, std::ios::binary);
            out << r.content;
        }
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        host = app->GetMainFrame()->GetActiveAVView()->GetHost();
        window = host->GetAVWindow();
        const QSAVComplexAVHeaderContainerSpec* spec =
            Container().GetFormat()->GetPageContainerSpec().GetDetailedHeaderSpec();
        ASSERT_NE(spec, nullptr);
        QSAVPage* page = Container().GetFirstPage();
        ASSERT_NE(page, nullptr);
        const auto* grid = dynamic_cast<QSAVComplexAVHeaderContainer*>(page->FindComplexAVHeaderContainer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetWindowBounds().height, spec->GetRowHeight()) << "one row";

        // Between the grid and the first scene only the column headings are drawn.
        const QSAVField* scene = FieldShowing("INT. PARK");
        ASSERT_NE(scene, nullptr);
        const QSRect bounds = grid->GetWindowBounds();
        EXPECT_LT(scene->GetWindowBounds().top - bounds.GetBottom(), 60) << "the body follows the grid";

        // On paper the headings stand as close below the page header.
        const std::vector<PdfWord> video = WordsNamed(PdfWords(Printed(std::string(r.file) + ".pdf")), "VIDEO");
        ASSERT_EQ(video.size(), 1u);
        EXPECT_LT(video[0].yMin, 36 + 15 + spec->GetRowHeight() + 30) << "printed below the one row";
    }
}

// With the narrow video column the headings stand centred over the columns
// as they are now, on the window and on paper.
TEST_F(ShownAndPrinted, HeadingsStandOverTheNarrowVideoColumn)
{
    InLayoutDialog({QStringLiteral("&Narrow video column")});
    const QSAVMultiColumnContainerSpec* body =
        Container().GetFormat()->GetPageContainerSpec().GetMultiColumnSpec();
    ASSERT_NE(body, nullptr);
    const std::vector<QSRect> columns = body->GetColumnRects();
    ASSERT_EQ(columns.size(), 2u);
    ASSERT_EQ(columns[0].width, 135) << "the narrow layout";
    const QSRect area = body->GetFirstPageLocation();
    const double videoMiddle = area.left + columns[0].left + columns[0].width / 2.0;
    const double audioMiddle = area.left + columns[1].left + columns[1].width / 2.0;

    const std::vector<PdfWord> words = PdfWords(Printed("narrow.pdf"));
    const std::vector<PdfWord> video = WordsNamed(words, "VIDEO");
    const std::vector<PdfWord> audio = WordsNamed(words, "AUDIO");
    ASSERT_EQ(video.size(), 1u);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_NEAR(video[0].Middle(), videoMiddle, 3);
    EXPECT_NEAR(audio[0].Middle(), audioMiddle, 3);

    // On the window the page stands at its own size: a point is a pixel.
    QSAVPage* page = Container().GetFirstPage();
    const QSRect pageBounds = page->GetWindowBounds();
    // Inside the body's frame lines, above the column line.
    const QRect headings(pageBounds.left + area.left + 2, pageBounds.top + area.top + 2, area.width - 4,
                         body->GetTopMargin() - 4);
    const std::vector<QRect> groups = InkGroups(Drawn(), headings, 20);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_NEAR(groups[0].center().x() - pageBounds.left, videoMiddle, 3);
    EXPECT_NEAR(groups[1].center().x() - pageBounds.left, audioMiddle, 3);
}

// Lines of notes typed as Video and reformatted (as after a text import):
// the parenthetical keeps its own brackets and the name its colon, and both
// show once on screen and on paper; every export writes them once too (they
// wrote "((quietly))" and "JOHN::"). A Parenthetical typed with its brackets,
// as on paper, shows and writes one pair as well.
TEST_F(ShownAndPrinted, EveryExportWritesADecorationTheTextHasOnceAsTheScreenShowsIt)
{
    QTest::keyClicks(host, "INT. PARK");
    for (const auto& [line, element] : {std::pair{"JOHN:", "C"}, std::pair{"(quietly)", "P"}}) {
        ASSERT_TRUE(Router().Execute(kInsertVideo));
        QTest::keyClicks(host, line);
        window->ReformatSelection(element, false, false);
    }
    ASSERT_TRUE(Router().Execute(kInsertDialogue));
    QTest::keyClicks(host, "Hello.");
    ASSERT_TRUE(Router().Execute(kInsertParenthetical));
    QTest::keyClicks(host, "(softly)");
    ASSERT_EQ(BodyParagraphs(*Active()->GetAVDocument()),
              (std::vector<std::string>{"V:INT. PARK", "C:JOHN:", "P:(quietly)", "D:Hello.", "P:softly"}))
        << "the texts keep the decoration they had; the brackets typed are the element's";
    ASSERT_NE(FieldShowing("(quietly)"), nullptr);
    ASSERT_NE(FieldShowing("JOHN:"), nullptr);
    auto* softly = dynamic_cast<QSAVTextField*>(FieldShowing("softly"));
    ASSERT_NE(softly, nullptr);
    EXPECT_EQ(softly->GetFieldText(), "(softly)");
    const std::string printed = CommandOutput("pdftotext " + ShellQuoted(Printed("quietly.pdf")) + " -");
    for (const char* once : {"(quietly)", "(softly)"})
        ASSERT_NE(printed.find(once), std::string::npos) << printed;
    ASSERT_EQ(printed.find("(("), std::string::npos) << printed;

    const struct Row {
        const char* file;
        QWAVSaveKind kind;
        std::vector<std::string> holds;
    } rows[] = {
        {"quietly.txt", QWAVSaveKind::Teleprompter, {"JOHN:\r\n(quietly)\r\nHello.\r\n", "\r\n(softly)"}},
        {"quietly.rtf", QWAVSaveKind::Rtf, {"{JOHN:\\", "{(quietly)\\par}", "{(softly)\\par}"}},
        {"quietly.fcf", QWAVSaveKind::FileConverter, {"JOHN:\r", "(quietly)\r", "(softly)\r"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string path = (folder.path() + "/" + r.file).toStdString();
        ASSERT_TRUE(Active()->SaveAsKind(r.kind, path));
        const std::string written = ReadAll(path);
        for (const std::string& text : r.holds)
            EXPECT_NE(written.find(text), std::string::npos) << text << " in " << written;
        EXPECT_EQ(written.find("(("), std::string::npos) << written;
        EXPECT_EQ(written.find("))"), std::string::npos) << written;
        EXPECT_EQ(written.find("::"), std::string::npos) << written;
    }
}

} // namespace
