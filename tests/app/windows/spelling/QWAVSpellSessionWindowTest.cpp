// The spell-check session's view of the editing window's fields: a field that goes leaves no dangling object behind.
#include "CTavrinAVView.h"
#include "QSAVWindow.h"
#include "QWAVMainFrame.h"
#include "QWAVSpellSessionWindow.h"
#include "StartedProgramTest.h"

#include <gtest/gtest.h>

namespace {

class SpellSessionFields : public StartedProgramTest {};

// The session may still hold the object of a field that a rebuild or a
// repagination deleted: the object then reaches no field, and the new field
// gets an object of its own.
TEST_F(SpellSessionFields, AFieldThatGoesLeavesItsObjectEmpty)
{
    CTavrinAVView* view = app->GetMainFrame()->GetActiveAVView();
    ASSERT_NE(view, nullptr);
    QWAVSpellSessionWindow* spelling = view->GetSpellSessionWindow();
    ASSERT_NE(spelling, nullptr);
    QSAVSpellSessionField* before = spelling->GetFirstTextField();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before->GetTextField(), nullptr);

    view->GetAVWindow()->RebuildFields();
    EXPECT_EQ(before->GetTextField(), nullptr);
    EXPECT_EQ(before->GetNextField(), nullptr);
    EXPECT_EQ(before->GetTextEnd(), 0);
    before->SelectRange({0, 0});

    QSAVSpellSessionField* after = spelling->GetFirstTextField();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_NE(after->GetTextField(), nullptr);
}

} // namespace
