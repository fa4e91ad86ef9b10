// Words dropped from another script's window, through editing windows connected to their documents: the blanks that keep them from the words beside them, and what the drop leaves selected.
#include "LayoutFixture.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVPage.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The word "radio" of the source's only paragraph, selected and dragged.
bool StartDragOfRadio(WiredWindow& source) { return StartDrag(source, source.Paragraph(0), 6, 11, 8); }

// A drop, and a paste at the same place, of one word: both put the same
// blanks around it, except after a sentence or clause that ends there, where
// only the drop adds one; the drop selects the word alone, the paste leaves
// the caret after the blank it added. A key typed over the dropped word takes
// its place and leaves the blanks standing.
TEST(DropBlanks, ADropPutsTheBlanksOfAPasteAndSelectsTheWordAlone)
{
    struct Row {
        const char* name;
        std::string target;
        std::int32_t at;
        std::string dropped;
        std::int32_t wordStart;
        std::string typedOver;
        std::string pasteCaret;
        std::string pastedText = {}; // where the paste differs from the drop
    };
    const Row rows[] = {
        {"between two words", "big ship sails", 4, "big radio ship sails", 4, "big Q ship sails", "10-10"},
        {"inside a word", "bigship", 3, "big radio ship", 4, "big Q ship", "10-10"},
        {"after a full stop ending the paragraph", "The crane.", 10, "The crane. radio", 11, "The crane. Q", "15-15",
         "The crane.radio"},
        {"after a comma", "crane,ship", 6, "crane, radio ship", 7, "crane, Q ship", "12-12", "crane,radio ship"},
        {"before a full stop", "The crane.", 9, "The crane radio.", 10, "The crane Q.", "15-15"},
        {"after a blank", "The crane ", 10, "The crane radio", 10, "The crane Q", "15-15"},
        {"at the start", "ship", 0, "radio ship", 0, "Q ship", "6-6"},
    };
    DragSingleton drag;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow source({{"V", "crane radio ship", true}});
        WiredWindow target({{"V", r.target, true}});
        ASSERT_TRUE(StartDragOfRadio(source));
        const QSPoint at = PointAt(target, target.Paragraph(0), r.at);
        ASSERT_TRUE(target.window->GetDragAndDrop().CanAcceptDrop(at));
        target.window->GetDragAndDrop().Drop(at);
        QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        ASSERT_EQ(target.Items(), (Strings{"*V:" + r.dropped}));
        EXPECT_EQ(SelectionInText(target), "p0 from " + std::to_string(r.wordStart) + " | p0 " +
                                               std::to_string(r.wordStart) + "-" + std::to_string(r.wordStart + 5));
        EXPECT_EQ(ShownAgainstStored(target), "");
        Type(target, "Q");
        EXPECT_EQ(target.Items(), (Strings{"*V:" + r.typedOver}));

        // The same word pasted where the drop went (copied from a script of its own: the drop moved it out of the source).
        WiredWindow pasted({{"V", r.target, true}});
        WiredWindow copied({{"V", "crane radio ship", true}});
        copied.Caret(copied.Paragraph(0), 6, 11);
        copied.window->Copy();
        pasted.Caret(pasted.Paragraph(0), r.at);
        pasted.window->Paste();
        EXPECT_EQ(pasted.Items(), (Strings{"*V:" + (r.pastedText.empty() ? r.dropped : r.pastedText)}));
        EXPECT_EQ(SelectionInText(pasted), "p0 from " + r.pasteCaret.substr(0, r.pasteCaret.find('-')) + " | p0 " +
                                               r.pasteCaret);
    }
}

// In the page header a word pasted or dropped after another gets its blank
// as in the body, and the drop selects the word alone.
TEST(DropBlanks, TheHeaderGetsTheBlanksOfTheBody)
{
    DragSingleton drag;
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "a drop" : "a paste");
        WiredWindow source({{"V", "crane radio ship", true}});
        WiredWindow target({{"V", "INT. HALL", true}});
        QSAVHeaderFooterField* header = paginationtest::HeaderOf(*target.window->GetDocumentContainer()->GetFirstPage());
        ASSERT_NE(header, nullptr);
        header->GetHandle().SetText("draft");
        header->InvalidateLayout(true);
        if (dropped) {
            ASSERT_TRUE(StartDragOfRadio(source));
            const QSPoint at = PointAt(target, header, 5);
            ASSERT_TRUE(target.window->GetDragAndDrop().CanAcceptDrop(at));
            target.window->GetDragAndDrop().Drop(at);
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        } else {
            source.Caret(source.Paragraph(0), 6, 11);
            source.window->Copy();
            QSAVTextFieldSelectionContext& context = target.window->GetHeaderFooterSelectionContext();
            target.window->GetFocusManager().ClearFocus();
            context.SelectRangeInField(header, QSRangeSpec(5, 5));
            target.window->ActivateSelectionContext(context, false);
            target.window->Paste();
        }
        header = paginationtest::HeaderOf(*target.window->GetDocumentContainer()->GetFirstPage());
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetHandle().GetText(), "draft radio");
        if (dropped) {
            EXPECT_EQ(header->ResolveRange(QSSelectionRangeSpec()), (QSGenericRange<int>(6, 11)));
        }
    }
}

} // namespace
