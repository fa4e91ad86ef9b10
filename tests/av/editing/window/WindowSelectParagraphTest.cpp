// Edit > Select Paragraph through the editing window connected to its document: the paragraph's whole text is selected (the selection stops at the decoration around it), and a copy of it is the whole paragraph.
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace wiredtest;

namespace {

TEST(WindowSelectParagraph, SelectsTheWholeTextOfEveryElement)
{
    struct Row {
        const char* name;
        std::size_t paragraph;
        std::int32_t caret;
        std::string shown;  // what the field shows, decoration included
        std::string selected;  // the selected range of the shown text
        std::string copied;
    };
    const Row rows[] = {
        {"video", 0, 2, "INT. HALL", "0-9", "V:INT. HALL"},
        {"character, a colon after the name", 1, 1, "ANN:", "0-3", "C:ANN"},
        {"parenthetical, in parentheses", 2, 3, "(softly)", "1-7", "P:softly"},
        {"dialogue", 3, 0, "hello there", "0-11", "D:hello there"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w({{"V", "INT. HALL", true}, {"C", "ANN"}, {"P", "softly"}, {"D", "hello there"}});
        QSAVField* field = w.Paragraph(r.paragraph);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->GetTextLength(), static_cast<std::int32_t>(r.shown.size()));
        w.Caret(field, r.caret);

        w.window->SelectParagraph(true);
        const std::string name = "p" + std::to_string(r.paragraph) + ".0 ";
        EXPECT_EQ(SelectionSeen(w), name + r.selected + " | " + name + r.selected);
        EXPECT_EQ(w.FocusText(), r.shown + " " + r.selected);

        // What Copy then puts on the clipboard is the paragraph, whole.
        w.window->Copy();
        const std::unique_ptr<QSAVScrapText> scrap = TakeScrapFromClipboard();
        ASSERT_NE(scrap, nullptr);
        ASSERT_EQ(scrap->GetDataMgr().GetItemCount(), 1);
        const QSAVDataItem& item = scrap->GetDataMgr().GetItemAt(0).GetItem();
        EXPECT_EQ(item.GetType() + ":" + item.GetData(), r.copied);
        EXPECT_TRUE(scrap->GetPasteMode());
    }
}

} // namespace
