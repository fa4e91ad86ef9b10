// After a paste through the editing window the caret, after the pasted material, is in view, wherever pagination put it; a whole script cut and pasted back is the script it was.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

std::vector<Para> ManyPages()
{
    std::vector<Para> script;
    const char* const elements[] = {"V", "C", "D", "D"};
    for (int k = 0; k < 240; ++k)
        script.push_back({elements[k % 4], "paragraph " + std::to_string(k) + " " + DistinctWords(12 + k % 30),
                          k % 16 == 0});
    return script;
}

bool CaretInView(WiredWindow& w)
{
    QSAVFocusable* focus = w.window->GetFocusManager().GetFocusObject();
    if (!focus || !focus->GetField())
        return false;
    const QSRect field = focus->GetField()->GetDocumentBounds();
    const QSRect visible = w.window->GetVisibleContentRect();
    return field.top < visible.GetBottom() && field.GetBottom() > visible.top;
}

TEST(WindowPasteScroll, TheCaretAfterThePasteIsInView)
{
    struct Row {
        const char* name;
        std::function<void(WiredWindow&)> copyAndPlace;
        std::string caretIn;  // the start of the paragraph the caret ends in
        bool sameScript;      // the paste gives the script back as it was
    };
    const Row rows[] = {
        {"the whole script cut and pasted back",
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(0), 0);
             w.window->SelectAll();
             w.window->Cut();
         },
         "paragraph 239 ", true},
        {"sixty paragraphs pasted near the top",
         [](WiredWindow& w) {
             QSAVSelectionList list(w.Paragraph(100)->GetSelectableID(), {0, 0});
             for (std::size_t k = 100; k < 160; ++k)
                 list.AddRange(QSAVSelectionRange(w.Paragraph(k)->GetSelectableID(),
                                                  w.Paragraph(k)->GetRangeOf(kAVRangeWholeText)));
             w.Caret(w.Paragraph(100), 0);
             w.window->GetBodyContext().SetSelection(list);
             w.window->Copy();
             w.Caret(w.Paragraph(6), 0);
         },
         "paragraph 159 ", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WiredWindow w(ManyPages());
        const Strings before = w.Items();
        row.copyAndPlace(w);

        w.window->Paste();

        EXPECT_EQ(w.FocusText().rfind(row.caretIn, 0), 0u) << w.FocusText().substr(0, 20);
        EXPECT_TRUE(CaretInView(w)) << "view at " << w.window->GetScrollPosition().y;
        EXPECT_EQ(ShownAgainstStored(w), "");
        if (row.sameScript) {
            EXPECT_EQ(w.Items(), before);
        }
    }
}

} // namespace
