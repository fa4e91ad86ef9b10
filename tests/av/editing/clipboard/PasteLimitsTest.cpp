// What a paste or a drop may bring into a script, through the editing window on its document: no more paragraphs than an open of the same text takes, and never so much that the script no longer saves into a file that opens again.
#include "Clipboard.h"
#include "DialogFactoryDouble.h"
#include "PersistenceTestHelpers.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScriptTooLarge.h"
#include "PlainTextDragSource.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSException.h"
#include "QSFontDesc.h"
#include "ScrapBuilder.h"
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

using namespace wiredtest;

namespace {

const std::string kClipboardTooLarge = "The clipboard holds too much data to paste.";
const std::string kPasteTooLarge = "With what is pasted the script would be too large to save and open again.";
const std::string kDropTooLarge = "With what is dropped the script would be too large to save and open again.";

const std::vector<Para> kScript = {{"V", "INT. HARBOUR - DAWN", true}, {"C", "ANNA"}, {"D", "The boats are in."}};

std::string Lines(std::int64_t count, const std::string& line)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * (line.size() + 1));
    for (std::int64_t i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// The paste's refusal, or "" when it went in.
std::string Pasted(WiredWindow& w, const std::function<void()>& paste)
{
    try {
        paste();
        return "";
    } catch (const QSException& e) {
        return e.GetMessage();
    }
}

// The script's file made that many bytes short of the largest a script's file may be, by a
// format's name, which is stored but holds no paragraph ("&" takes five bytes in the file).
void FillTo(WiredWindow& w, std::int64_t bytesShort)
{
    QSAVFormat& last = *w.Document().GetFormats().back();
    last.SetName("x");
    const std::int64_t room = kAVMaxDocumentFileBytes - bytesShort - QSAVScriptTooLarge::StoredBytes(w.Document());
    ASSERT_GE(room, 0);
    last.SetName("x" + std::string(static_cast<std::size_t>(room / 5), '&') + std::string(static_cast<std::size_t>(room % 5), 'x'));
    ASSERT_EQ(QSAVScriptTooLarge::StoredBytes(w.Document()), kAVMaxDocumentFileBytes - bytesShort);
}

} // namespace

// Another program's text pasted makes no more paragraphs than a script holds, counted as an open
// of the same text counts its lines (a line of tabs alone is one) and as the paste makes them (a
// piece between tabs is one): more are refused before any is made, with the clipboard's reason;
// a native scrap of another start is held to the same count. Within the count, a paste that
// would leave a script too large to save and open again is refused with that reason. Either
// way the script and its history stay as they were.
TEST(PasteLimits, APasteRefusesWhatAnOpenOfTheSameTextRefuses)
{
    RegisterAVScrapFlavors();
    const std::int64_t most = kAVMaxScriptParagraphs;
    const struct Row {
        const char* name;
        std::function<void()> put;
        std::string refusal;
    } rows[] = {
        {"one line more than a script holds", [&] { QGuiApplication::clipboard()->setText(QString::fromStdString(Lines(most + 1, "x"))); },
         kClipboardTooLarge},
        {"lines of tabs alone, one more than a script holds",
         [&] { QGuiApplication::clipboard()->setText(QString::fromStdString(Lines(most + 1, "\t"))); }, kClipboardTooLarge},
        {"pieces between tabs, one more than a script holds",
         [&] { QGuiApplication::clipboard()->setText(QString::fromStdString(Lines((most + 1) / 2, "a\tb") + "c")); },
         kClipboardTooLarge},
        {"a native scrap counting one more item than a script holds",
         [&] {
             // The script data's object, its list's object with the count and an absent item
             // for each, the next identity; the paste mode, the word-boundary flag, the window.
             using testsupport::Int32;
             std::string list = Int32(static_cast<std::int32_t>(most + 1));
             for (std::int64_t i = 0; i <= most; ++i)
                 list += Int32(-1);
             const std::string data = testsupport::Framed(list) + Int32(0);
             const std::string bytes = testsupport::Framed(data) + testsupport::Bool(true) + testsupport::Bool(false) + Int32(0);
             auto* mime = new QMimeData;
             mime->setData(QString::fromStdString(user::GetClipboardFormatMimeType(
                               static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode()))),
                           QByteArray::fromStdString(bytes));
             QGuiApplication::clipboard()->setMimeData(mime);
         },
         kClipboardTooLarge},
        {"as many lines as a script holds, too many to save", [&] { QGuiApplication::clipboard()->setText(QString::fromStdString(Lines(most, "x"))); },
         kPasteTooLarge},
        {"a few lines", [] { QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo\tthree\n")); }, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(kScript);
        w.CaretAtEnd(w.Paragraph(2));
        r.put();
        const Strings before = w.Items();
        EXPECT_EQ(Pasted(w, [&] { w.window->Paste(); }), r.refusal);
        if (r.refusal.empty()) {
            EXPECT_EQ(w.Items(), Strings({"*V:INT. HARBOUR - DAWN", "C:ANNA", "D:The boats are in.", "D:one", "D:two",
                                          "D:three"}));
            continue;
        }
        EXPECT_EQ(w.Items(), before);
        EXPECT_FALSE(w.Modified());
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// A script near the largest a script's file may be takes what still fits, pasted or dropped,
// and refuses, unchanged and saying why, what does not; a drop that moves text inside its own
// window adds nothing and is never refused.
TEST(PasteLimits, AScriptNearItsLimitTakesWhatFitsAndRefusesTheRest)
{
    DragSingleton drag;
    const std::string text = "Gulls over the breakwater";
    const QSAVScrapText scrap(text);
    // What the paste is counted to add does not hang on how long the script is.
    std::int64_t needs = 0;
    {
        WiredWindow w(kScript);
        needs = QSAVScriptTooLarge::StoredBytesWith(w.Document(), scrap.GetDataMgr()) -
                QSAVScriptTooLarge::StoredBytes(w.Document());
    }
    const struct Row {
        const char* name;
        bool drop;
        std::int64_t bytesShort;
        bool refused;
    } rows[] = {
        {"a paste with room for it", false, needs, false},
        {"a paste a byte short of room", false, needs - 1, true},
        {"a drop with room for it", true, needs, false},
        {"a drop a byte short of room", true, needs - 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RecordingDialogFactory dialogs;
        WiredWindow w(kScript);
        FillTo(w, r.bytesShort);
        const Strings before = w.Items();
        std::string refusal;
        if (r.drop) {
            PlainTextSource source(text);
            QSDragAndDropSingleton::GetInstance()->SetSource(source);
            const QSRect bounds = w.Paragraph(1)->GetWindowBounds();
            const QSPoint at(bounds.left + 2, bounds.top + bounds.height / 2);
            ASSERT_TRUE(w.window->GetDragAndDrop().CanAcceptDrop(at));
            w.window->GetDragAndDrop().Drop(at);
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
            if (!dialogs.alerts.empty())
                refusal = dialogs.alerts.front().message;
        } else {
            w.CaretAtEnd(w.Paragraph(1));
            QSAVScrapText copy(text);
            refusal = Pasted(w, [&] { w.window->PasteScrap(&copy, false); });
        }
        EXPECT_EQ(refusal, r.refused ? (r.drop ? kDropTooLarge : kPasteTooLarge) : "");
        EXPECT_EQ(w.Items() == before, r.refused);
        EXPECT_EQ(w.Modified(), !r.refused);
        EXPECT_LE(QSAVScriptTooLarge::StoredBytes(w.Document()), kAVMaxDocumentFileBytes);
    }
    // Moved inside its window, a word adds nothing: at the very limit it still moves.
    RecordingDialogFactory dialogs;
    WiredWindow w({{"V", "INT. HARBOUR - DAWN", true}, {"C", "ANNA"}, {"D", "Boats in. Gulls out."}});
    FillTo(w, 0);
    w.Caret(w.Paragraph(2), 0, 5);
    Drag(w, PointAt(w, w.Paragraph(2), 2), PointAt(w, w.Paragraph(1), 2));
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_NE(w.Items()[1].find("Boats"), std::string::npos);
    EXPECT_EQ(w.Items()[2].find("Boats"), std::string::npos);
}

// What a paste adds to a script's file never passes what the check counts for it, whatever
// the scrap holds and however it goes in: whole paragraphs or text at the caret (inside a
// formatted paragraph, which it splits), paragraphs of another element, of the header (which go
// in as text) or none (another program's), starting scenes in elements that are no Video (which
// go in after a Video paragraph of their own), formatted and numbered beyond the script's, into
// a layout that shows no Video.
TEST(PasteLimits, WhatAPasteAddsNeverPassesWhatIsCountedForIt)
{
    QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    bold.SetName("Courier New");
    std::mt19937 random(91);
    const auto scrapOf = [&](int items, bool whole) {
        QSAVScrapText scrap;
        const char* const elements[] = {"", "V", "C", "P", "D", "QSHV", "QSHDR"};
        for (int i = 0; i < items; ++i) {
            const std::string text(static_cast<std::size_t>(random() % 40), static_cast<char>('a' + random() % 26));
            QSAVStyleRunVector runs;
            if (!text.empty() && random() % 2 == 0)
                runs.push_back(QSTextStyleRun(bold, {0, static_cast<int>(text.size())}));
            scrap.AppendItem(QSAVDataItem(elements[random() % 7], text, random() % 3 == 0, runs));
        }
        scrap.SetPasteMode(whole);
        return scrap;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WiredWindow w(kScript);
        if (round % 4 == 3)
            w.window->SetRadioLayout();
        // Identities and numbers in the script far beyond the scrap's; every paragraph formatted
        // whole, so that text pasted inside one parts its run.
        for (int i = 0; i < 200; ++i)
            w.Data().AppendItem(QSAVDataItem("D", "line " + std::to_string(i)));
        QSFontDesc italic = QSFontDesc::MakeWithStylesOn(kStyleItalic);
        italic.SetName("Times New Roman");
        for (QSAVDataItemHandle item = w.Data().GetItemAt(0); item.IsValid(); item = item.Next()) {
            const auto length = static_cast<int>(item.GetText().size());
            if (IsAVBodyElement(item.GetType()) && length > 0)
                item.SetStyleRuns({QSTextStyleRun(italic, {0, length})});
        }
        w.window->RebuildFields();
        QSAVScrapText scrap = scrapOf(1 + static_cast<int>(random() % 12), round % 2 == 0);
        const std::int64_t counted = QSAVScriptTooLarge::StoredBytesWith(w.Document(), scrap.GetDataMgr());
        QSAVField* into = w.Paragraph(static_cast<std::size_t>(random() % 3));
        w.Caret(into, std::min<std::int32_t>(2, into->GetTextLength()));
        w.window->PasteScrap(&scrap, round % 2 == 0);
        EXPECT_LE(QSAVScriptTooLarge::StoredBytes(w.Document()), counted);
    }
}
