// Tests of the pointer chosen for each shape code.
#include "QWCursors.h"

#include <gtest/gtest.h>

TEST(QWCursors, ShapeCodesPickTheirPointers)
{
    struct Row {
        const char* name;
        int shape;
        int resource;
    };
    const Row rows[] = {
        {"arrow", 1, 0},        {"I-beam", 3, 0},         {"drag move", 4, 6502}, {"drag copy", 5, 6503},
        {"no drop", 6, 6501},   {"fourth pointer", 7, 6504}, {"size all", 8, 0},  {"diagonal", 10, 0},
        {"zero", 0, 6501},      {"eleven", 11, 6501},     {"negative", -3, 6501},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetCursorResourceId(r.shape), r.resource);
        SetCursorShape(r.shape);  // must work for every code under the offscreen platform
    }
    LoadResourceCursors();
}
