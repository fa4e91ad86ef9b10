// Cut, Clear and the deleting keys over a selected word, through the editing window connected to its document: all of them take the blank beside a whole word along, so that no double blank is left.
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace wiredtest;

namespace {

TEST(WindowCut, CutClearAndDeleteLeaveOneBlankWhereAWordWas)
{
    struct Way {
        const char* name;
        std::function<void(WiredWindow&)> remove;
    };
    const Way ways[] = {
        {"Cut", [](WiredWindow& w) { w.window->Cut(); }},
        {"Clear", [](WiredWindow& w) { w.window->Clear(); }},
        {"Delete", [](WiredWindow& w) { Press(w, kKeyFwdDelete); }},
        {"Backspace", [](WiredWindow& w) { Press(w, kKeyDelete); }},
    };
    struct Row {
        const char* name;
        std::int32_t start, end;
        std::string want;
    };
    const Row rows[] = {
        {"a word inside the text", 4, 8, "The has not failed"},
        {"the first word", 0, 3, "lamp has not failed"},
        {"the last word", 17, 23, "The lamp has not"},
        {"part of a word", 5, 7, "The lp has not failed"},
        {"two words", 4, 12, "The not failed"},
    };
    for (const Way& way : ways) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(way.name) + ", " + r.name);
            WiredWindow w({{"V", "INT. HALL", true}, {"D", "The lamp has not failed"}});
            w.Caret(w.Paragraph(1), r.start, r.end);
            way.remove(w);
            EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "D:" + r.want}));
            EXPECT_EQ(ShownAgainstStored(w), "");
        }
    }
}

// What Cut puts on the clipboard is the word alone; pasting it back where it
// was gives the text back whole, its blank put back by the smart paste.
TEST(WindowCut, TheCutWordPastesBackWhereItWas)
{
    WiredWindow w({{"V", "INT. HALL", true}, {"D", "The lamp has not failed"}});
    w.Caret(w.Paragraph(1), 4, 8);
    w.window->Cut();
    std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(scrap->GetDataMgr().GetItemAt(0).GetText(), "lamp");
    w.Caret(w.Paragraph(1), 4);
    w.window->PasteScrap(scrap.get(), false);
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "D:The lamp has not failed"}));
}

// The clipboard's data is made when read, from what the cut took: it outlives
// the fields the cut deleted and the document it came from.
TEST(WindowCut, WhatWasCutPastesAfterItsDocumentIsClosed)
{
    auto source = std::make_unique<WiredWindow>(std::vector<Para>{
        {"V", "INT. HALL", true}, {"D", "The lamp has not failed"}, {"C", "ANN"}, {"D", "Nor has the bulb"}});
    source->Caret(source->Paragraph(1), 4, 8);
    source->window->Cut();
    source.reset();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("lamp"));
    WiredWindow target({{"V", "EXT. YARD", true}, {"D", "A failed"}});
    target.Caret(target.Paragraph(1), 2);
    target.window->Paste();
    EXPECT_EQ(target.Items(), (Strings{"*V:EXT. YARD", "D:A lamp failed"}));
    EXPECT_EQ(ShownAgainstStored(target), "");
}

} // namespace
