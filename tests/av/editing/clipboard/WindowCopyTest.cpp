// Copy through the editing window connected to its document: which paragraphs a selection over several of them puts on the clipboard.
#include "QSAVDocumentMessenger.h"
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace wiredtest;

namespace {

Strings ClipboardItems()
{
    std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
    Strings items;
    if (!scrap)
        return items;
    for (QSAVDataItemHandle item = scrap->GetDataMgr().GetItemAt(0); item.IsValid(); item = item.Next())
        items.push_back(item.GetType() + ":" + item.GetText());
    return items;
}

// An empty Character shows its ":" and an empty Parenthetical its "()", and
// a selection over them highlights that decoration; but they hold no script
// text, and go into a copy no more than an empty speech does.
TEST(WindowCopy, EmptyParagraphsStayOutOfACopy)
{
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"D", "one"}, {"C", ""},
                                      {"P", ""},                {"D", ""},    {"D", "two"}};
    struct Row {
        const char* name;
        std::function<void(WiredWindow&)> select;
        Strings copied;
    };
    const Row rows[] = {
        {"Select All",
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(1), 0);
             w.window->SelectAll();
         },
         {"V:INT. HALL", "D:one", "D:two"}},
        {"a click in one speech and a Shift+click in the other",
         [](WiredWindow& w) {
             Click(w, PointAt(w, w.Paragraph(1), 1));
             Click(w, PointAt(w, w.Paragraph(5), 2), true);
         },
         {"D:one", "D:two"}},
        {"a Shift+click from the empty Character into the last speech",
         [](WiredWindow& w) {
             Click(w, PointAt(w, w.Paragraph(2), 0));
             Click(w, PointAt(w, w.Paragraph(5), 2), true);
         },
         {"D:two"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // As in the program: clicks reach the focus through the current window's centre.
        DragSingleton drag;
        QSAVDocumentMessenger messenger;
        WiredWindow w(script);
        w.window->MakeCurrent();
        r.select(w);
        w.window->Copy();
        EXPECT_EQ(ClipboardItems(), r.copied);

        // Pasted into a script of its own, it adds no empty paragraph there.
        WiredWindow target({{"V", "EXT. ROAD", true}, {"D", "end"}});
        target.CaretAtEnd(target.Paragraph(1));
        target.window->Paste();
        for (const std::string& item : target.Items())
            EXPECT_NE(item.back(), ':') << item << " is empty";
    }
}

} // namespace
