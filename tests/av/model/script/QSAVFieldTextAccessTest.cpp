// Tests of text-object leases and the field text access: which text object an operation gets, what goes back into the field, and the pools at shut-down.
#include "AppDouble.h"
#include "QSAVFieldTextAccess.h"
#include "QSAVTextEditable.h"
#include "QSAVTextObjectLease.h"
#include "QSGlobalRangeSpecs.h"
#include "QSStyledEngine.h"
#include "StyledEngineEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A field whose text is a string; it can be told to fail when storing.
class FieldDouble : public QSAVTextEditable {
public:
    explicit FieldDouble(std::string stored) : text(std::move(stored)) {}
    void LoadIntoTextObject(QSTextCalculate& facet) override
    {
        ++loads;
        facet.ReplaceText(text, QSGlobalRangeSpecs::Document(), false, false);
    }
    void StoreFromTextObject(QSTextCalculate& facet) override
    {
        if (failStore)
            throw std::runtime_error("store failed");
        text = facet.GetAllText();
    }
    std::string text;
    int loads = 0;
    bool failStore = false;
};

// The focus manager of a window where one field, or none, has the text focus.
class FocusDouble : public QSAVTextFocusFinder {
public:
    QSTextCalculate* GetFocusedTextObject(const QSAVTextEditable& field) override
    {
        return &field == focusedField ? &live.Get() : nullptr;
    }
    const QSAVTextEditable* focusedField = nullptr;
    QSAVTextEditLease live;
};

class FieldTextAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Facets go before the engine, and the engine before the Qt application that holds its fonts.
        testsupport::ShutDownStyledEngineAtTheEnd();
        testsupport::ReleaseFacetPoolsAtTheEnd();
        // Loading asks the application for the default font; other tests of this program may hold one already.
        if (!QSApp::GetApp())
            app = std::make_unique<testsupport::AppDouble>();
    }
    std::unique_ptr<testsupport::AppDouble> app;
};

std::string AllText(QSTextCalculate& text) { return text.GetAllText(); }

} // namespace

TEST_F(FieldTextAccessTest, TheFocusedFieldEditsItsLiveTextOthersALoadedFacet)
{
    struct Row {
        const char* name;
        bool focused;
    };
    const Row rows[] = {{"field with the text focus", true}, {"field without it", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FieldDouble field("stored text");
        FocusDouble focus;
        focus.live->ReplaceText("live text", QSGlobalRangeSpecs::Document(), false, false);
        if (r.focused)
            focus.focusedField = &field;
        {
            QSAVFieldTextAccess access(&field, &focus);
            EXPECT_EQ(access.IsFocusedField(), r.focused);
            QSTextCalculate* text = access.GetTextObject();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text == &focus.live.Get(), r.focused);
            EXPECT_EQ(AllText(*text), r.focused ? "live text" : "stored text");
            text->ReplaceText("changed", QSGlobalRangeSpecs::Document(), false, false);
            // Asking again keeps the change: the facet is loaded once.
            EXPECT_EQ(AllText(*access.GetTextObject()), "changed");
        }
        EXPECT_EQ(field.text, "changed");
        EXPECT_EQ(field.loads, r.focused ? 0 : 1);
        EXPECT_FALSE(QSAVTextCalculatePool::GetPool().IsInUse(0)) << "the lease went back";
    }
}

TEST_F(FieldTextAccessTest, AnAccessThatNeverLoadedStoresNothing)
{
    FieldDouble field("keep me");
    FocusDouble focus;
    { QSAVFieldTextAccess access(&field, &focus); }
    EXPECT_EQ(field.text, "keep me");

    QSAVFieldTextAccess none(nullptr, &focus);
    EXPECT_EQ(none.GetTextObject(), nullptr);
    EXPECT_FALSE(none.IsFocusedField());
}

TEST_F(FieldTextAccessTest, FailuresReturnTheLeaseAndAreNotLost)
{
    FieldDouble field("text");
    FocusDouble focus;
    field.failStore = true;
    auto storeFails = [&] {
        QSAVFieldTextAccess access(&field, &focus);
        access.GetTextObject();
    };
    EXPECT_THROW(storeFails(), std::runtime_error) << "a failed store is reported";
    EXPECT_FALSE(QSAVTextCalculatePool::GetPool().IsInUse(0));

    // While another exception leaves the scope, that one passes and the store failure is dropped.
    auto operationFails = [&] {
        QSAVFieldTextAccess access(&field, &focus);
        access.GetTextObject()->SuspendUpdates();
        throw std::logic_error("operation failed");
    };
    EXPECT_THROW(operationFails(), std::logic_error);
    QSAVTextObjectLease next;
    EXPECT_EQ(&next.Get(), &QSAVTextCalculatePool::GetPool().GetFacet(0));
    EXPECT_EQ(next->GetLength(), 0);
    EXPECT_FALSE(next->AreUpdatesSuspended());
}

TEST_F(FieldTextAccessTest, ShutDownKeepsOnlyTheFacetsStillLent)
{
    auto& pool = QSAVTextDrawPool::GetPool();
    QSAVTextDrawLease outstanding;
    {
        QSAVTextDrawLease a;
        QSAVTextDrawLease b;
    }
    ASSERT_GE(pool.GetFacetCount(), 3u);
    ReleaseTextObjectPools();
    EXPECT_EQ(pool.GetFacetCount(), 1u);
    // The outstanding lease still names its facet and returns it.
    outstanding->ReplaceText("still here", QSGlobalRangeSpecs::Document(), false, false);
    EXPECT_EQ(AllText(outstanding.Get()), "still here");
    outstanding.Release();
    EXPECT_EQ(pool.GetFacetCount(), 1u);
    QSAVTextDrawLease after;
    EXPECT_EQ(after->GetLength(), 0);
}
