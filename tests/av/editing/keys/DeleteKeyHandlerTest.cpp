// Backspace at the start of a body field: removing an empty paragraph, deleting back over a page break, joining paragraphs as one undo step.
#include "BodyFieldFixture.h"
#include "QSAVDeleteKeyHandler.h"
#include "QSAVEditTarget.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVUndoObject.h"
#include "QSAVUndoRecordMgr.h"
#include "QSKey.h"

#include <gtest/gtest.h>

namespace {

using namespace bodytest;

using Range = QSGenericRange<int>;

const QSKeyEvent kBackspace(false, false, false, 0, QSKey(0x20005));

struct KeyScript : ContextScript {
    explicit KeyScript(const std::vector<Para>& script) : ContextScript(script)
    {
        auto records = std::make_unique<QSAVUndoRecordMgr>(fixture.document);
        fixture.document.SetUndoRecordMgr(std::move(records));
    }

    // The caret in the field, the field focused, then Backspace in its undo group.
    void Backspace(QSAVField* field, std::int32_t caret)
    {
        context.SelectRangeInField(field, QSRangeSpec(caret, caret));
        Focus(field);
        fixture.document.BeginUndoGroup(kAVUndoBackspace);
        QSAVDeleteKeyHandler(window, kBackspace).HandleKey();
        fixture.document.EndUndoGroup();
    }
    std::vector<std::string> Stored()
    {
        std::vector<std::string> texts;
        for (std::int32_t n = 0; n < Data().GetItemCount(); ++n) {
            const QSAVDataItemHandle item = Data().GetItemAt(n);
            if (item.GetType().size() == 1)
                texts.push_back(item.GetType() + ":" + item.GetText());
        }
        return texts;
    }

};

TEST(DeleteKeyHandler, InsideTheTextTheFocusDeletes)
{
    KeyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}});
    s.Backspace(s.Field(2), 3);
    EXPECT_EQ(s.Field(2)->GetText(), "helo");
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), Range(2, 2));
}

TEST(DeleteKeyHandler, JoinIsOneUndoStepAndLeavesTheCaretAtTheJoin)
{
    KeyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}});
    s.Backspace(s.Field(2), 0);
    // The earlier paragraph keeps its element; the caret stands before the
    // joined text, ahead of the Character's suffix.
    EXPECT_EQ(s.Stored(), (std::vector<std::string>{"V:shot", "C:ANN hello", "V:next"}));
    EXPECT_EQ(s.Field(1)->GetFieldText(), "ANN hello:");
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(1));
    EXPECT_EQ(s.Field(1)->GetSelectedRange(), Range(3, 3));
    ASSERT_NE(s.window.focusMgr.GetFocusObject(), nullptr);
    EXPECT_EQ(s.window.focusMgr.GetFocusObject()->GetField(), s.Field(1));

    s.fixture.document.Undo();
    EXPECT_EQ(s.Stored(), (std::vector<std::string>{"V:shot", "C:ANN", "D:hello", "V:next"}));
}

TEST(DeleteKeyHandler, EmptyParagraphIsRemovedInOneUndoStep)
{
    KeyScript s({{"V", "shot", true}, {"C", "ANN"}, {"D", ""}, {"V", "next"}});
    s.Backspace(s.Field(2), 0);
    EXPECT_EQ(s.Stored(), (std::vector<std::string>{"V:shot", "C:ANN", "V:next"}));
    EXPECT_EQ(s.context.GetFirstSelectedField(), s.Field(1));
    EXPECT_EQ(s.Field(1)->GetSelectedRange(), Range(3, 3));
    EXPECT_EQ(s.window.activated, &s.context);
    s.fixture.document.Undo();
    EXPECT_EQ(s.Stored(), (std::vector<std::string>{"V:shot", "C:ANN", "D:", "V:next"}));
}

TEST(DeleteKeyHandler, NothingBeforeTheFirstParagraph)
{
    KeyScript s({{"V", "shot", true}, {"C", "ANN"}});
    s.Backspace(s.Field(0), 0);
    EXPECT_EQ(s.window.beeps, 1);
    EXPECT_EQ(s.Stored(), (std::vector<std::string>{"V:shot", "C:ANN"}));
}

TEST(DeleteKeyHandler, PageBreaks)
{
    // Dialogue broken over two pages, then a short Dialogue.
    KeyScript s({{"V", X(34), true}, {"C", X(10)}, {"P", "aside"}, {"V", X(680)}, {"C", X(10)}, {"D", X(1175)},
                 {"D", "tail"}});
    QSAVField* second = nullptr;
    for (std::size_t n = 0; QSAVSingleTextField* field = s.Field(n); ++n) {
        if (field->IsPartial() && !field->IsFirstPiece())
            second = field;
    }
    ASSERT_NE(second, nullptr);
    const std::int32_t secondStart = second->GetHandle().GetRange().start;

    // Joining after a paragraph of two pieces: the caret goes to the paragraph's
    // whole former length, on the piece that shows it.
    s.Backspace(second->GetNextField(), 0);
    EXPECT_EQ(s.Stored().back(), "D:" + X(1175) + " tail");
    QSAVField* caretField = s.context.GetFirstSelectedField();
    ASSERT_NE(caretField, nullptr);
    ASSERT_TRUE(caretField->IsPartial());
    const std::int32_t start = caretField->GetHandle().GetRange().start;
    EXPECT_EQ(start, secondStart);
    EXPECT_EQ(dynamic_cast<QSAVTextField*>(caretField)->GetSelectedRange(), Range(1175 - start, 1175 - start));

    // At the start of a continuation piece Backspace takes the paragraph's
    // character before, the last one of the previous piece, as within one
    // page; the caret stays where the two meet.
    s.Backspace(caretField, 0);
    EXPECT_EQ(s.Stored().back(), "D:" + X(1174) + " tail");
    QSAVField* after = s.context.GetFirstSelectedField();
    ASSERT_NE(after, nullptr);
    const std::int32_t caret = dynamic_cast<QSAVTextField*>(after)->GetSelectedRange().start;
    EXPECT_EQ(dynamic_cast<QSAVTextField*>(after)->ToItemOffset(caret), start - 1);
}

} // namespace
