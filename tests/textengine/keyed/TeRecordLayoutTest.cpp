// Tests of the record layouts that the file format stores by place: font values, display symbols, layout block.
#include "TeTestEngine.h"

#include "TeSymbols.h"

#include <cstddef>

namespace {

// Checks places and sizes that stored data depends on, and who owns the blocks a layout refers to.
// The font test needs no engine and works on offsets alone. The other two use the engine fixture:
// one writes a symbol into the globals and looks at its neighbours, the other passes layout values
// through get, set and document copying.
TEST(TeFontEntryLayout, SixteenBitValuesAreNumberedFromOneAfterTheFlagWord)
{
    struct Row {
        const char* name;
        std::size_t offset;
        int number;
    };
    const Row rows[] = {
        {"value 1", offsetof(TeFontEntry, value1), 1},
        {"pitch and family", offsetof(TeFontEntry, pitchFamily), 2},
        {"value 3", offsetof(TeFontEntry, value3), 3},
        {"character-set word", offsetof(TeFontEntry, charsetWord), 4},
        {"code page", offsetof(TeFontEntry, codePage), 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Distances count from flags, so value 3 must lie 6 bytes after it. Fields in front of
        // flags do not matter here.
        EXPECT_EQ(r.offset, offsetof(TeFontEntry, flags) + 2 * static_cast<std::size_t>(r.number));
    }
    EXPECT_EQ(offsetof(TeFontEntry, encoding), offsetof(TeFontEntry, flags) + 12)
        << "the 32-bit values follow the fifth 16-bit value";
}

using TeRecordLayoutTest = TeEngineTest;

TEST_F(TeRecordLayoutTest, DisplaySymbolHoldsTwoCharactersWithoutTouchingTheNext)
{
    EXPECT_EQ(sizeof(globals.symbols), 68u) << "the block the file format stores";
    // The first byte counts the character bytes that follow, hence a size of 3 for two of them.
    // The code puts the first one high: 0x8140.
    const unsigned char pair[] = {2, 0x81, 0x40};
    te_copy_symbol(pair, globals.symbols[5], 3);
    EXPECT_EQ(te_symbol_code(globals.symbols[5]), 0x8140);
    // In slots of two bytes, 0x40 would have landed here and replaced the count of 1.
    EXPECT_EQ(globals.symbols[6][0], 1);
    EXPECT_EQ(te_symbol_code(globals.symbols[6]), 165);
    EXPECT_EQ(te_symbol_code(globals.extraSymbol), 149);
}

TEST_F(TeRecordLayoutTest, LayoutBlockHandlesStayWithTheirDocument)
{
    TeMemHandle h = newDocument();
    TeDocument* d = te_lock_document(h);
    // Made with the document's memory id, the block counts as one of its own; the same id is
    // compared on the copy below.
    const TeMemHandle own = te_new_memory_with_id(&pool, 1, 3, 0, d->memoryId);
    d->layout.handles[2] = own;
    te_unlock_document(h);

    TeLayoutInfo info{};
    te_get_layout_info(h, &info);
    EXPECT_EQ(info.handles[2], own);
    info.charsPerLine = 40;
    info.caretWidth = 2;
    info.widows = 2;
    info.orphans = 3;
    // Neither change may take effect: clearing a handle must not drop the block, and a foreign
    // value must not get in.
    info.handles[2] = kTeNullHandle;
    info.handles[4] = 12345;  // a value that is no block of this document
    te_set_layout_info(h, &info, false, 0);

    TeLayoutInfo now{};
    te_get_layout_info(h, &now);
    EXPECT_EQ(now.charsPerLine, 40);
    EXPECT_EQ(now.caretWidth, 2);
    EXPECT_EQ(now.widows, 2);
    EXPECT_EQ(now.orphans, 3);
    EXPECT_EQ(now.handles[2], own) << "setting keeps the document's own blocks";
    EXPECT_EQ(now.handles[4], kTeNullHandle);

    // A document made like this one gets its own copy: disposing the original leaves it whole.
    TeMemHandle copy = te_new_document_like(h);
    documents.push_back(copy);
    te_dispose_document(h);
    // The entry erased must be that of h, just disposed of; the copy was appended behind it and
    // stays listed.
    documents.erase(documents.begin());
    TeDocument* c = te_lock_document(copy);
    ASSERT_NE(c->layout.handles[2], kTeNullHandle);
    EXPECT_NE(c->layout.handles[2], own);
    EXPECT_EQ(te_record_count(c->layout.handles[2]), 3);
    EXPECT_EQ(te_memory_id(c->layout.handles[2]), c->memoryId);
    EXPECT_EQ(c->layout.charsPerLine, 40);
    te_unlock_document(copy);
}

} // namespace
