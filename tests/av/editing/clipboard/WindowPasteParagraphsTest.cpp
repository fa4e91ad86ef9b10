// Paragraphs pasted through the editing window connected to its document, from the clipboard as the program reads it: each paragraph of the scrap or line of another program's text comes in as one, and none is lost to the next.
#include "QSAVScrapClipboard.h"
#include "QSAVScrapFlavors.h"
#include "ScrapBuilder.h"
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace wiredtest;

namespace {

TEST(WindowPasteParagraphs, EveryParagraphOfTheClipboardComesInOnce)
{
    RegisterAVScrapFlavors();
    {
        SCOPED_TRACE("a scrap of whole paragraphs with empty ones, into an empty paragraph");
        WiredWindow w({{"V", "INT. HOUSE", true}, {"D", ""}});
        w.CaretAtEnd(w.Paragraph(1));
        PutScrapOnClipboard(std::make_shared<const QSAVScrapText>(
            testsupport::ScrapOf({{"D", ""}, {"D", ""}, {"D", "three"}}, true)));

        w.window->Paste();

        EXPECT_EQ(w.Items(), Strings({"*V:INT. HOUSE", "D:", "D:", "D:three"}));
    }
    {
        SCOPED_TRACE("another program's lines and tabs, after a paragraph's words");
        WiredWindow w({{"V", "INT. HOUSE", true}, {"D", "hello"}});
        w.CaretAtEnd(w.Paragraph(1));
        QGuiApplication::clipboard()->setText(QStringLiteral("alpha\tbeta\r\n\r\n\tgamma delta\n\nepsilon"));

        w.window->Paste();

        EXPECT_EQ(w.Items(), Strings({"*V:INT. HOUSE", "D:hello", "D:alpha", "D:beta", "D:gamma delta", "D:epsilon"}));
    }
}

} // namespace
