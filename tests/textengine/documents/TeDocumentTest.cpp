// Tests of engine documents: what a new document holds, settings, areas, scale, copies and disposal.
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include "TeFormats.h"
#include "TeRectSet.h"
#include "TeScaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using TeDocumentTest = TeEngineTest;

std::vector<std::pair<void*, int>> notices;
void recordNotice(void* object, int verb)
{
    // The hook is a plain function pointer and cannot carry state, so the calls are gathered in a
    // global list that the test clears first.
    notices.emplace_back(object, verb);
}

TEST_F(TeDocumentTest, NewDocumentInvariants)
{
    TeMemHandle h = newDocument();
    ASSERT_NE(h, kTeNullHandle);
    TeDocument* d = te_lock_document(h);
    EXPECT_EQ(d->version, kTeDocumentVersion);
    EXPECT_EQ(d->textEncoding, 257);
    EXPECT_EQ(d->textLength, 0);
    EXPECT_EQ(d->self, h);
    EXPECT_EQ(d->value9, 9);
    EXPECT_EQ(d->stepMasks[0], -1);
    EXPECT_EQ(d->layout.flags, 64u);
    // The shift binds tighter than the or, so this is 96 in the upper and the lower 16 bits:
    // 6291456 + 96 = 6291552.
    EXPECT_EQ(d->resolution, 96 << 16 | 96);
    EXPECT_EQ(te_record_count(d->chunks), 1);
    const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    EXPECT_EQ(chunk->begin, 0);
    EXPECT_EQ(chunk->end, 0);
    EXPECT_EQ(chunk->layoutFlags, kTeChunkRebuilt);
    EXPECT_EQ(te_record_count(d->charFormats), 1);
    EXPECT_EQ(te_record_count(d->paraFormats), 1);
    EXPECT_EQ(te_record_count(d->fonts), 1);
    // The character format has one use more than the paragraph format, although both run lists
    // below hold the same two entries.
    EXPECT_EQ(te_char_format_record(d, 0)->useCount, 2);
    EXPECT_EQ(te_para_format_record(d, 0)->useCount, 1);
    EXPECT_EQ(te_para_format_record(d, 0)->defaultTabInterval, 24) << "the globals' tab interval";
    // The closing entry of the runs stands at 2 although the text length is 0: the lists end two
    // past the text, and the empty link lists put their single span at the same place.
    EXPECT_EQ(runs(d->charRuns), (std::vector<std::pair<std::int32_t, int>>{{0, 0}, {2, 0}}));
    EXPECT_EQ(runs(d->paraRuns), (std::vector<std::pair<std::int32_t, int>>{{0, 0}, {2, 0}}));
    for (TeMemHandle links : {d->linkSources, d->linkTargets}) {
        ASSERT_EQ(te_record_count(links), 1);
        const auto* link = static_cast<const TeLinkSpan*>(te_record_pointer(links, 0, false));
        EXPECT_EQ(link->begin, 2);
        EXPECT_EQ(link->end, 2);
    }
    // The purge level sits above the low 8 bits, which hold state flags, hence the shift.
    EXPECT_EQ(te_purge_state(h) >> 8, kTeNeverPurged);
    EXPECT_EQ(te_purge_state(d->charRuns) >> 8, 160);
    EXPECT_TRUE(te_rect_set_is_empty(d->visibleArea));
    EXPECT_NE(te_char_format_record(d, 0)->ascent, 0) << "metrics filled in by the format hook";
    EXPECT_NE(pool.currentId, d->memoryId) << "later blocks do not join the document";
    te_unlock_document(h);
}

TEST_F(TeDocumentTest, ObjectNoticeHearsCreationAndDisposal)
{
    notices.clear();
    globals.objectNotice = recordNotice;
    // Made without the fixture's list, because the test disposes of this document itself to hear
    // the second notice.
    TeMemHandle h = te_new_default_document(&globals);
    // The notice carries the address of the document record, not its handle, so the address has to
    // be taken while the document still exists.
    void* record = te_lock_document(h);
    te_unlock_document(h);
    te_dispose_document(h);
    EXPECT_EQ(notices, (std::vector<std::pair<void*, int>>{{record, 1}, {record, 2}}));
}

TEST_F(TeDocumentTest, DefaultDocumentBorrowsTheGlobalsTarget)
{
    TeMemHandle h = te_new_default_document(&globals);
    documents.push_back(h);
    EXPECT_TRUE(te_get_attributes(h) & kTeAttrBorrowedTarget);
    EXPECT_FALSE(te_set_attributes(h, kTeAttrBorrowedTarget)) << "the caller cannot change the borrowed bit";
    // The return value tells whether the word changed. Setting 0x4 is a real change, and the
    // borrowed bit survives it although the new word does not contain it.
    EXPECT_TRUE(te_set_attributes(h, 0x4));
    EXPECT_TRUE(te_get_attributes(h) & kTeAttrBorrowedTarget);
}

TEST_F(TeDocumentTest, AttributeWords)
{
    struct Row {
        const char* name;
        std::uint32_t word;
        std::uint32_t want;
    };
    const Row rows[] = {
        {"plain bits are kept", 0x800, 0x800},
        {"the wrap shorthand adds bits 1 and 2", kTeAttrWrapBits, kTeAttrWrapBits | 3},
        {"the borrowed bit is not the caller's", kTeAttrBorrowedTarget | 0x4, 0x4},
    };
    TeMemHandle h = newDocument(kTeAttrWrapBits | kTeAttrBorrowedTarget);
    EXPECT_EQ(te_get_attributes(h), kTeAttrWrapBits | 3) << "creation masks the borrowed bit and expands the shorthand";
    // Each word replaces the one before instead of adding to it: the last row expects exactly 0x4,
    // with bits 1 and 2 of the row before gone.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        te_set_attributes(h, r.word);
        EXPECT_EQ(te_get_attributes(h), r.want);
    }
    TeDocument* d = te_lock_document(h);
    // Offsets other than zero are needed here, or the reset below could not be seen.
    d->scrollH = 40;
    d->scrollV = 50;
    const std::int32_t changes = d->changeCount;
    te_set_attributes(h, kTeAttrResetScroll | kTeAttrHideHidden);
    EXPECT_EQ(d->scrollH, 0);
    EXPECT_EQ(d->scrollV, 0);
    EXPECT_GT(d->changeCount, changes) << "hiding hidden text re-lays out";
    EXPECT_TRUE(te_set_attributes2(h, 0x1000));
    // The same word a second time changes nothing, and so the answer is false.
    EXPECT_FALSE(te_set_attributes2(h, 0x1000));
    te_unlock_document(h);
}

TEST_F(TeDocumentTest, ScaleReachesEveryTargetAndEqualOrZeroHalvesMeanNone)
{
    struct Row {
        const char* name;
        std::int32_t factor;
        std::int32_t wantTarget;
    };
    const Row rows[] = {
        {"1/1 is no scaling", te_make_scale_factor(1, 1), 0},
        {"2/1 is kept", te_make_scale_factor(2, 1), te_make_scale_factor(2, 1)},
        {"zero denominator is no scaling", te_make_scale_factor(3, 0), 0},
        {"zero numerator is no scaling", te_make_scale_factor(0, 4), 0},
    };
    TeMemHandle h = newDocument();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeScale scale{5, 7, r.factor};
        // The document keeps two forms of the scale: the caller's factor, which te_get_scale
        // returns unchanged, and the one in the target, where 0 stands for no scaling. For 3/0 the
        // caller reads back the 3/0 factor while the target holds 0.
        te_set_scale(h, &scale, 0);
        TeScale got{};
        te_get_scale(h, &got);
        EXPECT_EQ(got.factor, r.factor) << "the factor comes back as given";
        EXPECT_EQ(got.originX, 5);
        TeDocument* d = te_lock_document(h);
        EXPECT_EQ(d->target.scale.factor, r.wantTarget);
        EXPECT_TRUE(d->target.changeBits & kTeChangeDevice);
        // A new drawing target takes the same scale.
        TeDrawTarget target{};
        te_init_draw_target(&globals, 0, 0, &target);
        te_unlock_document(h);
        // The target was just initialised and knows nothing of the document's scale, so the values
        // checked below must have been carried over by this call. The origin is carried over even
        // when the factor becomes 0.
        te_set_draw_target(h, &target);
        d = te_lock_document(h);
        EXPECT_EQ(d->target.scale.factor, r.wantTarget);
        EXPECT_EQ(d->target.scale.originX, 5);
        te_unlock_document(h);
    }
}

TEST_F(TeDocumentTest, AreasAreCopiedAndNullAreasChangeNothing)
{
    const TeRect page{0, 0, 100, 200};
    const TeRect visible{10, 10, 60, 90};
    TeRectSet pageShape = te_new_rect_set(&pool, &page);
    TeRectSet visibleShape = te_new_rect_set(&pool, &visible);
    // The visible area comes before the page area in the arguments. Both shapes remain the
    // caller's and are disposed of at the end of the test.
    TeMemHandle h = te_new_document(&globals, kTeDeviceDefault, visibleShape, pageShape, kTeNullHandle, 0);
    documents.push_back(h);
    TeDocument* d = te_lock_document(h);
    EXPECT_TRUE(te_rect_sets_equal(d->visibleArea, visibleShape));
    EXPECT_EQ(d->visibleCorner.v, 10);
    // The bits set during creation are cleared so that the next checks see just what te_set_areas
    // adds.
    d->target.changeBits = 0;
    const std::int32_t changes = d->changeCount;
    te_set_areas(h, kTeNullHandle, kTeNullHandle, kTeNullHandle);
    EXPECT_EQ(d->target.changeBits, 0u);
    EXPECT_EQ(d->changeCount, changes);
    const TeRect moved{20, 20, 70, 100};
    // Changing the caller's shape does not reach the document, which holds a copy; the new area
    // counts from the te_set_areas call on.
    te_set_rect_set_single(visibleShape, &moved);
    te_set_areas(h, visibleShape, kTeNullHandle, kTeNullHandle);
    EXPECT_EQ(d->target.changeBits, kTeChangeVisibleArea);
    EXPECT_EQ(d->visibleCorner.h, 20);
    // The first flag picks the page area. Its corner moves from 0, 0 to left 5 and top 7, so the
    // horizontal distance comes first in the arguments.
    te_offset_areas(h, 5, 7, true, false, false);
    TeRect pageBounds{};
    te_rect_set_bounds(d->pageArea, &pageBounds);
    EXPECT_EQ(pageBounds.top, 7);
    EXPECT_EQ(pageBounds.left, 5);
    te_unlock_document(h);
    te_dispose_rect_set(pageShape);
    te_dispose_rect_set(visibleShape);
}

TEST_F(TeDocumentTest, DocumentLikeCopiesAreasWordsAndLayout)
{
    const TeRect page{0, 0, 100, 200};
    TeRectSet pageShape = te_new_rect_set(&pool, &page);
    TeMemHandle h = te_new_document(&globals, kTeDeviceDefault, kTeNullHandle, pageShape, kTeNullHandle, 0x800);
    documents.push_back(h);
    te_set_attributes2(h, 0x2000);
    TeLayoutInfo layout{};
    layout.flags = 1;
    layout.verticalGap = 12;
    te_set_layout_info(h, &layout, true, 0);
    TeMemHandle copy = te_new_document_like(h);
    documents.push_back(copy);
    TeDocument* c = te_lock_document(copy);
    TeDocument* d = te_lock_document(h);
    EXPECT_TRUE(te_rect_sets_equal(c->pageArea, d->pageArea));
    // Equal contents under different handles show a real copy; a shared handle would be disposed
    // of twice, once with each document.
    EXPECT_NE(c->pageArea, d->pageArea);
    // The borrowed bit is masked out because it tells how the copy got its drawing target, not
    // what the caller asked for.
    EXPECT_EQ(c->attributes & ~kTeAttrBorrowedTarget, 0x800u | kTeAttrPageRelevant);
    EXPECT_EQ(c->attributes2, 0x2000u);
    EXPECT_EQ(c->layout.flags, 1u | 0x40u) << "flag 0x40 goes with a clear flag 4";
    EXPECT_EQ(c->layout.verticalGap, 12);
    EXPECT_NE(c->memoryId, d->memoryId);
    te_unlock_document(h);
    te_unlock_document(copy);
    te_dispose_rect_set(pageShape);
}

TEST_F(TeDocumentTest, HooksAreCopiedPerDocument)
{
    TeMemHandle a = newDocument();
    TeMemHandle b = newDocument();
    TeDocHooks hooks{};
    te_get_doc_hooks(a, &hooks);
    // The hooks come out as a copy, so the change to the local struct has no effect until
    // te_set_doc_hooks hands it back.
    EXPECT_EQ(hooks.splitPoint, globals.defaultDocHooks.splitPoint);
    hooks.splitPoint = nullptr;
    te_set_doc_hooks(a, &hooks, false);
    TeDocHooks other{};
    te_get_doc_hooks(b, &other);
    EXPECT_NE(other.splitPoint, nullptr) << "replacing a hook in one document leaves the others alone";
    // A char-format hook replaced in the globals reaches only formats made afterwards.
    TeDocument* before = te_lock_document(a);
    globals.defaultCharFormat.hooks.charClass = nullptr;
    TeMemHandle c = newDocument();
    TeDocument* after = te_lock_document(c);
    // A format record carries its own hooks, taken over when it was made, so the older document
    // still has the class hook that the globals have lost.
    EXPECT_NE(te_char_format_record(before, 0)->hooks.charClass, nullptr);
    EXPECT_EQ(te_char_format_record(after, 0)->hooks.charClass, nullptr);
    te_unlock_document(a);
    te_unlock_document(c);
}

TEST_F(TeDocumentTest, ScrollStepsHeaderValueAndEmbedSerials)
{
    TeMemHandle parent = newDocument();
    TeMemHandle child = newDocument();
    te_lock_document(child)->parent = parent;
    te_unlock_document(child);
    // The child's request follows the parent link and uses up serial 1 there, which is why the
    // parent's own next serial is 2.
    EXPECT_EQ(te_next_embed_serial(child), 1);
    EXPECT_EQ(te_next_embed_serial(parent), 2) << "the counter lives in the top-level document";
    te_set_scroll_steps(parent, 8, -3, 20, -1);
    std::int16_t h = 0, v = 0, he = 0, ve = 0;
    te_get_scroll_steps(parent, &h, &v, &he, &ve);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(v, -3) << "steps are signed and kept as given";
    EXPECT_EQ(he, 20);
    EXPECT_EQ(ve, -1);
    // Cleared first, so that the -3 checked below must come from the second call.
    v = 0;
    te_get_scroll_steps(parent, nullptr, &v, nullptr, nullptr);
    EXPECT_EQ(v, -3) << "the outputs asked for are filled, the null ones skipped";
    te_set_header_value(parent, -2);
    EXPECT_EQ(te_lock_document(parent)->headerValue, -2);
    te_unlock_document(parent);
    EXPECT_FALSE(te_idle(parent));
}

TEST_F(TeDocumentTest, DisposingEveryDocumentGivesBackEveryBlock)
{
    // The fixture's tear-down checks the pool's count; here documents do work that makes blocks.
    for (int i = 0; i < 3; ++i) {
        // These are 9301 bytes, well past the 4096 that a balanced chunk may have, so the pass
        // below has to make new chunks and text blocks.
        TeDocument* d = documentWithText(std::string(9000, 'x') + "\r" + std::string(300, 'y'));
        te_balance_chunks(d);
        const TeRange middle{10, 20};
        TeCharFormat bold{};
        bold.styles[kTeStyleBold] = 1;
        TeCharFormat mask{};
        // The mask chooses which fields are taken from the given format: -1 selects bold, and the
        // fields left at 0 keep the text's own values.
        mask.styles[kTeStyleBold] = -1;
        te_set_char_format(d, &middle, &bold, &mask, 0);
    }
    te_dispose_document(documents.back());
    // The handle leaves the list along with the document, or the tear-down would dispose of it a
    // second time.
    documents.pop_back();
    // Two documents are still alive here, so the pool must hold more than at the start.
    EXPECT_GT(pool.bytesInUse, startBytes);
}

TEST_F(TeDocumentTest, FailedCreationReturnsNullAndFreesWhatWasMade)
{
    pool.maximumBytes = pool.bytesInUse;  // every allocation now passes the maximum; with no purger nothing is freed
    TeMemHandle h = newDocument();
    EXPECT_NE(h, kTeNullHandle) << "passing the maximum alone is no failure";
    // A layout hook that fails part way through creation.
    globals.defaultDocHooks.fontSetup = [](TeDocument* d, TeFontEntry*) {
        te_raise_failure(d->globals->pool, kTeOutOfMemory, 0);
    };
    // Taken while the first document is alive, so the comparison covers just the blocks of the
    // creation that fails.
    const std::int64_t before = pool.bytesInUse;
    TeMemHandle failed = te_new_document(&globals, kTeDeviceDefault, kTeNullHandle, kTeNullHandle, kTeNullHandle, 0);
    EXPECT_EQ(failed, kTeNullHandle);
    EXPECT_EQ(pool.bytesInUse, before);
    // No failure frame may stay registered after creation has returned; a later failure would
    // otherwise go to a frame that has ended.
    EXPECT_EQ(pool.innermostFrame, nullptr);
}


TEST_F(TeDocumentTest, DocumentBoundsFollowTheChunksAndStretchTheLastContainer)
{
    const TeRect page{0, 0, 100, 200};
    TeRectSet pageShape = te_new_rect_set(&pool, &page);
    TeMemHandle h = te_new_document(&globals, kTeDeviceDefault, kTeNullHandle, pageShape, kTeNullHandle, 0);
    documents.push_back(h);
    // The shape can go at once because the document holds its own copy.
    te_dispose_rect_set(pageShape);
    TeDocument* d = te_lock_document(h);
    // The bounds are written by hand in place of a layout. A bottom of 150 lies below the page's
    // 100, so asking for the height has to stretch the page area to 150.
    static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false))->bounds = TeRect{0, 0, 150, 200};
    EXPECT_EQ(te_document_height(h, true), 150);
    // The page area has a single rectangle, so rectangle 0 is also the last container.
    EXPECT_EQ(te_rect_set_rect(d->pageArea, 0).bottom, 150) << "the last container follows the text";
    TeLayoutInfo layout = d->layout;
    layout.flags |= 4;
    te_set_layout_info(h, &layout, false, 0);
    // The text now ends at 300. The reported height follows it, but with flag 4 set the container
    // keeps the 150 from the earlier stretch.
    static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false))->bounds = TeRect{0, 0, 300, 200};
    EXPECT_EQ(te_document_height(h, true), 300);
    EXPECT_EQ(te_rect_set_rect(d->pageArea, 0).bottom, 150) << "flag 4 keeps the container as it is";
    EXPECT_EQ(te_document_height(h, false), 300);
    te_unlock_document(h);
}


TEST_F(TeDocumentTest, HidingHiddenTextMovesTheSelectionOutOfIt)
{
    TeDocument* d = documentWithText("abHIDDENcd");
    TeCharFormat hidden{};
    hidden.styles[kTeStyleHidden] = 1;
    TeCharFormat mask{};
    mask.styles[kTeStyleHidden] = -1;
    // Covers "HIDDEN", offsets 2 up to but not including 8, so 8 is the first visible offset after
    // it.
    const TeRange middle{2, 8};
    te_set_char_format(d, &middle, &hidden, &mask, 0);
    struct Row {
        const char* name;
        std::int16_t ranges;
        std::vector<std::int32_t> offsets;
        std::int16_t wantRanges;
        std::vector<std::int32_t> want;
    };
    // Offsets come in pairs, one pair for each range, and a caret is a pair of equal offsets with
    // 0 ranges. In the last row 3 to 6 collapses and is removed, so 1 to 9 moves to the front.
    // When no range is left, the selection becomes a caret at 8.
    const Row rows[] = {
        {"a caret inside moves to the end of the hidden run", 0, {4, 4}, 0, {8, 8}},
        {"a caret outside stays", 0, {9, 9}, 0, {9, 9}},
        {"a range wholly inside is dropped", 1, {3, 6}, 0, {8, 8}},
        {"an emptied range goes, a range around the hidden text stays", 2, {3, 6, 1, 9}, 1, {1, 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Hidden text is shown again first; otherwise from the second row on the attribute word
        // set below would be no change, and the selection would not be moved.
        te_set_attributes(d->self, 0);
        te_set_record_count(d->selectionEnds, static_cast<std::int32_t>(r.offsets.size()));
        auto* ends = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
        for (std::size_t i = 0; i < r.offsets.size(); ++i) {
            // Clears flags left on the record by the row before.
            ends[i] = TeSelectionEnd{};
            ends[i].offset = r.offsets[i];
        }
        d->selectedRanges = r.ranges;
        te_set_attributes(d->self, kTeAttrHideHidden);
        EXPECT_EQ(d->selectedRanges, r.wantRanges);
        // Fetched again, because dropping ranges changes the list that the earlier pointer refers
        // to.
        ends = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
        EXPECT_EQ(ends[0].offset, r.want[0]);
        EXPECT_EQ(ends[1].offset, r.want[1]);
    }
}

std::vector<std::string> events;

// Both disposal tests start from the same document, so the events they expect differ only through
// what they do to its chunk.
class TeDisposalTest : public TeEngineTest {
protected:
    // "plain TOLD plain" with TOLD in a run that hears messages.
    TeDocument* toldDocument();
};

TEST_F(TeDisposalTest, DisposalTellsFlaggedRunsTheirTextBeforeTheFormatsHear)
{
    events.clear();
    TeDocument* d = toldDocument();
    // The handle is copied out first, since the record behind d is gone once the document is
    // disposed of.
    const TeMemHandle h = d->self;
    dispose(h);
    // The run hears message 11 with its start, 6, and its text while that text still exists; the
    // format hears the same message number afterwards.
    EXPECT_EQ(events, (std::vector<std::string>{"run 11 6 TOLD", "format 11"}));
}

// A read that is refused leaves contents that were never checked; whatever their chunks say, their
// disposal ends and no run is handed bytes outside its chunk's text (fuzzing: it used to loop).
TEST_F(TeDisposalTest, DisposalOfChunksThatDisagreeWithTheTextEnds)
{
    struct Row {
        const char* name;
        std::int32_t begin;
        std::int32_t end;
        std::int32_t textBytes;
        std::vector<std::string> want;
    };
    // The flagged run covers 6 to 10 of 16 bytes. With a chunk end of 8, or just 8 bytes of text,
    // the run is told the part that exists, "TO". A chunk that does not contain the run's start
    // gives no run message, yet the format still hears its own.
    const Row rows[] = {
        {"chunk ends inside the run", 0, 8, 16, {"run 11 6 TO", "format 11"}},
        {"chunk ends before the run", 0, 4, 16, {"format 11"}},
        {"chunk text shorter than its span", 0, 16, 8, {"run 11 6 TO", "format 11"}},
        {"chunk starts after the run", 7, 16, 16, {"format 11"}},
        {"chunk ends before it starts", 9, 3, 16, {"format 11"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        events.clear();
        TeDocument* d = toldDocument();
        auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
        chunk->begin = r.begin;
        chunk->end = r.end;
        // Changes the number of bytes without touching the chunk's end, which makes the third
        // row's span of 16 longer than its text of 8.
        te_set_record_count(chunk->text, r.textBytes);
        const TeMemHandle h = d->self;
        dispose(h);
        EXPECT_EQ(events, r.want);
    }
}

TeDocument* TeDisposalTest::toldDocument()
{
    TeDocument* d = documentWithText("plain TOLD plain");
    TeCharFormat told{};
    told.flags = kTeFormatRunMessages;
    // The default hooks are copied first so that the format keeps working ones where none is
    // replaced below.
    told.hooks = globals.defaultCharFormat.hooks;
    told.hooks.runMessage = [](TeDocument*, int message, TeCharFormat*, const unsigned char* text, std::int32_t length,
                               std::int32_t offset, std::int32_t) {
        // The string is built from pointer and length, because the run's bytes are part of the
        // chunk text and do not end in a zero.
        events.push_back("run " + std::to_string(message) + " " + std::to_string(offset) + " " +
                         std::string(reinterpret_cast<const char*>(text), length));
    };
    told.hooks.formatMessage = [](TeDocument*, TeGlobals*, int message, TeMemHandle, TeCharFormat*) {
        events.push_back("format " + std::to_string(message));
    };
    TeCharFormat mask{};
    // A full mask takes every field from the given format, so the flag and the hooks reach the run
    // as well as the styles.
    te_fill_char_mask(&mask, 0xFF);
    const TeRange middle{6, 10};
    te_set_char_format(d, &middle, &told, &mask, 0);
    // Applying the format must send no messages, so what the tests find in the list later comes
    // from the disposal.
    EXPECT_TRUE(events.empty());
    return d;
}

TEST_F(TeDocumentTest, IdleAndCaretCommandsRunTheCaretHookInsideADrawingBracket)
{
    struct Row {
        const char* name;
        std::uint32_t attributes;
        std::int16_t selectedRanges;
        std::vector<std::string> wantIdle;
        std::vector<std::string> wantCommand;
    };
    // The blink hook runs in each row. The no-caret-work bit stops just the idle caret call, while
    // an inactive state or a selected range stops the command as well and leaves out the drawing
    // bracket with it.
    const Row rows[] = {
        {"a caret blinks and is kept up", 0, 0, {"blink 2", "begin", "caret 3 2", "end"}, {"begin", "caret 3 5", "end"}},
        {"no caret work in idle time", kTeAttrNoCaretWork, 0, {"blink 2"}, {"begin", "caret 3 5", "end"}},
        {"an inactive hilite has no caret", kTeAttrInactive1, 0, {"blink 2"}, {}},
        {"the other inactive state", kTeAttrInactive2, 0, {"blink 2"}, {}},
        {"a selected range has no caret", 0, 1, {"blink 2"}, {}},
    };
    TeDocument* d = documentWithText("abcdef");
    d->hooks.idleBlink = [](TeDocument*, int state) { events.push_back("blink " + std::to_string(state)); };
    d->hooks.caret = [](TeDocument*, std::int32_t offset, int verb) {
        events.push_back("caret " + std::to_string(offset) + " " + std::to_string(verb));
    };
    // Verb 0 opens the bracket and another verb closes it; the target handed over must be the
    // document's own, not a copy.
    d->hooks.beginEndDrawing = [](TeDocument* doc, int verb, TeDrawTarget* target, const TeColor*) {
        EXPECT_EQ(target, &doc->target);
        events.push_back(verb == 0 ? "begin" : "end");
    };
    // A caret's place is the offset of the first selection end, hence the 3 in the expected caret
    // events.
    static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false))->offset = 3;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Written straight into the record, so that te_set_attributes and its side effects stay
        // out of the events.
        d->attributes = r.attributes;
        d->selectedRanges = r.selectedRanges;
        events.clear();
        EXPECT_FALSE(te_idle(d->self));
        EXPECT_EQ(events, r.wantIdle);
        events.clear();
        te_caret_command(d->self, 5);
        EXPECT_EQ(events, r.wantCommand);
    }
    // The last row leaves a selected range behind; the document goes back to a plain caret before
    // the fixture disposes of it.
    d->selectedRanges = 0;
    d->attributes = 0;
}

TEST_F(TeDocumentTest, TypingNeverMakesHiddenTextWhileHiddenTextIsHidden)
{
    struct Row {
        const char* name;
        std::uint32_t attributes;
        bool byFormatFlag;
        bool wantHidden;
    };
    const Row rows[] = {
        {"hidden text hidden: typing after it is visible", kTeAttrHideHidden, false, false},
        {"hidden text shown: typing after it stays hidden", 0, false, true},
        {"hidden by the format flag, hidden text hidden: typing after it is visible", kTeAttrHideHidden, true, false},
        {"hidden by the format flag, hidden text shown: typing after it stays hidden", 0, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentWithText("abHIDDEN");
        TeCharFormat hidden{};
        // Text can be hidden by the style or by a format flag. Each row uses one of them, and
        // te_format_hidden has to recognise both.
        hidden.styles[kTeStyleHidden] = r.byFormatFlag ? 0 : 1;
        hidden.flags = r.byFormatFlag ? kTeFormatHidden : 0;
        TeCharFormat mask{};
        mask.styles[kTeStyleHidden] = -1;
        // The mask covers the style and the flags together, so the way a row does not use is
        // written as zero.
        mask.flags = 0xFFFFFFFF;
        const TeRange tail{2, 8};
        te_set_char_format(d, &tail, &hidden, &mask, 0);
        // Set directly because te_set_attributes would also move the selection; here the caret is
        // placed by hand afterwards.
        d->attributes = r.attributes;
        // Offset 8 is the end of the text and of the hidden run, so the format before the caret,
        // which typing would normally continue, is the hidden one.
        static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false))->offset = 8;
        te_update_insertion_format(d);
        EXPECT_EQ(te_format_hidden(te_char_format_record(d, d->insertionFormat)), r.wantHidden);
        EXPECT_TRUE(te_format_hidden(te_char_format_at(d, 5))) << "the text itself keeps its format";
    }
}

} // namespace
