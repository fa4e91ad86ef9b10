// Tests of clicking an element into the body: a new paragraph after the field under the point as one undo step, or the caret into an empty one.
#include "BodyFieldFixture.h"
#include "QSAVFocusable.h"
#include "QSAVUndoRecordMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bodytest;
using Strings = std::vector<std::string>;

struct InsertScript : ContextScript {
    explicit InsertScript(const std::vector<Para>& script) : ContextScript(script)
    {
        // The insertion is expected to be one undo step, so the document needs a real record
        // manager to group its changes.
        fixture.document.SetUndoRecordMgr(std::make_unique<QSAVUndoRecordMgr>(fixture.document));
    }
    // The middle of the field in document coordinates.
    static QSPoint Inside(const QSAVField* field)
    {
        const QSRect r = field->GetDocumentBounds();
        return QSPoint(r.left + r.width / 2, r.top + r.height / 2);
    }
    Strings Stored()
    {
        Strings texts;
        for (std::int32_t n = 0; n < Data().GetItemCount(); ++n) {
            const QSAVDataItemHandle item = Data().GetItemAt(n);
            // Body elements have types of one letter; longer ones, such as the page header's
            // "QSHDR", are left out. A star marks a scene start, so the first paragraph reads
            // "V*:shot".
            if (item.GetType().size() == 1)
                texts.push_back(item.GetType() + (item.IsSceneSeparator() ? "*" : "") + ":" + item.GetText());
        }
        return texts;
    }
    QSAVField* Focused() const
    {
        const QSAVFocusable* focus = window.focusMgr.GetFocusObject();
        return focus ? focus->GetField() : nullptr;
    }
};

// The empty last paragraph serves two purposes: it shows that insertions land before it, and it is
// the empty field that takes the caret.
const std::vector<Para> kScript{{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"D", ""}};

} // namespace

TEST(InsertAtPoint, NewParagraphsFollowTheFieldUnderThePointAsOneUndoStep)
{
    struct Row {
        const char* name;
        std::size_t at;
        std::string element;
        std::int32_t newScene;
        Strings want;
        std::size_t focused;  // the field that has the focus and the caret afterwards
    };
    // With a new scene, the click on "ANN" at index 1 adds two paragraphs, an empty scene start at
    // 2 and the element at 3. The caret belongs in the element, not in the scene start.
    const Row rows[] = {
        {"another element after a paragraph", 2, "P", 0, {"V*:shot", "C:ANN", "D:hello", "P:", "D:"}, 3},
        {"the same element after a paragraph with text", 2, "D", 0, {"V*:shot", "C:ANN", "D:hello", "D:", "D:"}, 3},
        {"a new scene opens before the element", 1, "C", 1, {"V*:shot", "C:ANN", "V*:", "C:", "D:hello", "D:"}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        InsertScript s(kScript);
        const Strings before = s.Stored();
        s.container->InsertElementAtPoint(InsertScript::Inside(s.Field(r.at)), r.element, r.newScene, true);
        EXPECT_EQ(s.Stored(), r.want);
        // Without this check a missing field and a missing focus would both be null and compare as
        // equal.
        ASSERT_NE(s.Field(r.focused), nullptr);
        EXPECT_EQ(s.Focused(), s.Field(r.focused));
        EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(r.focused));

        // The focus object refers to the paragraph that undo is about to remove, so it is deleted
        // first.
        s.window.focusMgr.DiscardFocus();
        s.fixture.document.Undo();
        EXPECT_EQ(s.Stored(), before) << "one undo step takes the insertion back";
    }
}

TEST(InsertAtPoint, AnEmptyFieldOfTheElementTakesTheCaretAndNothingIsInserted)
{
    InsertScript s(kScript);
    // Field 3 is empty and already a "D", so a second empty one would be pointless. In the table
    // above, the "D" with text does get a new paragraph after it.
    s.container->InsertElementAtPoint(InsertScript::Inside(s.Field(3)), "D", 0, true);
    EXPECT_EQ(s.Stored(), (Strings{"V*:shot", "C:ANN", "D:hello", "D:"}));
    EXPECT_EQ(s.Focused(), s.Field(3));
    EXPECT_FALSE(s.fixture.document.CanUndo()) << "no undo step for a caret move";
}

TEST(InsertAtPoint, OffTheColumnsOrWithoutAnElementNothingHappens)
{
    InsertScript s(kScript);
    s.container->InsertElementAtPoint(QSPoint(-50, -50), "D", 0, true);
    s.container->InsertElementAtPoint(InsertScript::Inside(s.Field(2)), "", 0, true);
    // One comparison covers both calls: a point outside the columns, and a good point without an
    // element.
    EXPECT_EQ(s.Stored(), (Strings{"V*:shot", "C:ANN", "D:hello", "D:"}));
}
