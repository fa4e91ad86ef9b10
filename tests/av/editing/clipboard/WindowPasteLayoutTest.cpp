// Pasting many paragraphs through the editing window: the pages in view are final at once, idle turns lay out the rest as a fresh pagination would, and undo gives the script back.
#include "QSAVScrapFlavors.h"
#include "QSAVUndoRecordMgr.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace windowtest;
using paginationtest::Placed;
using paginationtest::Snapshot;
using paginationtest::X;

// Shots, characters, parentheticals and dialogue of many lengths: several pages, scenes and pieces.
std::vector<Para> Script(std::size_t paragraphs)
{
    std::mt19937 random(46);
    const char* const elements[] = {"V", "C", "P", "D"};
    std::vector<Para> script;
    for (std::size_t k = 0; k < paragraphs; ++k)
        script.push_back({elements[k % 4], X(1 + random() % 400), k % 12 == 0});
    return script;
}

std::vector<std::string> Items(QSAVDocument& document)
{
    std::vector<std::string> items;
    QSAVDataMgr& data = document.GetDataMgr();
    for (std::int32_t k = 0; k < data.GetItemCount(); ++k) {
        const QSAVDataItem& item = data.GetItemAt(k).GetItem();
        items.push_back(item.GetType() + (item.IsSceneSeparator() ? "*" : "") + ":" + item.GetData());
    }
    return items;
}

// The window's script paginated from scratch by a container of its own, with the same measurer.
std::vector<Placed> FreshLayout(WindowScript& s, std::int32_t& pages)
{
    // The fresh container's pass tells the document's windows to stop their idle turns: the window's go on after.
    QSAVIdlePaginationCursor& cursor = s.window->GetIdlePaginationCursor();
    QSAVPaginatedField* idleFrom = cursor.GetNextField();
    QSAVDocumentContainer fresh(&s.fixture.document, nullptr, &s.measurer);
    fresh.SetFormatName(s.window->GetDocumentContainer()->GetFormatName());
    fresh.RebuildFields();
    pages = fresh.GetPageCount();
    cursor.SetNextField(idleFrom);
    return Snapshot(fresh);
}

void IdleUntilDone(WindowScript& s)
{
    for (int turn = 0; turn < 10000 && s.window->WantsMoreIdleTime(); ++turn) {
        s.now += QSAVWindow::kIdleTurnMilliseconds;
        s.window->OnIdle();
    }
}

TEST(WindowPasteLayout, ThePagesInViewAreFinalAtOnceAndIdleTurnsEndInAFreshLayout)
{
    struct Row {
        const char* name;
        std::size_t target;  // the paragraph the caret goes to
        bool middle;         // the caret in the middle of its text instead of at its start
    };
    const Row rows[] = {
        {"before a paragraph in view", 6, false},
        {"inside a paragraph in view", 9, true},
        {"near the end of the script", 230, false},
    };
    RegisterAVScrapFlavors();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WindowScript s(Script(240));
        s.fixture.document.SetUndoRecordMgr(std::make_unique<QSAVUndoRecordMgr>(s.fixture.document));
        const std::vector<std::string> before = Items(s.fixture.document);
        std::vector<QSAVField*> copied;
        for (std::size_t k = 100; k < 160; ++k)
            copied.push_back(s.Field(k)->GetFirstPiece());
        copied.erase(std::unique(copied.begin(), copied.end()), copied.end());
        s.SelectWhole(copied);
        s.window->Copy();
        QSAVField* target = s.Field(row.target)->GetFirstPiece();
        s.Caret(target, row.middle ? target->GetTextLength() / 2 : 0);

        s.window->Paste();

        std::int32_t pages = 0;
        const std::vector<Placed> expected = FreshLayout(s, pages);
        const std::vector<Placed> shown = Snapshot(*s.window->GetDocumentContainer());
        const std::int32_t lastInView = std::min(s.window->GetDocumentContainer()->LastPageInView(), pages - 1);
        const auto inView = static_cast<std::size_t>(std::count_if(
            expected.begin(), expected.end(), [&](const Placed& p) { return p.page >= 0 && p.page <= lastInView; }));
        ASSERT_GE(shown.size(), inView);
        EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(inView), shown.begin()));
        IdleUntilDone(s);
        EXPECT_EQ(Snapshot(*s.window->GetDocumentContainer()), expected);
        EXPECT_EQ(s.window->GetDocumentContainer()->GetPageCount(), pages);
        EXPECT_GT(s.fixture.document.GetDataMgr().GetItemCount(), static_cast<std::int32_t>(before.size()) + 50);

        s.fixture.document.Undo();
        EXPECT_EQ(Items(s.fixture.document), before);
        // This document does not know its window, so the window's fields are made again for the script undone.
        s.window->GetDocumentContainer()->RebuildFields();
    }
}

} // namespace
