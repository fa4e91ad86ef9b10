// Tests of the view's geometry: whether the view changed since it was saved.
#include "TeTestEngine.h"
#include "TeViewGeometry.h"

#include <gtest/gtest.h>

namespace {

using TeViewGeometryTest = TeEngineTest;

TEST_F(TeViewGeometryTest, ViewChangedUntilSaved)
{
    TeDocument* d = documentWithText("x");
    EXPECT_TRUE(te_view_changed(d, true)) << "a new target has every change bit set";
    EXPECT_FALSE(te_view_changed(d, false));
    d->scrollV = 10;
    EXPECT_TRUE(te_view_changed(d, true));
    EXPECT_FALSE(te_view_changed(d, false));
}

} // namespace
